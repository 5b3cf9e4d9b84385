// The port search and the port probe, against simulated radios behind a port map in a
// temporary Settings.ini. The order of the search is read from the radios' frame logs.

#include "LinkPeers.h"
#include "language/Language.h"
#include "link/PortMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace zev;
using zev::sim::FaultKind;
using zevtest::TestHome;

namespace {

// A program directory whose port map points every COM number at a path of its own: a radio
// where one was placed, else a device that does not exist.
class PortBench {
public:
    PortBench() : m_home(false) {}

    // Starts a radio reachable as COM`port` through a link in the program directory.
    zev::sim::CSimRadio& Radio(int port, zev::sim::SimOptions options = zevtest::FastOptions()) {
        options.linkPath = m_home.Path("radio" + std::to_string(port));
        auto radio = std::make_unique<zev::sim::CSimRadio>(options);
        std::string error;
        if (radio->Start(&error).empty())
            ADD_FAILURE() << error;
        auto& ref = *radio;
        m_radios[port] = std::move(radio);
        return ref;
    }

    std::string PathOf(int port) const {
        return m_radios.count(port) ? m_home.Path("radio" + std::to_string(port))
                                    : m_home.Path("absent" + std::to_string(port));
    }

    CPortMap Map() const {
        std::string ini = "[Ports]\n";
        for (int port = 1; port <= 16; ++port)
            ini += "COM" + std::to_string(port) + "=" + PathOf(port) + "\n";
        m_home.WriteFile("Settings.ini", ini);
        return CPortMap(m_home.Path("Settings.ini"));
    }

private:
    TestHome m_home;
    std::map<int, std::unique_ptr<zev::sim::CSimRadio>> m_radios;
};

zev::sim::SimOptions Silent() {
    auto options = zevtest::FastOptions();
    options.faults.push_back({FaultKind::NoAnswer, "Pa"});
    return options;
}

std::size_t Handshakes(const zev::sim::CSimRadio& radio) {
    std::size_t n = 0;
    for (const auto& e : radio.Log())
        n += e.command == "Pa";
    return n;
}

} // namespace

TEST(PortSearch, RemembersPortFirstThenOneHandshakePerPortInOrder) {
    // COM2 is remembered but its radio does not answer; COM1 has no device; COM3 answers.
    PortBench bench;
    auto& silent = bench.Radio(2, Silent());
    auto& radio = bench.Radio(3);
    auto& after = bench.Radio(4);
    CPortMap map = bench.Map();

    std::vector<std::pair<int, bool>> tried;
    CRadioLink link;
    ConnectResult result = link.Connect(map, 2, [&](const PortAttempt& a) {
        tried.emplace_back(a.port, a.persistent);
        EXPECT_EQ(a.devicePath, bench.PathOf(a.port));
        return true;
    });
    EXPECT_EQ(result.port, 3);
    EXPECT_EQ(result.messageId, 0);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.PortName(), bench.PathOf(3));
    EXPECT_EQ(tried,
              (std::vector<std::pair<int, bool>>{{2, true}, {1, false}, {2, false}, {3, false}}));

    // Persistent handshake: 4 cycles of 3 attempts; then one handshake of 3 attempts.
    ASSERT_TRUE(silent.WaitForFrames(15, std::chrono::seconds(2)));
    EXPECT_EQ(Handshakes(silent), 15u);
    ASSERT_TRUE(radio.WaitForFrames(1, std::chrono::seconds(2)));
    EXPECT_EQ(Handshakes(radio), 1u);
    EXPECT_TRUE(after.Log().empty());
    EXPECT_LT(silent.Log().back().sequence, radio.Log().front().sequence);
    // The link works on the port it was left open on.
    EXPECT_EQ(link.SetMode(2), 1);
    EXPECT_EQ(radio.Mode(), 2);
}

TEST(PortSearch, AnsweringRememberedPortIsTakenAtOnce) {
    PortBench bench;
    auto& first = bench.Radio(1);
    auto& remembered = bench.Radio(7);
    CPortMap map = bench.Map();
    // The settings' own port map and remembered port.
    CLanguage settings(map.SettingsPath().substr(0, map.SettingsPath().rfind('/') + 1), '.');
    settings.comPort = 7;
    CRadioLink link;
    EXPECT_EQ(link.Connect(settings).port, 7);
    EXPECT_EQ(Handshakes(remembered), 1u);
    EXPECT_TRUE(first.Log().empty());
}

TEST(PortSearch, NoRadioAnywhereGivesMessage1143) {
    PortBench bench;
    auto& silent = bench.Radio(16, Silent());
    CRadioLink link;
    int attempts = 0;
    ConnectResult result = link.Connect(bench.Map(), 16, [&](const PortAttempt&) {
        ++attempts;
        return true;
    });
    EXPECT_EQ(result.port, 0);
    EXPECT_EQ(result.messageId, MsgNoRadio);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(attempts, 17);
    ASSERT_TRUE(silent.WaitForFrames(15, std::chrono::seconds(2)));
    EXPECT_EQ(Handshakes(silent), 15u);
}

TEST(PortSearch, PortsHeldByOthersAreSkippedAndTheObserverCanStop) {
    PortBench bench;
    auto& held = bench.Radio(1);
    auto& free = bench.Radio(2);
    CPortMap map = bench.Map();
    CRadioLink other;
    ASSERT_EQ(other.Open(bench.PathOf(1)), 1);

    CRadioLink link;
    EXPECT_EQ(link.Connect(map, 0).port, 2);
    EXPECT_TRUE(held.Log().empty());
    EXPECT_EQ(Handshakes(free), 1u);
    link.Close();

    ConnectResult stopped = link.Connect(map, 0, [](const PortAttempt& a) { return a.port < 2; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.port, 0);
    EXPECT_EQ(stopped.messageId, 0);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(Handshakes(free), 1u);
}

TEST(PortSearch, ProbeShowsWhichPortsCanBeOpenedNow) {
    PortBench bench;
    bench.Radio(3);
    bench.Radio(5);
    CPortMap map = bench.Map();
    CRadioLink holder;
    ASSERT_EQ(holder.Open(bench.PathOf(5)), 1);

    auto probes = ProbePorts(map);
    ASSERT_EQ(probes.size(), 16u);
    for (const PortProbe& p : probes) {
        SCOPED_TRACE(p.port);
        EXPECT_EQ(p.devicePath, bench.PathOf(p.port));
        EXPECT_EQ(p.available, p.port == 3);
        LinkError expected = p.port == 3   ? LinkError::None
                             : p.port == 5 ? LinkError::Busy
                                           : LinkError::NotFound;
        EXPECT_EQ(p.error, expected);
    }
    // The probe closed what it opened.
    CRadioLink again;
    EXPECT_EQ(again.Open(bench.PathOf(3)), 1);
}
