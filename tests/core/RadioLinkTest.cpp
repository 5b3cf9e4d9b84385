// The transport side of CRadioLink. The read with its deadline, the purge, line errors and a
// hang-up run on the fake line with its clock; what only a terminal shows (exclusive open,
// the line settings, the purge and hang-up of a real terminal) runs on pseudo-terminals.

#include "LinkPeers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

using namespace zev;
using namespace std::chrono_literals;
using zevtest::Bytes;
using zevtest::PtyPair;

namespace {

void OpenRaw(CRadioLink& link, const std::string& device, std::uint32_t deadline) {
    ASSERT_EQ(link.Open(device), 1);
    ASSERT_EQ(link.Configure(9600, 8, 0, 2), 1);
    link.SetDeadline(deadline);
}

// A link on one fake device that the test feeds by hand.
class FakeRead : public testing::Test {
protected:
    FakeRead() : line(nullptr) {}
    zevtest::FakeLink line;
    CRadioLink& link = line.link;
    zevtest::FakeDevice& device = line.device;
};

} // namespace

// ---- On the fake line ----

TEST_F(FakeRead, TakesExactlyTheCountAndLeavesTheRest) {
    device.Send({1, 2, 3, 4, 5, 6, 7, 8});
    std::uint8_t buf[8] = {};
    EXPECT_EQ(link.Read(buf, 6), 6u);
    EXPECT_FALSE(link.TimedOut());
    EXPECT_EQ(Bytes(buf, buf + 6), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(link.Read(buf, 2), 2u);
    EXPECT_EQ(Bytes(buf, buf + 2), (Bytes{7, 8}));
    EXPECT_EQ(line.clock.Elapsed(), 0ns); // nothing was waited for
}

TEST_F(FakeRead, BytesArrivingLaterWithinTheDeadlineCount) {
    device.Send({1, 2});
    device.Send({3, 4}, 69ms);
    std::uint8_t buf[4] = {};
    EXPECT_EQ(link.Read(buf, 4), 4u);
    EXPECT_FALSE(link.TimedOut());
    EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(line.clock.Elapsed(), 69ms); // returned as the last byte came
}

TEST_F(FakeRead, SilenceEndsTheReadAtTheDeadline) {
    device.Send({9, 9});
    device.Send({7}, 71ms); // too late for this read
    std::uint8_t buf[6] = {};
    EXPECT_EQ(link.Read(buf, 6), 2u);
    EXPECT_TRUE(link.TimedOut());
    // The deadline counts from the start of the read, not from the last byte.
    EXPECT_GT(line.clock.Elapsed(), 70ms);
    EXPECT_LT(line.clock.Elapsed(), 71ms);
    EXPECT_EQ(link.Read(buf, 6), 1u);
    EXPECT_TRUE(link.TimedOut());
    EXPECT_EQ(buf[0], 7);
}

TEST_F(FakeRead, PurgeDropsWhatHasArrivedButNotWhatIsOnItsWay) {
    device.Send({1, 2, 3});
    device.Send({4}, 10ms);
    link.PurgeInput();
    EXPECT_EQ(device.Purged(), 3u);
    std::uint8_t buf[2] = {};
    EXPECT_EQ(link.Read(buf, 2), 1u);
    EXPECT_TRUE(link.TimedOut());
    EXPECT_EQ(buf[0], 4);
}

TEST_F(FakeRead, LineErrorEndsAReadAtOnceAndPurgeClearsIt) {
    device.Send({1, 2, 3});
    device.LineError(5ms);
    device.Send({4, 5, 6}, 10ms);
    std::uint8_t buf[6] = {};
    EXPECT_EQ(link.Read(buf, 6), 0u);
    EXPECT_EQ(link.LastError(), LinkError::LineError);
    EXPECT_FALSE(link.TimedOut());
    EXPECT_EQ(line.clock.Elapsed(), 5ms);
    // Reported once: the next read goes on with what comes.
    EXPECT_EQ(link.Read(buf, 3), 3u);
    EXPECT_EQ(Bytes(buf, buf + 3), (Bytes{4, 5, 6}));

    device.LineError();
    link.PurgeInput();
    device.Send({7});
    EXPECT_EQ(link.Read(buf, 1), 1u);
}

TEST_F(FakeRead, HangUpMidReadEndsItWithZeroAndWritesFail) {
    link.SetDeadline(0); // no deadline: only the hang-up can end this read
    device.Send({1, 2, 3});
    device.HangUp(30ms);
    std::uint8_t buf[8];
    EXPECT_EQ(link.Read(buf, 8), 0u);
    EXPECT_EQ(link.LastError(), LinkError::HungUp);
    EXPECT_FALSE(link.TimedOut());
    EXPECT_EQ(line.clock.Elapsed(), 30ms);
    EXPECT_EQ(link.Write(buf, 1), 0u);
    EXPECT_EQ(link.LastError(), LinkError::HungUp);
    EXPECT_TRUE(device.Writes().empty());
    EXPECT_EQ(link.Close(), 1);
    EXPECT_FALSE(device.IsOpen());
}

TEST_F(FakeRead, ConfigureHandsTheLineSettingsToTheTransport) {
    ASSERT_TRUE(device.Settings().has_value());
    EXPECT_EQ(device.Settings()->baud, 9600u);
    EXPECT_EQ(device.Settings()->dataBits, 8);
    EXPECT_EQ(device.Settings()->parity, 0);
    EXPECT_EQ(device.Settings()->stopBits, 2);
    device.refuseSettings = true;
    EXPECT_EQ(link.Configure(9600, 8, 0, 2), 0);
    EXPECT_EQ(link.LastError(), LinkError::Other);
}

TEST(RadioLinkTransport, OpenOfAFakeDeviceFollowsTheSerialPortsRules) {
    zevtest::FakeClock clock;
    zevtest::FakeDevices devices(clock);
    auto& held = devices.Add("/dev/held");
    held.held = true;
    devices.Add("/dev/locked").openError = LinkError::PermissionDenied;
    devices.Add("/dev/free");
    CRadioLink first(devices.Transport(), clock);
    CRadioLink second(devices.Transport(), clock);
    struct Row {
        const char* path;
        LinkError error;
    };
    for (const Row& row : {Row{"/dev/none", LinkError::NotFound}, Row{"/dev/held", LinkError::Busy},
                           Row{"/dev/locked", LinkError::PermissionDenied}}) {
        EXPECT_EQ(first.Open(row.path), 0) << row.path;
        EXPECT_EQ(first.LastError(), row.error) << row.path;
        EXPECT_FALSE(first.IsOpen());
    }
    ASSERT_EQ(first.Open("/dev/free"), 1);
    EXPECT_EQ(first.PortName(), "/dev/free");
    EXPECT_EQ(second.Open("/dev/free"), 0);
    EXPECT_EQ(second.LastError(), LinkError::Busy);
    EXPECT_EQ(first.Close(), 1);
    EXPECT_EQ(second.Open("/dev/free"), 1);
}

// ---- On the serial port ----

TEST(RadioLinkTransport, CloseOnANeverOpenedLinkReturnsOne) {
    CRadioLink link;
    EXPECT_EQ(link.Close(), 1);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.PortName(), "");
    EXPECT_EQ(link.LastError(), LinkError::None);
    std::uint8_t b[4];
    EXPECT_EQ(link.Read(b, 4), 0u);
    EXPECT_EQ(link.Write(b, 4), 0u);
    EXPECT_EQ(link.Configure(9600, 8, 0, 2), 0);
}

TEST(RadioLinkTransport, OpenFailuresAreTold) {
    zevtest::TestHome home(false);
    home.WriteFile("plain.txt", "not a port");
    CRadioLink link;
    EXPECT_EQ(link.Open(home.Path("no-such-port")), 0);
    EXPECT_EQ(link.LastError(), LinkError::NotFound);
    EXPECT_EQ(link.Open(home.Path("plain.txt")), 0);
    EXPECT_EQ(link.LastError(), LinkError::Other);
    EXPECT_FALSE(link.IsOpen());
}

TEST(RadioLinkTransport, SecondOpenOfTheSamePortIsBusy) {
    PtyPair pty;
    zevtest::TestHome home(false);
    ASSERT_EQ(symlink(pty.Device().c_str(), home.Path("cable").c_str()), 0);
    CRadioLink first;
    CRadioLink second;
    ASSERT_EQ(first.Open(pty.Device()), 1);
    EXPECT_EQ(first.PortName(), pty.Device());
    EXPECT_EQ(second.Open(pty.Device()), 0);
    EXPECT_EQ(second.LastError(), LinkError::Busy);
    // Another name for the same device is the same port.
    EXPECT_EQ(second.Open(home.Path("cable")), 0);
    EXPECT_EQ(second.LastError(), LinkError::Busy);
    EXPECT_FALSE(second.IsOpen());
    // Once the holder closes it, the port is free again.
    EXPECT_EQ(first.Close(), 1);
    EXPECT_EQ(first.PortName(), "");
    EXPECT_EQ(second.Open(home.Path("cable")), 1);
}

TEST(RadioLinkTransport, ExplanationsNameTheFix) {
    std::string permission = ExplainLinkError(LinkError::PermissionDenied, "/dev/ttyUSB0", EACCES);
    EXPECT_NE(permission.find("dialout"), std::string::npos);
    EXPECT_NE(permission.find("/dev/ttyUSB0"), std::string::npos);
    EXPECT_NE(ExplainLinkError(LinkError::Busy, "/dev/ttyS0", EBUSY).find("another program"),
              std::string::npos);
    EXPECT_NE(ExplainLinkError(LinkError::NotFound, "/dev/ttyACM1", ENOENT).find("[Ports]"),
              std::string::npos);
}

TEST(RadioLinkTransport, TerminalReadTakesTheCountAndPurgeDropsTheRest) {
    PtyPair pty;
    CRadioLink link;
    // A deadline far beyond any wait here: the reads end by their count, not by time.
    OpenRaw(link, pty.Device(), 5000);
    pty.Send({1, 2, 3, 4, 5, 6, 7, 8});
    std::uint8_t buf[8] = {};
    EXPECT_EQ(link.Read(buf, 6), 6u);
    EXPECT_EQ(Bytes(buf, buf + 6), (Bytes{1, 2, 3, 4, 5, 6}));
    // The two left over came with the same write and wait in the terminal: purged.
    link.PurgeInput();
    link.SetDeadline(20);
    EXPECT_EQ(link.Read(buf, 1), 0u);
    EXPECT_TRUE(link.TimedOut());
}

TEST(RadioLinkTransport, HangUpOfThePeerEndsAReadWithZero) {
    PtyPair pty;
    CRadioLink link;
    OpenRaw(link, pty.Device(), 0); // no deadline: only the hang-up can end this read
    std::thread hangUp([&] {
        pty.Send({1, 2, 3});
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.HangUp();
    });
    std::uint8_t buf[8];
    EXPECT_EQ(link.Read(buf, 8), 0u);
    hangUp.join();
    EXPECT_EQ(link.LastError(), LinkError::HungUp);
    EXPECT_FALSE(link.TimedOut());
    EXPECT_EQ(link.Write(buf, 1), 0u);
    EXPECT_EQ(link.Close(), 1);
}

TEST(RadioLinkTransport, RadioSeesTheLineSettingsItNeeds) {
    // Configured the way the search does it: the radio finds nothing to complain about.
    zevtest::PtySimLink good(zevtest::FastOptions());
    good.link.SetDeadline(0); // only the reply ends the read: no margin to miss
    EXPECT_EQ(good.link.Handshake(), 1);
    good.sim.WaitForFrames(1, std::chrono::seconds(1));
    EXPECT_TRUE(good.sim.Problems().empty());

    // Left as the terminal came (cooked, echoing, one stop bit): the radio notices.
    zevtest::PtySimLink cooked(zevtest::FastOptions(), false);
    cooked.link.Handshake();
    ASSERT_TRUE(cooked.sim.WaitForFrames(1, std::chrono::seconds(1)));
    auto problems = cooked.sim.Problems();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("line settings"), std::string::npos);
}
