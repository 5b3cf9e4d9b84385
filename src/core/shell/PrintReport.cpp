/*
 * Builds the printed settings report as a list of styled lines, then lays it out into pages or
 * renders it as plain text. `BuildReport` calls `WriteSection` for each chosen page of the
 * parameter store, in the store's page order; `CReportWriter` appends the lines, each with cells
 * and relative column widths. `WithFileComment` can put the file's comment first. `LayOutPages`
 * splits the lines into pages, keeping headings with what they head, and `PageMetrics` turns
 * widths into printed cell edges. `ReportText` renders the same lines for a terminal, giving each
 * table run columns of fixed width.
 */
#include "core/shell/PrintReport.h"

#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/util/TextFormat.h"
#include "core/util/TimeText.h"

#include <algorithm>
#include <cstring>

namespace zev {

namespace {

// Pairs a form template with the section name used by `PrintSectionName` and `PrintSectionByName`.
// This table's order is the order `PrintSectionTemplates` returns.
struct SectionName {
    int form;
    const char* name;
};
constexpr std::array<SectionName, 12> SectionNames = {{
    {ctl::RadioInfoForm, "radio-info"},
    {ctl::KeysForm, "keys"},
    {ctl::MiscForm, "misc"},
    {ctl::VolumeForm, "volume"},
    {ctl::VoxForm, "vox"},
    {ctl::ModeForm, "mode"},
    {ctl::ChannelForm, "channels"},
    {ctl::PersonalityForm, "personalities"},
    {ctl::DtmfForm, "dtmf"},
    {ctl::ScanForm, "scan"},
    {ctl::TestFreqForm, "test-freq"},
    {ctl::EmergencyForm, "emergency"},
}};

// The commands the selection tree never offers, besides the model and level removals.
constexpr std::array<int, 4> NeverPrinted = {cmd::Embedded, cmd::DataWatch, 32950, 32951};

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é" counts as 1. This is a
// count of code points, not of display width.
std::size_t Utf8Length(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

// ---- Line kinds ----

void CReportWriter::Section(const std::string& caption) {
    // The caption sits in the middle of three equal cells, and a blank line follows.
    m_lines.push_back({pstyle::Title, {"", caption, ""}, {1, 1, 1}});
    Empty();
}

void CReportWriter::Empty() {
    m_lines.push_back({pstyle::Normal, {}, {}});
}

void CReportWriter::Pair(const PrintPair& pair, int style) {
    // Widths {2,1,1} give the label half the line and the value a quarter.
    m_lines.push_back({style, {pair.label, pair.value, ""}, {2, 1, 1}});
}

void CReportWriter::Table(const PrintGroup& pairs) {
    for (const PrintPair& p : pairs)
        Pair(p, pstyle::Normal);
    Empty();
}

// The first pair of each group takes the Group style, which `IsHeading` treats as a heading when
// paginating. Groups are split by one blank line, and a blank line ends the block.
void CReportWriter::Groups(const std::vector<PrintGroup>& groups) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            Empty();
        for (std::size_t i = 0; i < groups[g].size(); ++i)
            Pair(groups[g][i], i == 0 ? pstyle::Group : pstyle::Normal);
    }
    Empty();
}

void CReportWriter::Four(const std::array<std::string, 4>& cells, int style) {
    m_lines.push_back({style, {cells.begin(), cells.end()}, {3, 3, 3, 3}});
}

void CReportWriter::Records(const std::vector<std::string>& headings,
                            const std::vector<int>& widths,
                            const std::vector<std::vector<std::string>>& rows,
                            const std::vector<std::string>& above) {
    // An optional extra heading row above the headings uses the same column widths, so both rows
    // line up.
    if (!above.empty())
        m_lines.push_back({pstyle::TableHead, above, widths});
    m_lines.push_back({pstyle::TableHead, headings, widths});
    for (const std::vector<std::string>& row : rows)
        m_lines.push_back({pstyle::TableRow, row, widths});
    Empty();
}

// ---- Sections and selection ----

std::vector<PrintLine> CommentLines(const std::string& comment, const CLanguage& lang) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    // The loop runs while `start <= size`, so a comment ending in '\n' yields a final empty piece
    // and an empty comment yields one empty piece. Both are trimmed below.
    while (start <= comment.size()) {
        std::size_t end = comment.find('\n', start);
        if (end == std::string::npos)
            end = comment.size();
        std::string text = comment.substr(start, end - start);
        // Control characters (a CR of a CR LF, a tab, an escape) would garble the line or move
        // a terminal's cursor.
        std::replace_if(
            text.begin(), text.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        texts.push_back(std::move(text));
        start = end + 1;
    }
    // Trailing and leading empty lines are dropped, but empty lines inside the comment are kept.
    // "\r\nHello\r\n" gives a single line "Hello" after the label.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    auto first =
        std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
    std::vector<PrintLine> lines;
    for (auto it = first; it != texts.end(); ++it)
        lines.push_back({pstyle::Normal,
                         {it == first ? lang.MessageText(msg::PrintComment) : std::string(), *it},
                         {1, 4}});
    if (!lines.empty())
        lines.push_back({pstyle::Normal, {}, {}});
    return lines;
}

std::vector<PrintLine> WithFileComment(std::vector<PrintLine> report, const std::string& path,
                                       const CLanguage& lang) {
    ConfigFileParts file;
    // The report is returned unchanged when it is empty, when there is no path, or when the file's
    // comment cannot be read.
    if (report.empty() || path.empty() || !CConfigFile::ReadComment(path, file.comment))
        return report;
    file.hasComment = true;
    return WithFileComment(std::move(report), file, lang);
}

std::vector<PrintLine> WithFileComment(std::vector<PrintLine> report, const ConfigFileParts& file,
                                       const CLanguage& lang) {
    if (report.empty() || !file.hasComment)
        return report;
    // The comment lines, with their closing blank line, go before the report's first line.
    std::vector<PrintLine> lines = CommentLines(file.comment, lang);
    lines.insert(lines.end(), std::make_move_iterator(report.begin()),
                 std::make_move_iterator(report.end()));
    return lines;
}

const char* PrintSectionName(int formTemplate) {
    for (const SectionName& s : SectionNames)
        if (s.form == formTemplate)
            return s.name;
    // An unknown template gives "", and an unknown name in `PrintSectionByName` gives 0.
    return "";
}

int PrintSectionByName(const std::string& name) {
    for (const SectionName& s : SectionNames)
        if (name == s.name)
            return s.form;
    return 0;
}

std::vector<int> PrintSectionTemplates() {
    std::vector<int> out;
    for (const SectionName& s : SectionNames)
        out.push_back(s.form);
    return out;
}

std::vector<PrintLine> BuildReport(CParamStore& store, const CLanguage& lang) {
    std::vector<PrintLine> lines;
    // Sections come out in the store's page order, whatever order the pages were ticked in.
    for (const PrintPage& p : store.PrintPages())
        if (p.selected)
            WriteSection(p.formTemplate, store, lang, lines);
    return lines;
}

std::vector<PrintLine> BuildReport(CParamStore& store, const CLanguage& lang,
                                   const std::set<int>& formTemplates) {
    std::vector<PrintLine> lines;
    // Only templates in the set are written, still in page order; a template in the set with no
    // page writes nothing.
    for (const PrintPage& p : store.PrintPages())
        if (formTemplates.count(p.formTemplate))
            WriteSection(p.formTemplate, store, lang, lines);
    return lines;
}

std::vector<TreeNode> PrintTreeNodes(const CLanguage& lang) {
    std::set<int> removed = RemovalsFor(lang).tree;
    removed.insert(NeverPrinted.begin(), NeverPrinted.end());
    // The level and model removals, plus the never-printed commands, are taken out before the tree
    // is built.
    std::vector<TreeNode> all = TreeNodes(lang, removed);
    // Nodes whose text holds " -" leave with their children; parents are renumbered.
    std::vector<int> newIndex(all.size(), -1);
    std::vector<TreeNode> out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TreeNode& n = all[i];
        // `TreeNodes` lists each parent before its children, so the parent's new index is known by
        // now. A -1 there means the parent was dropped, and that passes on to grandchildren.
        const bool parentGone = n.parent >= 0 && newIndex[static_cast<std::size_t>(n.parent)] < 0;
        if (parentGone || n.text.find(" -") != std::string::npos)
            continue;
        newIndex[i] = static_cast<int>(out.size());
        out.push_back(
            {n.command, n.text, n.parent < 0 ? -1 : newIndex[static_cast<std::size_t>(n.parent)]});
    }
    return out;
}

// Each record node is replaced by one node per record, all sharing the command and the original
// parent. "Channel 1" with 3 channels becomes "Channel 1" to "Channel 3".
std::vector<TreeNode> PrintTreeNodes(const CLanguage& lang, int channelCount,
                                     int personalityCount) {
    const std::vector<TreeNode> base = PrintTreeNodes(lang);
    std::vector<TreeNode> out;
    std::vector<int> newIndex(base.size(), -1);
    for (std::size_t i = 0; i < base.size(); ++i) {
        TreeNode n = base[i];
        if (n.parent >= 0)
            n.parent = newIndex[static_cast<std::size_t>(n.parent)];
        const bool record = n.command == cmd::Channel || n.command == cmd::Personality;
        // The index is recorded before the push, so it points at the first node written for this
        // entry.
        newIndex[i] = static_cast<int>(out.size());
        if (!record) {
            out.push_back(n);
            continue;
        }
        // A record node has no children; it stands for its whole branch.
        const int count = n.command == cmd::Channel ? channelCount : personalityCount;
        for (const std::string& text : RecordBranchTexts(n.text, count))
            out.push_back({n.command, text, n.parent});
    }
    return out;
}

void SelectPrintPages(CParamStore& store, const std::set<int>& tickedCommands) {
    // Every page is set: ticked pages become selected and all others are cleared.
    for (PrintPage& p : store.PrintPages())
        p.selected = tickedCommands.count(p.command) != 0;
}

// A section is offered only if its command survives in the print tree. Channels and personalities
// are checked through their group commands, because the record nodes keep the record command.
std::set<int> OfferedSections(const CLanguage& lang) {
    std::set<int> commands;
    for (const TreeNode& n : PrintTreeNodes(lang))
        commands.insert(n.command);
    std::set<int> out;
    // The radio-wide forms sit under a group node; the page table names the forms' own
    // commands, which the tree holds as nodes too.
    static constexpr std::array<std::pair<int, int>, 12> rows = {{
        {ctl::RadioInfoForm, cmd::RadioInfo},
        {ctl::KeysForm, cmd::Keys},
        {ctl::MiscForm, cmd::Misc},
        {ctl::VolumeForm, cmd::Volume},
        {ctl::VoxForm, cmd::Vox},
        {ctl::ModeForm, cmd::Mode},
        {ctl::ChannelForm, cmd::Channels},
        {ctl::PersonalityForm, cmd::Personalities},
        {ctl::DtmfForm, cmd::DtmfSystem},
        {ctl::ScanForm, cmd::Scan},
        {ctl::TestFreqForm, cmd::TestFreq},
        {ctl::EmergencyForm, cmd::Emergency},
    }};
    for (auto [form, command] : rows)
        if (commands.count(command))
            out.insert(form);
    return out;
}

// ---- Pages ----

int PageMetrics::LinesPerPage() const {
    // Whole lines fitting between the top and bottom margins, minus the reserved lines; never
    // fewer than 1.
    const int usable = paperHeight - 2 * TopMargin;
    return std::max(1, usable / LineHeight - ReservedLines);
}

int PageMetrics::FirstLineOffset() const {
    const int usable = std::max(0, paperHeight - 2 * TopMargin);
    // Centres the lines vertically: half of the leftover height that does not fill a whole line,
    // plus half a line.
    return (LineHeight + usable % LineHeight) / 2;
}

// Edges run from `SideMargin` across the printable width in proportion to the cumulative widths.
// Widths {2,1,1} over width W give edges at 0, W/2, 3W/4 and W past the margin. Negative widths
// count as 0, and all-zero widths put every edge at the margin.
std::vector<int> PageMetrics::CellEdges(const std::vector<int>& widths) const {
    int total = 0;
    for (int w : widths)
        total += std::max(0, w);
    std::vector<int> edges{SideMargin};
    int sum = 0;
    for (int w : widths) {
        sum += std::max(0, w);
        edges.push_back(SideMargin + (total == 0 ? 0 : PrintableWidth() * sum / total));
    }
    return edges;
}

std::size_t PageLayout::FirstLine(int page) const {
    // A page outside 1..pageCount starts at the end of the lines and has 0 lines.
    if (page < 1 || page > pageCount)
        return lines.size();
    return pageStarts[static_cast<std::size_t>(page - 1)];
}

std::size_t PageLayout::LineCount(int page) const {
    if (page < 1 || page > pageCount)
        return 0;
    const std::size_t first = FirstLine(page);
    const std::size_t end =
        page == pageCount ? lines.size() : pageStarts[static_cast<std::size_t>(page)];
    return end - first;
}

namespace {

bool IsHeading(const PrintLine& line) {
    return line.style == pstyle::Title || line.style == pstyle::Group ||
           line.style == pstyle::TableHead;
}

// The lines that must share a page with the heading at `i`: the heading, the empty lines and
// further headings after it, and the first line of what it heads.
std::size_t KeptWithHeading(const std::vector<PrintLine>& lines, std::size_t i) {
    // Example: a Title, an empty line, a TableHead, then a row gives n = 3 plus 1 for the row, so
    // 4 lines stay together. If the run reaches the end of the report, there is no extra line to
    // add.
    std::size_t n = 1;
    while (i + n < lines.size() && (lines[i + n].IsEmpty() || IsHeading(lines[i + n])))
        ++n;
    return i + n < lines.size() ? n + 1 : n;
}

} // namespace

PageLayout LayOutPages(std::vector<PrintLine> lines, int linesPerPage) {
    PageLayout layout;
    // Only the last trailing empty line is dropped, so the final section's closing blank costs no
    // line.
    if (!lines.empty() && lines.back().IsEmpty())
        lines.pop_back();
    layout.linesPerPage = std::max(1, linesPerPage);
    const auto perPage = static_cast<std::size_t>(layout.linesPerPage);
    std::size_t used = 0; // lines on the current page
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool breakHere = used == perPage;
        // A heading never stands alone at the foot of a page: when it and what it heads do not
        // fit, the page ends before it (unless they would not fit on any page).
        if (!breakHere && used > 0 && IsHeading(lines[i]) && (i == 0 || !IsHeading(lines[i - 1]))) {
            const std::size_t kept = KeptWithHeading(lines, i);
            // With 10 lines per page and 8 used, a heading block of 4 starts a new page. A block
            // of 12 does not, because it fits on no page.
            breakHere = used + kept > perPage && kept <= perPage;
        }
        if (i == 0 || breakHere) {
            layout.pageStarts.push_back(i);
            used = 0;
        }
        ++used;
    }
    layout.pageCount = static_cast<int>(layout.pageStarts.size());
    layout.lines = std::move(lines);
    return layout;
}

// ---- Header and footer ----

std::string PrintHeaderText(const std::string& currentPath, const CLanguage& lang) {
    return currentPath.empty() ? lang.ControlText(ctl::MainCaption) : currentPath;
}

std::string PrintHeaderShortText(const std::string& currentPath, const CLanguage& lang) {
    if (currentPath.empty())
        return lang.ControlText(ctl::MainCaption);
    const std::size_t slash = currentPath.find_last_of('/');
    return slash == std::string::npos ? currentPath : currentPath.substr(slash + 1);
}

std::string PrintPageText(const CLanguage& lang, int page, int pageCount) {
    std::string text;
    if (!lang.TryText(ctl::PrintPageOf, true, text) || text.empty())
        text = "Page %d of %d";
    return FormatText(text, {page, pageCount});
}

std::string PrintTimeText(const std::tm& local) {
    return ClockText(local);
}

// ---- Plain text ----

namespace {

bool IsTableLine(const PrintLine& line) {
    return line.style == pstyle::TableHead || line.style == pstyle::TableRow;
}

std::string Trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row;
}

// A line of proportional cells: each cell padded to its share of `columns`.
std::string ProportionalRow(const PrintLine& line, int columns) {
    int total = 0;
    for (int w : line.widths)
        total += std::max(0, w);
    std::string row;
    std::size_t length = 0;
    int before = 0; // the widths of the cells before this one
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
        // The edge is where cell c should start, in columns. With 80 columns and widths {2,1,1},
        // the edges are 0, 40 and 60; a 45-character first cell pushes the second cell to 46.
        const auto edge = static_cast<std::size_t>(total == 0 ? 0 : columns * before / total);
        // A text wider than its share is not cut (the report is for reading values); it
        // pushes the next cell on, one blank after it.
        if (c > 0) {
            const std::size_t pad = length < edge ? edge - length : 1;
            row.append(pad, ' ');
            length += pad;
        }
        row += line.cells[c];
        length += Utf8Length(line.cells[c]);
        // Cells beyond the widths list add nothing to the running width.
        before += c < line.widths.size() ? std::max(0, line.widths[c]) : 0;
    }
    return Trimmed(std::move(row));
}

} // namespace

std::string ReportText(const std::vector<PrintLine>& lines, int columns) {
    std::string out;
    for (std::size_t i = 0; i < lines.size();) {
        if (!IsTableLine(lines[i])) {
            out += ProportionalRow(lines[i], columns);
            out += '\n';
            ++i;
            continue;
        }
        // A table's run of lines: every column as wide as its widest text, two blanks apart,
        // so that a row reads across as it does on paper.
        std::size_t end = i;
        std::vector<std::size_t> wide;
        // A run is every consecutive table line, so rows of different tables are measured together
        // when no other line splits them.
        for (; end < lines.size() && IsTableLine(lines[end]); ++end) {
            const auto& cells = lines[end].cells;
            wide.resize(std::max(wide.size(), cells.size()));
            for (std::size_t c = 0; c < cells.size(); ++c)
                wide[c] = std::max(wide[c], Utf8Length(cells[c]));
        }
        for (; i < end; ++i) {
            std::string row;
            const auto& cells = lines[i].cells;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                row += cells[c];
                if (c + 1 < cells.size())
                    row.append(wide[c] - Utf8Length(cells[c]) + 2, ' ');
            }
            out += Trimmed(std::move(row));
            out += '\n';
        }
    }
    return out;
}

} // namespace zev
