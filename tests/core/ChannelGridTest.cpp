// The channel grid's rules without widgets: what each cell's editor makes of a text (the
// frequency clamp and raster, the fixed bands, tones, lists), the tone cells by tone type, a
// row stored into its channel, and copy and paste of rows with refused cells.

#include "core/channels/ChannelGrid.h"
#include "StoreFixture.h"
#include "core/shell/RecordNav.h"
#include "core/store/InvalidLog.h"
#include "core/store/MemoryMap.h"
#include "core/store/ToneCodec.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

namespace {

std::string Freq(std::uint32_t word) {
    return FormatFreq(word, false);
}

std::uint8_t StepCodes(const CChannelBlock& ch) {
    return ch[ChannelRecord::Steps];
}

} // namespace

TEST(ChannelGrid, CellEditorsTable) {
    struct Case {
        const char* model;
        const char* range;
        int column;
        const char* typed;
        const char* kept; // nullptr: refused
    };
    const Case cases[] = {
        // Frequencies: clamped without a message, lowered onto 2.5 kHz off the usual rasters.
        {"TPX", "400-470", gridcol::RxFreq, "440.0012", "440.00000"},
        {"TPX", "400-470", gridcol::RxFreq, "440.0030", "440.00250"},
        {"TPX", "400-470", gridcol::RxFreq, "446.00625", "446.00625"},
        {"TPX", "400-470", gridcol::TxFreq, "480", "470.00000"},
        {"TPX", "400-470", gridcol::TxFreq, "399.9", "400.00000"},
        {"TPX", "400-470", gridcol::RxFreq, "", ""}, // no frequency: out of use
        {"TPX", "400-470", gridcol::TxFreq, " ", ""},
        {"TPX", "400-470", gridcol::RxFreq, "4400000000", nullptr}, // ten characters
        {"TPX", "400-470", gridcol::RxFreq, "44a", nullptr},
        {"TPX", "400-470", gridcol::RxFreq, "440,5", nullptr},
        // A fixed band takes its own channels only.
        {"TP300", "446-446", gridcol::RxFreq, "446.00625", "446.00625"},
        {"TP300", "446-446", gridcol::RxFreq, "446.09375 ", "446.09375"},
        {"TP300", "446-446", gridcol::TxFreq, "none", "None"},
        {"TP300", "446-446", gridcol::RxFreq, "446.0062", nullptr},
        {"TP300", "446-446", gridcol::RxFreq, "447", nullptr},
        {"TP300", "448-449", gridcol::RxFreq, "449.15", "449.15000"},
        // Lists take their items in any case, nothing else.
        {"TPX", "400-470", gridcol::RxType, "cdcss invert", "CDCSS Invert"},
        {"TPX", "400-470", gridcol::Spacing, "25kHz", "25kHz"},
        {"TPX", "400-470", gridcol::Spacing, "30kHz", nullptr},
        // Auto start scan: a number, not 0 is 1.
        {"TPX", "400-470", gridcol::AutoScan, "7", "1"},
        {"TPX", "400-470", gridcol::AutoScan, "0", "0"},
        {"TPX", "400-470", gridcol::AutoScan, "yes", nullptr},
        // Read-only cells take nothing.
        {"TPX", "400-470", gridcol::Power, "High", nullptr},
        {"TPX", "400-470", gridcol::Number, "3", nullptr},
        {"TPX", "400-470", gridcol::Alias, "Base", nullptr},
    };
    for (const Case& c : cases) {
        StoreWorld w(c.model, c.range);
        w.NewConfiguration();
        GridContext ctx = GridContextOf(*w.lang);
        GridRow row = GridRowOf(*w.store->Channels()[0], 1, ctx);
        auto kept = EditCell(row, c.column, c.typed, ctx);
        SCOPED_TRACE(std::string(c.range) + " column " + std::to_string(c.column) + " '" + c.typed +
                     "'");
        if (c.kept) {
            ASSERT_TRUE(kept.has_value());
            EXPECT_EQ(*kept, c.kept);
        } else {
            EXPECT_FALSE(kept.has_value());
        }
    }
}

TEST(ChannelGrid, ToneCellsFollowTheToneType) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    GridContext ctx = GridContextOf(*w.lang);
    GridRow row = GridRowOf(*w.store->Channels()[0], 1, ctx);
    struct Case {
        const char* type;
        CellKind ctcss, dcs;
    };
    const Case cases[] = {
        {"None", CellKind::Blank, CellKind::Blank},
        {"CTCSS", CellKind::ToneList, CellKind::Blank},
        {"CDCSS", CellKind::Blank, CellKind::ToneList},
        {"CDCSS Invert", CellKind::Blank, CellKind::ToneList},
    };
    for (const Case& c : cases) {
        row.cells[gridcol::TxType] = c.type;
        EXPECT_EQ(CellKindOf(row, gridcol::TxCtcss, ctx), c.ctcss) << c.type;
        EXPECT_EQ(CellKindOf(row, gridcol::TxDcs, ctx), c.dcs) << c.type;
        EXPECT_EQ(IsEditable(CellKindOf(row, gridcol::TxDcs, ctx)), c.dcs == CellKind::ToneList);
    }
    // Tones are taken in the table's spelling, and only when the table has them.
    row.cells[gridcol::RxType] = "CTCSS";
    EXPECT_EQ(EditCell(row, gridcol::RxCtcss, "67", ctx), std::optional<std::string>("67.0"));
    EXPECT_EQ(EditCell(row, gridcol::RxCtcss, "68.0", ctx), std::nullopt);
    row.cells[gridcol::RxType] = "CDCSS";
    EXPECT_EQ(EditCell(row, gridcol::RxDcs, "23", ctx), std::optional<std::string>("023"));
    EXPECT_EQ(EditCell(row, gridcol::RxDcs, "024", ctx), std::nullopt);
    EXPECT_EQ(CellChoices(gridcol::RxCtcss, ctx).size(), CtcssTable.size()); // hidden ones too
    EXPECT_EQ(CellChoices(gridcol::TxDcs, ctx).size(), DcsTable.size());
}

// What an editor lets through while typing and what it takes at the end are one rule: a text
// the cell's character class refuses is refused by the cell, and each class admits the texts
// its cells show.
TEST(ChannelGrid, TypingClassesAgreeWithTheCells) {
    struct Case {
        const char* range;
        int column;
        const char* rowType; // the row's tone types
        const char* text;
        bool typable;
    };
    const Case cases[] = {
        {"400-470", gridcol::RxFreq, "None", "440.125", true},
        {"400-470", gridcol::RxFreq, "None", "440.12500", true},
        {"400-470", gridcol::RxFreq, "None", "440.125000", false}, // ten characters
        {"400-470", gridcol::RxFreq, "None", "440,125", false},
        {"400-470", gridcol::TxFreq, "None", "4e2", false},
        {"446-446", gridcol::RxFreq, "None", "None", true},
        {"446-446", gridcol::RxFreq, "None", "446.00625", true},
        {"446-446", gridcol::RxFreq, "None", "Nix", false},
        {"400-470", gridcol::RxCtcss, "CTCSS", "67.0", true},
        {"400-470", gridcol::RxCtcss, "CTCSS", "254.1", true},
        {"400-470", gridcol::RxCtcss, "CTCSS", "67.00", true}, // typable; not a table tone
        {"400-470", gridcol::RxCtcss, "CTCSS", "100.00", false},
        {"400-470", gridcol::TxDcs, "CDCSS", "023", true},
        {"400-470", gridcol::TxDcs, "CDCSS", "0023", false},
        {"400-470", gridcol::TxDcs, "CDCSS", "23.", false},
        {"400-470", gridcol::AutoScan, "None", "123456", true},
        {"400-470", gridcol::AutoScan, "None", "1234567", false},
        {"400-470", gridcol::AutoScan, "None", "-1", false},
    };
    for (const Case& c : cases) {
        StoreWorld w(std::string(c.range) == "446-446" ? "TP300" : "TPX", c.range);
        w.NewConfiguration();
        const GridContext ctx = GridContextOf(*w.lang);
        GridRow row = GridRowOf(*w.store->Channels()[0], 1, ctx);
        row.cells[gridcol::RxType] = row.cells[gridcol::TxType] = c.rowType;
        SCOPED_TRACE(std::string(c.range) + " column " + std::to_string(c.column) + " '" + c.text +
                     "'");
        EXPECT_EQ(CellTypingOf(CellKindOf(row, c.column, ctx), c.column, ctx).Admits(c.text),
                  c.typable);
        if (!c.typable) {
            EXPECT_EQ(EditCell(row, c.column, c.text, ctx), std::nullopt);
        }
    }
    // Every tone the tone lists offer can be typed as it is shown.
    for (bool dcs : {false, true})
        for (const std::string& tone : ToneChoiceTexts(dcs, true))
            EXPECT_TRUE(ClassAdmitsText(ToneCharClass(dcs), tone)) << tone;
}

TEST(ChannelGrid, StoringARowWritesTheChannel) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    GridContext ctx = GridContextOf(*w.lang);
    CChannelBlock& ch = *w.store->Channels()[0];

    // A typed frequency off the raster: lowered by the editor, stored with step code 3.
    GridRow row = GridRowOf(ch, 1, ctx);
    row.cells[gridcol::RxFreq] = *EditCell(row, gridcol::RxFreq, "440.0012", ctx);
    StoreGridRow(ch, row, ctx);
    EXPECT_EQ(Freq(ch.RxWord()), "440.00000");
    EXPECT_EQ(StepCodes(ch) & 0xF, Step6k25);

    // Choosing CTCSS for a channel without a tone takes the cell's placeholder 67.0; auto
    // start scan changes bit 6 only.
    const std::uint8_t switchesBefore = ch[ChannelRecord::Switches];
    const std::uint8_t personality = ch[ChannelRecord::Personality];
    ch.SetBits(ChannelRecord::RxTone + 1, 6, 2, ToneNone);
    row = GridRowOf(ch, 1, ctx);
    row.cells[gridcol::RxType] = *EditCell(row, gridcol::RxType, "CTCSS", ctx);
    row.cells[gridcol::AutoScan] = "1";
    StoreGridRow(ch, row, ctx);
    std::uint16_t tone = GetU16(ch.Buffer() + ChannelRecord::RxTone);
    EXPECT_EQ(ToneType(tone), ToneCtcss);
    EXPECT_EQ(CtcssText(ToneIndex(tone)), GridRowOf(ch, 1, ctx).cells[gridcol::RxCtcss]);
    EXPECT_EQ(ch[ChannelRecord::Switches], switchesBefore | 0x40);
    EXPECT_EQ(ch[ChannelRecord::Personality], personality);

    // A channel not in use shows empty frequency cells; an edit of another column keeps it out
    // of use (no frequency appears), a typed frequency puts it in use.
    PutU32(ch.Buffer() + ChannelRecord::RxFreq, NoFreq);
    PutU32(ch.Buffer() + ChannelRecord::TxFreq, NoFreq);
    ch.SetUsedFromRecord();
    row = GridRowOf(ch, 1, ctx);
    EXPECT_EQ(row.cells[gridcol::RxFreq], "");
    EXPECT_EQ(row.cells[gridcol::TxFreq], "");
    row.cells[gridcol::Spacing] = *EditCell(row, gridcol::Spacing, "25kHz", ctx);
    StoreGridRow(ch, row, ctx);
    EXPECT_EQ(ch.RxWord(), NoFreq);
    EXPECT_EQ(ch.TxWord(), NoFreq);
    EXPECT_EQ(ch.used, 0);
    row = GridRowOf(ch, 1, ctx);
    row.cells[gridcol::RxFreq] = *EditCell(row, gridcol::RxFreq, "441", ctx);
    row.cells[gridcol::TxFreq] = *EditCell(row, gridcol::TxFreq, "441", ctx);
    StoreGridRow(ch, row, ctx);
    EXPECT_EQ(Freq(ch.RxWord()), "441.00000");
    EXPECT_EQ(ch.used, 1);
    // Emptying the receive frequency takes it out of use again, as on the page.
    row = GridRowOf(ch, 1, ctx);
    row.cells[gridcol::RxFreq] = *EditCell(row, gridcol::RxFreq, "", ctx);
    StoreGridRow(ch, row, ctx);
    EXPECT_EQ(ch.RxWord(), NoFreq);
    EXPECT_EQ(ch.TxWord(), NoFreq);
    EXPECT_EQ(ch.used, 0);

    // An erased personality byte shows no personality, not "256".
    ch[ChannelRecord::Personality] = 0xFF;
    EXPECT_EQ(GridRowOf(ch, 1, ctx).cells[gridcol::Personality], "");
    ch[ChannelRecord::Personality] = 0;
    EXPECT_EQ(GridRowOf(ch, 1, ctx).cells[gridcol::Personality], "1");
}

TEST(ChannelGrid, CopiedRowsPasteOntoOthers) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    ASSERT_GE(s.Channels().size(), 5u);
    GridContext ctx = GridContextOf(*w.lang);
    std::vector<GridRow> rows = {GridRowOf(*s.Channels()[0], 1, ctx),
                                 GridRowOf(*s.Channels()[1], 2, ctx)};
    std::string text = CopyGridRows(rows, *w.lang);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "No.\tAlias\tRX Frequency\tRX Type\tRX CTCSS\tRX CDCSS\tTX Frequency\tTX Type\t"
              "TX CTCSS\tTX CDCSS\tSpacing\tPower\tPersonality List\tScan List\tAuto Scan");

    PasteBlock block = ParsePaste(text, gridcol::Spacing, *w.lang);
    EXPECT_EQ(block.firstColumn, 0); // the header line placed the cells
    ASSERT_EQ(block.rows.size(), 2u);
    auto noAdd = [] { return false; };
    PasteResult r = PasteRows(s, 3, block, ctx, noAdd);
    EXPECT_EQ(r.refused, 0);
    EXPECT_EQ(r.rowsTouched, (std::vector<int>{3, 4}));
    for (int i = 0; i < 2; ++i) {
        const auto& from = *s.Channels()[static_cast<std::size_t>(i)];
        const auto& to = *s.Channels()[static_cast<std::size_t>(i + 3)];
        // Everything but the ring addresses is the copied channel's.
        EXPECT_TRUE(std::equal(from.Buffer() + ChannelRecord::RxFreq, from.Buffer() + 20,
                               to.Buffer() + ChannelRecord::RxFreq))
            << "row " << i + 3;
    }
}

TEST(ChannelGrid, RefusedCellsAreCountedAndKept) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    GridContext ctx = GridContextOf(*w.lang);
    const GridRow before = GridRowOf(*s.Channels()[0], 1, ctx);

    // From a spreadsheet, no header, starting at the receive frequency: a good frequency, a
    // type that is no item, a tone for the row's CTCSS cell, a CDCSS code onto the blank cell
    // (passed over), a transmit frequency with a letter.
    ASSERT_EQ(before.cells[gridcol::RxType], "CTCSS");
    PasteBlock block = ParsePaste("445.5\tLoud\t67\t023\tabc\r\n", gridcol::RxFreq, *w.lang);
    EXPECT_EQ(block.firstColumn, gridcol::RxFreq);
    PasteResult r = PasteRows(s, 0, block, ctx, [] { return false; });
    EXPECT_EQ(r.refused, 2);
    GridRow after = GridRowOf(*s.Channels()[0], 1, ctx);
    EXPECT_EQ(after.cells[gridcol::RxFreq], "445.50000");
    EXPECT_EQ(after.cells[gridcol::RxType], "CTCSS");
    EXPECT_EQ(after.cells[gridcol::RxCtcss], "67.0");
    EXPECT_EQ(after.cells[gridcol::RxDcs], before.cells[gridcol::RxDcs]);
    EXPECT_EQ(after.cells[gridcol::TxFreq], before.cells[gridcol::TxFreq]);
}

TEST(ChannelGrid, PasteAddsChannelsUpToSixteen) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    GridContext ctx = GridContextOf(*w.lang);
    int current = 0;
    auto add = [&] {
        return !ApplyNavigation(s, RecordList::Channels, current, action::Add).refused;
    };
    current = 15;
    ApplyNavigation(s, RecordList::Channels, current, action::Delete);
    ASSERT_EQ(s.Channels().size(), 15u);
    // Three lines from row 14 on: row 14 exists, row 15 is added, the third line has no room.
    PasteBlock block = ParsePaste("401\n402\n403\n", gridcol::RxFreq, *w.lang);
    PasteResult r = PasteRows(s, 14, block, ctx, add);
    EXPECT_EQ(s.Channels().size(), std::size_t{MaxChannels});
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(Freq(s.Channels()[14]->RxWord()), "401.00000");
    EXPECT_EQ(Freq(s.Channels()[15]->RxWord()), "402.00000");
}

TEST(ChannelGrid, DeletedChannelLeavesTheScanList) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    ASSERT_FALSE(s.ScanLists().empty());
    const std::size_t count = s.Channels().size();
    s.InvalidLog().ClearAllInvalid();
    int current = 1;
    ApplyNavigation(s, RecordList::Channels, current, action::Delete);
    EXPECT_EQ(s.Channels().size(), count - 1);
    // The default list names every channel: the deleted one's entry left it, the others moved
    // up with their channels, and nothing is left for the log.
    const CScanListBlock& scan = *s.ScanLists()[0];
    EXPECT_EQ(scan[ScanListRecord::EntryCount], 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(scan[ScanListRecord::Entries + static_cast<std::size_t>(i)], i + 1) << i;
    EXPECT_EQ(scan.entryRef[1], s.Channels()[1]->Identity());
    EXPECT_EQ(s.InvalidLog().Count(), 0);
    EXPECT_EQ(s.Validate(), 0);
}
