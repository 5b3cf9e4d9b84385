#pragma once
// The channel list's grid without widgets: its fifteen columns, what a row shows of its
// channel, which cells are editable, what each cell's editor accepts when an edit closes, how
// a row goes back into its channel, and copying and pasting rows as tab-separated text.
//
// Every way a value reaches a cell (typing, a choice, a paste) passes EditCell, so a paste
// follows exactly the rules of typing.

#include "core/channels/ChannelBlock.h"
#include "core/store/EditRules.h"
#include "core/store/FreqCodec.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

class IRecordLists;

namespace gridcol {
enum : int {
    Number,
    Alias,
    RxFreq,
    RxType,
    RxCtcss,
    RxDcs,
    TxFreq,
    TxType,
    TxCtcss,
    TxDcs,
    Spacing,
    Power,
    Personality,
    ScanList,
    AutoScan,
    Count
};
} // namespace gridcol

enum class CellKind {
    Fixed,    // the channel number
    Text,     // a typed text
    Freq,     // a frequency in MHz; on a fixed band a choice of the band's channels
    List,     // a drop-down list that takes its items only
    ToneList, // a drop-down of tones that also takes a typed tone of the table
    Blank,    // a tone cell the tone type does not use: shown, not editable
    ReadOnly, // shown, not editable (no place in the record, or always written as 0)
};

struct GridColumn {
    int header; // language control text; 0 for "No."
    int width;  // pixels at the standard font
    CellKind kind;
    int list; // the language list of a drop-down column, 0 for none
};
std::span<const GridColumn> ChannelGridColumns();
std::string GridHeaderText(int column, const CLanguage& lang);

// The model the rules work for.
struct GridContext {
    const CLanguage& lang;
    int lowMHz = 0;
    int highMHz = 0;
    StepFamily family = StepFamily::Other;
    bool fixedBand = false;
};
GridContext GridContextOf(const CLanguage& lang);

// One row as the grid shows it.
struct GridRow {
    std::array<std::string, gridcol::Count> cells;
    bool operator==(const GridRow&) const = default;
};
// A row shows a tone index outside its table as the table's first tone; the grid repairs its
// channels when it shows them (CChannelBlock::RepairToneIndexes).
GridRow GridRowOf(const CChannelBlock& channel, int number, const GridContext& ctx);
// The kind of a cell of this row: the tone cells follow the row's tone types.
CellKind CellKindOf(const GridRow& row, int column, const GridContext& ctx);
bool IsEditable(CellKind kind);

// A frequency cell shows its word as "%.5f" MHz, lowered onto the raster; no frequency shows
// as 0.00000 (or "None" on a fixed band).
std::string FreqCellText(std::uint32_t word, const GridContext& ctx);
// The grid writes frequencies with '.' whatever the user's decimal separator.
constexpr char GridDecimalPoint = '.';
// What the editor of a cell admits while typing: its character class, with the decimal point
// the class takes besides its characters (0: none). Every editor of the grid and the channel
// page's tone lists use these, and a typed or pasted text passes the same class at the end of
// the edit (EditCell): a frequency (FreqClass with GridDecimalPoint), a fixed band's choice, a
// tone, auto start scan's number. Drop-down and read-only cells take no typing (AliasClass).
struct CellTyping {
    const CharClass& cls;
    char decimalPoint = 0;
    bool Admits(std::string_view text) const { return ClassAdmitsText(cls, text, decimalPoint); }
};
CellTyping CellTypingOf(CellKind kind, int column, const GridContext& ctx);
const CharClass& ToneCharClass(bool dcs);

// A typed tone in its table's spelling ("67" -> "67.0", "23" -> "023"); nothing when the
// table has no such tone. The tone edits of the channel page and the grid use it.
std::optional<std::string> NormaliseTone(std::string_view typed, bool dcs);

// A typed frequency as a frequency cell (and the channel page's band choice) takes it: on a
// fixed band exactly one of the band's channels ("446.1" is none of them) or "None", else the
// frequency clamped and lowered onto the raster (see EditCell); nothing when it is refused.
std::optional<std::string> EditFreq(std::string_view typed, const GridContext& ctx);

// The items a drop-down cell offers (tone cells: every tone of the table, hidden ones too).
std::vector<std::string> CellChoices(int column, const GridContext& ctx);

// What the editor of a cell makes of a text when the edit closes: the text the cell keeps,
// or nothing when the editor refuses it (the cell then keeps its text). A frequency is
// clamped into the model's range without a message and lowered onto a 2.5 kHz raster unless
// it is a multiple of 500, 625, 1000 or 1250 units; a drop-down takes one of its items
// (matched without regard to case); a tone cell takes a tone of its table in any usual
// spelling ("67", "67.0", "23", "023"); auto start scan takes a number (not 0 is 1).
std::optional<std::string> EditCell(const GridRow& row, int column, std::string_view text,
                                    const GridContext& ctx);

// The end of an edit: the row's cells go into its channel (frequencies, types, tones,
// spacing, power, auto start scan; the personality and the other switches keep their bits).
void StoreGridRow(CChannelBlock& channel, const GridRow& row, const GridContext& ctx);

// Copy: the header line, then one line per row, cells separated by tabs.
std::string CopyGridRows(const std::vector<GridRow>& rows, const CLanguage& lang);

// A paste: tab-separated lines (CR LF or LF) as cells. When the first line is a run of the
// grid's own header texts it names the columns the cells go to and is dropped; otherwise the
// cells start at `column`.
struct PasteBlock {
    int firstColumn = 0;
    std::vector<std::vector<std::string>> rows;
};
PasteBlock ParsePaste(std::string_view text, int column, const CLanguage& lang);

// Puts one pasted line onto a row through the editors, type columns first so that the tone
// cells follow the pasted types. Cells that are not editable (the number, blank tone cells,
// read-only columns) are passed over; a cell the editor refuses keeps its text and is counted.
struct PasteOutcome {
    int changed = 0;
    int refused = 0;
};
PasteOutcome PasteIntoRow(GridRow& row, const std::vector<std::string>& cells, int firstColumn,
                          const GridContext& ctx);

// Pastes `block` onto the channels from row `firstRow` (0-based) on, adding channels at the
// end up to the 16 the radio holds (lines beyond count as refused cells). Each changed row is
// stored into its channel. `rowsTouched` lists the rows that changed.
struct PasteResult {
    int refused = 0;
    int added = 0;
    std::vector<int> rowsTouched;
};
// `addChannel` appends a channel with the defaults of its position and returns false when the
// list is full.
PasteResult PasteRows(IRecordLists& store, int firstRow, const PasteBlock& block,
                      const GridContext& ctx, const std::function<bool()>& addChannel);

} // namespace zev
