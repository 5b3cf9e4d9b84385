// The printed report without a printer: page model, header and footer texts, the selection
// tree and table, the section writers against the shipped language file, and the plain text
// `zev report` prints.

#include "core/shell/PrintReport.h"
#include "StoreFixture.h"
#include "TestHome.h"
#include "core/channels/ChannelGrid.h"
#include "core/features/RadioWideForms.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/FormTables.h"
#include "core/params/ParamStore.h"
#include "core/store/FreqCodec.h"
#include "core/store/ModelCatalog.h"
#include "core/util/TimeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using namespace zev;
using zevtest::TestHome;

namespace {

std::vector<PrintLine> NumberedLines(int count, bool trailingEmpty) {
    std::vector<PrintLine> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({pstyle::Normal, {"label " + std::to_string(i), "v", ""}, {2, 1, 1}});
    if (trailingEmpty)
        lines.push_back({});
    return lines;
}

struct PagingCase {
    int lines;
    bool trailingEmpty;
    int perPage;
    int pages;
    std::size_t lastPageLines;
};

class Paging : public testing::TestWithParam<PagingCase> {};

TEST_P(Paging, CountsPagesAndSplitsLines) {
    const PagingCase& c = GetParam();
    PageLayout layout = LayOutPages(NumberedLines(c.lines, c.trailingEmpty), c.perPage);
    EXPECT_EQ(layout.pageCount, c.pages);
    EXPECT_EQ(layout.lines.size(), static_cast<std::size_t>(c.lines));
    if (c.pages > 0) {
        EXPECT_EQ(layout.LineCount(c.pages), c.lastPageLines);
        EXPECT_EQ(layout.FirstLine(c.pages), static_cast<std::size_t>((c.pages - 1) * c.perPage));
        std::size_t sum = 0;
        for (int p = 1; p <= layout.pageCount; ++p)
            sum += layout.LineCount(p);
        EXPECT_EQ(sum, layout.lines.size()); // every line on exactly one page
    }
}

INSTANTIATE_TEST_SUITE_P(
    PrintPages, Paging,
    testing::Values(PagingCase{0, false, 54, 0, 0},    // nothing ticked: no page
                    PagingCase{0, true, 54, 0, 0},     // only an empty line: still no page
                    PagingCase{120, false, 54, 3, 12}, // 120 lines at 54: 3 pages
                    PagingCase{108, true, 54, 2, 54},  // the trailing empty line is dropped
                    PagingCase{54, false, 54, 1, 54}, PagingCase{55, false, 54, 2, 1},
                    PagingCase{1, false, 54, 1, 1}));

TEST(PrintPageModel, MetricsOfTheMarginsAndLineHeight) {
    PageMetrics a4;                      // 210 x 297 mm
    EXPECT_EQ(a4.LinesPerPage(), 48);    // (2970 - 300) / 50 - 5
    EXPECT_EQ(a4.FirstLineOffset(), 35); // (50 + 20) / 2
    EXPECT_EQ(a4.LineTop(0), 150 + 35);
    EXPECT_EQ(a4.LineTop(47) + PageMetrics::LineHeight, 185 + 48 * 50); // above the footer
    EXPECT_LT(a4.LineTop(47) + PageMetrics::LineHeight, a4.paperHeight - PageMetrics::TopMargin);
    PageMetrics letter{2159, 2794};
    EXPECT_EQ(letter.LinesPerPage(), 44); // 2494 / 50 = 49 remainder 44
    EXPECT_EQ(letter.FirstLineOffset(), 47);
    // A paper too short for the margins still gets one line a page, never a division by 0.
    PageMetrics tiny{500, 200};
    EXPECT_EQ(tiny.LinesPerPage(), 1);

    // Cells start at the left margin and end at the right one, in proportion to the widths.
    EXPECT_EQ(a4.CellEdges({2, 1, 1}), (std::vector<int>{30, 1050, 1560, 2070}));
    EXPECT_EQ(a4.CellEdges({3, 3, 3, 3}), (std::vector<int>{30, 540, 1050, 1560, 2070}));
    EXPECT_EQ(a4.CellEdges({1, 1, 1}).back(), a4.paperWidth - PageMetrics::SideMargin);
}

TEST(PrintPageModel, HeaderAndFooterTexts) {
    zevtest::StoreWorld w;
    // The fixture's language has no caption or page text: the caption is empty and the page
    // text falls back to the program's own.
    EXPECT_EQ(PrintPageText(*w.lang, 2, 3), "Page 2 of 3");
    EXPECT_EQ(PrintHeaderText("/home/dealer/fleet.zev", *w.lang), "/home/dealer/fleet.zev");

    TestHome home;
    CLanguage lang(home.Dir(), '.');
    EXPECT_EQ(PrintHeaderText("", lang), lang.ControlText(ctl::MainCaption));
    EXPECT_FALSE(PrintHeaderText("", lang).empty());
    PageLayout layout = LayOutPages(NumberedLines(120, false), 54);
    std::vector<std::string> footers;
    for (int p = 1; p <= layout.pageCount; ++p)
        footers.push_back(PrintPageText(lang, p, layout.pageCount));
    EXPECT_EQ(footers, (std::vector<std::string>{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
    lang.SelectLanguage(1, false);
    EXPECT_EQ(PrintPageText(lang, 1, 3), "Página 1 de 3");
    // A page text that asks for a string gets no memory read from a number.
    TestHome hostile(false);
    hostile.WriteFile("ZEV_E.lng", "[Setting]\nS0207217=%s of %s %n %d %d %d\n");
    CLanguage hostileLang(hostile.Dir(), '.');
    EXPECT_EQ(PrintPageText(hostileLang, 1, 2), "1 of 2 %n %d %d %d");

    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(PrintTimeText(t), "2026-03-07 09:05:03"); // ISO 8601 in every language
    // The same time as the stamp of a file name (fleet reads, traces): no blank, no colon.
    EXPECT_EQ(DateStamp(t), "20260307-090503");

    // The file name stands in for a path too long for the header; no path, the caption.
    EXPECT_EQ(PrintHeaderShortText("/home/dealer/fleets/2026/north/fleet.zev", lang), "fleet.zev");
    EXPECT_EQ(PrintHeaderShortText("fleet.zev", lang), "fleet.zev");
    EXPECT_EQ(PrintHeaderShortText("", lang), lang.ControlText(ctl::MainCaption));
}

// A heading never ends a page: a title or group heading, with its empty lines and further
// headings, goes to the next page with the first line it heads.
TEST(PrintPageModel, HeadingsKeepTheirFirstLine) {
    auto report = [](int before, std::vector<int> styles) {
        std::vector<PrintLine> lines = NumberedLines(before, false);
        for (int style : styles)
            lines.push_back(style == 0 ? PrintLine{}
                                       : PrintLine{style, {"text", "v", ""}, {2, 1, 1}});
        return LayOutPages(std::move(lines), 10);
    };
    using namespace pstyle;
    struct Case {
        int before;
        std::vector<int> styles;
        std::vector<std::size_t> starts;
    };
    const Case cases[] = {
        {9, {Title, 0, Normal}, {0, 9}},               // title at the foot: moved
        {7, {Title, 0, Normal, Normal}, {0, 10}},      // title, empty, line fit: stays
        {8, {Title, 0, Normal}, {0, 8}},               // the first line would not fit
        {8, {TableHead, TableHead, TableRow}, {0, 8}}, // both heading lines move
        {9, {Group, Normal}, {0, 9}},                  // a group's first line
        {9, {0, Title, 0, Normal}, {0, 10}},           // the empty line ends the page
        {0, {Title, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Normal}, {0, 10}}, // never fits: no loop
    };
    for (const Case& c : cases) {
        const PageLayout layout = report(c.before, c.styles);
        EXPECT_EQ(layout.pageStarts, c.starts) << c.before << " " << c.styles.size();
        std::size_t sum = 0;
        for (int p = 1; p <= layout.pageCount; ++p) {
            EXPECT_LE(layout.LineCount(p), 10u);
            sum += layout.LineCount(p);
        }
        EXPECT_EQ(sum, layout.lines.size());
    }
}

TEST(PrintLines, CommentLinesShowTheFileComment) {
    zevtest::TestHome home;
    CLanguage lang(home.Dir(), '.');
    EXPECT_TRUE(CommentLines("", lang).empty());
    EXPECT_TRUE(CommentLines("\n \r\n", lang).empty());
    const std::vector<PrintLine> lines =
        CommentLines("\nFleet north\r\n\nspare \x1b[2Jbatteries\tin van\n\n", lang);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].cells, (std::vector<std::string>{"Comment", "Fleet north"}));
    EXPECT_EQ(lines[1].cells, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(lines[2].cells, (std::vector<std::string>{"", "spare  [2Jbatteries in van"}));
    EXPECT_TRUE(lines[3].IsEmpty());
    lang.SelectLanguage(1, false);
    EXPECT_EQ(CommentLines("x", lang)[0].cells[0], "Comentario");
}

TEST(PrintPlainText, TableColumnsAsWideAsTheirWidestText) {
    std::vector<PrintLine> lines;
    CReportWriter w(lines);
    w.Records({"No.", "Frequency [MHz]", "Tipo RX"}, {1, 2, 2},
              {{"1", "446.00625", "CTCSS"}, {"16", "446.19375", ""}});
    lines.push_back({pstyle::Normal, {"after", "v", ""}, {2, 1, 1}});
    EXPECT_EQ(ReportText(lines, 40), "No.  Frequency [MHz]  Tipo RX\n"
                                     "1    446.00625        CTCSS\n"
                                     "16   446.19375\n"
                                     "\n"
                                     "after               v\n");
}

TEST(PrintPlainText, CellsPaddedToTheirShareOfTheColumns) {
    std::vector<PrintLine> lines;
    CReportWriter w(lines);
    w.Section("Keys");
    w.Table({{"TK (Short Press)", "Monitor"}, {"Séñal", "Sí"}});
    w.Four({"1", "446.00625", "446.00625", ""});
    lines.push_back({pstyle::Normal, {std::string(60, 'x'), "value", ""}, {2, 1, 1}});
    const std::string text = ReportText(lines, 100);
    const std::string expected =
        std::string(33, ' ') + "Keys\n" + "\n" + "TK (Short Press)" + std::string(34, ' ') +
        "Monitor\n" + "Séñal" + std::string(45, ' ') + "Sí\n" + "\n" + "1" + std::string(24, ' ') +
        "446.00625" + std::string(16, ' ') + "446.00625\n" + std::string(60, 'x') + " value\n";
    EXPECT_EQ(text, expected);
}

TEST(PrintLines, SectionTablesAndGroupsFollowTheLineModel) {
    std::vector<PrintLine> lines;
    CReportWriter w(lines);
    w.Section("Channel");
    w.Groups({{{"Channel 1", ""}, {"RX", "446.00625"}}, {{"Channel 2", ""}, {"RX", "446.01875"}}});
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], (PrintLine{pstyle::Title, {"", "Channel", ""}, {1, 1, 1}}));
    EXPECT_TRUE(lines[1].IsEmpty());
    EXPECT_EQ(lines[2], (PrintLine{pstyle::Group, {"Channel 1", "", ""}, {2, 1, 1}}));
    EXPECT_EQ(lines[3], (PrintLine{pstyle::Normal, {"RX", "446.00625", ""}, {2, 1, 1}}));
    EXPECT_TRUE(lines[4].IsEmpty()); // before every group after the first
    EXPECT_EQ(lines[5].style, pstyle::Group);
    EXPECT_EQ(lines[6].style, pstyle::Normal);
    EXPECT_TRUE(lines[7].IsEmpty()); // the table ends with an empty line
}

// ---- Against the shipped language file and a default configuration ----

struct Shipped {
    TestHome home;
    CLanguage lang{home.Dir(), '.'};
    CModelCatalog catalog{lang};
    std::unique_ptr<CParamStore> store;
    Shipped(const std::string& modelId, const std::string& range) {
        lang.ChangeModel(ModelIdentity{modelId, "Zevra", range, 0, ToolVersion},
                         ModelSource::CommandLine);
        store = std::make_unique<CParamStore>(lang, catalog);
        store->Clear();
        store->Reset();
    }
    std::vector<std::string> Titles(const std::vector<PrintLine>& lines) const {
        std::vector<std::string> out;
        for (const PrintLine& l : lines)
            if (l.style == pstyle::Title)
                out.push_back(l.cells.at(1));
        return out;
    }
    // The value of the first label/value line with this label after the line `from`.
    std::string ValueOf(const std::vector<PrintLine>& lines, const std::string& label,
                        std::size_t from = 0) const {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].cells.size() == 3 && lines[i].cells[0] == label)
                return lines[i].cells[1];
        return "<missing>";
    }
};

TEST(PrintSelection, OnlyTheTickedRowsInTableOrder) {
    Shipped s("ZB510", "400-470");
    EXPECT_TRUE(BuildReport(*s.store, s.lang).empty()); // nothing ticked yet

    SelectPrintPages(*s.store, {cmd::Scan, cmd::Keys, cmd::Channels, cmd::Channel});
    EXPECT_EQ(s.Titles(BuildReport(*s.store, s.lang)),
              (std::vector<std::string>{s.lang.ControlText(ctl::KeysForm),
                                        s.lang.ControlText(ctl::ChannelForm),
                                        s.lang.ControlText(ctl::ScanForm)}));
    // A new tick set replaces the old one.
    SelectPrintPages(*s.store, {cmd::TestFreq});
    EXPECT_EQ(s.Titles(BuildReport(*s.store, s.lang)),
              (std::vector<std::string>{s.lang.ControlText(ctl::TestFreqForm)}));
    SelectPrintPages(*s.store, {});
    EXPECT_TRUE(BuildReport(*s.store, s.lang).empty());
}

TEST(PrintSelection, TreeLeavesOutWhatCannotBePrinted) {
    Shipped s("ZB510", "400-470");
    s.lang.Settings().SetUserLevel(9);
    auto commands = [](const std::vector<TreeNode>& nodes) {
        std::set<int> out;
        for (const TreeNode& n : nodes)
            out.insert(n.command);
        return out;
    };
    std::set<int> full = commands(PrintTreeNodes(s.lang));
    EXPECT_EQ(full.count(cmd::DataWatch), 0u); // the navigation tree has it at this level
    EXPECT_EQ(full.count(cmd::Embedded), 0u);
    for (int c :
         {cmd::RadioInfo, cmd::RadioSettings, cmd::Keys, cmd::Misc, cmd::Volume, cmd::Vox,
          cmd::Mode, cmd::Channels, cmd::Personalities, cmd::DtmfSystem, cmd::Scan, cmd::TestFreq})
        EXPECT_EQ(full.count(c), 1u) << c;
    // The emergency form at the full service level of a model that has it.
    EXPECT_EQ(full.count(cmd::Emergency), 1u);
    EXPECT_EQ(OfferedSections(s.lang).count(ctl::EmergencyForm), 1u);
    EXPECT_EQ(OfferedSections(s.lang).size(), 12u);
    s.lang.Settings().SetUserLevel(0);
    EXPECT_EQ(commands(PrintTreeNodes(s.lang)).count(cmd::Emergency), 0u);
    EXPECT_EQ(OfferedSections(s.lang).count(ctl::EmergencyForm), 0u);

    Shipped reduced("ZX446A", "446-446");
    std::set<int> r = commands(PrintTreeNodes(reduced.lang));
    EXPECT_EQ(r.count(cmd::DtmfSystem), 0u);
    EXPECT_EQ(OfferedSections(reduced.lang).count(ctl::DtmfForm), 0u);
    EXPECT_EQ(OfferedSections(reduced.lang).size(), 10u);

    // A node whose text holds " -" leaves with its children.
    TestHome home(false);
    home.WriteFile("ZEV_E.lng", "[Setting]\nS0232801=Radio - Settings\nS0232802=Keys\n"
                                "S0232821=Channels\nS0232822=Channel 1\n");
    CLanguage lang(home.Dir(), '.');
    std::vector<TreeNode> nodes = PrintTreeNodes(lang);
    std::set<int> c = commands(nodes);
    EXPECT_EQ(c.count(cmd::RadioSettings), 0u);
    EXPECT_EQ(c.count(cmd::Keys), 0u);
    ASSERT_EQ(c.count(cmd::Channel), 1u);
    for (const TreeNode& n : nodes)
        if (n.command == cmd::Channel) {
            ASSERT_GE(n.parent, 0);
            EXPECT_EQ(nodes[static_cast<std::size_t>(n.parent)].command, cmd::Channels);
        }
}

TEST(PrintSelection, TreeHasTheRecordBranches) {
    Shipped s("ZX446A", "446-446");
    const std::vector<TreeNode> nodes = PrintTreeNodes(s.lang, 16, 2);
    std::vector<std::string> channels, personalities;
    for (const TreeNode& n : nodes) {
        std::vector<std::string>* list = n.command == cmd::Channel       ? &channels
                                         : n.command == cmd::Personality ? &personalities
                                                                         : nullptr;
        if (!list)
            continue;
        list->push_back(n.text);
        ASSERT_GE(n.parent, 0);
        EXPECT_EQ(nodes[static_cast<std::size_t>(n.parent)].command,
                  n.command == cmd::Channel ? cmd::Channels : cmd::Personalities);
    }
    ASSERT_EQ(channels.size(), 16u);
    EXPECT_EQ(channels.front(), "Channel 1");
    EXPECT_EQ(channels.back(), "Channel 16");
    EXPECT_EQ(personalities, (std::vector<std::string>{"Personality 1", "Personality 2"}));
    // The nodes after the branches keep their places: the scan node is on the top level.
    for (const TreeNode& n : nodes) {
        if (n.command == cmd::Scan || n.command == cmd::TestFreq) {
            EXPECT_EQ(n.parent, -1) << n.text;
        }
    }
    // An empty list has no record nodes, its group stays.
    std::set<int> none;
    for (const TreeNode& n : PrintTreeNodes(s.lang, 0, 0))
        none.insert(n.command);
    EXPECT_EQ(none.count(cmd::Channel), 0u);
    EXPECT_EQ(none.count(cmd::Channels), 1u);
}

TEST(PrintSections, EverySectionTitledAndValuedAsItsFormShowsIt) {
    Shipped s("ZB510", "400-470");
    s.store->PrintPages(); // every row
    for (PrintPage& p : s.store->PrintPages())
        p.selected = true;
    // An edit in a form reaches the report.
    CFormRecord keys = LoadFields(s.store->Keys(), KeyFields, s.lang);
    const std::string monitor = s.lang.ListItemText(lst::KeyFunction, 29);
    keys.Text(lst::KeySk2Long) = monitor;
    StoreFields(s.store->Keys(), KeyFields, keys, s.lang);
    std::vector<PrintLine> lines = BuildReport(*s.store, s.lang);

    std::vector<std::string> expectedTitles;
    for (int form : PrintSectionTemplates())
        expectedTitles.push_back(s.lang.ControlText(form));
    EXPECT_EQ(s.Titles(lines), expectedTitles);
    // Every shown field of every radio-wide table, label and value.
    const std::set<int> radioWide = {ctl::KeysForm, ctl::VolumeForm, ctl::VoxForm, ctl::MiscForm,
                                     ctl::ModeForm}; // the microphone form is no section
    for (const FormFieldTable& t : FormFieldTables()) {
        if (radioWide.count(t.form) == 0)
            continue; // the record forms' sections are checked below
        const CFormRecord r = LoadFields(t.block(*s.store), t.fields, s.lang);
        for (const FieldSpec& f : t.fields) {
            if (f.show == FieldShow::Hidden || f.control == ctl::ChannelBeep)
                continue;
            const bool check = f.codec == FieldCodec::Check;
            const std::string label = s.lang.ControlText(check ? f.control : f.label);
            const std::string value =
                check ? s.lang.ControlText(r.Check(f.control) ? ctl::PrintYes : ctl::PrintNo)
                      : r.Text(f.control);
            EXPECT_EQ(s.ValueOf(lines, label), value) << f.control;
        }
    }
    EXPECT_EQ(s.ValueOf(lines, s.lang.ControlText(ctl::Sk2LongLabel)), monitor);
    // The family 310 check box is not on this model's form, nor in its report.
    EXPECT_EQ(s.ValueOf(lines, s.lang.ControlText(ctl::ChannelBeep)), "<missing>");

    // The channels as a table: the list's column headings under Receive and Transmit, one
    // row per channel with the list's cells (tone cells its tone type leaves out blank), then
    // the switches.
    const auto& channels = s.store->Channels();
    ASSERT_FALSE(channels.empty());
    const std::string number = s.lang.ControlText(ctl::PrintNumber);
    auto head = std::find_if(lines.begin(), lines.end(), [&](const PrintLine& l) {
        return l.style == pstyle::TableHead && l.cells.at(0) == number &&
               l.cells.size() == gridcol::Count + 3;
    });
    ASSERT_NE(head, lines.end());
    EXPECT_EQ((head - 1)->style, pstyle::TableHead);
    EXPECT_EQ((head - 1)->cells[gridcol::RxFreq], s.lang.ControlText(ctl::ReceiveGroup));
    EXPECT_EQ((head - 1)->cells[gridcol::TxFreq], s.lang.ControlText(ctl::TransmitGroup));
    EXPECT_EQ(head->cells[gridcol::Power], GridHeaderText(gridcol::Power, s.lang));
    EXPECT_EQ(head->cells[gridcol::Count], s.lang.ControlText(ctl::Compandor));
    const GridContext ctx = GridContextOf(s.lang);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const PrintLine& row = *(head + 1 + static_cast<std::ptrdiff_t>(i));
        ASSERT_EQ(row.style, pstyle::TableRow);
        const GridRow grid = GridRowOf(*channels[i], static_cast<int>(i) + 1, ctx);
        for (int c = 0; c < gridcol::Count; ++c)
            EXPECT_EQ(row.cells[static_cast<std::size_t>(c)],
                      CellKindOf(grid, c, ctx) == CellKind::Blank
                          ? std::string()
                          : grid.cells[static_cast<std::size_t>(c)])
                << i << " " << c;
        EXPECT_EQ(row.cells[gridcol::RxFreq], FormatFreq(channels[i]->RxWord(), false));
    }
    EXPECT_TRUE((head + 1 + static_cast<std::ptrdiff_t>(channels.size()))->IsEmpty());
    // Personalities the same: one row each, numbered.
    auto persons = std::find_if(lines.begin(), lines.end(), [&](const PrintLine& l) {
        return l.style == pstyle::TableHead &&
               l.cells.at(1) == s.lang.ControlText(ctl::TxAdmitLabel);
    });
    ASSERT_NE(persons, lines.end());
    EXPECT_EQ((persons + 1)->cells.at(0), "1");
    // The DTMF system of the family 510 and the test channels of its range.
    EXPECT_NE(s.ValueOf(lines, s.lang.ControlText(ctl::PttIdTypeLabel)), "<missing>");
    const TestFreqTexts t = s.store->TestFreq().LoadTexts();
    bool found = false;
    for (const PrintLine& l : lines)
        found |= l.cells.size() == 4 && l.cells[0] == "1" && l.cells[1] == t.rx[0] &&
                 l.cells[2] == t.tx[0];
    EXPECT_TRUE(found);
    EXPECT_FALSE(t.rx[0].empty());
}

TEST(PrintSections, EmergencyFormPrintsAtTheFullServiceLevel) {
    Shipped s("ZB510", "400-470");
    s.lang.Settings().SetUserLevel(9);
    // The print selection's tick of the emergency node selects the emergency row.
    SelectPrintPages(*s.store, {cmd::Emergency});
    EmergencyForm form = s.store->Emergency().Load(s.lang);
    form.revertChannel = s.store->Channels().front()->Identity();
    s.store->Emergency().Store(form, *s.store);
    const std::vector<PrintLine> lines = BuildReport(*s.store, s.lang);
    EXPECT_EQ(s.Titles(lines), (std::vector<std::string>{s.lang.ControlText(ctl::EmergencyForm)}));
    const std::string revert = s.ValueOf(lines, s.lang.ControlText(ctl::RevertChannelLabel));
    EXPECT_NE(revert, "<missing>");
    EXPECT_NE(revert.find('1'), std::string::npos) << revert; // channel 1, as its list shows it
    EXPECT_EQ(s.ValueOf(lines, s.lang.ControlText(ctl::AlarmModeLabel)),
              s.store->Emergency().Load(s.lang).alarmMode);
    EXPECT_EQ(s.ValueOf(lines, s.lang.ControlText(ctl::EmergencyIdLabel)),
              s.store->Emergency().IdText());
    EXPECT_EQ(PrintSectionByName("emergency"), ctl::EmergencyForm);
}

TEST(PrintSections, EmbeddedPasswordNeverPrinted) {
    Shipped s("ZB510", "400-470");
    const char secret[] = "Q7W3X9Z1";
    std::copy(secret, secret + 8, s.store->Embedded().Buffer()); // the password bytes
    std::string all;
    for (int form : PrintSectionTemplates()) {
        std::vector<PrintLine> lines;
        WriteSection(form, *s.store, s.lang, lines);
        all += ReportText(lines);
    }
    EXPECT_EQ(all.find(secret), std::string::npos);
    EXPECT_NE(all.find(s.lang.ControlText(ctl::InfoSerial)), std::string::npos);
}

} // namespace
