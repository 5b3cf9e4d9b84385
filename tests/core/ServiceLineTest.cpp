// The release of a service port by the exit paths that skip the session: what reaches the
// radio (the off command with its rounds, mode 1) from nothing but the noted port, and that
// the session can send nothing once the port was taken.

#include "core/service/ServiceLine.h"
#include "StoreFixture.h"
#include "core/link/LinkProtocol.h"
#include "core/service/AdjustSession.h"
#include "core/transfer/ServiceSession.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

namespace {

class Quiet : public ITransferObserver {
public:
    void OnProgress(int, int) override {}
};

sim::SimOptions Radio() {
    sim::SimOptions o;
    o.fast = true;
    o.identity.modelId = "TP300";
    o.identity.modelName = "Tester";
    o.identity.version = "1.01.05";
    o.identity.lowUnits = 44600000;
    o.identity.highUnits = 44600000;
    return o;
}

struct Line {
    sim::CSimRadio radio;
    CPortMap ports;
    Quiet observer;
    CServiceSession session;
    std::unique_ptr<CAdjustSession> adjust;
    Line(StoreWorld& w, sim::SimOptions options, ServiceMode mode)
        : radio(std::move(options)), ports(w.lang->SettingsPath()),
          session(*w.lang, ports, observer) {
        session.UseDevice(radio.Start());
        ServiceResult r = session.ConnectForService(mode);
        EXPECT_TRUE(r.ok()) << r.messageId;
        adjust = std::make_unique<CAdjustSession>(session.Link());
    }
    int Frames(const std::string& command) const {
        int n = 0;
        for (const sim::SimLogEntry& e : radio.Log())
            n += e.command == command ? 1 : 0;
        return n;
    }
};

constexpr int WaitMs = 300;
constexpr int AllOffTries = CAdjustSession::OffRounds * proto::Tries;

struct ReleaseRow {
    const char* name;
    ServiceMode mode;
    bool transmit;  // the adjustment switched the transmitter on
    int silentOffs; // off commands the radio does not answer while it transmits; -1: all
    int waitMs;
    LineRelease expected;
    std::uint8_t transmittingAfter;
};

class Release : public testing::TestWithParam<ReleaseRow> {};

} // namespace

TEST_P(Release, SendsOffAndModeOneFromTheNotedPortAlone) {
    const ReleaseRow& row = GetParam();
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    if (row.silentOffs != 0) {
        sim::SimFault silent{sim::FaultKind::NoAnswer, "O", -1, row.silentOffs, 0};
        silent.whileTransmitting = true;
        o.faults.push_back(silent);
    }
    Line t(w, o, row.mode);
    if (row.transmit) {
        ASSERT_TRUE(t.adjust->TransmitOn('a').ok);
    }
    const std::size_t before = t.radio.Log().size();

    const LineRelease r = ReleaseServiceLine(row.waitMs);
    EXPECT_EQ(r.port, row.expected.port);
    EXPECT_EQ(r.offSent, row.expected.offSent);
    EXPECT_EQ(r.offConfirmed, row.expected.offConfirmed);
    EXPECT_EQ(r.modeSent, row.expected.modeSent);
    EXPECT_EQ(r.modeConfirmed, row.expected.modeConfirmed);
    // Without waiting nothing is confirmed, but the radio heard both.
    const std::size_t sent = static_cast<std::size_t>(r.offSent + r.modeSent);
    ASSERT_TRUE(t.radio.WaitForFrames(before + sent, std::chrono::seconds(10)));
    EXPECT_EQ(t.radio.Transmitting(), row.transmittingAfter);
    EXPECT_EQ(t.radio.Mode(), 1);
    EXPECT_EQ(t.radio.Log().back().command, "Ma");
    EXPECT_EQ(t.radio.Log().back().where, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Release,
    testing::Values(
        ReleaseRow{"Transmitting", ServiceMode::Tune, true, 0, WaitMs, {true, 1, true, 1, true}, 0},
        // Silent for the first round of three tries: the second round gets through.
        ReleaseRow{"SilentForARound",
                   ServiceMode::Tune,
                   true,
                   proto::Tries,
                   WaitMs,
                   {true, proto::Tries + 1, true, 1, true},
                   0},
        // Never confirmed: every round is sent, and mode 1 all the same.
        ReleaseRow{"NeverConfirmed",
                   ServiceMode::Tune,
                   true,
                   -1,
                   WaitMs,
                   {true, AllOffTries, false, 1, true},
                   'a'},
        // A second signal: each once, at once.
        ReleaseRow{"AtOnce", ServiceMode::Tune, true, 0, 0, {true, 1, false, 1, false}, 0},
        ReleaseRow{
            "NotTransmitting", ServiceMode::Tune, false, 0, WaitMs, {true, 0, false, 1, true}, 0},
        ReleaseRow{
            "BaseBandMode", ServiceMode::Write, false, 0, WaitMs, {true, 0, false, 1, true}, 0}),
    [](const testing::TestParamInfo<ReleaseRow>& p) { return std::string(p.param.name); });

TEST(ServiceLine, TheSessionCannotSendOnceThePortWasTaken) {
    StoreWorld w("TP300", "446-446");
    {
        Line t(w, Radio(), ServiceMode::Tune);
        ASSERT_TRUE(t.adjust->TransmitOn('a').ok);
        ASSERT_TRUE(ReleaseServiceLine(WaitMs).offConfirmed);
        const std::size_t frames = t.radio.Log().size();
        // A worker thread still running after the release: its on command never leaves.
        EXPECT_FALSE(t.adjust->TransmitOn('a').ok);
        t.session.LeaveService();
        EXPECT_EQ(t.radio.Log().size(), frames);
        EXPECT_EQ(t.radio.Transmitting(), 0);
        // Taken once: a second release finds nothing.
        EXPECT_FALSE(ReleaseServiceLine(WaitMs).port);
    }
    // The next session works and is noted in its turn.
    Line t(w, Radio(), ServiceMode::Write);
    EXPECT_EQ(t.radio.Mode(), 3);
    EXPECT_EQ(ReleaseServiceLine(WaitMs).modeSent, 1);
    EXPECT_EQ(t.radio.Mode(), 1);
}

TEST(ServiceLine, NothingIsSentAfterTheSessionLeftService) {
    StoreWorld w("TP300", "446-446");
    Line t(w, Radio(), ServiceMode::Tune);
    ASSERT_TRUE(t.adjust->TransmitOn('a').ok);
    ASSERT_TRUE(t.adjust->Close().ok);
    t.session.LeaveService();
    const std::size_t frames = t.radio.Log().size();
    const LineRelease r = ReleaseServiceLine(WaitMs);
    EXPECT_FALSE(r.port);
    EXPECT_EQ(r.offSent + r.modeSent, 0);
    EXPECT_EQ(t.radio.Log().size(), frames);
}
