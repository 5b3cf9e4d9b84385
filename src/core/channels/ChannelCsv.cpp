/*
 * Reads and writes the channel list as comma-separated text whose columns are named in a header
 * line. Export walks the store's channels, turns each 20-byte record into one row through
 * ChannelCsvRow and joins the fields with CsvLine. Import runs in stages: ReadCsv splits the text
 * into a header and rows, CheckCsvHeader and the row-selection helpers choose rows, and
 * PlanChannelImport starts each row from the defaults of its position and lets RowMapper overwrite
 * what the row carries, collecting errors and warnings. The plan holds records only when no chosen
 * row failed, and ApplyChannelImport then writes those records into the store's channel list.
 */
#include "core/channels/ChannelCsv.h"

#include "core/channels/ChannelPages.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/store/EditRules.h"
#include "core/store/FreqRange.h"
#include "core/store/InvalidLog.h"
#include "core/store/RecordLists.h"
#include "core/store/ReferenceChange.h"
#include "core/store/ToneCodec.h"
#include "core/util/NumText.h"
#include "core/util/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>
#include <tuple>

namespace zev {

namespace {

// ReadCsv skips this prefix when the text starts with it, so the first header name still matches
// exactly.
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Columns are named in the file; these are the ones import reads.
namespace col {
constexpr std::string_view Location = "Location";
constexpr std::string_view Frequency = "Frequency";
constexpr std::string_view Duplex = "Duplex";
constexpr std::string_view Offset = "Offset";
constexpr std::string_view Tone = "Tone";
constexpr std::string_view RTone = "rToneFreq";
constexpr std::string_view CTone = "cToneFreq";
constexpr std::string_view Dtcs = "DtcsCode";
constexpr std::string_view Polarity = "DtcsPolarity";
constexpr std::string_view RxDtcs = "RxDtcsCode";
constexpr std::string_view Cross = "CrossMode";
constexpr std::string_view Mode = "Mode";
constexpr std::string_view Power = "Power";
constexpr std::string_view Comment = "Comment";
} // namespace col

// The level names of list 3663 by code, as the column set spells them.
constexpr std::array<const char*, 3> PowerNames = {"Low", "Middle", "High"};
// Item codes of list 3661. Export writes NFM only for the narrow code and tells 20 kHz from 25 kHz
// only by the Spacing20kMarker in the Comment column, which MapMode reads back.
constexpr int SpacingNarrow = 0; // 12.5 kHz
constexpr int Spacing20k = 1;
constexpr int SpacingWide = 2; // 25 kHz

// What the unused tone columns hold, as the other tools write them.
constexpr std::string_view IdleCtcss = "88.5";
constexpr std::string_view IdleDcs = "023";

// Case-insensitive substring test that tries every start position; an empty part matches any text.
bool ContainsNoCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size())
        return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsNoCase(text.substr(i, part.size()), part))
            return true;
    return false;
}

// Unlike SplitDecimal, the empty text fails here, so an empty item in a row list is rejected.
bool AllDigits(std::string_view t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A plain decimal number: digits, at most one '.', at least one digit. The whole part and
// the fraction digits come back as texts.
bool SplitDecimal(std::string_view t, std::string& whole, std::string& fraction) {
    // A missing dot yields npos, so substr takes the whole text as the whole part and the fraction
    // stays empty: "446" gives "446" and "".
    std::size_t dot = t.find('.');
    whole = std::string(t.substr(0, dot));
    fraction = dot == std::string_view::npos ? std::string() : std::string(t.substr(dot + 1));
    // Fails on "" and on "." alone; "446." and ".5" pass, with one of the two parts empty.
    if (whole.empty() && fraction.empty())
        return false;
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(whole) && digits(fraction) && (whole.size() + fraction.size()) > 0;
}

enum class NumRead { Ok, Malformed, TooFine };

// MHz text to units of 10 Hz, exactly: "446.00625", "446.006250" and "446" all read. Digits
// below 10 Hz must be zeros.
NumRead ReadMHz(std::string_view text, std::uint32_t& units) {
    std::string whole, fraction;
    if (!SplitDecimal(text, whole, fraction))
        return NumRead::Malformed;
    // Leading zeros are stripped before the length test, so "0446.1" still reads; an all-zero
    // whole part becomes empty and is read as 0 below.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 3)
        return NumRead::Malformed; // beyond 999 MHz: no frequency word holds it
    // The first five fraction digits are tens of hertz up to 100 kHz, padded with zeros on the
    // right. For "446.00625", whole 446 and five "00625" give 446 * 100000 + 625 = 44600625 units;
    // "446.0062501" has a non-zero seventh digit and is TooFine.
    std::string five = fraction.substr(0, std::min<std::size_t>(fraction.size(), 5));
    five.resize(5, '0');
    if (fraction.size() > 5 && fraction.find_first_not_of('0', 5) != std::string::npos)
        return NumRead::TooFine;
    units = static_cast<std::uint32_t>(AtoI(whole.empty() ? "0" : whole)) * UnitsPerMHz +
            static_cast<std::uint32_t>(AtoI(five));
    return NumRead::Ok;
}

// A CTCSS tone in Hz ("67", "67.0", "67.00") to tenths; more precise digits must be zeros.
NumRead ReadTenths(std::string_view text, int& tenths) {
    std::string whole, fraction;
    if (!SplitDecimal(text, whole, fraction) || whole.size() > 4)
        return NumRead::Malformed;
    // Only the first fraction digit counts: "67.00" reads as 670 and "88.5" as 885, but "67.05"
    // has a 5 after the first digit and is TooFine rather than being rounded.
    if (fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string::npos)
        return NumRead::TooFine;
    tenths = AtoI(whole.empty() ? "0" : whole) * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
    return NumRead::Ok;
}

std::string FormatMHz6(std::uint32_t units) {
    // Five padded digits of tens of hertz plus a literal 0 give six MHz decimals: 44600625 units
    // become "446.006250", and 0 becomes "0.000000".
    return FormatInt(units / UnitsPerMHz) + "." + FormatInt(units % UnitsPerMHz, 5, true) + "0";
}

// TStep: the coarsest usual raster the frequency lies on. It means nothing to this radio, whose
// step codes follow from the frequency; import ignores it.
std::string StepText(std::uint32_t units) {
    // The tests go from coarse to fine because a multiple of 12.5 kHz can also be a multiple of
    // 6.25 kHz. An unused channel passes 0 and so shows "12.50".
    if (units % 1250 == 0)
        return "12.50";
    if (units % 1000 == 0)
        return "10.00";
    if (units % 625 == 0)
        return "6.25";
    if (units % 500 == 0)
        return "5.00";
    return "2.50";
}

// One direction's tone as the export sees it.
struct ToneSide {
    int type = ToneNone; // 0 none, 1 CTCSS, 2 DCS normal, 3 DCS inverted
    std::string text;    // "%.1f" or "%03d"
    bool Dcs() const { return type == ToneDcs || type == ToneDcsInverted; }
};

ToneSide SideOf(std::uint16_t word) {
    // The type comes from ToneType and only the text of that type is kept, so for both DCS types
    // the text is the DCS code.
    ToneTextPair t = ToneTexts(word); // works on a copy: export never changes a record
    ToneSide s;
    s.type = ToneType(word);
    if (s.type == ToneCtcss)
        s.text = t.ctcss;
    else if (s.Dcs())
        s.text = t.dcs;
    return s;
}

// A tone word of a type and table value. No tone only clears the type bits, as the channel
// pages do when the type goes to none.
std::uint16_t ToneWordFor(std::uint16_t base, int type, int value) {
    // Bits 15-14 hold the type, so masking with 0x3FFF keeps the rest of the previous word while
    // the type becomes none.
    if (type == ToneNone)
        return static_cast<std::uint16_t>(base & 0x3FFF);
    return MakeToneWord(base, type, value);
}

// Reads the cells of one row by column name.
class RowReader {
public:
    RowReader(const CsvTable& table, int row) : m_table(table), m_row(row) {}

    // Nothing when the file has no such column.
    std::optional<std::string> Cell(std::string_view name) const {
        // Header names are compared trimmed and case-insensitively, and the first matching column
        // wins.
        const auto& h = m_table.header;
        for (std::size_t i = 0; i < h.size(); ++i)
            if (EqualsNoCase(TrimSpace(h[i]), name)) {
                const auto& cells = m_table.rows[static_cast<std::size_t>(m_row)];
                // A row shorter than the header gives an empty cell, not nothing, so Has stays
                // true for a column that exists in the file even when this row lacks the cell.
                return i < cells.size() ? TrimSpace(cells[i]) : std::string();
            }
        return std::nullopt;
    }
    std::string CellOrEmpty(std::string_view name) const { return Cell(name).value_or(""); }
    bool Has(std::string_view name) const { return Cell(name).has_value(); }

private:
    const CsvTable& m_table;
    int m_row;
};

// Turns one row into a record, or lists why it cannot.
class RowMapper {
public:
    RowMapper(const CsvTable& table, int row, const DefaultsContext& ctx, ChannelImport& out)
        : m_cells(table, row), m_ctx(ctx), m_out(out) {
        // Rows are counted from 1 among the data rows after the header, which is the number the
        // issue texts show.
        m_issue.row = row + 1;
        m_issue.location = m_cells.CellOrEmpty(col::Location);
    }

    bool Map(std::uint8_t* rec) {
        const std::size_t before = m_out.errors.size();
        // All four mappers run even after an error, so one pass lists every problem of the row.
        // Only errors decide the result; warnings such as an unknown power still let the row
        // import.
        MapFrequencies(rec);
        MapTones(rec);
        MapMode(rec);
        MapPower(rec);
        return m_out.errors.size() == before;
    }

private:
    void Error(std::string_view column, const std::string& value, int reason,
               std::string arg = {}) {
        // Every issue starts from the row number and Location text filled in by the constructor.
        CsvIssue i = m_issue;
        i.column = std::string(column);
        i.value = value;
        i.reason = reason;
        i.reasonArg = std::move(arg);
        m_out.errors.push_back(std::move(i));
    }

    // A frequency of this model: in its range and on its raster, or one of the band's
    // channels on a fixed band.
    bool CheckFreq(std::string_view column, const std::string& text, std::uint32_t units) {
        // On a fixed band only the band's listed channels are valid, and the "None" choice is
        // skipped. The whole-MHz range test below would not fit there, because such a range is a
        // single MHz.
        if (m_ctx.fixedBand) {
            for (const std::string& choice : FixedFreqChoices(m_ctx.lowMHz))
                if (choice != "None" && ParseFreq(choice, false) == units)
                    return true;
            Error(column, text, msg::CsvNotBandChannel);
            return false;
        }
        // Whole-MHz limits in 10 Hz units, both inclusive: a 400-470 range accepts 40000000
        // through 47000000.
        const std::uint32_t low = static_cast<std::uint32_t>(m_ctx.lowMHz) * UnitsPerMHz;
        const std::uint32_t high = static_cast<std::uint32_t>(m_ctx.highMHz) * UnitsPerMHz;
        if (units < low || units > high) {
            Error(column, text, msg::CsvOutOfRange, RangeText(m_ctx.lowMHz, m_ctx.highMHz));
            return false;
        }
        std::uint32_t onRaster = units;
        // FreqStepCode may move the value onto the family's raster; a frequency that comes back
        // changed does not lie on it.
        FreqStepCode(onRaster, m_ctx.family);
        if (onRaster != units) {
            Error(column, text, msg::CsvOffRaster);
            return false;
        }
        return true;
    }

    // A MHz cell read and checked; nothing on an error (already reported).
    std::optional<std::uint32_t> ReadFreqCell(std::string_view column, const std::string& text,
                                              bool check) {
        std::uint32_t units = 0;
        switch (ReadMHz(text, units)) {
        case NumRead::Malformed:
            Error(column, text, text.empty() ? msg::CsvValueMissing : msg::CsvNotNumber);
            return std::nullopt;
        case NumRead::TooFine:
            // Digits finer than 10 Hz cannot lie on any raster or band channel, so they are
            // reported the same way as a checked frequency that misses.
            Error(column, text, m_ctx.fixedBand ? msg::CsvNotBandChannel : msg::CsvOffRaster);
            return std::nullopt;
        case NumRead::Ok:
            break;
        }
        if (check && !CheckFreq(column, text, units))
            return std::nullopt;
        return units;
    }

    void PutFreq(std::uint8_t* rec, ChannelSide side, std::optional<std::uint32_t> units) {
        if (!units) {
            ChannelRecord::SetFreq(rec, side, NoFreq, StepNone);
            return;
        }
        std::uint32_t u = *units;
        // The step code comes from the frequency itself, so the file's TStep column plays no part.
        const int code = FreqStepCode(u, m_ctx.family);
        ChannelRecord::SetFreq(rec, side, EncodeFreq(u), code);
    }

    void MapFrequencies(std::uint8_t* rec) {
        const std::string freqText = m_cells.CellOrEmpty(col::Frequency);
        // An empty Frequency marks an unused channel, so Duplex and Offset are not read at all.
        if (freqText.empty()) {
            // A channel not in use: no frequency either way.
            PutFreq(rec, ChannelSide::Receive, std::nullopt);
            PutFreq(rec, ChannelSide::Transmit, std::nullopt);
            return;
        }
        std::optional<std::uint32_t> rx = ReadFreqCell(col::Frequency, freqText, true);
        const std::string duplex = m_cells.CellOrEmpty(col::Duplex);
        const std::string offsetText = m_cells.CellOrEmpty(col::Offset);
        std::optional<std::uint32_t> tx;
        bool txNone = false;
        // No duplex means simplex: transmit equals receive. When receive failed to read, transmit
        // stays empty too and its word keeps the default, but the row already carries an error.
        if (duplex.empty()) {
            tx = rx;
        } else if (EqualsNoCase(duplex, "off")) {
            txNone = true;
        } else if (EqualsNoCase(duplex, "split")) {
            // With split, the Offset column holds the transmit frequency itself, so it gets the
            // full frequency check.
            tx = ReadFreqCell(col::Offset, offsetText, true);
        } else if (duplex == "+" || duplex == "-") {
            // The offset is a distance, not a channel frequency, so it is read unchecked and only
            // the sum or difference is checked. For example, 145.600 with "-" and 0.600 gives
            // 145.000.
            std::optional<std::uint32_t> offset = ReadFreqCell(col::Offset, offsetText, false);
            if (rx && offset) {
                long long t = static_cast<long long>(*rx) +
                              (duplex == "+" ? 1 : -1) * static_cast<long long>(*offset);
                // The signed sum catches a negative result and anything past the largest frequency
                // word before the cast back to unsigned. The error is charged to the Offset cell.
                if (t < 0 || t > static_cast<long long>(MaxFreqUnits))
                    Error(col::Offset, offsetText, msg::CsvOutOfRange,
                          RangeText(m_ctx.lowMHz, m_ctx.highMHz));
                else if (CheckFreq(col::Offset, offsetText, static_cast<std::uint32_t>(t)))
                    tx = static_cast<std::uint32_t>(t);
            }
        } else {
            Error(col::Duplex, duplex, msg::CsvBadDuplex);
        }
        PutFreq(rec, ChannelSide::Receive, rx);
        if (txNone)
            PutFreq(rec, ChannelSide::Transmit, std::nullopt);
        else if (tx)
            PutFreq(rec, ChannelSide::Transmit, tx);
    }

    // A tone value of the tables; 0 on an error (reported).
    int CtcssValue(std::string_view column) {
        const std::string text = m_cells.CellOrEmpty(column);
        int tenths = 0;
        NumRead r = ReadTenths(text, tenths);
        if (r == NumRead::Malformed) {
            Error(column, text, text.empty() ? msg::CsvValueMissing : msg::CsvNotNumber);
            return 0;
        }
        if (r == NumRead::TooFine || CtcssIndexOf(tenths) == ToneNotFound) {
            Error(column, text, msg::CsvNoSuchCtcss);
            return 0;
        }
        return tenths;
    }

    int DcsValue(std::string_view column) {
        // Older files have one DCS code for both directions.
        std::string_view name =
            column == col::RxDtcs && !m_cells.Has(col::RxDtcs) ? col::Dtcs : column;
        const std::string text = m_cells.CellOrEmpty(name);
        // A code as the tone lists take it typed ("23", "023").
        if (text.empty() || !ClassAdmitsText(DcsToneClass, text)) {
            Error(name, text, text.empty() ? msg::CsvValueMissing : msg::CsvNotNumber);
            return 0;
        }
        // The class check above admits only a text AtoI reads whole, so "023" and "23" both give
        // 23 before the table lookup.
        int code = AtoI(text);
        if (DcsIndexOf(code) == ToneNotFound) {
            Error(name, text, msg::CsvNoSuchDcs);
            return 0;
        }
        return code;
    }

    // DtcsPolarity: one letter per direction, transmit first; N normal, R inverted.
    bool Polarity(int& txType, int& rxType) {
        std::string p = m_cells.CellOrEmpty(col::Polarity);
        // An absent or empty polarity means normal on both sides.
        if (p.empty())
            p = "NN";
        auto letter = [](char c) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return c == 'N' ? ToneDcs : c == 'R' ? ToneDcsInverted : -1;
        };
        // Anything other than exactly two letters, each N or R in any case, is an error; "RN"
        // means transmit inverted, receive normal.
        int tx = p.size() == 2 ? letter(p[0]) : -1;
        int rx = p.size() == 2 ? letter(p[1]) : -1;
        if (tx < 0 || rx < 0) {
            Error(col::Polarity, p, msg::CsvBadPolarity);
            return false;
        }
        txType = tx;
        rxType = rx;
        return true;
    }

    void MapTones(std::uint8_t* rec) {
        // A file without a Tone column keeps both tone words of the position's defaults, while an
        // empty cell in an existing column clears both.
        if (!m_cells.Has(col::Tone))
            return; // both tone words keep the defaults of the position
        const std::string mode = m_cells.CellOrEmpty(col::Tone);
        int txType = ToneNone, txValue = 0, rxType = ToneNone, rxValue = 0;
        int dcsTx = ToneDcs, dcsRx = ToneDcs;
        const std::size_t before = m_out.errors.size();
        if (mode.empty()) {
            // no tone either way
        } else if (EqualsNoCase(mode, "Tone")) {
            // Tone mode is an encode-only tone: transmit CTCSS from rToneFreq, receive left
            // without a tone.
            txType = ToneCtcss;
            txValue = CtcssValue(col::RTone);
        } else if (EqualsNoCase(mode, "TSQL")) {
            // Tone squelch: the squelch tone (cToneFreq) both ways. A file that fills only
            // rToneFreq is read from there.
            std::string_view from =
                m_cells.CellOrEmpty(col::CTone).empty() ? col::RTone : col::CTone;
            txType = rxType = ToneCtcss;
            txValue = rxValue = CtcssValue(from);
        } else if (EqualsNoCase(mode, "DTCS")) {
            if (Polarity(dcsTx, dcsRx)) {
                txType = dcsTx;
                rxType = dcsRx;
                txValue = rxValue = DcsValue(col::Dtcs);
            }
        } else if (EqualsNoCase(mode, "Cross")) {
            MapCross(txType, txValue, rxType, rxValue);
        } else {
            Error(col::Tone, mode, msg::CsvNoSuchToneMode);
        }
        // Any tone error leaves both tone words at their defaults, so a row never ends up with
        // only one direction written.
        if (m_out.errors.size() != before)
            return;
        // Transmit is written before receive; each new word starts from that side's current word
        // so ToneWordFor keeps the bits outside the type.
        for (auto [side, type, value] : {std::tuple{ChannelSide::Transmit, txType, txValue},
                                         std::tuple{ChannelSide::Receive, rxType, rxValue}})
            ChannelRecord::SetToneWord(
                rec, side, ToneWordFor(ChannelRecord::ToneWord(rec, side), type, value));
    }

    // CrossMode "TX->RX": each side blank, Tone or DTCS. The transmit CTCSS is rToneFreq, the
    // receive one cToneFreq; the transmit DCS is DtcsCode, the receive one RxDtcsCode.
    void MapCross(int& txType, int& txValue, int& rxType, int& rxValue) {
        const std::string cross = m_cells.CellOrEmpty(col::Cross);
        std::size_t arrow = cross.find("->");
        std::string tx =
            arrow == std::string::npos ? std::string() : TrimSpace(cross.substr(0, arrow));
        std::string rx =
            arrow == std::string::npos ? std::string() : TrimSpace(cross.substr(arrow + 2));
        auto kind = [](const std::string& s) {
            return s.empty()                 ? ToneNone
                   : EqualsNoCase(s, "Tone") ? ToneCtcss
                   : EqualsNoCase(s, "DTCS") ? ToneDcs
                                             : -1;
        };
        int txKind = kind(tx), rxKind = kind(rx);
        if (arrow == std::string::npos || txKind < 0 || rxKind < 0 ||
            (txKind == ToneNone && rxKind == ToneNone)) {
            Error(col::Cross, cross, msg::CsvNoSuchCrossMode);
            return;
        }
        int dcsTx = ToneDcs, dcsRx = ToneDcs;
        // Polarity is read only when a side uses DCS, so a bad polarity cell does not fail a
        // Tone->Tone row.
        if ((txKind == ToneDcs || rxKind == ToneDcs) && !Polarity(dcsTx, dcsRx))
            return;
        if (txKind == ToneCtcss) {
            txType = ToneCtcss;
            // Example "Tone->DTCS": transmit CTCSS from rToneFreq, receive DCS from RxDtcsCode, or
            // DtcsCode when that column is absent, with the polarity's second letter.
            txValue = CtcssValue(col::RTone);
        } else if (txKind == ToneDcs) {
            txType = dcsTx;
            txValue = DcsValue(col::Dtcs);
        }
        if (rxKind == ToneCtcss) {
            rxType = ToneCtcss;
            rxValue = CtcssValue(col::CTone);
        } else if (rxKind == ToneDcs) {
            rxType = dcsRx;
            rxValue = DcsValue(col::RxDtcs);
        }
    }

    void MapMode(std::uint8_t* rec) {
        const std::string mode = m_cells.CellOrEmpty(col::Mode);
        // An empty Mode keeps the spacing the position's defaults gave.
        if (mode.empty())
            return; // the default spacing of the position
        int spacing = -1;
        if (EqualsNoCase(mode, "NFM"))
            spacing = SpacingNarrow;
        else if (EqualsNoCase(mode, "FM"))
            spacing = ContainsNoCase(m_cells.CellOrEmpty(col::Comment), Spacing20kMarker)
                          ? Spacing20k
                          : SpacingWide;
        if (spacing < 0) {
            Error(col::Mode, mode, msg::CsvNoSuchMode);
            return;
        }
        ChannelRecord::SetSpacing(rec, spacing);
    }

    void MapPower(std::uint8_t* rec) {
        const std::string power = m_cells.CellOrEmpty(col::Power);
        if (power.empty())
            return;
        // An unknown power is only a warning: the row still imports with the default level of its
        // position.
        int level = PowerLevelOf(power);
        if (level < 0) {
            CsvIssue w = m_issue;
            w.column = std::string(col::Power);
            w.value = power;
            w.reason = msg::CsvUnknownPower;
            m_out.warnings.push_back(std::move(w));
            return;
        }
        ChannelRecord::SetPower(rec, level);
    }

    // A level name, or watts: up to 1 W is Low, below 4 W Middle, 4 W and more High.
    static int PowerLevelOf(const std::string& text) {
        // The index into PowerNames is the level code, so "low", "MIDDLE" and "High" map to 0, 1
        // and 2.
        for (int code = 0; code < static_cast<int>(PowerNames.size()); ++code)
            if (EqualsNoCase(text, PowerNames[static_cast<std::size_t>(code)]))
                return code;
        if (EqualsNoCase(text, "Mid"))
            return 1;
        std::string number = text;
        // One trailing W of either case is dropped and the rest trimmed, so "2.5 W" becomes "2.5",
        // which lies below 4 W and gives Middle.
        if (!number.empty() && (number.back() == 'W' || number.back() == 'w'))
            number = TrimSpace(number.substr(0, number.size() - 1));
        std::string whole, fraction;
        // The decimal test runs before AtoF so that text such as "5x" does not read as a number; a
        // negative sign fails here too.
        if (!SplitDecimal(number, whole, fraction))
            return -1;
        const double watts = AtoF(number);
        return watts <= 1.0 ? 0 : watts < 4.0 ? 1 : 2;
    }

    RowReader m_cells;
    const DefaultsContext& m_ctx;
    ChannelImport& m_out;
    CsvIssue m_issue;
};

} // namespace

bool ReadCsv(std::string_view text, CsvTable& table, int& badLine) {
    // The table is cleared first, so a failed read leaves it empty.
    table = {};
    if (text.substr(0, Bom.size()) == Bom)
        text.remove_prefix(Bom.size());
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> fields;
    std::string field;
    // State shared with endLine: the field being built, the fields of the current line, whether a
    // quoted section is open, and the line count used to report an unclosed quote.
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int quoteLine = 0;
    auto endLine = [&] {
        fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
        // A line holding only spaces, or nothing at all, is dropped, so blank lines neither become
        // the header nor count as rows.
        bool blank = fields.size() == 1 && TrimSpace(fields[0]).empty();
        if (!blank)
            lines.push_back(std::move(fields));
        fields.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote is one literal quote; a single quote closes the
                // section, and any text after it is appended to the same field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes belong to the field but still advance the line count,
                // so an unclosed quote is reported on the file line where it opened.
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only before any non-space character; after content it is an
        // ordinary character. Leading spaces stay in the field and are trimmed when cells are
        // read.
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // the LF ends the line
        } else if (c == '\n' || c == '\r') {
            // A lone CR also ends a line, so CR-only, LF-only and CRLF files all split the same
            // way.
            endLine();
            ++line;
        } else {
            field += c;
            if (!std::isspace(static_cast<unsigned char>(c)))
                fieldStarted = true;
        }
    }
    if (quoted) {
        badLine = quoteLine;
        return false;
    }
    // The last line may lack a line break; it is flushed here unless nothing at all was collected
    // for it.
    if (!field.empty() || !fields.empty())
        endLine();
    if (!lines.empty()) {
        // The first kept line is always the header, even when it holds data; rows are the lines
        // after it.
        table.header = std::move(lines.front());
        table.rows.assign(std::make_move_iterator(lines.begin() + 1),
                          std::make_move_iterator(lines.end()));
    }
    return true;
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string& f = fields[i];
        // A field is quoted only when it holds a comma, a quote, CR or LF, and quotes inside it
        // are doubled: a"b becomes "a""b".
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::vector<std::string> ChannelCsvRow(const std::uint8_t* rec, int number) {
    std::vector<std::string> f(ChannelCsvColumns.size());
    // Fields are placed by column name into the order of ChannelCsvColumns; a name the column set
    // lacks is silently dropped.
    auto set = [&f](std::string_view name, std::string value) {
        for (std::size_t i = 0; i < ChannelCsvColumns.size(); ++i)
            if (name == ChannelCsvColumns[i])
                f[i] = std::move(value);
    };
    set(col::Location, FormatInt(number));
    const std::uint32_t rxWord = ChannelRecord::FreqWord(rec, ChannelSide::Receive);
    const std::uint32_t txWord = ChannelRecord::FreqWord(rec, ChannelSide::Transmit);
    // An unused side decodes as 0, so for an unused channel both are 0, Duplex stays empty and the
    // offset is zero.
    const std::uint32_t rx = rxWord == NoFreq ? 0 : DecodeFreq(rxWord);
    const std::uint32_t tx = txWord == NoFreq ? 0 : DecodeFreq(txWord);
    set(col::Frequency, rxWord == NoFreq ? std::string() : FormatMHz6(rx));
    std::string duplex;
    std::uint32_t offset = 0;
    // Receive without transmit is written as "off"; a transmit above receive as "+" with the
    // positive difference, for example 145.000 to 145.600 as "+" and 0.600000.
    if (rxWord != NoFreq && txWord == NoFreq) {
        duplex = "off";
    } else if (rxWord != NoFreq && tx != rx) {
        duplex = tx > rx ? "+" : "-";
        offset = tx > rx ? tx - rx : rx - tx;
    }
    set(col::Duplex, duplex);
    set(col::Offset, FormatMHz6(offset));

    const ToneSide txTone = SideOf(ChannelRecord::ToneWord(rec, ChannelSide::Transmit));
    const ToneSide rxTone = SideOf(ChannelRecord::ToneWord(rec, ChannelSide::Receive));
    std::string mode, cross = "Tone->Tone";
    // Columns a mode does not use get the idle values, so every row carries valid-looking tone
    // numbers.
    std::string rTone(IdleCtcss), cTone(IdleCtcss), dtcs(IdleDcs), rxDtcs(IdleDcs);
    auto letter = [](const ToneSide& s) { return s.type == ToneDcsInverted ? 'R' : 'N'; };
    // Polarity is always two letters, transmit first, with N for any side that is not inverted
    // DCS.
    std::string polarity = {letter(txTone), letter(rxTone)};
    if (txTone.type == ToneNone && rxTone.type == ToneNone) {
        // no tone
    } else if (txTone.type == ToneCtcss && rxTone.type == ToneNone) {
        mode = "Tone";
        rTone = txTone.text;
    } else if (txTone.type == ToneCtcss && rxTone.type == ToneCtcss && txTone.text == rxTone.text) {
        mode = "TSQL";
        rTone = cTone = txTone.text;
    } else if (txTone.Dcs() && rxTone.Dcs() && txTone.text == rxTone.text) {
        mode = "DTCS";
        dtcs = rxDtcs = txTone.text;
    } else {
        mode = "Cross";
        auto side = [](const ToneSide& s) {
            // A side without a tone stays empty, so receive-only CTCSS comes out as "->Tone",
            // which MapCross accepts.
            return s.type == ToneCtcss ? std::string("Tone") : s.Dcs() ? "DTCS" : "";
        };
        cross = side(txTone) + "->" + side(rxTone);
        if (txTone.type == ToneCtcss)
            rTone = txTone.text;
        if (txTone.Dcs())
            dtcs = txTone.text;
        if (rxTone.type == ToneCtcss)
            cTone = rxTone.text;
        if (rxTone.Dcs())
            rxDtcs = rxTone.text;
    }
    set(col::Tone, mode);
    set(col::RTone, rTone);
    set(col::CTone, cTone);
    set(col::Dtcs, dtcs);
    set(col::Polarity, polarity);
    set(col::RxDtcs, rxDtcs);
    set(col::Cross, cross);

    const int spacing = ChannelRecord::Spacing(rec);
    set(col::Mode, spacing == SpacingNarrow ? "NFM" : "FM");
    set(col::Comment, spacing == Spacing20k ? std::string(Spacing20kMarker) : std::string());
    set("TStep", StepText(rx));
    const int power = ChannelRecord::Power(rec);
    set(col::Power, PowerNames[static_cast<std::size_t>(
                        power < static_cast<int>(PowerNames.size()) ? power : 0)]);
    return f;
}

std::string ExportChannelsCsv(IRecordLists& store) {
    std::vector<std::string> header(ChannelCsvColumns.begin(), ChannelCsvColumns.end());
    // Rows end in CRLF and are numbered from 1 in list order, whatever the channels' identities.
    std::string out = CsvLine(header) + "\r\n";
    int number = 0;
    for (const auto& c : store.Channels())
        out += CsvLine(ChannelCsvRow(c->Buffer(), ++number)) + "\r\n";
    return out;
}

std::string IssueText(const CsvIssue& issue, const CLanguage& lang) {
    const std::string why = FormatText(lang.MessageText(issue.reason), {issue.reasonArg});
    // Without a Location the message takes four arguments, otherwise five, the location coming
    // second.
    if (issue.location.empty())
        return FormatText(lang.MessageText(msg::CsvRowIssue),
                          {issue.row, issue.column, issue.value, why});
    return FormatText(lang.MessageText(msg::CsvRowIssueAt),
                      {issue.row, issue.location, issue.column, issue.value, why});
}

int CheckCsvHeader(const CsvTable& table) {
    // Only Frequency is required; every other column may be absent and then leaves the position's
    // defaults in place.
    for (const std::string& h : table.header)
        if (EqualsNoCase(TrimSpace(h), col::Frequency))
            return 0;
    return msg::CsvNoFrequencyColumn;
}

bool ParseRowList(std::string_view text, int rowCount, std::vector<int>& rows) {
    rows.clear();
    std::set<int> seen;
    std::size_t start = 0;
    // The <= lets a trailing comma produce one more, empty item, and an empty item fails the whole
    // list.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string item = TrimSpace(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        std::size_t dash = item.find('-');
        std::string a = TrimSpace(item.substr(0, dash));
        // A single number is a range from itself to itself: "3, 5-7" gives rows 3, 5, 6 and 7,
        // stored 0-based as 2, 4, 5 and 6.
        std::string b = dash == std::string::npos ? a : TrimSpace(item.substr(dash + 1));
        // Each bound may have at most six digits so that AtoI stays within int; a range whose
        // first bound is below 1, past the row count or reversed fails the whole list.
        if (!AllDigits(a) || !AllDigits(b) || a.size() > 6 || b.size() > 6)
            return false;
        int first = AtoI(a), last = AtoI(b);
        if (first < 1 || last < first || last > rowCount)
            return false;
        for (int r = first; r <= last; ++r)
            if (seen.insert(r).second)
                rows.push_back(r - 1);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return !rows.empty();
}

bool DefaultRowSelection(int rowCount, std::vector<int>& rows) {
    rows.clear();
    // More rows than the store takes yields no default choice, so the caller must get a row list
    // instead.
    if (rowCount > MaxChannels)
        return false;
    for (int r = 0; r < rowCount; ++r)
        rows.push_back(r);
    return true;
}

ChannelImport PlanChannelImport(const CsvTable& table, const std::vector<int>& rows,
                                const DefaultsContext& ctx) {
    ChannelImport out;
    ChannelWrapState wrap;
    // Positions count only the rows actually planned, in the order given, and advance even for
    // rows that fail, so later rows keep the defaults of their place in the list.
    int position = 0;
    std::vector<ChannelRecordBytes> records;
    for (int row : rows) {
        if (row < 0 || row >= static_cast<int>(table.rows.size()))
            continue;
        // The fields the file does not carry take the defaults of the channel's position.
        CChannelBlock defaults;
        // The wrap state is shared across rows so the default frequencies follow on from each
        // other as they would for channels added one after another.
        defaults.ResetFor(ctx, position++, wrap);
        ChannelRecordBytes rec{};
        defaults.CopyOut(rec.data());
        if (RowMapper(table, row, ctx, out).Map(rec.data()))
            records.push_back(rec);
    }
    // Planning is all or nothing: one failing row leaves records empty, and errors then lists
    // every problem found.
    if (out.errors.empty())
        out.records = std::move(records);
    return out;
}

bool CsvRowUsable(const CsvTable& table, int row, const DefaultsContext& ctx) {
    // The row is planned on its own, so it is judged against the defaults of position 0.
    return PlanChannelImport(table, {row}, ctx).Ok();
}

std::vector<CsvRowVerdict> CsvRowVerdicts(const CsvTable& table, const DefaultsContext& ctx) {
    std::vector<CsvRowVerdict> verdicts(table.rows.size());
    int ticked = 0;
    for (std::size_t r = 0; r < verdicts.size(); ++r) {
        const ChannelImport one = PlanChannelImport(table, {static_cast<int>(r)}, ctx);
        CsvRowVerdict& v = verdicts[r];
        v.usable = one.Ok();
        if (!one.errors.empty())
            v.firstIssue.push_back(one.errors.front());
        if (v.usable)
            v.record = one.records.front();
        // The first MaxChannels usable rows are ticked in file order; later usable rows stay
        // unticked.
        v.ticked = v.usable && ticked < MaxChannels;
        ticked += v.ticked ? 1 : 0;
    }
    return verdicts;
}

GridRow ImportPreviewRow(const ChannelRecordBytes& record, const GridContext& ctx) {
    CChannelBlock channel;
    // The record is copied into a temporary channel only so the grid code can format it; the store
    // is not touched.
    std::memcpy(channel.Buffer(), record.data(), ChannelRecordSize);
    GridRow row = GridRowOf(channel, 1, ctx);
    for (int c = 0; c < gridcol::Count; ++c)
        if (CellKindOf(row, c, ctx) == CellKind::Blank)
            row.cells[static_cast<std::size_t>(c)].clear();
    return row;
}

ChannelImportChanges
ApplyChannelImport(IRecordLists& store, const std::vector<ChannelRecordBytes>& records,
                   const std::function<std::unique_ptr<CChannelBlock>(int)>& newChannel) {
    ChannelImportChanges out;
    auto& channels = store.Channels();
    // At most MaxChannels records are used; the rest are ignored.
    const std::size_t n = std::min<std::size_t>(records.size(), MaxChannels);
    std::vector<int> before;
    // Identities before any removal, so FollowChannels can work out what the removed channels
    // were.
    for (const auto& c : channels)
        before.push_back(c->Identity());
    // Channels beyond the new count are removed from the end, but the list never drops below one
    // channel. Removing 8 to 10 of 10 gives lastRemoved 10, set once, and firstRemoved 8, the last
    // one taken.
    while (channels.size() > n && channels.size() > 1) {
        if (out.lastRemoved == 0)
            out.lastRemoved = static_cast<int>(channels.size());
        out.firstRemoved = static_cast<int>(channels.size());
        // The channel's log entries are withdrawn while it still exists, before pop_back destroys
        // it.
        channels.back()->WithdrawLogEntries(store.InvalidLog());
        channels.pop_back();
    }
    if (out.firstRemoved != 0)
        out.references = store.FollowChannels(before);
    for (std::size_t i = 0; i < n; ++i) {
        // Kept channels keep their identity and are overwritten in place; only missing positions
        // get a new channel from newChannel, passed its 0-based position.
        if (i >= channels.size())
            channels.push_back(newChannel(static_cast<int>(i)));
        channels[i]->CopyIn(records[i].data());
        channels[i]->SetUsedFromRecord();
    }
    // Links are rebuilt for every channel after all records are in, so each personality reference
    // resolves against the final list.
    for (auto& c : channels)
        c->LinkUp(store);
    return out;
}

std::vector<std::string> ImportChangeTexts(const ChannelImportChanges& changes,
                                           const CLanguage& lang) {
    std::vector<std::string> lines;
    // Equal bounds mean exactly one channel went and get the single-channel message; otherwise the
    // range message names the lowest and highest removed number.
    if (changes.firstRemoved != 0 && changes.firstRemoved == changes.lastRemoved)
        lines.push_back(
            FormatText(lang.MessageText(msg::ImportRemovedOne), {changes.firstRemoved}));
    else if (changes.firstRemoved != 0)
        lines.push_back(FormatText(lang.MessageText(msg::ImportRemoved),
                                   {changes.firstRemoved, changes.lastRemoved}));
    for (const ReferenceChange& c : changes.references)
        lines.push_back(ReferenceChangeText(c, lang));
    return lines;
}

} // namespace zev
