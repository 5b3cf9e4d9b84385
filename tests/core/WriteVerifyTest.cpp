// Verify after write against the in-process simulated radio: what it reads back (exactly the
// written frames), what it finds when the radio keeps a byte of its own, and how it says so.

#include "core/transfer/WriteVerify.h"
#include "StoreFixture.h"
#include "TestHome.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/transfer/Transfer.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>

using namespace zev;
using zevtest::StoreWorld;

namespace {

class Recorder : public ITransferObserver {
public:
    std::vector<std::pair<int, int>> progress; // message, percent
    void OnProgress(int m, int percent) override { progress.emplace_back(m, percent); }
};

sim::SimOptions Radio() {
    sim::SimOptions o;
    o.fast = true;
    o.identity.modelId = "TP300";
    o.identity.modelName = "Tester";
    o.identity.version = "1.01.05"; // old enough for the version adjustment
    o.identity.lowUnits = 44600000;
    o.identity.highUnits = 44600000;
    return o;
}

sim::SimFault ChangedByte(int address, int value = 0) {
    sim::SimFault f;
    f.kind = sim::FaultKind::ChangedByte;
    f.command = "Ea";
    f.where = address;
    f.value = value;
    return f;
}

// A configuration of the fixture's model whose written bytes are not all alike.
MemoryImage Configuration(StoreWorld& w) {
    w.NewConfiguration();
    w.store->Misc()[5] = 6; // moved by the version adjustment
    w.store->Pack();
    MemoryImage image = w.store->ImageCopy();
    for (int a = 1408; a < 2048; ++a)
        image[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a * 7);
    return image;
}

struct Written {
    WriteResult result;
    MemoryImage radio{};
    std::vector<sim::SimLogEntry> log;
    Recorder rec;
};

Written WriteWithVerify(StoreWorld& w, const MemoryImage& image, sim::SimOptions options) {
    Written out;
    sim::CSimRadio radio(std::move(options));
    CPortMap ports(w.lang->SettingsPath());
    CTransfer transfer(*w.lang, ports, out.rec);
    transfer.UseDevice(radio.Start());
    transfer.VerifyAfterWrite(true);
    out.result = transfer.Write(image);
    transfer.Link().Close();
    radio.Stop();
    out.radio = radio.Memory();
    out.log = radio.Log();
    return out;
}

} // namespace

// The verify reads exactly the frames the write sent, at their addresses and lengths, in
// read mode, and then ends the session; nothing else is read.
TEST(WriteVerify, ReadsBackExactlyTheWrittenFrames) {
    for (int level : {0, zev::TuningLevel}) {
        SCOPED_TRACE(level);
        StoreWorld w;
        w.SetLevel(level);
        Written out = WriteWithVerify(w, Configuration(w), Radio());
        ASSERT_TRUE(out.result.ok()) << out.result.messageId;
        EXPECT_EQ(out.result.verify.state, VerifyState::Verified);

        std::vector<std::pair<long long, int>> writes, reads;
        std::vector<long long> modes;
        for (const sim::SimLogEntry& e : out.log) {
            if (e.command == "Ea")
                writes.emplace_back(e.where, e.length);
            else if (e.command == "Eb")
                reads.emplace_back(e.where, e.length);
            else if (e.command == "Ma")
                modes.push_back(e.where);
        }
        EXPECT_EQ(reads, writes);
        const std::vector<WrittenBlock> blocks = WrittenBlocks(level != 0);
        ASSERT_EQ(writes.size(), blocks.size());
        for (std::size_t k = 0; k < blocks.size(); ++k)
            EXPECT_EQ(writes[k], (std::pair<long long, int>{blocks[k].address, blocks[k].count}));
        EXPECT_EQ(blocks.size(), static_cast<std::size_t>(WriteBlockCount(level != 0) + 1));
        // The write ends as always; the read-back is a read session of its own.
        EXPECT_EQ(modes, (std::vector<long long>{3, 1, 2, 1}));
        // The read-back's progress follows the write's and ends at 100.
        ASSERT_FALSE(out.rec.progress.empty());
        EXPECT_EQ(out.rec.progress.back(), (std::pair<int, int>{ReadProgressMessage, 100}));
    }
}

// A radio that keeps bytes of its own: the verify names the lowest differing address of the
// written ranges with the byte sent (after the version adjustment, the stamp of this write)
// and the byte found. A block that cannot be read back is named as such. One transfer per
// case, each a test of its own.
struct KeptCase {
    const char* name;
    std::vector<sim::SimFault> faults;
    VerifyState state;
    int address;
    std::optional<std::uint8_t> found; // none: the sent byte inverted
};

void PrintTo(const KeptCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteVerifyKept : public ::testing::TestWithParam<KeptCase> {};

TEST_P(WriteVerifyKept, NamesTheFirstByteTheRadioDidNotKeep) {
    const KeptCase& c = GetParam();
    StoreWorld w;
    const MemoryImage image = Configuration(w);
    sim::SimOptions options = Radio();
    options.faults = c.faults;
    Written out = WriteWithVerify(w, image, options);
    ASSERT_TRUE(out.result.ok()) << out.result.messageId; // the write itself went through
    const VerifyOutcome& v = out.result.verify;
    EXPECT_EQ(v.state, c.state);
    if (c.state == VerifyState::Verified)
        return;
    EXPECT_EQ(v.address, c.address);
    if (c.state != VerifyState::Differs)
        return;
    // What was sent: the image adjusted for the radio's version, with this write's stamp.
    MemoryImage sent = image;
    ApplyVersionAdjustment(sent, "1.01.05");
    std::copy(out.result.stamp.begin(), out.result.stamp.end(), sent.begin() + 32);
    const auto at = static_cast<std::size_t>(c.address);
    EXPECT_EQ(v.sent, sent[at]);
    EXPECT_EQ(v.found, out.radio[at]);
    EXPECT_EQ(v.found, c.found ? *c.found : static_cast<std::uint8_t>(~sent[at]));
}

INSTANTIATE_TEST_SUITE_P(
    Radios, WriteVerifyKept,
    ::testing::Values(
        KeptCase{"every byte kept", {}, VerifyState::Verified, 0, {}},
        KeptCase{"a channel byte", {ChangedByte(1500)}, VerifyState::Differs, 1500, {}},
        KeptCase{"a set value", {ChangedByte(1500, 0x42)}, VerifyState::Differs, 1500, 0x42},
        KeptCase{"the block of 8 at 776", {ChangedByte(783)}, VerifyState::Differs, 783, {}},
        KeptCase{"the stamp", {ChangedByte(35)}, VerifyState::Differs, 35, {}},
        // The battery save delay the adjustment moved: compared as sent, not as edited.
        KeptCase{"an adjusted byte",
                 {ChangedByte(area::Misc.first + 5)},
                 VerifyState::Differs,
                 area::Misc.first + 5,
                 {}},
        KeptCase{"the lowest of two",
                 {ChangedByte(1500), ChangedByte(130)},
                 VerifyState::Differs,
                 130,
                 {}},
        KeptCase{"stamp below a range",
                 {ChangedByte(600), ChangedByte(39)},
                 VerifyState::Differs,
                 39,
                 {}},
        KeptCase{"a block that cannot be read back",
                 {sim::SimFault{sim::FaultKind::NoAnswer, "Eb", 1408, -1, 0}},
                 VerifyState::Unread,
                 1408,
                 {}}),
    [](const ::testing::TestParamInfo<KeptCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Bytes the write does not send are not the verify's business, however they differ.
TEST(WriteVerify, ComparesOnlyTheWrittenBytes) {
    MemoryImage sent{};
    sent.fill(0x11);
    MemoryImage back = sent;
    for (int a : {0, 31, 40, 119, 825, 1024, 1407})
        back[static_cast<std::size_t>(a)] = 0x22;
    EXPECT_EQ(CompareWritten(sent, back, WrittenBlocks(false)).state, VerifyState::Verified);
    back[824] = 0x22; // written at a service level only
    EXPECT_EQ(CompareWritten(sent, back, WrittenBlocks(false)).state, VerifyState::Verified);
    EXPECT_EQ(CompareWritten(sent, back, WrittenBlocks(true)),
              (VerifyOutcome{VerifyState::Differs, 824, 0x11, 0x22}));
    back[2047] = 0x33;
    EXPECT_EQ(CompareWritten(sent, back, WrittenBlocks(false)),
              (VerifyOutcome{VerifyState::Differs, 2047, 0x11, 0x33}));
}

// The messages, in the shipped texts: the owner of the differing byte by its label, the
// stamp by name.
TEST(WriteVerify, TextNamesTheAddressAndItsField) {
    zevtest::TestHome home; // the shipped language files
    CLanguage lang(home.Dir(), '.');
    struct Row {
        VerifyOutcome outcome;
        std::vector<std::string> parts;
    };
    const int channel5Spacing = 1408 + 4 * ChannelRecordSize + 17;
    const Row rows[] = {
        {{VerifyState::Verified, 0, 0, 0}, {"verified"}},
        {{VerifyState::Differs, channel5Spacing, 0x02, 0x01},
         {"address 1505", "Channel 5: Channel Spacing", "holds 0x01 where 0x02 was sent"}},
        {{VerifyState::Differs, 34, 0x03, 0x04}, {"address 34", "Programming stamp"}},
        {{VerifyState::Unread, 1408, 0, 0}, {"failed at address 1408"}},
    };
    for (const Row& r : rows) {
        std::string text = VerifyText(r.outcome, lang);
        for (const std::string& part : r.parts)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_EQ(VerifyText(VerifyOutcome{}, lang), "");
}
