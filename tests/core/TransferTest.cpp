// The read and write procedures against the in-process simulated radio: what the observer
// hears, what reaches the radio, and the version adjustment before a write.

#include "transfer/Transfer.h"
#include "StoreFixture.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

namespace {

class Recorder : public ITransferObserver {
public:
    std::vector<int> progress;
    std::vector<PortAttempt> attempts;
    int message = 0;
    bool OnPortAttempt(const PortAttempt& a) override {
        attempts.push_back(a);
        return true;
    }
    void OnProgress(int m, int percent) override {
        message = m;
        progress.push_back(percent);
    }
};

sim::SimOptions Radio(const std::string& version = "1.01.05") {
    sim::SimOptions o;
    o.fast = true;
    o.identity.modelId = "TP300";
    o.identity.modelName = "Tester";
    o.identity.version = version;
    o.identity.lowUnits = 44600000;
    o.identity.highUnits = 44600000;
    return o;
}

// A running simulated radio and a transfer bound to its device.
struct Session {
    sim::CSimRadio radio;
    CPortMap ports;
    Recorder rec;
    CTransfer transfer;
    Session(StoreWorld& w, sim::SimOptions options)
        : radio(std::move(options)), ports(w.lang->settingsPath), transfer(*w.lang, ports, rec) {
        transfer.UseDevice(radio.Start());
    }
};

} // namespace

TEST(Transfer, ReadReportsProgressAndTakesTheRadio) {
    StoreWorld w("TP300", "446-446");
    Session t(w, Radio());
    ASSERT_FALSE(t.radio.DevicePath().empty());
    auto& rec = t.rec;
    MemoryImage image;
    image.fill(0x11);
    TransferResult r = t.transfer.Read(image);
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(r.messageId, msg::ReadComplete);
    EXPECT_EQ(rec.message, ReadProgressMessage);
    ASSERT_EQ(rec.progress.size(), 128u);
    EXPECT_EQ(rec.progress.front(), 0);
    EXPECT_EQ(rec.progress[64], 1600 * 64 / 2032);
    EXPECT_EQ(rec.progress.back(), 100);
    ASSERT_EQ(rec.attempts.size(), 1u);
    EXPECT_EQ(rec.attempts[0].devicePath, t.radio.DevicePath());
    EXPECT_EQ(image[0], 0xFF); // the erased memory of the radio
    EXPECT_EQ(w.lang->modelName, "Tester");
    EXPECT_EQ(w.lang->previousFreqRange, "446-446");
    EXPECT_EQ(w.lang->radioVersion, "1.01.05");
}

TEST(Transfer, FailedReadLeavesTheBufferUntouched) {
    StoreWorld w("TP300", "446-446");
    sim::SimOptions o = Radio();
    o.faults.push_back(sim::SimFault{sim::FaultKind::NoAnswer, "Eb", 624, -1, 0});
    Session t(w, o);
    MemoryImage image;
    image.fill(0x11);
    TransferResult r = t.transfer.Read(image);
    EXPECT_EQ(r.state, TransferState::Failed);
    EXPECT_EQ(r.messageId, msg::ReadFailedAt);
    EXPECT_EQ(r.address, 624);
    EXPECT_EQ(t.rec.progress.size(), 39u);
    for (auto b : image)
        ASSERT_EQ(b, 0x11);
}

TEST(Transfer, WriteProgressAndStamp) {
    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    w.store->Pack();
    Session t(w, Radio("1.01.30"));
    auto& rec = t.rec;
    auto& transfer = t.transfer;
    TransferResult r = transfer.Write(*w.store);
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(rec.message, WriteProgressMessage);
    ASSERT_EQ(rec.progress.size(), 82u);
    EXPECT_EQ(rec.progress.front(), 1);
    EXPECT_EQ(rec.progress.back(), 100);
    // The stamp went to the radio and into the image.
    auto memory = t.radio.Memory();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(memory[static_cast<std::size_t>(32 + i)],
                  transfer.Stamp()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(w.store->Image()[32 + i], transfer.Stamp()[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(memory[1408 + 4], w.store->Image()[1408 + 4]);
}

TEST(Transfer, WriteRangesOfTheMemoryMap) {
    auto normal = WriteRanges(false);
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].first, 120);
    EXPECT_EQ(normal[0].last, 783);
    EXPECT_EQ(normal[1].first, 1408);
    EXPECT_EQ(normal[1].last, 2047);
    auto service = WriteRanges(true);
    ASSERT_EQ(service.size(), 3u);
    EXPECT_EQ(service[1].first, 784);
    EXPECT_EQ(service[1].last, 824);
    EXPECT_EQ(WriteBlockCount(false), 82);
    EXPECT_EQ(WriteBlockCount(true), 85);
}

// Before a write, an older radio gets the battery save delay moved and an alert volume the
// old firmware cannot take reset; family 310 gets nothing.
TEST(Transfer, VersionAdjustment) {
    struct Case {
        const char* model;
        const char* version;
        bool moved;     // misc byte 5 -> byte 7, image 286 = 0
        bool volumeOff; // image 133 = 0xFF
    };
    const Case cases[] = {
        {"TP300", "1.01.14", true, true},           {"TP300", "1.01.15", false, true},
        {"TP300", "1.01.20", false, true},          {"TP300", "1.01.21", false, false},
        {"TP300", "1.01.05.001QB070", true, false}, {"TP310", "1.01.05", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.version);
        StoreWorld w(c.model, "446-446");
        w.NewConfiguration();
        w.store->Volume()[2] = 12;
        w.store->Misc()[5] = 6;
        w.store->Pack();
        sim::SimOptions o = Radio(c.version);
        o.identity.modelId = c.model;
        // The bytes in question are all sent before 312: stop the write there.
        o.faults.push_back(sim::SimFault{sim::FaultKind::NoAnswer, "Ea", 312, -1, 0});
        Session t(w, o);
        TransferResult r = t.transfer.Write(*w.store);
        ASSERT_EQ(r.address, 312);
        auto memory = t.radio.Memory();
        EXPECT_EQ(memory[286], c.moved ? 0 : 6);
        EXPECT_EQ(memory[288], c.moved ? 6 : 0xFF);
        EXPECT_EQ(w.store->Misc()[7], c.moved ? 6 : 0xFF);
        EXPECT_EQ(memory[133], c.volumeOff ? 0xFF : 12);
    }
}
