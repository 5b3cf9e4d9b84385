// The serial transport of CRadioLink against a bare pseudo-terminal and the simulated radio.

#include "LinkPeers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

using namespace zev;
using zevtest::Bytes;
using zevtest::PtyPair;

namespace {

void OpenRaw(CRadioLink& link, const std::string& device, std::uint32_t deadline = 70) {
    ASSERT_EQ(link.Open(device), 1);
    ASSERT_EQ(link.Configure(9600, 8, 0, 2), 1);
    link.SetDeadline(deadline);
}

} // namespace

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

TEST(RadioLinkTransport, ReadTakesExactlyTheCountAndLeavesTheRest) {
    PtyPair pty;
    CRadioLink link;
    OpenRaw(link, pty.Device());
    pty.Send({1, 2, 3, 4, 5, 6, 7, 8});
    std::uint8_t buf[8] = {};
    EXPECT_EQ(link.Read(buf, 6), 6u);
    EXPECT_FALSE(link.TimedOut());
    EXPECT_EQ(Bytes(buf, buf + 6), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(link.Read(buf, 2), 2u);
    EXPECT_EQ(Bytes(buf, buf + 2), (Bytes{7, 8}));
}

TEST(RadioLinkTransport, BytesArrivingLaterWithinTheDeadlineCount) {
    PtyPair pty;
    CRadioLink link;
    OpenRaw(link, pty.Device(), 500);
    std::thread later([&] {
        pty.Send({1, 2});
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        pty.Send({3, 4});
    });
    std::uint8_t buf[4] = {};
    EXPECT_EQ(link.Read(buf, 4), 4u);
    later.join();
    EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{1, 2, 3, 4}));
}

TEST(RadioLinkTransport, SilenceEndsTheReadAtTheDeadline) {
    PtyPair pty;
    CRadioLink link;
    OpenRaw(link, pty.Device());
    pty.Send({9, 9});
    std::uint8_t buf[6] = {};
    EXPECT_EQ(link.Read(buf, 6), 2u);
    EXPECT_TRUE(link.TimedOut());
    EXPECT_EQ(link.Read(buf, 6), 0u);
    EXPECT_TRUE(link.TimedOut());
}

TEST(RadioLinkTransport, PurgeDropsWaitingBytes) {
    PtyPair pty;
    CRadioLink link;
    OpenRaw(link, pty.Device());
    pty.Send({1, 2, 3});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    link.PurgeInput();
    std::uint8_t buf[1];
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
    zevtest::SimLink good(zevtest::FastOptions());
    EXPECT_EQ(good.link.Handshake(), 1);
    good.sim.WaitForFrames(1, std::chrono::seconds(1));
    EXPECT_TRUE(good.sim.Problems().empty());

    // Left as the terminal came (cooked, echoing, one stop bit): the radio notices.
    zevtest::SimLink cooked(zevtest::FastOptions(), false);
    cooked.link.Handshake();
    ASSERT_TRUE(cooked.sim.WaitForFrames(1, std::chrono::seconds(1)));
    auto problems = cooked.sim.Problems();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("line settings"), std::string::npos);
}
