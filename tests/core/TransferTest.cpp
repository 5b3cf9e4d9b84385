// The read and write procedures against the in-process simulated radio: what the observer
// hears, what reaches the radio, and the version adjustment before a write.

#include "core/transfer/Transfer.h"
#include "StoreFixture.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

#include <thread>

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
        : radio(std::move(options)), ports(w.lang->SettingsPath()), transfer(*w.lang, ports, rec) {
        transfer.UseDevice(radio.Start());
    }
};

} // namespace

TEST(Transfer, ReadReportsProgressAndTakesTheRadio) {
    StoreWorld w("TP300", "446-446");
    Session t(w, Radio());
    ASSERT_FALSE(t.radio.DevicePath().empty());
    auto& rec = t.rec;
    const ModelIdentity before = w.lang->Model();
    ReadResult r = t.transfer.Read();
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(r.messageId, msg::ReadComplete);
    EXPECT_EQ(rec.message, ReadProgressMessage);
    ASSERT_EQ(rec.progress.size(), 128u);
    EXPECT_EQ(rec.progress.front(), 0);
    EXPECT_EQ(rec.progress[64], 1600 * 64 / 2032);
    EXPECT_EQ(rec.progress.back(), 100);
    ASSERT_EQ(rec.attempts.size(), 1u);
    EXPECT_EQ(rec.attempts[0].devicePath, t.radio.DevicePath());
    EXPECT_EQ(r.image[0], 0xFF); // the erased memory of the radio
    EXPECT_EQ(r.image, t.radio.Memory());
    // The radio's identity is in the result, for the caller to take over; the settings are
    // left alone.
    EXPECT_EQ(r.radio, (ModelIdentity{"TP300", "Tester", "446-446", 0, "1.01.05"}));
    EXPECT_EQ(w.lang->Model(), before);
}

TEST(Transfer, FailedReadReturnsNoImageAndChangesNothing) {
    StoreWorld w("TP300", "446-446");
    const ModelIdentity before = w.lang->Model();
    const int portBefore = w.lang->ComPort();
    sim::SimOptions o = Radio();
    o.identity.modelName = "Other Name";
    o.identity.version = "1.01.09";
    o.faults.push_back(sim::SimFault{sim::FaultKind::NoAnswer, "Eb", 624, -1, 0});
    Session t(w, o);
    ReadResult r = t.transfer.Read();
    EXPECT_EQ(r.state, TransferState::Failed);
    EXPECT_EQ(r.messageId, msg::ReadFailedAt);
    EXPECT_EQ(r.address, 624);
    EXPECT_EQ(t.rec.progress.size(), 39u);
    EXPECT_EQ(r.image, MemoryImage{});
    EXPECT_EQ(r.radio, ModelIdentity{});
    EXPECT_EQ(w.lang->Model(), before);
    EXPECT_EQ(w.lang->ComPort(), portBefore);
}

TEST(Transfer, WriteProgressAndStamp) {
    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    w.store->Pack();
    Session t(w, Radio("1.01.30"));
    auto& rec = t.rec;
    auto& transfer = t.transfer;
    const MemoryImage document = w.store->ImageCopy();
    WriteResult r = transfer.Write(document);
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(rec.message, WriteProgressMessage);
    ASSERT_EQ(rec.progress.size(), 82u);
    EXPECT_EQ(rec.progress.front(), 1);
    EXPECT_EQ(rec.progress.back(), 100);
    // The stamp went to the radio and is in the result; the document is the caller's to
    // change.
    auto memory = t.radio.Memory();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(memory[static_cast<std::size_t>(32 + i)], r.stamp[static_cast<std::size_t>(i)]);
    EXPECT_EQ(memory[1408 + 4], w.store->Image()[1408 + 4]);
    EXPECT_EQ(w.store->ImageCopy(), document);
}

// Two radios written at once from one process, each on its own thread and link, each with
// its own image: nothing is shared but the language texts and the settings, read-only.
TEST(Transfer, TwoRadiosWrittenAtOnce) {
    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    w.store->Pack();
    std::array<MemoryImage, 2> images{w.store->ImageCopy(), w.store->ImageCopy()};
    for (std::size_t k = 0; k < images.size(); ++k)
        for (int a = 1408; a < 2048; ++a)
            images[k][static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a * (k + 3));
    const ModelIdentity before = w.lang->Model();

    sim::SimOptions paced = Radio();
    paced.fast = false; // the line's pacing keeps both transfers running side by side
    std::array<std::unique_ptr<Session>, 2> sessions{std::make_unique<Session>(w, paced),
                                                     std::make_unique<Session>(w, Radio())};
    std::array<WriteResult, 2> results;
    {
        std::array<std::thread, 2> workers;
        for (std::size_t k = 0; k < 2; ++k)
            workers[k] =
                std::thread([&, k] { results[k] = sessions[k]->transfer.Write(images[k]); });
        for (auto& t : workers)
            t.join();
    }
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(results[k].ok()) << results[k].messageId;
        auto memory = sessions[k]->radio.Memory();
        for (int a = 1408; a < 2048; ++a)
            ASSERT_EQ(memory[static_cast<std::size_t>(a)], images[k][static_cast<std::size_t>(a)])
                << a;
        EXPECT_EQ(sessions[k]->rec.progress.back(), 100);
    }
    EXPECT_EQ(w.lang->Model(), before);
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
        const MemoryImage document = w.store->ImageCopy();
        WriteResult r = t.transfer.Write(document);
        ASSERT_EQ(r.address, 312);
        auto memory = t.radio.Memory();
        EXPECT_EQ(memory[286], c.moved ? 0 : 6);
        EXPECT_EQ(memory[288], c.moved ? 6 : 0xFF);
        EXPECT_EQ(memory[133], c.volumeOff ? 0xFF : 12);
        // Only the radio gets the adjusted bytes: the configuration keeps its values.
        EXPECT_EQ(w.store->ImageCopy(), document);
        EXPECT_EQ(w.store->Misc()[7], 0xFF);
        EXPECT_EQ(w.store->Misc()[5], 6);
    }
}

// After a read, a radio older than x.x.15 has its battery save delay moved back from
// miscellaneous byte 7 to byte 5, where the configuration keeps it; `memory` stays the
// radio's own bytes.
TEST(Transfer, ReadUndoesTheVersionAdjustment) {
    struct Case {
        const char* model;
        const char* version;
        bool moved;
    };
    const Case cases[] = {{"TP300", "1.01.00", true},
                          {"TP300", "1.01.14", true},
                          {"TP300", "1.01.15", false},
                          {"TP300", "1.01.20", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.version);
        StoreWorld w(c.model, "446-446");
        sim::SimMemory memory{};
        memory.fill(0xFF);
        memory[286] = 0; // as the write left it
        memory[288] = 6;
        w.home.WriteFile("radio.img", std::string(memory.begin(), memory.end()));
        sim::SimOptions o = Radio(c.version);
        o.identity.modelId = c.model;
        o.memoryFile = w.home.Path("radio.img");
        Session t(w, o);
        ReadResult r = t.transfer.Read();
        ASSERT_TRUE(r.ok()) << r.messageId;
        EXPECT_TRUE(std::equal(memory.begin(), memory.end(), r.memory.begin()));
        EXPECT_EQ(r.image[286], c.moved ? 6 : 0);
        EXPECT_EQ(r.image[288], 6);
        for (int a = 0; a < ImageSize; ++a) {
            if (a != 286) {
                ASSERT_EQ(r.image[static_cast<std::size_t>(a)],
                          r.memory[static_cast<std::size_t>(a)])
                    << a;
            }
        }
    }
}

namespace {

// Asks to stop once `blocks` progress reports came.
class StopAfter : public ITransferObserver {
public:
    explicit StopAfter(int blocks) : m_blocks(blocks) {}
    void OnProgress(int, int) override { ++m_seen; }
    bool StopRequested() override { return m_seen >= m_blocks; }

private:
    int m_blocks;
    int m_seen = 0;
};

} // namespace

// A stop between blocks: no frame after the one in flight, and the result says from which
// block the radio may hold a partly written configuration (or that nothing was written).
TEST(Transfer, StopsBetweenBlocks) {
    struct Case {
        bool write;
        int after; // blocks done before the stop
        int message;
        int address;
    };
    const Case cases[] = {{true, 0, msg::WriteStoppedBefore, -1},
                          {true, 10, msg::WriteStoppedAt, 120 + 160},
                          {true, 82, msg::WriteStoppedAt, 32},
                          {false, 0, msg::ReadStopped, 0},
                          {false, 5, msg::ReadStopped, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.write) + " " + std::to_string(c.after));
        StoreWorld w("TP300", "446-446");
        sim::CSimRadio radio(Radio("1.01.20"));
        CPortMap ports(w.lang->SettingsPath());
        StopAfter observer(c.after);
        CTransfer transfer(*w.lang, ports, observer);
        transfer.UseDevice(radio.Start());
        MemoryImage image{};
        image.fill(0x11);
        TransferResult r = c.write ? static_cast<TransferResult>(transfer.Write(image))
                                   : static_cast<TransferResult>(transfer.Read());
        EXPECT_EQ(r.state, TransferState::Interrupted);
        EXPECT_EQ(r.messageId, c.message);
        if (c.message != msg::WriteStoppedBefore) {
            EXPECT_EQ(r.address, c.address);
        }
        transfer.Link().Close();
        const auto log = radio.Log();
        int blocks = 0;
        for (const auto& e : log)
            blocks += e.command == (c.write ? "Ea" : "Eb");
        EXPECT_EQ(blocks, c.after);
        ASSERT_FALSE(log.empty());
        // Nothing after the last block (no mode 1), or after the identification.
        EXPECT_EQ(log.back().command, c.after == 0 ? "Bb" : (c.write ? "Ea" : "Eb"));
        radio.Stop();
    }
}
