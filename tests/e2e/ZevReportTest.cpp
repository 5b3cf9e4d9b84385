// zev report and zevcps --print-to-pdf: the printed report of a file as plain text and as a
// PDF, and the two agreeing line for line.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sstream>

using namespace zev;
using zevtest::RunProgram;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

ZevRun Zev(const TestHome& home, std::vector<std::string> args) {
    return zevtest::RunZevIn(home.Dir(), std::move(args));
}

// The non-empty lines of a text with every run of blanks made one blank.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, joined;
        while (words >> word)
            joined += (joined.empty() ? "" : " ") + word;
        if (!joined.empty())
            out.push_back(joined);
    }
    return out;
}

const std::vector<int> kSectionForms = {ctl::RadioInfoForm, ctl::KeysForm,        ctl::MiscForm,
                                        ctl::VolumeForm,    ctl::VoxForm,         ctl::ModeForm,
                                        ctl::ChannelForm,   ctl::PersonalityForm, ctl::DtmfForm,
                                        ctl::ScanForm,      ctl::TestFreqForm};

} // namespace

TEST(ZevReport, EverySectionOrTheChosenOnes) {
    TestHome home;
    const std::string file = home.Path("ZX446A400-470DefaultSet.dat");
    CLanguage lang(home.Dir(), '.');
    ZevRun all = Zev(home, {"report", file});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    const std::vector<std::string> lines = Words(all.out);
    std::size_t at = 0;
    for (int form : kSectionForms) { // every title in table order; the reduced models have
        if (form == ctl::DtmfForm)   // no DTMF system, it leaves as it leaves the tree
            continue;
        auto it =
            std::find(lines.begin() + static_cast<long>(at), lines.end(), lang.ControlText(form));
        ASSERT_NE(it, lines.end()) << form;
        at = static_cast<std::size_t>(it - lines.begin()) + 1;
    }
    for (const std::string& l : lines)
        EXPECT_NE(l, lang.ControlText(ctl::DtmfForm));
    EXPECT_NE(all.out.find("Channel 16"), std::string::npos);
    EXPECT_NE(all.out.find("406.32500"), std::string::npos); // the first default channel

    ZevRun two = Zev(home, {"report", file, "--section", "channels", "--section", "keys"});
    ASSERT_EQ(two.exitCode, 0) << two.err;
    // The file's comment first, then the sections in table order.
    EXPECT_EQ(Words(two.out).at(0), lang.MessageText(msg::PrintComment) + " Default set");
    EXPECT_EQ(Words(two.out).at(1), lang.ControlText(ctl::KeysForm));
    EXPECT_EQ(two.out.find(lang.ControlText(ctl::TestFreqForm)), std::string::npos);
    EXPECT_LT(two.out.size(), all.out.size());

    EXPECT_EQ(Zev(home, {"report", file, "--section", "nonsense"}).exitCode, 2);
    EXPECT_EQ(Zev(home, {"report", file, "--section"}).exitCode, 2);
    EXPECT_EQ(Zev(home, {"report"}).exitCode, 2);
    // Files the program cannot open are not reported either: one of a model the catalogue does
    // not list is refused as Open refuses it.
    home.WriteFile("junk.dat", "not a configuration");
    {
        std::array<std::uint8_t, ImageSize> image{};
        ASSERT_TRUE(CConfigFile::ReadImage(home.Path("ZB510400-470DefaultSet.dat"), nullptr, 0,
                                           nullptr, image.data(), ImageSize, nullptr));
        CConfigFile unlisted;
        unlisted.SetHeader(BuildHeader("ZQ999", "Nobody", "400-470", 4, 1, ToolVersion));
        ASSERT_TRUE(
            unlisted.Write(home.Path("unlisted.dat"), nullptr, 0, image.data(), ImageSize, ""));
    }
    for (const std::string& bad : {home.Path("junk.dat"), home.Path("unlisted.dat")}) {
        ZevRun refused = Zev(home, {"report", bad});
        EXPECT_EQ(refused.exitCode, 1) << bad;
        EXPECT_TRUE(refused.out.empty());
    }
}

TEST(ZevReport, PdfAndTextAgreeLineForLine) {
    const std::string zevcps = std::string(ZEV_TEST_BIN_DIR) + "/zevcps";
    if (!std::filesystem::exists(zevcps))
        GTEST_SKIP() << "the desktop program is not built";
    if (RunProgram({"pdftotext", "-v"}).exitCode != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TestHome home;
    const std::string file = home.Path("ZX446A400-470DefaultSet.dat");
    const std::string settingsBefore = home.ReadFile("Settings.ini");
    ZevRun pdf =
        RunProgram({zevcps, "--home", home.Dir(), "--print-to-pdf", home.Path("report.pdf"), file});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_EQ(home.ReadFile("Settings.ini"), settingsBefore); // a script's run keeps them
    ZevRun text = RunProgram({"pdftotext", "-layout", home.Path("report.pdf"), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    ZevRun report = Zev(home, {"report", file});
    ASSERT_EQ(report.exitCode, 0) << report.err;

    // The PDF's lines without its headers (the file path) and footers (page and time).
    std::vector<std::string> body;
    std::vector<std::string> footers;
    for (const std::string& l : Words(text.out)) {
        if (l == file || l == std::filesystem::path(file).filename().string())
            continue;
        if (l.rfind("Page ", 0) == 0) {
            footers.push_back(l.substr(0, l.find(' ', l.find(" of ") + 4)));
            continue;
        }
        body.push_back(l);
    }
    // The column headings of a table may take two lines on paper: between a table's section
    // title and its first row, the PDF holds the same words as the text, in another order.
    auto headingWords = [](std::vector<std::string>& lines, const std::string& title) {
        std::multiset<std::string> words;
        auto from = std::find(lines.begin(), lines.end(), title);
        if (from == lines.end())
            return words;
        auto to = std::find_if(from, lines.end(),
                               [](const std::string& l) { return l.rfind("1 ", 0) == 0; });
        for (auto it = from + 1; it != to; ++it) {
            std::istringstream in(*it);
            for (std::string w; in >> w;)
                words.insert(w);
        }
        lines.erase(from + 1, to);
        return words;
    };
    std::vector<std::string> lines = Words(report.out);
    for (const std::string title : {"Channel", "Personality"}) {
        const std::multiset<std::string> onPaper = headingWords(body, title);
        EXPECT_FALSE(onPaper.empty()) << title;
        EXPECT_EQ(onPaper, headingWords(lines, title)) << title;
    }
    EXPECT_EQ(body, lines);
    ASSERT_GE(footers.size(), 2u);
    const std::string count = std::to_string(footers.size());
    for (std::size_t p = 0; p < footers.size(); ++p)
        EXPECT_EQ(footers[p], "Page " + std::to_string(p + 1) + " of " + count);

    // A file that cannot be opened writes nothing and fails.
    home.WriteFile("junk.dat", "not a configuration");
    ZevRun junk = RunProgram({zevcps, "--home", home.Dir(), "--print-to-pdf", home.Path("junk.pdf"),
                              home.Path("junk.dat")});
    EXPECT_EQ(junk.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(home.Path("junk.pdf")));
    EXPECT_NE(
        junk.err.find(CLanguage(home.Dir(), '.').MessageText(msg::FileUnreadable).substr(0, 20)),
        std::string::npos)
        << junk.err;
}

TEST(ZevReport, PdfOfTheDefaultSetHoldsEverySection) {
    const std::string zevcps = std::string(ZEV_TEST_BIN_DIR) + "/zevcps";
    if (!std::filesystem::exists(zevcps))
        GTEST_SKIP() << "the desktop program is not built";
    if (RunProgram({"pdftotext", "-v"}).exitCode != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TestHome home;
    home.WriteFile("Settings.ini", "[Setting]\nModelID=ZB510\nFreqRange=400-470\n");
    ZevRun pdf = RunProgram({zevcps, "--home", home.Dir(), "--print-to-pdf", home.Path("set.pdf")});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    ZevRun text = RunProgram({"pdftotext", "-layout", home.Path("set.pdf"), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    CLanguage lang(home.Dir(), '.');
    const std::vector<std::string> lines = Words(text.out);
    for (int form : kSectionForms) // the family 510 has all eleven
        EXPECT_NE(std::find(lines.begin(), lines.end(), lang.ControlText(form)), lines.end())
            << form;
    // No file: the header is the program's caption.
    EXPECT_EQ(lines.front(), lang.ControlText(ctl::MainCaption));
}
