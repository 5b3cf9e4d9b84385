#pragma once
// Channels as CSV, in the column set that channel lists of hobby and business users already
// come in: Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode,
// DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power, Comment, URCALL, RPT1CALL,
// RPT2CALL, DVCODE.
//
// Export writes every channel in list order (Location = channel number). Import takes the
// chosen rows in file order as channels 1, 2, ...; it is all or nothing: a chosen row the
// radio cannot hold refuses the whole import with one issue per bad cell. The rules are the
// ones the channel forms apply: the model's range and raster, the fixed bands' channel lists,
// the tone tables.

#include "core/channels/ChannelBlock.h"
#include "core/channels/ChannelGrid.h"
#include "core/store/MemoryMap.h"
#include "core/store/RecordLists.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

class CLanguage;
class IRecordLists;

// The columns export writes, in order. Import picks columns by these names (case does not
// matter) and ignores any other.
inline constexpr std::array<const char*, 21> ChannelCsvColumns = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// A 20 kHz channel has no mode of its own in the column set: it is written as FM with this
// marker in Comment, and read back from it.
inline constexpr std::string_view Spacing20kMarker = "[20 kHz]";

// The CSV text: a header line and the data rows (blank lines dropped). Fields may be quoted
// ("a ""b"", c"); lines end in LF or CR LF; a UTF-8 byte-order mark is skipped.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};
// False when a quoted field is not closed; `badLine` is the 1-based line where it began.
bool ReadCsv(std::string_view text, CsvTable& table, int& badLine);
// One CSV line (no line end) with the fields quoted where they need it.
std::string CsvLine(const std::vector<std::string>& fields);

// Export: the header line and one line per channel, lines ending in CR LF.
std::vector<std::string> ChannelCsvRow(const std::uint8_t* record, int number);
std::string ExportChannelsCsv(IRecordLists& store);

// Why a cell cannot be taken, or a warning about it.
struct CsvIssue {
    int row = 0;          // 1-based data row in file order (what --rows counts)
    std::string location; // the row's Location cell, empty when the file has none
    std::string column;
    std::string value;
    int reason = 0;        // message id of the reason
    std::string reasonArg; // its value, where the reason text takes one
};
// "Row 3 (Location 2), column Frequency, value "470.1": outside ...".
std::string IssueText(const CsvIssue& issue, const CLanguage& lang);

// The file-level checks: the header must name a Frequency column. 0 or a message id.
int CheckCsvHeader(const CsvTable& table);

// The rows to import (0-based, file order): `--rows` as "1-16" or "1,17,33" (1-based);
// false on a malformed list or a row the file does not have.
bool ParseRowList(std::string_view text, int rowCount, std::vector<int>& rows);
// Without a list: every row, when the file has at most the 16 the radio holds; otherwise
// nothing (the caller refuses with msg::CsvTooManyRows).
bool DefaultRowSelection(int rowCount, std::vector<int>& rows);

using ChannelRecordBytes = std::array<std::uint8_t, ChannelRecordSize>;

// The chosen rows as the radio will hold them, or why not.
struct ChannelImport {
    std::vector<ChannelRecordBytes> records; // channel order; empty when there are errors
    std::vector<CsvIssue> errors;
    std::vector<CsvIssue> warnings;
    bool Ok() const { return errors.empty() && !records.empty(); }
};
// `ctx` is the current model's (range, raster family, fixed band, defaults of the fields the
// file leaves out). A file-level refusal (no rows chosen, more than 16) is the caller's.
ChannelImport PlanChannelImport(const CsvTable& table, const std::vector<int>& rows,
                                const DefaultsContext& ctx);
// Whether one row could be imported (the dialog ticks the first 16 such rows).
bool CsvRowUsable(const CsvTable& table, int row, const DefaultsContext& ctx);
// What the import dialog shows of each row taken alone: whether it could be imported, its
// first bad cell when it could not, and whether it starts ticked (the first 16 usable rows).
struct CsvRowVerdict {
    bool usable = false;
    std::vector<CsvIssue> firstIssue; // empty or one
    bool ticked = false;
    ChannelRecordBytes record{}; // the row as channel 1 of the current model, when usable
};
std::vector<CsvRowVerdict> CsvRowVerdicts(const CsvTable& table, const DefaultsContext& ctx);
// A planned record as the channel list would show it: the tone cells its tone types do not
// use are empty, so a row shows exactly the tones the channel will carry.
GridRow ImportPreviewRow(const ChannelRecordBytes& record, const GridContext& ctx);

// What an import changed besides the channels it wrote.
struct ChannelImportChanges {
    int firstRemoved = 0; // 1-based numbers of the channels removed, 0 when none was
    int lastRemoved = 0;
    std::vector<ReferenceChange> references; // the references that named a removed channel
};
// Puts the planned records into the channel list: the channels already there take the new
// records in place (they keep their identities, so scan lists and the emergency revert
// channel keep pointing at the same positions), more are appended through `newChannel`
// (defaults of its position and a new identity), the surplus is removed as a delete removes a
// channel: its log entries withdrawn, the references to it none or out of their scan list.
// Every channel is linked up again.
ChannelImportChanges
ApplyChannelImport(IRecordLists& store, const std::vector<ChannelRecordBytes>& records,
                   const std::function<std::unique_ptr<CChannelBlock>(int)>& newChannel);
// The changes as lines for the user (the removed channels first).
std::vector<std::string> ImportChangeTexts(const ChannelImportChanges& changes,
                                           const CLanguage& lang);

} // namespace zev
