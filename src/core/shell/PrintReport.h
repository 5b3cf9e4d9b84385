#pragma once
// The printed report of a configuration, without a printer: the report lines each form
// contributes, the page model (margins, lines per page, page count) and the plain-text form
// `zev report` prints. The desktop program draws the same lines on a printer, a preview or a
// PDF file.

#include "core/shell/FrameRules.h"

#include <array>
#include <cstddef>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace zev {

class CLanguage;
class CParamStore;
struct ConfigFileParts;

// Line styles; each has its own font.
namespace pstyle {
constexpr int Title = 1;
constexpr int Normal = 2;
constexpr int Group = 4; // the first line of a group
// A table of records: its column headings and its rows, in a smaller font so that a row of
// the channel list fits across the page.
constexpr int TableHead = 8;
constexpr int TableRow = 16;
} // namespace pstyle

// One report line: texts of its cells with their relative widths. An empty line has no cells.
struct PrintLine {
    int style = pstyle::Normal;
    std::vector<std::string> cells;
    std::vector<int> widths;
    bool IsEmpty() const { return cells.empty(); }
    bool operator==(const PrintLine&) const = default;
};

// A label and the value a form shows for it.
struct PrintPair {
    std::string label;
    std::string value;
};
using PrintGroup = std::vector<PrintPair>;

// Appends report lines in the kinds the section writers use.
class CReportWriter {
public:
    explicit CReportWriter(std::vector<PrintLine>& lines) : m_lines(lines) {}
    // Title line (the text in the middle of three equal cells) and the empty line after it.
    void Section(const std::string& caption);
    void Empty();
    // Label/value lines (widths 2, 1, 1); the table ends with an empty line.
    void Table(const PrintGroup& pairs);
    // Groups of label/value lines: an empty line before every group after the first, the
    // first line of each group in the group style; the table ends with an empty line.
    void Groups(const std::vector<PrintGroup>& groups);
    // Four cells of equal width.
    void Four(const std::array<std::string, 4>& cells, int style = pstyle::Normal);
    // A table of records: a heading line, then one line per row, all with these widths; the
    // table ends with an empty line.
    // `above`, when given, is a heading line over the headings (a group name over its columns).
    void Records(const std::vector<std::string>& headings, const std::vector<int>& widths,
                 const std::vector<std::vector<std::string>>& rows,
                 const std::vector<std::string>& above = {});

private:
    void Pair(const PrintPair& pair, int style);
    std::vector<PrintLine>& m_lines;
};

// A short name for each section, for `zev report --section` ("radio-info", "keys", ...).
const char* PrintSectionName(int formTemplate);
int PrintSectionByName(const std::string& name); // 0 when no section has the name
std::vector<int> PrintSectionTemplates();        // the form templates, in table order

// The lines of one section from the current block data. The firmware version is the one
// the last identified radio reported (the radio-information form shows it).
void WriteSection(int formTemplate, CParamStore& store, const CLanguage& lang,
                  std::vector<PrintLine>& lines);
// The configuration file's comment, one line per line of text, before the sections; nothing
// when the comment is empty.
std::vector<PrintLine> CommentLines(const std::string& comment, const CLanguage& lang);
// A report with the comment of the configuration file at `path` in front (the comment as last
// saved: the program edits it only when saving). An empty report stays empty.
std::vector<PrintLine> WithFileComment(std::vector<PrintLine> report, const std::string& path,
                                       const CLanguage& lang);
// The same with the comment of a file already read (ReadConfigFile).
std::vector<PrintLine> WithFileComment(std::vector<PrintLine> report, const ConfigFileParts& file,
                                       const CLanguage& lang);
// Every selected row of the page table, in table order.
std::vector<PrintLine> BuildReport(CParamStore& store, const CLanguage& lang);
// The given sections in table order (whatever the selection flags say).
std::vector<PrintLine> BuildReport(CParamStore& store, const CLanguage& lang,
                                   const std::set<int>& formTemplates);

// The print selection tree: the navigation tree without the nodes whose text holds " -",
// without the embedded messages, the data watch and the commands 32950/32951, and without
// what the model and user level take away.
std::vector<TreeNode> PrintTreeNodes(const CLanguage& lang);
// The same with the record branches of the channels and personalities, one node per record as
// in the navigation tree.
std::vector<TreeNode> PrintTreeNodes(const CLanguage& lang, int channelCount, int personalityCount);
// The rows whose command is ticked become selected, every other row is cleared.
void SelectPrintPages(CParamStore& store, const std::set<int>& tickedCommands);
// The sections a report of everything the tree offers holds (the DTMF system leaves with the
// reduced models, as it leaves the tree).
std::set<int> OfferedSections(const CLanguage& lang);

// Page metrics; lengths in 0.1 mm.
struct PageMetrics {
    static constexpr int SideMargin = 30;
    static constexpr int TopMargin = 150;
    static constexpr int LineHeight = 50;
    static constexpr int ReservedLines = 5;
    int paperWidth = 2100; // A4
    int paperHeight = 2970;

    int PrintableWidth() const { return paperWidth - 2 * SideMargin; }
    int LinesPerPage() const;
    // The distance of the first line's top from the top margin.
    int FirstLineOffset() const;
    // The top of line `index` (0-based on its page) from the top of the paper.
    int LineTop(int index) const { return TopMargin + FirstLineOffset() + index * LineHeight; }
    // Cell x positions from the left edge of the paper: one more than there are widths, the
    // last being the right end of the printable width.
    std::vector<int> CellEdges(const std::vector<int>& widths) const;
};

// Lines laid out on pages. A page holds at most `linesPerPage` lines; a heading (title, group
// or table heading) that would end a page without the line it heads starts the next page.
struct PageLayout {
    std::vector<PrintLine> lines; // the report without its trailing empty line
    int linesPerPage = 1;
    int pageCount = 0;
    std::vector<std::size_t> pageStarts; // the first line of each page
    // The lines of page `page` (1-based): [first, first + count).
    std::size_t FirstLine(int page) const;
    std::size_t LineCount(int page) const;
};
PageLayout LayOutPages(std::vector<PrintLine> lines, int linesPerPage);

// The header text: the file path, or the main caption when there is none; the short form is
// the file name alone, for a header too narrow for the path.
std::string PrintHeaderText(const std::string& currentPath, const CLanguage& lang);
std::string PrintHeaderShortText(const std::string& currentPath, const CLanguage& lang);
// The footer texts: "Page %d of %d" and the print time in ISO 8601, "%Y-%m-%d %H:%M:%S".
std::string PrintPageText(const CLanguage& lang, int page, int pageCount);
std::string PrintTimeText(const std::tm& local);

// The report as plain text: one line per report line, each cell padded to its share of
// `columns` (a longer text pushes the next cell on), trailing blanks removed.
std::string ReportText(const std::vector<PrintLine>& lines, int columns = 100);

} // namespace zev
