/*
 * Exercises the service forms against a StoreWorld of model TPX and range 400-470: the
 * test-frequency block's text forms and cell edits, the base-band pages' bit-exact load and store
 * with their enable rules, and the tuning item table. Most tests copy a block's buffer before
 * editing and compare bytes afterwards, so a write outside the named bytes or bits fails the test.
 * The cell edits run through CellRow, with one instance for each row of the table.
 */
#include "StoreFixture.h"
#include "core/service/BaseBand.h"
#include "core/service/TestFreqGrid.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

// Reads the texts of a fresh configuration, shows that a point word of all-ones bytes reads back
// empty, then stores an edited set and checks that only the edited words and step bytes changed.
TEST(TestFrequencies, TextFormOf400To470AndStore) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CTestFreqBlock& t = w.store->TestFreq();
    TestFreqTexts texts = t.LoadTexts();
    EXPECT_EQ(texts.rx[0], "400.15000");
    EXPECT_EQ(texts.tx[0], "400.00000");
    EXPECT_EQ(texts.pointTx[4], "469.85000");
    EXPECT_EQ(texts.pointRx[2], "435.00000");
    EXPECT_EQ(texts.pointRx[1], "417.00000");
    EXPECT_EQ(texts.pointRx[3], "452.00000");
    EXPECT_EQ(texts.rx[9], ""); // zero
    // All four bytes of the word at PointTx are set. LoadTexts is called again so the text comes
    // from the changed bytes rather than the copy taken earlier.
    t[TestFreqRecord::PointTx] = 0xFF;
    t[TestFreqRecord::PointTx + 1] = 0xFF;
    t[TestFreqRecord::PointTx + 2] = 0xFF;
    t[TestFreqRecord::PointTx + 3] = 0xFF;
    EXPECT_EQ(t.LoadTexts().pointTx[0], ""); // erased

    // Stored texts go onto the raster; points have no step codes; the rest keeps its bytes.
    std::vector<std::uint8_t> before(t.Buffer(), t.Buffer() + t.Size());
    // The texts are reloaded, so the set written back carries the empty text of the erased point.
    texts = t.LoadTexts();
    // The text is off the raster. The word for channel 1's receive frequency sits at offset 10,
    // since each channel takes 10 bytes, and must hold the raster value with step byte Step12k5
    // under Family300.
    texts.rx[1] = "440.0012";
    texts.pointRx[0] = "401.00500";
    // Emptying channel 2's transmit text clears its word at 20 + 4 = 24 and sets its TxStep byte
    // to 0.
    texts.tx[2] = "";
    t.StoreTexts(texts, StepFamily::Family300);
    EXPECT_EQ(GetU32(t.Buffer() + 10), 0x44000000u);
    EXPECT_EQ(t[10 + TestFreqRecord::RxStep], Step12k5);
    EXPECT_EQ(GetU32(t.Buffer() + TestFreqRecord::PointRx), 0x40100000u);
    EXPECT_EQ(GetU32(t.Buffer() + 24), 0u);
    EXPECT_EQ(t[20 + TestFreqRecord::TxStep], 0);
    // Sampled bytes outside every edited word. Byte 160 is the transmit point word erased above,
    // and it keeps its 0xFF even though its text was stored as empty.
    for (std::size_t i :
         {std::size_t{0}, std::size_t{14}, std::size_t{40}, std::size_t{160}, std::size_t{199}})
        EXPECT_EQ(t[i], before[i]) << i;
}

// One typed edit of one grid cell, together with the result it must produce.
struct CellRow {
    const char* name;
    TestFreqGridKind kind;
    int row;
    bool tx;
    const char* typed;
    const char* shown; // what the cell shows afterwards
    // The expected return of CommitTestFreqCell. In the true rows the cell then shows the nearest
    // range edge, 400 or 470.
    bool outOfRange;
    int step; // the step byte of a test channel, -1 for a point
};

class TestFreqCells : public testing::TestWithParam<CellRow> {};

// Commits one typed text and checks the returned flag, the shown text and the step byte. It also
// checks that no byte outside the cell's 4-byte word and its step byte changed.
TEST_P(TestFreqCells, TypedTextsGoThroughTheEditRules) {
    const CellRow& c = GetParam();
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CTestFreqBlock& t = w.store->TestFreq();
    // The snapshot is taken before the commit, so every later difference must belong to the cell.
    const std::vector<std::uint8_t> before(t.Buffer(), t.Buffer() + t.Size());
    const GridContext ctx = GridContextOf(*w.lang);
    EXPECT_EQ(CommitTestFreqCell(t, c.kind, c.row, c.tx, c.typed, ctx), c.outOfRange);
    EXPECT_EQ(TestFreqCell(t, c.kind, c.row, c.tx), c.shown);
    // Channels take 10 bytes each, with the receive word at +0 and the transmit word at +4. Points
    // are 4-byte words from 160 for transmit and from 180 for receive. For example, Channels row 3
    // receive gives 30, and Points row 4 transmit gives 160 + 16 = 176.
    std::size_t word = c.kind == TestFreqGridKind::Channels
                           ? static_cast<std::size_t>(c.row) * 10 + (c.tx ? 4 : 0)
                           : (c.tx ? 160 : 180) + 4 * static_cast<std::size_t>(c.row);
    // The step byte is at +8 for receive and +9 for transmit, so row 3 receive gives 38. It is
    // computed for every row but only checked for channels.
    std::size_t step = static_cast<std::size_t>(c.row) * 10 + (c.tx ? 9 : 8);
    if (c.step >= 0) {
        EXPECT_EQ(t[step], c.step);
    }
    // Nothing but the cell's word (and its step code) changed.
    for (std::size_t i = 0; i < t.Size(); ++i) {
        const bool own = (i >= word && i < word + 4) || (c.step >= 0 && i == step);
        if (!own) {
            // ASSERT stops at the first stray byte and prints its index.
            ASSERT_EQ(t[i], before[i]) << i;
        }
    }
}

// Off-raster texts land on the raster, out-of-range texts are clamped and flagged, an empty text
// clears the word and the step byte to 0, the spaces around a text are ignored, and point rows
// check no step byte.
INSTANTIATE_TEST_SUITE_P(Table, TestFreqCells,
                         testing::Values(CellRow{"ChannelOnTheRaster", TestFreqGridKind::Channels,
                                                 3, false, "440.0012", "440.00000", false, 3},
                                         CellRow{"ChannelBelowTheRange", TestFreqGridKind::Channels,
                                                 0, true, "399", "400.00000", true, 3},
                                         CellRow{"ChannelAboveTheRange", TestFreqGridKind::Channels,
                                                 15, false, "480", "470.00000", true, 3},
                                         CellRow{"ChannelEmptied", TestFreqGridKind::Channels, 2,
                                                 true, "", "", false, 0},
                                         CellRow{"UnusedChannelFilled", TestFreqGridKind::Channels,
                                                 9, false, " 455.5 ", "455.50000", false, 3},
                                         CellRow{"PointHasNoStep", TestFreqGridKind::Points, 4,
                                                 true, "469.7", "469.70000", false, -1},
                                         CellRow{"PointReceive", TestFreqGridKind::Points, 0, false,
                                                 "401.0051", "401.00000", false, -1}),
                         [](const testing::TestParamInfo<CellRow>& p) {
                             // Each row's name becomes the suffix of its test name, so the names
                             // must be distinct identifiers.
                             return std::string(p.param.name);
                         });

// Fills the tune data with a distinct pattern, toggles two checks and stores two list texts that
// match no item. It then checks that only the bits of those fields changed.
TEST(BaseBand, PagesKeepTheBitsTheyDoNotName) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CTuneDataBlock& b = w.store->TuneData();
    for (std::size_t i = 0; i < b.Size(); ++i)
        b[i] = static_cast<std::uint8_t>(0xA5 ^ i);
    std::vector<std::uint8_t> before(b.Buffer(), b.Buffer() + b.Size());

    CFormRecord tx = LoadFields(b, BaseBandTxFields, *w.lang);
    // The two checks share the TxEmphasis byte. The expected XOR with 0x09 means that between them
    // they own bits 0x01 and 0x08.
    tx.Check(ctl::BbPreEmphasis1) = !tx.Check(ctl::BbPreEmphasis1);
    tx.Check(ctl::BbDeEmphasis2) = !tx.Check(ctl::BbDeEmphasis2);
    tx.Text(lst::BbGain) = "no such item"; // code -1: three bits of ones
    // StoreFields writes every field of the page. Untouched fields must come back exactly as
    // loaded, which the byte loop below checks.
    StoreFields(b, BaseBandTxFields, tx, *w.lang);
    EXPECT_EQ(b[BaseBandRecord::TxEmphasis], before[BaseBandRecord::TxEmphasis] ^ 0x09);
    EXPECT_EQ(b[BaseBandRecord::TxGain1], before[BaseBandRecord::TxGain1] | 0x07);
    // Only bit 0 of TxCompandor is compared. The whole byte is covered by the loop below.
    EXPECT_EQ(b[BaseBandRecord::TxCompandor] & 1, before[BaseBandRecord::TxCompandor] & 1);

    CFormRecord rx = LoadFields(b, BaseBandRxFields, *w.lang);
    // As with BbGain, an unmatched text is stored as -1. That sets the bits under 0x70 in RxGain1
    // and leaves the bits under 0x8F alone.
    rx.Text(lst::BbAafGain) = "x";
    StoreFields(b, BaseBandRxFields, rx, *w.lang);
    EXPECT_EQ(b[BaseBandRecord::RxGain1], (before[BaseBandRecord::RxGain1] & 0x8F) | 0x70);
    // Every byte except the three edited ones keeps its pattern value.
    for (std::size_t i = 0; i < b.Size(); ++i) {
        if (i != BaseBandRecord::TxEmphasis && i != BaseBandRecord::TxGain1 &&
            i != BaseBandRecord::RxGain1) {
            EXPECT_EQ(b[i], before[i]) << i;
        }
    }

    SetBaseBandAllowed(b, true);
    EXPECT_TRUE(BaseBandAllowed(b));
    // The allowed flag lives in bit 0 of the Allowed byte. The other seven bits must keep their
    // pattern.
    EXPECT_EQ(b[BaseBandRecord::Allowed] & 0xFE, before[BaseBandRecord::Allowed] & 0xFE);
}

// Looks up control ids in the lists that the allow and page rules return, and reads entry 1 of the
// label table for both settings.
TEST(BaseBand, EnableRulesAndLabels) {
    // Returns 1 if the id is listed as enabled, 0 if it is listed as disabled, and -1 if it is
    // absent. The first match wins.
    auto find = [](const EnableList& l, int id) {
        for (auto [c, on] : l)
            if (c == id)
                return on ? 1 : 0;
        return -1;
    };
    EnableList rx = BaseBandAllowRule(true, true);
    EXPECT_EQ(find(rx, 7118), 1);
    EXPECT_EQ(find(rx, 7120), 0);
    EXPECT_EQ(find(rx, 7116), 1);
    EnableList off = BaseBandAllowRule(false, true);
    EXPECT_EQ(find(off, 7112), 0);
    EXPECT_EQ(find(off, 7118), 0);
    EXPECT_EQ(find(BaseBandAllowRule(true, false), 7141), 1);
    EXPECT_EQ(find(BaseBandPageRule(false), 7139), 1);
    EXPECT_EQ(find(BaseBandPageRule(false), 7129), 0);
    EXPECT_EQ(find(BaseBandPageRule(true), 7139), 0);
    EXPECT_EQ(find(BaseBandPageRule(true), 7133), 1);
    EXPECT_EQ(BaseBandLabels(true)[1], (std::pair<int, int>{7132, 7182}));
    EXPECT_EQ(BaseBandLabels(false)[1], (std::pair<int, int>{7132, 7132}));
}

TEST(Tuning, ItemTableStartingPoints) {
    // Spaces around numbers are ignored and the empty segment between ;; yields no item, so five
    // segments give four items. The lone "7" becomes an item with flags 0.
    auto items = ParseTuningItems(" 33024 , 31 ;100,4096;;7;200,33");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].flags, 4096);
    EXPECT_EQ(items[2].flags, 0);

    struct Case {
        std::uint16_t flags;
        bool opens;
        int spacing, sub;
    };
    // Each case uses item id 100. In every case that opens, subItem is 100 plus the index of the
    // lowest set bit: 112, 100 and 107.
    const Case cases[] = {
        {1u << 12, true, 0, 112}, // only bit 12: narrow group on a+12
        {0x001F, true, 2, 100},   // wide first
        {(1u << 7) | (1u << 13), true, 1, 107},
        {0x8000, false, 0, 0}, // bit 15 alone is no sub-item
        {0, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto start = TuningStartPoint({100, c.flags});
        ASSERT_EQ(start.has_value(), c.opens) << c.flags;
        if (start) {
            EXPECT_EQ(start->spacingCode, c.spacing) << c.flags;
            EXPECT_EQ(start->subItem, c.sub) << c.flags;
        }
    }
    // 0x7C00 sets bits 10 to 14, which gives sub-items 110 to 114.
    EXPECT_EQ(TuningSubItems({100, 0x7C00}, 0), (std::vector<int>{110, 111, 112, 113, 114}));
    EXPECT_EQ(TuningPointIndex({100, 0}, 112), 2);
    EXPECT_EQ(TuningTxSwitchFor(0x8300).letter, 'b');
    EXPECT_EQ(TuningTxSwitchFor(0x84B0).letter, 'a');
    EXPECT_EQ(TuningTxSwitchFor(0x8100).offText, 7092);
}

// Reads the tuning list at the default level, at TuningLevel and at FullServiceLevel. Only the
// full service level adds 0x8100 and 0x8300, and they come ahead of 100 and 200.
TEST(Tuning, ListBelowTheFullServiceLevel) {
    StoreWorld w("TPX", "400-470");
    auto codes = [&] {
        std::vector<int> out;
        for (const auto& i : TuningListItems(*w.lang))
            out.push_back(i.code);
        return out;
    };
    EXPECT_EQ(codes(), (std::vector<int>{100, 200}));
    w.SetLevel(TuningLevel);
    EXPECT_EQ(codes(), (std::vector<int>{100, 200}));
    w.SetLevel(FullServiceLevel);
    EXPECT_EQ(codes(), (std::vector<int>{0x8100, 0x8300, 100, 200}));
    auto table = TuningItemTable(*w.lang);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1].id, 0x8300);
    EXPECT_EQ(table[1].flags, 4096);
}
