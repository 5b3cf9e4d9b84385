// The printed report without a printer: page model, header and footer texts, the selection
// tree and table, the section writers against the shipped language file, and the plain text
// `zev report` prints.

#include "shell/PrintReport.h"
#include "StoreFixture.h"
#include "TestHome.h"
#include "features/RadioWideForms.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "params/FormTables.h"
#include "params/ParamStore.h"
#include "store/FreqCodec.h"
#include "store/ModelCatalog.h"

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
    EXPECT_EQ(PrintTimeText(t), "03/07/2026 09:05:03");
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
    zev::CIniFile(s.lang.settingsPath).WriteString("User Mode", "Level", "9");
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
    EXPECT_EQ(OfferedSections(s.lang).size(), 11u);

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

    // One group per channel, headed by its tree node text, with its frequencies.
    const auto& channels = s.store->Channels();
    ASSERT_FALSE(channels.empty());
    std::size_t groups = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].style != pstyle::Group ||
            lines[i].cells[0].rfind(s.lang.ControlText(cmd::Channel).substr(0, 7), 0) != 0)
            continue;
        const CChannelBlock& c = *channels[groups];
        EXPECT_EQ(lines[i].cells[0], "Channel " + std::to_string(groups + 1));
        EXPECT_EQ(s.ValueOf(lines,
                            s.lang.ControlText(ctl::ReceiveGroup) + " " +
                                s.lang.ControlText(ctl::RxFreqLabel),
                            i),
                  FormatFreq(c.RxWord(), false));
        ++groups;
    }
    EXPECT_EQ(groups, channels.size());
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
