// The port search and the port probe behind a port map in a temporary Settings.ini. The
// search runs in process over fake devices with simulated radios behind them, its order read
// from the devices' writes; the exclusive open of real terminals, which the search and the
// probe rely on, runs over simulated radios on pseudo-terminals.

#include "LinkPeers.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/PortMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace zev;
using zev::sim::FaultKind;
using zevtest::TestHome;

namespace {

std::string Name(const char* kind, int port) {
    return kind + std::to_string(port);
}

// A program directory whose port map points every COM number at a path of its own: a radio
// where one was placed, else a device that does not exist. `Real` radios run on
// pseudo-terminals; the others sit behind fake devices.
class PortBench {
public:
    PortBench() : m_home(false) {}

    // A radio in process, reachable as COM`port` through a fake device.
    zevtest::SimPeer& Radio(int port, zev::sim::SimBehaviour behaviour = {}) {
        m_present.insert(port);
        auto& peer = m_peers[port];
        peer = std::make_unique<zevtest::SimPeer>(std::move(behaviour));
        m_devices.Add(PathOf(port), peer.get());
        return *peer;
    }
    // A device nobody answers on, held by another program.
    void Held(int port) {
        m_present.insert(port);
        m_devices.Add(PathOf(port)).held = true;
    }

    // A radio on a pseudo-terminal, reachable as COM`port` through a link in the directory.
    zev::sim::CSimRadio& Real(int port) {
        m_present.insert(port);
        auto options = zevtest::FastOptions();
        options.linkPath = PathOf(port);
        auto radio = std::make_unique<zev::sim::CSimRadio>(options);
        std::string error;
        if (radio->Start(&error).empty())
            ADD_FAILURE() << error;
        auto& ref = *radio;
        m_real[port] = std::move(radio);
        return ref;
    }

    std::string PathOf(int port) const {
        return m_home.Path(Name(m_present.count(port) ? "port" : "absent", port));
    }

    CPortMap Map() const {
        std::string ini = "[Ports]\n";
        for (int port = 1; port <= 16; ++port)
            ini += "COM" + std::to_string(port) + "=" + PathOf(port) + "\n";
        m_home.WriteFile("Settings.ini", ini);
        return CPortMap(m_home.Path("Settings.ini"));
    }

    // A link on the fake devices.
    std::unique_ptr<CRadioLink> FakeLink() {
        return std::make_unique<CRadioLink>(m_devices.Transport(), m_clock);
    }
    // The ports the tool wrote to, in order, one entry per request.
    std::vector<int> WrittenPorts() const {
        std::vector<int> ports;
        for (const std::string& path : m_devices.WriteOrder())
            ports.push_back(std::stoi(path.substr(path.find_last_not_of("0123456789") + 1)));
        return ports;
    }
    const TestHome& Home() const { return m_home; }
    zevtest::FakeClock& Clock() { return m_clock; }

private:
    TestHome m_home;
    zevtest::FakeClock m_clock;
    zevtest::FakeDevices m_devices{m_clock};
    std::map<int, std::unique_ptr<zevtest::SimPeer>> m_peers;
    std::map<int, std::unique_ptr<zev::sim::CSimRadio>> m_real;
    std::set<int> m_present;
};

zev::sim::SimBehaviour Silent() {
    zev::sim::SimBehaviour behaviour;
    behaviour.faults.push_back({FaultKind::NoAnswer, "Pa"});
    return behaviour;
}

template <class Radio> std::size_t Handshakes(const Radio& radio) {
    std::size_t n = 0;
    for (const auto& e : radio.Log())
        n += e.command == "Pa";
    return n;
}

} // namespace

// ---- In process ----

TEST(PortSearch, RemembersPortFirstThenOneHandshakePerPortInOrder) {
    // COM2 is remembered but its radio does not answer; COM1 has no device; COM3 answers.
    PortBench bench;
    auto& silent = bench.Radio(2, Silent());
    auto& radio = bench.Radio(3);
    auto& after = bench.Radio(4);
    CPortMap map = bench.Map();

    std::vector<std::pair<int, bool>> tried;
    auto link = bench.FakeLink();
    ConnectResult result = link->Connect(map, 2, [&](const PortAttempt& a) {
        tried.emplace_back(a.port, a.persistent);
        EXPECT_EQ(a.devicePath, bench.PathOf(a.port));
        return true;
    });
    EXPECT_EQ(result.port, 3);
    EXPECT_EQ(result.messageId, 0);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(link->IsOpen());
    EXPECT_EQ(link->PortName(), bench.PathOf(3));
    EXPECT_EQ(tried,
              (std::vector<std::pair<int, bool>>{{2, true}, {1, false}, {2, false}, {3, false}}));

    // Persistent handshake: 4 cycles of 3 attempts; then one handshake of 3 attempts; then
    // the radio of COM3 answers the first.
    std::vector<int> expected(15, 2);
    expected.push_back(3);
    EXPECT_EQ(bench.WrittenPorts(), expected);
    EXPECT_EQ(Handshakes(silent), 15u);
    EXPECT_EQ(Handshakes(radio), 1u);
    EXPECT_TRUE(after.Log().empty());
    // The link works on the port it was left open on.
    EXPECT_EQ(link->SetMode(2), 1);
    EXPECT_EQ(radio.Mode(), 2);
}

TEST(PortSearch, AnOpenedPortSettlesBeforeItsHandshake) {
    PortBench bench;
    bench.Radio(5, Silent());
    CPortMap map = bench.Map();
    auto link = bench.FakeLink();
    const auto before = bench.Clock().Elapsed();
    EXPECT_EQ(link->Connect(map, 0).port, 0);
    // One port opened: 50 ms to settle, then three attempts of 30 + 70 ms, the two retries
    // after the quiet time of a resync.
    const int quiet = 2 * static_cast<int>(zev::proto::ResyncQuietMs);
    EXPECT_GE(bench.Clock().Elapsed() - before, std::chrono::milliseconds(50 + 3 * 100 + quiet));
    EXPECT_LT(bench.Clock().Elapsed() - before, std::chrono::milliseconds(50 + 3 * 101 + quiet));
}

TEST(PortSearch, AnsweringRememberedPortIsTakenAtOnce) {
    PortBench bench;
    auto& first = bench.Radio(1);
    auto& remembered = bench.Radio(7);
    CPortMap map = bench.Map();
    // The settings' own port map and remembered port.
    CLanguage settings(bench.Home().Dir(), '.');
    settings.Settings().SetComPort(7);
    auto link = bench.FakeLink();
    EXPECT_EQ(link->Connect(settings).port, 7);
    EXPECT_EQ(Handshakes(remembered), 1u);
    EXPECT_TRUE(first.Log().empty());
}

TEST(PortSearch, NoRadioAnywhereGivesMessage1143) {
    PortBench bench;
    auto& silent = bench.Radio(16, Silent());
    auto link = bench.FakeLink();
    int attempts = 0;
    ConnectResult result = link->Connect(bench.Map(), 16, [&](const PortAttempt&) {
        ++attempts;
        return true;
    });
    EXPECT_EQ(result.port, 0);
    EXPECT_EQ(result.messageId, msg::NoRadio);
    EXPECT_FALSE(link->IsOpen());
    EXPECT_EQ(attempts, 17);
    EXPECT_EQ(Handshakes(silent), 15u);
}

// "No radio answered" names where it looked: the search reports every port once, in the order
// tried (the remembered one first), and whether it could be opened at all.
TEST(PortSearch, ReportsThePortsItTried) {
    PortBench bench;
    bench.Radio(9, Silent());
    bench.Held(4);
    auto link = bench.FakeLink();
    const ConnectResult result = link->Connect(bench.Map(), 9);
    ASSERT_EQ(result.port, 0);
    std::vector<TriedPort> expected{{9, bench.PathOf(9), true}};
    for (int port = 1; port <= 16; ++port)
        if (port != 9)
            expected.push_back({port, bench.PathOf(port), false});
    EXPECT_EQ(result.tried, expected);

    // A radio found ends the list at its port.
    PortBench found;
    found.Radio(3);
    const ConnectResult ok = found.FakeLink()->Connect(found.Map(), 0);
    EXPECT_EQ(ok.port, 3);
    ASSERT_EQ(ok.tried.size(), 3u);
    EXPECT_EQ(ok.tried.back(), (TriedPort{3, found.PathOf(3), true}));
}

TEST(PortSearch, TheTriedPortsInWordsOfBothLanguages) {
    zevtest::TestHome home;
    CLanguage lang(home.Dir(), '.');
    const std::vector<TriedPort> tried = {{2, "/dev/ttyUSB1", true},
                                          {1, "/dev/ttyUSB0", false},
                                          {0, "/dev/pts/7", true},
                                          {3, "/dev/ttyUSB2", false}};
    struct Row {
        int language;
        const char* text;
    };
    const Row rows[] = {
        {0, "Ports tried, no answer: COM2 (/dev/ttyUSB1), /dev/pts/7.\n"
            "Missing or in use by another program: COM1 (/dev/ttyUSB0), COM3 (/dev/ttyUSB2)."},
        {1, "Puertos probados, sin respuesta: COM2 (/dev/ttyUSB1), /dev/pts/7.\n"
            "No existen o los usa otro programa: COM1 (/dev/ttyUSB0), COM3 (/dev/ttyUSB2)."},
    };
    for (const Row& row : rows) {
        lang.SelectLanguage(row.language, false);
        EXPECT_EQ(PortsTriedText(tried, lang), row.text) << row.language;
    }
    lang.SelectLanguage(0, false);
    // Only one kind: one line; nothing tried: nothing to say.
    EXPECT_EQ(PortsTriedText({{0, "/dev/pts/7", true}}, lang),
              "Ports tried, no answer: /dev/pts/7.");
    EXPECT_EQ(PortsTriedText({}, lang), "");
}

// The port dialog's typed device goes into the port map as a COM<n> key written by hand would;
// the port's own default device takes the key's value away again, and a simulator's claim on
// the entry ends.
TEST(PortSearch, APortPointedAtADevice) {
    zevtest::TestHome home(false);
    home.WriteFile("Settings.ini", "[Ports]\nCOM5=/dev/pts/9\nCOM5Pid=1\n");
    CPortMap map(home.Path("Settings.ini"));
    EXPECT_TRUE(map.SetDevice(2, "/dev/pts/3"));
    EXPECT_EQ(map.DevicePath(2), "/dev/pts/3");
    EXPECT_EQ(map.PortOf("/dev/pts/3"), 2);
    EXPECT_EQ(map.Resolve("COM2"), "/dev/pts/3");
    EXPECT_TRUE(map.SetDevice(2, CPortMap::DefaultDevice(2)));
    EXPECT_EQ(map.DevicePath(2), "/dev/ttyUSB1");
    EXPECT_TRUE(map.SetDevice(5, "/dev/serial/by-id/cable"));
    EXPECT_EQ(map.DevicePath(5), "/dev/serial/by-id/cable");
    const std::string ini = home.ReadFile("Settings.ini");
    EXPECT_EQ(ini.find("COM5Pid=1"), std::string::npos) << ini;
    // Neither a number outside 1..16 nor a text that is no path.
    const std::pair<int, const char*> refused[] = {
        {0, "/dev/pts/3"}, {17, "/dev/pts/3"}, {3, "ttyUSB0"}, {3, ""}};
    for (auto [port, path] : refused)
        EXPECT_FALSE(map.SetDevice(port, path)) << port << " " << path;
    EXPECT_EQ(map.DevicePath(3), "/dev/ttyUSB2");
}

TEST(PortSearch, PortsHeldByOthersAreSkippedAndTheObserverCanStop) {
    PortBench bench;
    bench.Held(1);
    auto& free = bench.Radio(2);
    CPortMap map = bench.Map();

    auto link = bench.FakeLink();
    EXPECT_EQ(link->Connect(map, 1).port, 2);
    EXPECT_EQ(bench.WrittenPorts(), std::vector<int>{2});
    EXPECT_EQ(Handshakes(free), 1u);
    link->Close();

    ConnectResult stopped = link->Connect(map, 0, [](const PortAttempt& a) { return a.port < 2; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.port, 0);
    EXPECT_EQ(stopped.messageId, 0);
    EXPECT_FALSE(link->IsOpen());
    EXPECT_EQ(Handshakes(free), 1u);
}

// ---- On pseudo-terminals ----

TEST(PortSearchTerminals, FindsARadioPastAHeldPortThroughThePortMap) {
    PortBench bench;
    auto& held = bench.Real(1);
    auto& free = bench.Real(2);
    CPortMap map = bench.Map();
    CRadioLink other;
    ASSERT_EQ(other.Open(bench.PathOf(1)), 1);

    CRadioLink link;
    EXPECT_EQ(link.Connect(map, 1).port, 2);
    EXPECT_EQ(link.PortName(), bench.PathOf(2));
    ASSERT_TRUE(free.WaitForFrames(1, std::chrono::seconds(2)));
    EXPECT_EQ(Handshakes(free), 1u);
    EXPECT_TRUE(held.Log().empty());
    EXPECT_EQ(link.SetMode(2), 1);
    EXPECT_EQ(free.Mode(), 2);
}

TEST(PortSearchTerminals, ProbeShowsWhichPortsCanBeOpenedNow) {
    PortBench bench;
    bench.Real(3);
    bench.Real(5);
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
