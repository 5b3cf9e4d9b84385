/*
 * Shows the channel list as a grid of text cells and takes edits, copies and pastes back into the
 * channel records. A row is built from a channel's ChannelForm (GridRowOf) and written back
 * through the same form (StoreGridRow), so the page's frequency and tone rules apply to the grid
 * too. Every typed or pasted text goes through EditCell, which picks its rule by the cell's kind
 * in that row, so a tone column takes input only when the row's type cell selects that tone. Copy
 * writes tab-separated lines under a header line that ParsePaste recognises, so pasted cells land
 * in the columns they came from.
 */
#include "core/channels/ChannelGrid.h"

#include "core/channels/ChannelPages.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/store/FreqRange.h"
#include "core/store/MemoryMap.h"
#include "core/store/RecordLists.h"
#include "core/store/ToneCodec.h"
#include "core/util/NumText.h"

#include <algorithm>
#include <cctype>

namespace zev {

namespace {

// One entry per gridcol index, in that order: the header text id (0 for the number column, shown
// as "No."), width, cell kind, and the list id that List cells choose from.
constexpr std::array<GridColumn, gridcol::Count> Columns = {{
    {0, 40, CellKind::Fixed, 0},
    {ctl::AliasLabel, 60, CellKind::ReadOnly, 0},
    {ctl::RxFreqLabel, 95, CellKind::Freq, 0},
    {ctl::RxTypeLabel, 95, CellKind::List, lst::RxToneType},
    {ctl::RxCtcssLabel, 60, CellKind::ToneList, 0},
    {ctl::RxCdcssLabel, 60, CellKind::ToneList, 0},
    {ctl::TxFreqLabel, 95, CellKind::Freq, 0},
    {ctl::TxTypeLabel, 95, CellKind::List, lst::TxToneType},
    {ctl::TxCtcssLabel, 60, CellKind::ToneList, 0},
    {ctl::TxCdcssLabel, 60, CellKind::ToneList, 0},
    {ctl::SpacingLabel, 80, CellKind::List, lst::ChannelSpacing},
    // Always written to the radio as code 0, so it is shown and never edited.
    {ctl::PowerLabel, 70, CellKind::ReadOnly, lst::PowerLevel},
    {ctl::PersonalityLabel, 90, CellKind::ReadOnly, 0},
    {ctl::ScanListLabel, 70, CellKind::ReadOnly, 0},
    {ctl::AutoStartScan, 90, CellKind::Text, 0},
}};

bool IsDcsColumn(int column) {
    return column == gridcol::RxDcs || column == gridcol::TxDcs;
}

// True for empty text, as std::all_of is on an empty range.
bool AllOf(std::string_view text, std::string_view chars) {
    return std::all_of(text.begin(), text.end(),
                       [chars](char c) { return chars.find(c) != std::string_view::npos; });
}

// The tone type the row's type cell shows for the tone column's direction.
int RowToneType(const GridRow& row, int column, const CLanguage& lang) {
    // Relies on every receive column coming before TxFreq in the column order.
    bool rx = column <= gridcol::RxDcs;
    int typeColumn = rx ? gridcol::RxType : gridcol::TxType;
    return lang.ListItemCode(Columns[static_cast<std::size_t>(typeColumn)].list,
                             row.cells[static_cast<std::size_t>(typeColumn)]);
}

} // namespace

// On a fixed band the typed text must name one of the band's choices, by name ignoring case or,
// for digits, by parsing to the same frequency; "None" is matched only by name. Elsewhere the
// frequency is clamped to the model's range and, when it is not a multiple of 500, 625, 1000 or
// 1250 units, rounded down to a multiple of 250: 1130 units becomes 1000.
std::optional<std::string> EditFreq(std::string_view typed, const GridContext& ctx) {
    std::string text = TrimSpace(typed);
    if (ctx.fixedBand) {
        for (const std::string& choice : FixedFreqChoices(ctx.lowMHz))
            if (EqualsNoCase(choice, text) ||
                (choice != "None" && !text.empty() && AllOf(text, "0123456789.") &&
                 ParseFreq(choice, false) == ParseFreq(text, true)))
                return choice;
        return std::nullopt;
    }
    // An emptied cell is no frequency: the channel goes out of use, as on the page.
    if (text.empty())
        return text;
    if (!CellTypingOf(CellKind::Freq, gridcol::RxFreq, ctx).Admits(text))
        return std::nullopt;
    std::uint32_t units = ParseFreq(text, true);
    units = std::clamp(units, static_cast<std::uint32_t>(ctx.lowMHz) * UnitsPerMHz,
                       static_cast<std::uint32_t>(ctx.highMHz) * UnitsPerMHz);
    if (units % 500 != 0 && units % 625 != 0 && units % 1000 != 0 && units % 1250 != 0)
        units -= units % 250;
    return FormatUnits(units);
}

namespace {

// The frequency word and step code of a frequency cell's text.
FreqEditResult FreqOfCell(const std::string& text, const GridContext& ctx) {
    // On a fixed band the word and step code come from the chosen list item; an empty cell
    // elsewhere gives NoFreq and leaves the step code at its default.
    if (ctx.fixedBand)
        return FixedChoiceToWord(text, ctx.family);
    FreqEditResult r;
    if (TrimSpace(text).empty()) {
        r.word = NoFreq;
        return r;
    }
    std::uint32_t units = ParseFreq(text, true);
    r.stepCode = FreqStepCode(units, ctx.family);
    r.word = EncodeFreq(units);
    return r;
}

// Tab-separated cells, empty ones kept: "a\t\tb" gives three cells and an empty line one empty
// cell.
std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cells.emplace_back(
            line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

// Counts the cells with text other than spaces; a row that cannot be pasted counts this many
// refusals.
int NonEmpty(const std::vector<std::string>& cells) {
    return static_cast<int>(std::count_if(
        cells.begin(), cells.end(), [](const std::string& c) { return !TrimSpace(c).empty(); }));
}

} // namespace

// A DCS code is looked up as an integer and a CTCSS tone as tenths rounded half up ("88.54" gives
// 885), and the table's own text is returned, so every accepted tone is written the same way; a
// value not in the table is refused.
std::optional<std::string> NormaliseTone(std::string_view typed, bool dcs) {
    std::string text = TrimSpace(typed);
    if (text.empty())
        return std::nullopt;
    if (!ClassAdmitsText(ToneCharClass(dcs), text))
        return std::nullopt;
    if (dcs) {
        int index = DcsIndexOf(AtoI(text));
        return index == ToneNotFound ? std::nullopt : std::optional(DcsText(index));
    }
    int tenths = static_cast<int>(AtoF(text) * 10 + 0.5);
    int index = CtcssIndexOf(tenths);
    return index == ToneNotFound ? std::nullopt : std::optional(CtcssText(index));
}

std::span<const GridColumn> ChannelGridColumns() {
    return Columns;
}

std::string GridHeaderText(int column, const CLanguage& lang) {
    int id = Columns[static_cast<std::size_t>(column)].header;
    return id == 0 ? std::string("No.") : lang.ControlText(id);
}

// Whether the band is fixed is decided by its lower limit alone.
GridContext GridContextOf(const CLanguage& lang) {
    GridContext ctx{lang};
    SplitRangeText(lang.Model().freqRange, ctx.lowMHz, ctx.highMHz);
    ctx.family = StepFamilyOf(lang);
    ctx.fixedBand = IsFixedBandLow(ctx.lowMHz);
    return ctx;
}

std::string FreqCellText(std::uint32_t word, const GridContext& ctx) {
    // No frequency: the fixed bands' "None" item, an empty cell elsewhere (a shown 0.00000
    // would come back as a frequency).
    if (word == NoFreq)
        return ctx.fixedBand ? std::string("None") : std::string();
    std::uint32_t units = DecodeFreq(word);
    FreqStepCode(units, ctx.family);
    return FormatUnits(units);
}

// The personality is stored from 0 and shown from 1, so a stored 0 shows as "1".
GridRow GridRowOf(const CChannelBlock& channel, int number, const GridContext& ctx) {
    ChannelForm f = channel.ToForm(ctx.lang);
    GridRow row;
    auto& c = row.cells;
    c[gridcol::Number] = std::to_string(number);
    c[gridcol::RxFreq] = FreqCellText(f.rxWord, ctx);
    c[gridcol::RxType] = f.rxType;
    c[gridcol::RxCtcss] = f.rxCtcss;
    c[gridcol::RxDcs] = f.rxDcs;
    c[gridcol::TxFreq] = FreqCellText(f.txWord, ctx);
    c[gridcol::TxType] = f.txType;
    c[gridcol::TxCtcss] = f.txCtcss;
    c[gridcol::TxDcs] = f.txDcs;
    c[gridcol::Spacing] = f.spacing;
    c[gridcol::Power] = f.power;
    // An erased byte (0xFF) names no personality.
    c[gridcol::Personality] =
        f.personality < MaxPersonalities ? std::to_string(f.personality + 1) : std::string();
    c[gridcol::AutoScan] =
        std::to_string(f.switches[ChannelForm::SwitchIndex(ChannelRecord::AutoScanBit)]);
    return row;
}

// A tone column is Blank unless the row's type cell selects it: the CTCSS column for the CTCSS
// type, the DCS column for both DCS types. With a DCS receive type, RxCtcss is Blank and RxDcs is
// a ToneList.
CellKind CellKindOf(const GridRow& row, int column, const GridContext& ctx) {
    CellKind kind = Columns[static_cast<std::size_t>(column)].kind;
    if (kind != CellKind::ToneList)
        return kind;
    int type = RowToneType(row, column, ctx.lang);
    bool dcsType = type == ToneDcs || type == ToneDcsInverted;
    bool used = IsDcsColumn(column) ? dcsType : type == ToneCtcss;
    return used ? CellKind::ToneList : CellKind::Blank;
}

// Fixed, ReadOnly and Blank cells take no edit, and a paste skips them.
bool IsEditable(CellKind kind) {
    return kind == CellKind::Text || kind == CellKind::Freq || kind == CellKind::List ||
           kind == CellKind::ToneList;
}

const CharClass& ToneCharClass(bool dcs) {
    return dcs ? DcsToneClass : CtcssToneClass;
}

// A fixed band's frequency cell takes only the characters of its choices, with no decimal point
// rule; kinds without a rule of their own use the alias character class.
CellTyping CellTypingOf(CellKind kind, int column, const GridContext& ctx) {
    switch (kind) {
    case CellKind::Freq:
        if (ctx.fixedBand)
            return {FixedFreqChoiceClass};
        return {FreqClass, GridDecimalPoint};
    case CellKind::ToneList:
        return {ToneCharClass(IsDcsColumn(column))};
    case CellKind::Text:
        return {DecimalNumberClass}; // auto start scan
    default:
        return {AliasClass};
    }
}

// Tone columns choose from the tone tables, a fixed band's frequency cells from the band's
// channels, List columns from the language's items; any other column has no choices.
std::vector<std::string> CellChoices(int column, const GridContext& ctx) {
    const GridColumn& col = Columns[static_cast<std::size_t>(column)];
    std::vector<std::string> out;
    if (col.kind == CellKind::ToneList)
        return ToneChoiceTexts(IsDcsColumn(column), true);
    if (col.kind == CellKind::Freq && ctx.fixedBand)
        return FixedFreqChoices(ctx.lowMHz);
    if (col.list != 0)
        for (const ListItem& item : ctx.lang.ListItems(col.list))
            out.push_back(item.text);
    return out;
}

// The kind is taken for this row, so text typed into a tone column that the row's type leaves
// Blank is refused. The auto start scan cell reduces any admitted number to "1" or "0": "5" gives
// "1".
std::optional<std::string> EditCell(const GridRow& row, int column, std::string_view text,
                                    const GridContext& ctx) {
    switch (CellKindOf(row, column, ctx)) {
    case CellKind::Freq:
        return EditFreq(text, ctx);
    case CellKind::List:
        for (const std::string& item : CellChoices(column, ctx))
            if (EqualsNoCase(item, TrimSpace(text)))
                return item;
        return std::nullopt;
    case CellKind::ToneList:
        return NormaliseTone(text, IsDcsColumn(column));
    case CellKind::Text: {
        std::string t = TrimSpace(text);
        if (t.empty() || !CellTypingOf(CellKind::Text, column, ctx).Admits(t))
            return std::nullopt;
        return std::string(AtoI(t) != 0 ? "1" : "0");
    }
    default:
        return std::nullopt;
    }
}

// Starts from the channel's current form, so the fields the grid does not show keep their values;
// FromForm then applies the model's range to the frequencies.
void StoreGridRow(CChannelBlock& channel, const GridRow& row, const GridContext& ctx) {
    ChannelForm f = channel.ToForm(ctx.lang);
    const auto& c = row.cells;
    FreqEditResult rx = FreqOfCell(c[gridcol::RxFreq], ctx);
    FreqEditResult tx = FreqOfCell(c[gridcol::TxFreq], ctx);
    f.rxWord = rx.word;
    f.txWord = tx.word;
    // A cell without a frequency keeps the step code it has.
    if (rx.word != NoFreq)
        f.rxStep = static_cast<std::uint8_t>(rx.stepCode);
    if (tx.word != NoFreq)
        f.txStep = static_cast<std::uint8_t>(tx.stepCode);
    f.rxType = c[gridcol::RxType];
    f.rxCtcss = c[gridcol::RxCtcss];
    f.rxDcs = c[gridcol::RxDcs];
    f.txType = c[gridcol::TxType];
    f.txCtcss = c[gridcol::TxCtcss];
    f.txDcs = c[gridcol::TxDcs];
    f.spacing = c[gridcol::Spacing];
    f.power = c[gridcol::Power];
    f.switches[ChannelForm::SwitchIndex(ChannelRecord::AutoScanBit)] =
        AtoI(c[gridcol::AutoScan]) != 0 ? 1 : 0;
    channel.FromForm(f, ctx.lang, ctx.lowMHz, ctx.highMHz);
    channel.SwitchesFromForm(f);
}

// Header line first, then one line per row, cells split by tabs and lines ended with LF;
// ParsePaste recognises this header.
std::string CopyGridRows(const std::vector<GridRow>& rows, const CLanguage& lang) {
    std::string out;
    for (int col = 0; col < gridcol::Count; ++col) {
        out += col == 0 ? "" : "\t";
        out += GridHeaderText(col, lang);
    }
    out += '\n';
    for (const GridRow& row : rows) {
        for (int col = 0; col < gridcol::Count; ++col) {
            out += col == 0 ? "" : "\t";
            out += row.cells[static_cast<std::size_t>(col)];
        }
        out += '\n';
    }
    return out;
}

// Lines are split on LF with a trailing CR dropped; a final LF adds no empty row, as the loop
// stops when start reaches the end.
PasteBlock ParsePaste(std::string_view text, int column, const CLanguage& lang) {
    PasteBlock block;
    block.firstColumn = column;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        block.rows.push_back(SplitLine(line));
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    if (block.rows.empty())
        return block;
    // A header line of our own names where its cells go.
    const auto& first = block.rows.front();
    const int n = static_cast<int>(first.size());
    for (int c = 0; c + n <= gridcol::Count; ++c) {
        bool match = true;
        for (int i = 0; i < n && match; ++i) {
            const std::string cell = TrimSpace(first[static_cast<std::size_t>(i)]);
            match = !cell.empty() && cell == GridHeaderText(c + i, lang);
        }
        if (match) {
            block.firstColumn = c;
            block.rows.erase(block.rows.begin());
            break;
        }
    }
    return block;
}

// Cells past the last column count as refused when they hold text; non-editable cells and cells
// already showing the same text are skipped without counting. The type columns are pasted first,
// so the tone columns are judged by the new type: a pasted CTCSS type followed by its tone is
// taken even when the old type left that tone column Blank.
PasteOutcome PasteIntoRow(GridRow& row, const std::vector<std::string>& cells, int firstColumn,
                          const GridContext& ctx) {
    PasteOutcome out;
    auto paste = [&](int i) {
        const std::string& text = cells[static_cast<std::size_t>(i)];
        int column = firstColumn + i;
        if (column >= gridcol::Count) {
            out.refused += TrimSpace(text).empty() ? 0 : 1;
            return;
        }
        std::string& cell = row.cells[static_cast<std::size_t>(column)];
        if (!IsEditable(CellKindOf(row, column, ctx)) || TrimSpace(text) == cell)
            return;
        std::optional<std::string> accepted = EditCell(row, column, text, ctx);
        if (!accepted) {
            ++out.refused;
        } else if (*accepted != cell) {
            cell = *accepted;
            ++out.changed;
        }
    };
    const int n = static_cast<int>(cells.size());
    auto isType = [firstColumn](int i) {
        return firstColumn + i == gridcol::RxType || firstColumn + i == gridcol::TxType;
    };
    for (int i = 0; i < n; ++i)
        if (isType(i))
            paste(i);
    for (int i = 0; i < n; ++i)
        if (!isType(i))
            paste(i);
    return out;
}

// Rows past the end of the list are first added through addChannel; a row is refused, counting its
// non-blank cells, past MaxChannels, when addChannel fails, or when the list still does not reach
// it afterwards. A row is written back only when a cell changed or the channel was just added, and
// rowsTouched holds these rows' 0-based positions.
PasteResult PasteRows(IRecordLists& store, int firstRow, const PasteBlock& block,
                      const GridContext& ctx, const std::function<bool()>& addChannel) {
    PasteResult result;
    auto& channels = store.Channels();
    for (std::size_t i = 0; i < block.rows.size(); ++i) {
        const auto& cells = block.rows[i];
        const int r = firstRow + static_cast<int>(i);
        const bool adding = r >= static_cast<int>(channels.size());
        if (adding) {
            if (r >= MaxChannels || !addChannel() || r >= static_cast<int>(channels.size())) {
                result.refused += NonEmpty(cells);
                continue;
            }
            ++result.added;
        }
        CChannelBlock& channel = *channels[static_cast<std::size_t>(r)];
        channel.RepairToneIndexes(); // as the grid holds it since it showed the row
        // The row is rebuilt from the record, so cells are compared against what the channel now
        // holds.
        GridRow row = GridRowOf(channel, r + 1, ctx);
        PasteOutcome o = PasteIntoRow(row, cells, block.firstColumn, ctx);
        result.refused += o.refused;
        if (o.changed > 0 || adding) {
            StoreGridRow(channel, row, ctx);
            result.rowsTouched.push_back(r);
        }
    }
    return result;
}

} // namespace zev
