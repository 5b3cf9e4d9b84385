// The service connection, the tune-data write and the live tuning exchange against the
// in-process simulated radio: what reaches the radio, in which order, and what never does.

#include "core/transfer/ServiceSession.h"
#include "StoreFixture.h"
#include "core/service/AdjustSession.h"
#include "core/store/FreqCodec.h"
#include "core/transfer/FactoryExchange.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zev;
using zevtest::StoreWorld;

namespace {

// Records each reported percentage, so tests can count the progress steps of a transfer.
class Quiet : public ITransferObserver {
public:
    std::vector<int> progress;
    void OnProgress(int, int percent) override { progress.push_back(percent); }
};

// A fast simulated TP300 whose low and high units are equal. That matches the "446-446" range of
// the StoreWorld used with it, as the OtherRange row shows with 40000000 and 47000000 reported as
// "400-470".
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

// Starts a simulated radio and hands its device to a service session without connecting. Members
// are built in declaration order, so the radio and ports exist before the session that uses them.
struct Session {
    sim::CSimRadio radio;
    CPortMap ports;
    Quiet observer;
    CServiceSession session;
    Session(StoreWorld& w, sim::SimOptions options)
        : radio(std::move(options)), ports(w.lang->SettingsPath()),
          session(*w.lang, ports, observer) {
        session.UseDevice(radio.Start());
    }
    // The frames of one command, in the order they came.
    std::vector<sim::SimLogEntry> Frames(const std::string& command) const {
        std::vector<sim::SimLogEntry> out;
        for (const sim::SimLogEntry& e : radio.Log())
            if (e.command == command)
                out.push_back(e);
        return out;
    }
    // Drops consecutive repeats, so retries at one address count once. A later return to an
    // earlier address is kept, and mode frames 3, 3, 1 give {3, 1}.
    std::vector<long long> Addresses(const std::string& command) const {
        std::vector<long long> out;
        for (const sim::SimLogEntry& e : Frames(command))
            if (out.empty() || out.back() != e.where)
                out.push_back(e.where);
        return out;
    }
};

// An image whose tune data counts up, so every block differs from the erased radio.
MemoryImage TuneImage() {
    // Bytes outside the tune data are 0x11, which differs from the erased 0xFF of the simulated
    // radio. A stray write outside the tune area would therefore be caught.
    MemoryImage image;
    image.fill(0x11);
    // a * 7 is truncated to a byte, so neighbouring tune bytes differ and any misplaced block
    // shows up.
    for (int a = area::TuneData.first; a <= area::TuneData.last(); ++a)
        image[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a * 7);
    return image;
}

// Block k starts at 832 + 16k. Twelve blocks run from 832 to 1008 and cover 832 to 1023.
std::vector<long long> TuneAddresses(int count) {
    std::vector<long long> out;
    for (int k = 0; k < count; ++k)
        out.push_back(832 + 16 * k);
    return out;
}

} // namespace

// Writes a full tune image and checks the blocks, the memory, the mode frames, the closed port and
// the progress reports.
TEST(ServiceSession, WriteTuneDataSendsTheTwelveBlocksAndNothingElse) {
    StoreWorld w("TP300", "446-446");
    Session t(w, Radio());
    const MemoryImage image = TuneImage();
    ServiceResult r = t.session.WriteTuneData(image);
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(r.messageId, msg::TuneDataWritten);
    EXPECT_TRUE(r.identified);
    EXPECT_FALSE(r.modelChanged);
    EXPECT_EQ(r.radio.modelName, "Tester");
    EXPECT_EQ(t.Addresses("Ea"), TuneAddresses(12));
    // Exactly 12 frames, one for each distinct address, so no block was retried.
    EXPECT_EQ(t.Frames("Ea").size(), 12u);
    for (const sim::SimLogEntry& e : t.Frames("Ea"))
        EXPECT_EQ(e.length, 16);
    // Only the tune data changed in the radio.
    const sim::SimMemory memory = t.radio.Memory();
    // The simulated memory starts erased. Everything outside 832 to 1023 must still read 0xFF.
    for (std::size_t a = 0; a < memory.size(); ++a) {
        const bool tune = a >= 832 && a <= 1023;
        ASSERT_EQ(memory[a], tune ? image[a] : 0xFF) << a;
    }
    // Mode 3 for the blocks, mode 1 at the end, and the port closed.
    std::vector<long long> modes = t.Addresses("Ma");
    EXPECT_EQ(modes, (std::vector<long long>{3, 1}));
    EXPECT_FALSE(t.session.Connected());
    // One progress report for each block written.
    EXPECT_EQ(t.observer.progress.size(), 12u);
    EXPECT_TRUE(t.radio.Problems().empty());
}

// One injected failure of the tune-data write, together with the message, address, range text and
// frames it must produce.
struct FailRow {
    const char* name;
    // Changes the radio's options before it starts, either its identity or its fault list.
    std::function<void(sim::SimOptions&)> setUp;
    int message;
    int address;           // for 1139
    const char* rangeText; // for 1142
    int blocksWritten;     // distinct tune blocks that reached the radio
    bool modeSwitched;     // mode 3 went out (and so mode 1 after it)
};

class WriteTuneFailures : public testing::TestWithParam<FailRow> {};

// Runs the write against the failing radio and checks the message, which blocks were tried, the
// untouched memory, the mode frames and that the port ended closed.
TEST_P(WriteTuneFailures, StopAndCloseThePort) {
    const FailRow& row = GetParam();
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    row.setUp(o);
    Session t(w, o);
    ServiceResult r = t.session.WriteTuneData(TuneImage());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.messageId, row.message);
    EXPECT_EQ(r.address, row.address);
    EXPECT_EQ(r.rangeText, row.rangeText);
    // The blocks before the failing one, the failing one tried, nothing after it.
    std::vector<long long> tried = t.Addresses("Ea");
    std::vector<long long> expected = TuneAddresses(row.blocksWritten);
    // For a failed write the failing address was tried, so it follows the blocks written before
    // it. The other rows wrote no block.
    if (row.message == msg::WriteFailedAt)
        expected.push_back(row.address);
    EXPECT_EQ(tried, expected);
    // Nothing after the failing block reached the radio.
    const sim::SimMemory memory = t.radio.Memory();
    // The failing block is itself not checked. Checking starts after its 16 bytes, for example 896
    // + 16 = 912, or at 832 when no block went out.
    const int untouched = row.message == msg::WriteFailedAt ? row.address + 16 : 832;
    for (int a = untouched; a <= 1023; ++a)
        ASSERT_EQ(memory[static_cast<std::size_t>(a)], 0xFF) << a;
    // Mode 1 after a mode switch, on every path, and the port is closed.
    std::vector<long long> modes = t.Addresses("Ma");
    if (row.modeSwitched) {
        ASSERT_FALSE(modes.empty());
        EXPECT_EQ(modes.back(), 1);
        EXPECT_EQ(t.radio.Log().back().command, "Ma");
    } else {
        // Without a mode switch there is either no mode frame at all or a single ignored mode 3,
        // and no mode 1 follows it.
        EXPECT_TRUE(modes.empty() || modes == std::vector<long long>{3});
    }
    EXPECT_FALSE(t.session.Connected());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteTuneFailures,
    testing::Values(
        FailRow{"OtherRange",
                [](sim::SimOptions& o) {
                    o.identity.lowUnits = 40000000;
                    o.identity.highUnits = 47000000;
                },
                msg::BandMismatch, 0, "400-470", 0, false},
        FailRow{"SameLowOtherHigh", [](sim::SimOptions& o) { o.identity.highUnits = 44700000; },
                msg::BandMismatch, 0, "446-447", 0, false},
        FailRow{"OtherModel", [](sim::SimOptions& o) { o.identity.modelId = "TP310"; },
                msg::ModelMismatch, 0, "", 0, false},
        FailRow{"NewerRadio", [](sim::SimOptions& o) { o.identity.version = "1.02.00"; },
                msg::VersionNewer, 0, "", 0, false},
        FailRow{"NotIdentified",
                [](sim::SimOptions& o) {
                    // The identity query "Bb" at 0x21 never answers. With a count of -1 the fault
                    // hits every matching frame, retries included.
                    o.faults.push_back(sim::SimFault{sim::FaultKind::NoAnswer, "Bb", 0x21, -1, 0});
                },
                msg::IdentifyFailed, 0, "", 0, false},
        FailRow{"ModeRefused", [](sim::SimOptions& o) { o.modesIgnored = {3}; }, msg::NoRadio, 0,
                "", 0, false},
        FailRow{"SilenceAtFifthBlock",
                [](sim::SimOptions& o) {
                    // 896 is 832 + 4 * 16, so four blocks are written before the fifth block
                    // fails.
                    o.faults.push_back(sim::SimFault{sim::FaultKind::NoAnswer, "Ea", 896, -1, 0});
                },
                msg::WriteFailedAt, 896, "", 4, true},
        FailRow{"WrongAckAtLastBlock",
                [](sim::SimOptions& o) {
                    // 1008 is 832 + 11 * 16, the twelfth and last block. It is sent but its
                    // acknowledgement is wrong, after 11 good blocks.
                    o.faults.push_back(sim::SimFault{sim::FaultKind::WrongAck, "Ea", 1008, -1, 0});
                },
                msg::WriteFailedAt, 1008, "", 11, true}),
    [](const testing::TestParamInfo<FailRow>& p) { return std::string(p.param.name); });

// Connects in Tune mode to a TP300 while the configuration is a TP510. The radio goes to mode 6,
// and LeaveService returns it to mode 1.
TEST(ServiceSession, AdjustmentTakesAnyRadioOfTheCatalogue) {
    // The configuration is of another model; the radio is of a model the catalogue lists and
    // is taken, and the caller learns that the model changes.
    StoreWorld w("TP510", "446-446");
    Session t(w, Radio());
    ServiceResult r = t.session.ConnectForService(ServiceMode::Tune);
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_TRUE(r.modelChanged);
    EXPECT_EQ(r.radio.modelId, "TP300");
    EXPECT_TRUE(t.session.Connected());
    EXPECT_EQ(t.radio.Mode(), 6);
    t.session.LeaveService();
    EXPECT_FALSE(t.session.Connected());
    EXPECT_EQ(t.radio.Mode(), 1);
}

TEST(ServiceSession, AdjustmentAcceptsTheCataloguesModelsOnly) {
    struct Row {
        const char* radioModel;
        bool accepted;
    };
    // TP310 is a reduced model, TPX a full model without a family text, TPQ is not listed.
    for (const Row& row : {Row{"TP310", true}, Row{"TPX", true}, Row{"TPQ", false}}) {
        SCOPED_TRACE(row.radioModel);
        StoreWorld w(row.radioModel, "446-446");
        sim::SimOptions o = Radio();
        o.identity.modelId = row.radioModel;
        Session t(w, o);
        ServiceResult r = t.session.ConnectForService(ServiceMode::Tune);
        if (row.accepted) {
            ASSERT_TRUE(r.ok()) << r.messageId;
            EXPECT_EQ(t.radio.Mode(), 6);
            t.session.LeaveService();
            EXPECT_EQ(t.radio.Mode(), 1);
        } else {
            EXPECT_EQ(r.messageId, msg::ModelMismatch);
            EXPECT_FALSE(t.session.Connected());
            EXPECT_TRUE(t.Frames("Ma").empty());
        }
    }
}

// The session goes out of scope while connected in Write mode. Its destructor alone must bring the
// radio from mode 3 back to mode 1.
TEST(ServiceSession, DestroyedWhileConnectedLeavesService) {
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    sim::CSimRadio radio(o);
    const std::string device = radio.Start();
    CPortMap ports(w.lang->SettingsPath());
    Quiet observer;
    {
        CServiceSession session(*w.lang, ports, observer);
        session.UseDevice(device);
        ASSERT_TRUE(session.ConnectForService(ServiceMode::Write).ok());
        EXPECT_EQ(radio.Mode(), 3);
    }
    EXPECT_EQ(radio.Mode(), 1);
}

// ---- The live tuning exchange ----

namespace {

// Connects in Tune mode and builds the adjustment session on the service session's link.
struct Tuning {
    Session s;
    // Declared after s, so it is destroyed first, while the link it uses still exists.
    std::unique_ptr<CAdjustSession> adjust;
    Tuning(StoreWorld& w, sim::SimOptions o) : s(w, std::move(o)) {
        ServiceResult r = s.session.ConnectForService(ServiceMode::Tune);
        EXPECT_TRUE(r.ok()) << r.messageId;
        adjust = std::make_unique<CAdjustSession>(s.session.Link());
    }
    // The on and off commands share the command "O". Entries whose note contains "transmit on" are
    // skipped so only off frames are counted.
    int OffFrames() const {
        int n = 0;
        for (const sim::SimLogEntry& e : s.radio.Log())
            if (e.command == "O" && e.note.find("transmit on") == std::string::npos)
                ++n;
        return n;
    }
};

} // namespace

// The simulated radio keeps each sub-item's value low byte first. Writing 0x01C8 stores {0xC8,
// 0x01}, and reading it back gives 0x01C8 again.
TEST(AdjustSession, ValuesGoToTheSubItemAndComeBack) {
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    o.tune[0x8101] = {0x34, 0x00};
    Tuning t(w, o);
    std::uint16_t value = 0;
    ASSERT_EQ(t.adjust->ReadValue(0x8101, value), TuneOutcome::Ok);
    EXPECT_EQ(value, 0x34);
    ASSERT_EQ(t.adjust->WriteValue(0x8102, 0x01C8), TuneOutcome::Ok);
    auto tune = t.s.radio.TuneValues();
    EXPECT_EQ(tune[0x8102], (std::vector<std::uint8_t>{0xC8, 0x01}));
    // The write touches only its own sub-item.
    EXPECT_EQ(tune[0x8101], (std::vector<std::uint8_t>{0x34, 0x00})); // its neighbour unchanged
    ASSERT_EQ(t.adjust->ReadValue(0x8102, value), TuneOutcome::Ok);
    EXPECT_EQ(value, 0x01C8);
}

// One injected fault of a read or a write of a tune value, with the message that the outcome must
// map to.
struct TuneFailRow {
    const char* name;
    sim::SimFault fault;
    bool write;
    int message;
};

class TuneFailures : public testing::TestWithParam<TuneFailRow> {};

TEST_P(TuneFailures, NameTheFailure) {
    const TuneFailRow& row = GetParam();
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    o.faults.push_back(row.fault);
    Tuning t(w, o);
    // Set to 7 so that any write into value by a failed read is caught.
    std::uint16_t value = 7;
    TuneOutcome outcome =
        row.write ? t.adjust->WriteValue(0x8000, 99) : t.adjust->ReadValue(0x8000, value);
    // A silent radio maps to NoRadio for both directions. A wrong acknowledgement maps to the read
    // or write failure message.
    EXPECT_EQ(row.write ? TuneWriteMessage(outcome) : TuneReadMessage(outcome), row.message);
    EXPECT_EQ(value, 7); // a failed read gives nothing
}

INSTANTIATE_TEST_SUITE_P(
    Table, TuneFailures,
    testing::Values(
        TuneFailRow{"ReadSilent", sim::SimFault{sim::FaultKind::NoAnswer, "Vb", -1, -1, 0}, false,
                    msg::NoRadio},
        TuneFailRow{"ReadOtherIndex", sim::SimFault{sim::FaultKind::WrongAck, "Vb", -1, -1, 0},
                    false, msg::TuneReadFailed},
        TuneFailRow{"WriteSilent", sim::SimFault{sim::FaultKind::NoAnswer, "Va", -1, -1, 0}, true,
                    msg::NoRadio},
        TuneFailRow{"WriteWrongAck", sim::SimFault{sim::FaultKind::WrongAck, "Va", -1, -1, 0}, true,
                    msg::TuneWriteFailed}),
    [](const testing::TestParamInfo<TuneFailRow>& p) { return std::string(p.param.name); });

// Switches the transmitter on and leaves in three ways: End(1), Close, and destroying the
// adjustment session. Each must leave the radio off, with a "transmit off" entry in the log.
TEST(AdjustSession, TransmitterIsOffAfterEveryWayOut) {
    StoreWorld w("TP300", "446-446");
    for (int way = 0; way < 3; ++way) {
        Tuning t(w, Radio());
        TransmitResult on = t.adjust->TransmitOn('b');
        ASSERT_TRUE(on.ok);
        EXPECT_EQ(t.s.radio.Transmitting(), 'b');
        EXPECT_EQ(t.adjust->Transmitter(), TransmitState::On);
        if (way == 0)
            EXPECT_EQ(t.adjust->End(1), 1);
        else if (way == 1)
            EXPECT_TRUE(t.adjust->Close().ok);
        else
            t.adjust.reset();
        EXPECT_EQ(t.s.radio.Transmitting(), 0) << way;
        const auto log = t.s.radio.Log();
        auto off = std::find_if(log.begin(), log.end(),
                                [](const sim::SimLogEntry& e) { return e.note == "transmit off"; });
        EXPECT_NE(off, log.end()) << way;
    }
}

// The fault swallows three frames while the radio transmits, which is one round. The second round
// is confirmed, and offAttempts counts rounds, so it is 2.
TEST(AdjustSession, SilenceWhileTransmittingRetriesTheOffCommand) {
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    // The radio loses the first round of the off command (three tries), then answers again.
    sim::SimFault silent{sim::FaultKind::NoAnswer, "", -1, 3, 0};
    silent.whileTransmitting = true;
    o.faults.push_back(silent);
    Tuning t(w, o);
    ASSERT_TRUE(t.adjust->TransmitOn('a').ok);
    TransmitResult off = t.adjust->TransmitOff();
    EXPECT_TRUE(off.ok);
    EXPECT_EQ(off.offAttempts, 2);
    EXPECT_EQ(off.messageId, 0);
    EXPECT_EQ(t.s.radio.Transmitting(), 0);
}

// The radio never answers while transmitting. Every round fails, OffRounds * 3 off frames go out,
// and the result is Unknown while the radio still transmits.
TEST(AdjustSession, ARadioThatStaysSilentMayStillTransmit) {
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    sim::SimFault silent{sim::FaultKind::NoAnswer, "", -1, -1, 0};
    silent.whileTransmitting = true;
    o.faults.push_back(silent);
    Tuning t(w, o);
    ASSERT_TRUE(t.adjust->TransmitOn('a').ok);
    TransmitResult off = t.adjust->TransmitOff();
    EXPECT_FALSE(off.ok);
    EXPECT_EQ(off.state, TransmitState::Unknown);
    EXPECT_EQ(off.messageId, msg::MayStillTransmit);
    EXPECT_EQ(off.offAttempts, CAdjustSession::OffRounds);
    EXPECT_EQ(t.OffFrames(), CAdjustSession::OffRounds * 3);
    EXPECT_EQ(t.s.radio.Transmitting(), 'a');
    // The end of the exchange tries once more before it ends.
    TransmitResult again;
    t.adjust->End(0, &again);
    EXPECT_EQ(again.messageId, msg::MayStillTransmit);
    // End runs a full second set of rounds, which doubles the count of off frames.
    EXPECT_EQ(t.OffFrames(), 2 * CAdjustSession::OffRounds * 3);
}

TEST(AdjustSession, AFailedOnIsFollowedByTheOffCommand) {
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    // The radio switches on but none of its three acknowledgements comes through.
    o.faults.push_back(sim::SimFault{sim::FaultKind::WrongAck, "O", 'a', 3, 0});
    Tuning t(w, o);
    TransmitResult on = t.adjust->TransmitOn('a');
    EXPECT_FALSE(on.ok);
    EXPECT_EQ(on.state, TransmitState::Off);
    EXPECT_EQ(t.s.radio.Transmitting(), 0);
}

// ---- The factory dialog's exchanges ----

namespace {

// Starts a simulated radio and hands its device to a factory exchange without connecting.
struct Factory {
    sim::CSimRadio radio;
    CPortMap ports;
    Quiet observer;
    CFactoryExchange exchange;
    Factory(StoreWorld& w, sim::SimOptions options)
        : radio(std::move(options)), ports(w.lang->SettingsPath()),
          exchange(*w.lang, ports, observer) {
        exchange.UseDevice(radio.Start());
    }
    // Keeps only read, write and mode frames and drops consecutive repeats of the same command and
    // address.
    std::vector<std::pair<std::string, long long>> Pieces() const {
        std::vector<std::pair<std::string, long long>> out;
        for (const sim::SimLogEntry& e : radio.Log())
            if ((e.command == "Eb" || e.command == "Ea" || e.command == "Ma") &&
                (out.empty() || out.back() != std::make_pair(e.command, e.where)))
                out.emplace_back(e.command, e.where);
        return out;
    }
};

// Differs from Radio() only in its version, which Read reports back as the firmware.
sim::SimOptions RadioWithInfo() {
    sim::SimOptions o = Radio();
    o.identity.version = "1.01.07";
    return o;
}

using Pieces = std::vector<std::pair<std::string, long long>>;

} // namespace

// Writes a counting pattern through the exchange, then reads into a copy filled with 0xEE. Bytes
// 0-15, 24-31 and 56-71 come from the radio, and the rest of the copy keeps 0xEE.
TEST(FactoryExchange, ReadTakesTheThreePiecesIntoTheCopy) {
    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    Factory f(w, RadioWithInfo());
    // Write a pattern into the radio first, through the exchange's own write.
    RadioInfoBytes pattern{};
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(i + 1);
    ASSERT_TRUE(f.exchange.Write(pattern).ok());
    RadioInfoBytes start{};
    start.fill(0xEE);
    FactoryResult r = f.exchange.Read(start);
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(r.messageId, msg::ReadComplete);
    EXPECT_EQ(r.firmware, "1.01.07");
    EXPECT_EQ(r.modelId, "TP300");
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool read = i < 16 || (i >= 24 && i < 32) || (i >= 56 && i < 72);
        ASSERT_EQ(r.block[i], read ? pattern[i] : start[i]) << i;
    }
}

// Writes a counting block in five pieces between mode 3 and mode 1. Memory 104 to 107 then holds
// 55 AA AA 55, and memory 108 to 119 holds the block from byte 92 on.
TEST(FactoryExchange, WriteSendsTheFivePiecesInOrderWithTheMarker) {
    StoreWorld w("TP300", "446-446");
    Factory f(w, RadioWithInfo());
    RadioInfoBytes block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(0x80 + i);
    FactoryResult r = f.exchange.Write(block);
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(r.messageId, msg::WriteComplete);
    EXPECT_EQ(
        f.Pieces(),
        (Pieces{
            {"Ma", 3}, {"Ea", 16}, {"Ea", 40}, {"Ea", 104}, {"Ea", 108}, {"Ea", 72}, {"Ma", 1}}));
    const sim::SimMemory memory = f.radio.Memory();
    EXPECT_EQ(memory[104], 0x55);
    EXPECT_EQ(memory[105], 0xAA);
    EXPECT_EQ(memory[106], 0xAA);
    EXPECT_EQ(memory[107], 0x55);
    for (int a = 108; a < 120; ++a)
        EXPECT_EQ(memory[static_cast<std::size_t>(a)], block[static_cast<std::size_t>(a - 16)]);
    for (int a = 32; a < 40; ++a) // the stamp is not the dialog's
        EXPECT_EQ(memory[static_cast<std::size_t>(a)], 0xFF);
}

// One injected fault of a factory read or write, with the message, address and pieces it must
// leave.
struct FactoryFailRow {
    const char* name;
    bool write;
    sim::SimFault fault;
    int message;
    int address;
    Pieces pieces; // what reached the radio
};

class FactoryFailures : public testing::TestWithParam<FactoryFailRow> {};

// Whatever piece fails, the exchange stops there and its link ends closed.
TEST_P(FactoryFailures, StopAtTheFailingPiece) {
    const FactoryFailRow& row = GetParam();
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = RadioWithInfo();
    o.faults.push_back(row.fault);
    Factory f(w, o);
    RadioInfoBytes block{};
    FactoryResult r = row.write ? f.exchange.Write(block) : f.exchange.Read(block);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.messageId, row.message);
    EXPECT_EQ(r.address, row.address);
    EXPECT_EQ(f.Pieces(), row.pieces);
    EXPECT_FALSE(f.exchange.Link().IsOpen());
}

// Read switches to mode 2 and write to mode 3. A failed identity sends no piece, and an ignored
// mode 3 is followed by nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, FactoryFailures,
    testing::Values(
        FactoryFailRow{"ReadSecondPiece", false,
                       sim::SimFault{sim::FaultKind::NoAnswer, "Eb", 40, -1, 0}, msg::ReadFailedAt,
                       40, Pieces{{"Ma", 2}, {"Eb", 16}, {"Eb", 40}}},
        FactoryFailRow{
            "WriteMarker", true, sim::SimFault{sim::FaultKind::NoAnswer, "Ea", 104, -1, 0},
            msg::WriteFailedAt, 104, Pieces{{"Ma", 3}, {"Ea", 16}, {"Ea", 40}, {"Ea", 104}}},
        FactoryFailRow{
            "WriteLastPiece", true, sim::SimFault{sim::FaultKind::WrongAck, "Ea", 72, -1, 0},
            msg::WriteFailedAt, 72,
            Pieces{{"Ma", 3}, {"Ea", 16}, {"Ea", 40}, {"Ea", 104}, {"Ea", 108}, {"Ea", 72}}},
        FactoryFailRow{"NotIdentified", false,
                       sim::SimFault{sim::FaultKind::NoAnswer, "Bb", 0x05, -1, 0},
                       msg::IdentifyFailed, 0, Pieces{}},
        FactoryFailRow{"ModeRefused", true, sim::SimFault{sim::FaultKind::NoAnswer, "Ma", 3, -1, 0},
                       msg::NoRadio, 0, Pieces{{"Ma", 3}}}),
    [](const testing::TestParamInfo<FactoryFailRow>& p) { return std::string(p.param.name); });

// An edit to the copy and the answer given to every question. It also lists the questions
// expected, in order, and which changes must be reported.
struct CloseRow {
    const char* name;
    std::function<void(CRadioInfoBlock&)> edit;
    bool answer;
    std::vector<int> asked;
    bool nameChanged, rangeChanged, signalChanged;
};

class FactoryClose : public testing::TestWithParam<CloseRow> {};

// Aligns the copy's name and signal with the current model, so an unedited copy differs in
// nothing. The assert confirms that its range text already matches.
TEST_P(FactoryClose, AsksForWhatDiffers) {
    const CloseRow& row = GetParam();
    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    const ModelIdentity current = w.lang->Model();
    CRadioInfoBlock copy;
    copy.CopyIn(w.store->RadioInfo().Buffer());
    copy.SetText(RadioInfoRecord::ModelName, RadioInfoRecord::ModelNameWidth, current.modelName);
    copy[RadioInfoRecord::Signal] = static_cast<std::uint8_t>(current.signal);
    ASSERT_EQ(FactoryRangeText(copy), current.freqRange);
    // The snapshot of the aligned copy, used to check that a No puts each value back.
    const std::vector<std::uint8_t> untouched(copy.Buffer(), copy.Buffer() + copy.Size());
    row.edit(copy);
    std::vector<int> asked;
    FactoryChanges c = FactoryCloseQuestions(copy, current, [&](int id) {
        asked.push_back(id);
        return row.answer;
    });
    EXPECT_EQ(asked, row.asked);
    EXPECT_EQ(c.modelName, row.nameChanged);
    EXPECT_EQ(c.range, row.rangeChanged);
    EXPECT_EQ(c.signal, row.signalChanged);
    if (!row.answer) { // every No put the current value back
        // Only the first 32 bytes are compared.
        for (std::size_t i = 0; i < 32; ++i)
            ASSERT_EQ(copy[i], untouched[i]) << i;
    }
}

// Questions come in the order name, range, signal, and only for what differs. With every answer
// No, no change is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, FactoryClose,
    testing::Values(
        CloseRow{"NothingChanged", [](CRadioInfoBlock&) {}, true, {}, false, false, false},
        CloseRow{"NameYes",
                 [](CRadioInfoBlock& b) { b.SetText(0, 12, "New Name"); },
                 true,
                 {msg::ConfirmModelName},
                 true,
                 false,
                 false},
        CloseRow{"AllNo",
                 [](CRadioInfoBlock& b) {
                     b.SetText(0, 12, "New Name");
                     PutU32(b.Buffer() + RadioInfoRecord::LowLimit, EncodeFreq(40000000));
                     PutU32(b.Buffer() + RadioInfoRecord::HighLimit, EncodeFreq(47000000));
                     b[RadioInfoRecord::Signal] = 2;
                 },
                 false,
                 {msg::ConfirmModelName, msg::ConfirmRange, msg::ConfirmSignalType},
                 false,
                 false,
                 false},
        CloseRow{"RangeAndSignalYes",
                 [](CRadioInfoBlock& b) {
                     // Only the high limit changes, 44700000 against the model's 44600000, so the
                     // range question is asked and the name question is not.
                     PutU32(b.Buffer() + RadioInfoRecord::HighLimit, EncodeFreq(44700000));
                     b[RadioInfoRecord::Signal] = 1;
                 },
                 true,
                 {msg::ConfirmRange, msg::ConfirmSignalType},
                 false,
                 true,
                 true}),
    [](const testing::TestParamInfo<CloseRow>& p) { return std::string(p.param.name); });
