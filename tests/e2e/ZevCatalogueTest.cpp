// Every model and range of the shipped catalogue on every path of the command line, driven by
// "Model.dat" itself: a row added to the file is tested here without a code change.
//
// For each model and range: its default set, saved as Save As saves it (through a CSV import of
// its own channels), opened again (the same CSV back), reported, printed to PDF, written to a
// simulated radio of that model and range, read back, the written ranges compared (the stamp
// and the firmware version's documented adjustment aside), and the file of the read opened.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/document/Document.h"
#include "core/features/EmergencyBlock.h"
#include "core/features/ScanListBlock.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"
#include "core/store/ModelCatalog.h"
#include "core/transfer/Transfer.h"
#include "core/util/TextFormat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

using namespace zev;
using zevtest::RunProgram;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

// A firmware version below x.x.15: the write takes the documented battery-save adjustment.
constexpr const char* RadioVersion = "1.01.05";

struct CatalogueRow {
    std::string modelId;
    std::string modelName; // the first name sold under the identifier
    FreqRangeEntry range;
    std::string RangeText() const { return zev::RangeText(range.lowMHz, range.highMHz); }
    std::string Name() const { return modelId + " " + RangeText(); }
};

void PrintTo(const CatalogueRow& row, std::ostream* os) {
    *os << row.Name();
}

// Every identifier of `Setting`/`ModelID` with every range its section lists, in file order.
std::vector<CatalogueRow> CatalogueRows(const std::string& dir) {
    std::vector<CatalogueRow> rows;
    CModelFile file(dir, "");
    for (const std::string& id : file.ModelIds()) {
        file.SetModelId(id);
        auto names = file.NamesOf(id);
        for (int i = 0; i < file.number; ++i) {
            FreqRangeEntry e;
            if (file.ReadRange(i, e))
                rows.push_back({id, names.empty() ? id : names.front(), e});
        }
    }
    return rows;
}

MemoryImage ImageOf(const std::string& path) {
    MemoryImage image{};
    std::uint32_t length = 0;
    EXPECT_TRUE(CConfigFile::ReadImage(path, nullptr, 0, nullptr, image.data(), ImageSize, &length))
        << path;
    return image;
}

// The bytes of `a` and `b` that differ in a range, as "address: a != b" lines.
std::string Differences(const MemoryImage& a, const MemoryImage& b, int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i)
        if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)])
            out += std::to_string(i) + ": " + std::to_string(a[static_cast<std::size_t>(i)]) +
                   " != " + std::to_string(b[static_cast<std::size_t>(i)]) + "\n";
    return out;
}

struct Bench {
    TestHome home;
    const CatalogueRow& row;
    explicit Bench(const CatalogueRow& r) : row(r) {
        home.WriteFile("Settings.ini", "[Setting]\nModelID=" + row.modelId +
                                           "\nModelName=" + row.modelName +
                                           "\nFreqRange=" + row.RangeText() + "\nComPort=1\n");
    }
    ZevRun Zev(std::vector<std::string> args) const {
        return zevtest::RunZevIn(home.Dir(), std::move(args));
    }
    std::string Msg(int id) const { return CLanguage(home.Dir(), '.').MessageText(id); }
};

// The whole chain for one model and range; failures name the step.
void RunChain(const CatalogueRow& row) {
    Bench b(row);
    const std::string defaults = DefaultSetPath(b.home.Dir(), row.modelId, row.RangeText());
    ASSERT_TRUE(std::filesystem::exists(defaults)) << "no default set " << defaults;

    // Default set -> Save As (a CSV import of its own channels opens it as Open does and
    // saves as Save As does) -> Open again: the same channels, as CSV.
    ZevRun exported = b.Zev({"csv", "export", defaults, "-o", b.home.Path("a.csv")});
    ASSERT_EQ(exported.exitCode, 0) << "export of the default set: " << exported.err;
    const std::string csv = b.home.ReadFile("a.csv");
    ASSERT_NE(csv.find("\r\n"), std::string::npos) << csv;
    const std::string saved = b.home.Path("saved.zev");
    ZevRun imported = b.Zev({"csv", "import", defaults, b.home.Path("a.csv"), "-o", saved});
    ASSERT_EQ(imported.exitCode, 0) << "save as: " << imported.err;
    ConfigHeader header;
    ASSERT_TRUE(CConfigFile::ReadHeader(saved, header));
    EXPECT_EQ(header.ModelIdText(), row.modelId);
    EXPECT_EQ(header.Low(), row.range.lowMHz);
    EXPECT_EQ(header.High(), row.range.highMHz);
    EXPECT_EQ(header.Flags(), row.range.flags & 0xFF);

    ZevRun reopened = b.Zev({"csv", "export", saved, "-o", b.home.Path("b.csv")});
    ASSERT_EQ(reopened.exitCode, 0) << "open of the saved file: " << reopened.err;
    EXPECT_EQ(b.home.ReadFile("b.csv"), csv) << "the saved file's channels";
    // Import the export back: the same CSV again.
    ZevRun back = b.Zev({"csv", "import", saved, b.home.Path("b.csv"), "-o", b.home.Path("c.zev")});
    ASSERT_EQ(back.exitCode, 0) << "import back: " << back.err;
    ZevRun again = b.Zev({"csv", "export", b.home.Path("c.zev")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, csv) << "export, import, export";

    // The report and the PDF.
    ZevRun report = b.Zev({"report", saved});
    ASSERT_EQ(report.exitCode, 0) << "report: " << report.err;
    EXPECT_NE(report.out.find(CLanguage(b.home.Dir(), '.').ControlText(ctl::ChannelForm)),
              std::string::npos);
    const std::string zevcps = std::string(ZEV_TEST_BIN_DIR) + "/zevcps";
    if (std::filesystem::exists(zevcps)) {
        ZevRun pdf = RunProgram(
            {zevcps, "--home", b.home.Dir(), "--print-to-pdf", b.home.Path("saved.pdf"), saved});
        ASSERT_EQ(pdf.exitCode, 0) << "print to PDF: " << pdf.err;
        EXPECT_EQ(b.home.ReadFile("saved.pdf").rfind("%PDF", 0), 0u);
    }

    // Write to a simulated radio of this model and range, then read it back.
    SimProcess sim({"--home", b.home.Dir(), "--fast", "--link", b.home.Path("radio"), "--save",
                    b.home.Path("radio.saved"), "--model-id", row.modelId, "--model-name",
                    row.modelName, "--version", RadioVersion, "--range", row.RangeText(),
                    "--range-flags", std::to_string(row.range.flags & 0xFF)});
    ASSERT_FALSE(sim.FirstLine().empty()) << "the simulated radio did not start";
    ZevRun write = b.Zev({"write", "--port", b.home.Path("radio"), saved});
    ASSERT_EQ(write.exitCode, 0) << "write: " << write.err;
    EXPECT_NE(write.err.find(b.Msg(msg::WriteComplete)), std::string::npos) << write.err;
    const std::string read = b.home.Path("read.zev");
    ZevRun readRun = b.Zev({"read", "--port", b.home.Path("radio"), "-o", read});
    ASSERT_EQ(readRun.exitCode, 0) << "read: " << readRun.err;
    ASSERT_EQ(sim.Stop(), 0);

    // The written ranges hold the saved image as the write adjusts it for the radio's version
    // (every family but 310, whose radios take the bytes as they are); the stamp (32..39) is
    // the write's own.
    MemoryImage expected = ImageOf(saved);
    if (!CLanguage(b.home.Dir(), '.').IsFamily(family::Reduced, row.modelId))
        ApplyVersionAdjustment(expected, RadioVersion);
    const std::string radioText = b.home.ReadFile("radio.saved");
    ASSERT_EQ(radioText.size(), std::size_t{ImageSize});
    MemoryImage radio{};
    std::copy(radioText.begin(), radioText.end(), radio.begin());
    for (const WriteRange& r : WriteRanges(false))
        EXPECT_EQ(Differences(expected, radio, r.first, r.last), "")
            << "written range " << r.first << ".." << r.last;
    // The read file holds what the radio holds, with the version adjustment moved back where the
    // forms look, and opens.
    MemoryImage readExpected = radio;
    if (!CLanguage(b.home.Dir(), '.').IsFamily(family::Reduced, row.modelId))
        UndoVersionAdjustment(readExpected, RadioVersion);
    const MemoryImage readImage = ImageOf(read);
    EXPECT_EQ(Differences(readExpected, readImage, 0, ImageSize - 1), "") << "the read file";
    ConfigHeader readHeader;
    ASSERT_TRUE(CConfigFile::ReadHeader(read, readHeader));
    EXPECT_EQ(readHeader.ModelIdText(), row.modelId);
    EXPECT_EQ(readHeader.ModelNameText(), row.modelName);
    EXPECT_EQ(readHeader.Low(), row.range.lowMHz);
    ZevRun readReport = b.Zev({"report", read});
    EXPECT_EQ(readReport.exitCode, 0) << "report of the read file: " << readReport.err;
    ZevRun readCsv = b.Zev({"csv", "export", read});
    ASSERT_EQ(readCsv.exitCode, 0) << "open of the read file: " << readCsv.err;
    EXPECT_EQ(readCsv.out, csv) << "the channels came back";
}

} // namespace

// One test per model and range of the shipped "Model.dat", read when the tests are listed
// (ctest lists them before every run, so a new row is a new test at once).
class ZevCatalogueRow : public testing::TestWithParam<CatalogueRow> {};

TEST_P(ZevCatalogueRow, EveryPath) {
    RunChain(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ZevCatalogueRow,
                         testing::ValuesIn(CatalogueRows(std::string(ZEV_TEST_BIN_DIR) + "/")),
                         [](const testing::TestParamInfo<CatalogueRow>& param) {
                             const CatalogueRow& r = param.param;
                             std::string name = r.modelId + "_" + std::to_string(r.range.lowMHz) +
                                                "_" + std::to_string(r.range.highMHz);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(ZevCatalogue, TheShippedCatalogueListsModelsWithDefaultSets) {
    TestHome home;
    const std::vector<CatalogueRow> rows = CatalogueRows(home.Dir());
    ASSERT_FALSE(rows.empty()) << "the shipped catalogue lists no model";
    // Every row has its default set (the build makes them from the catalogue).
    for (const CatalogueRow& row : rows)
        EXPECT_TRUE(
            std::filesystem::exists(DefaultSetPath(home.Dir(), row.modelId, row.RangeText())))
            << row.Name();
}

// A model the catalogue does not list is refused by every path that opens a file.
TEST(ZevCatalogue, AFileOfAnUnlistedModelIsRefusedEverywhere) {
    TestHome home;
    MemoryImage image = ImageOf(home.Path("ZB510400-470DefaultSet.dat"));
    CConfigFile f;
    f.SetHeader(BuildHeader("ZQ999", "Nobody", "400-470", 4, 1, ToolVersion));
    ASSERT_TRUE(f.Write(home.Path("unlisted.zev"), nullptr, 0, image.data(), ImageSize, ""));
    const std::string refused = CLanguage(home.Dir(), '.').MessageText(msg::FileOtherFamily);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", home.Path("unlisted.zev")},
          std::vector<std::string>{"csv", "export", home.Path("unlisted.zev")},
          std::vector<std::string>{"write", "--port", home.Path("none"),
                                   home.Path("unlisted.zev")}}) {
        ZevRun run = zevtest::RunZevIn(home.Dir(), args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.err.find(refused), std::string::npos) << args[0] << ": " << run.err;
    }
}

// On a reduced model the emergency form is not offered, so a revert channel that goes with an
// import of fewer channels cannot be corrected by anyone: it becomes none, the command says
// so, and the import is saved instead of being refused for good.
TEST(ZevCatalogue, AGoneRevertChannelOfAReducedModelIsClearedAndSaid) {
    TestHome home;
    const std::string defaults = home.Path("ZX446A446-446DefaultSet.dat");
    ConfigHeader header;
    ASSERT_TRUE(CConfigFile::ReadHeader(defaults, header));
    MemoryImage image = ImageOf(defaults);
    image[area::Emergency.first + 1] = 16; // the revert channel: channel 16
    // The scan list names the first eight channels only (its form is offered: a reference to a
    // channel that goes is listed there, not repaired).
    image[area::ScanLists.first + ScanListRecord::EntryCount] = 8;
    CConfigFile f;
    f.SetHeader(header);
    ASSERT_TRUE(f.Write(home.Path("revert.zev"), nullptr, 0, image.data(), ImageSize, ""));
    ASSERT_EQ(zevtest::RunZevIn(home.Dir(), {"csv", "export", defaults, "-o", home.Path("a.csv")})
                  .exitCode,
              0);
    ZevRun run =
        zevtest::RunZevIn(home.Dir(), {"csv", "import", home.Path("revert.zev"), home.Path("a.csv"),
                                       "--rows", "1-8", "-o", home.Path("out.zev")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ImageOf(home.Path("out.zev"))[area::Emergency.first + 1], 0);
    // The import removed channels 9 to 16: the revert channel follows its channel (none now),
    // and the import says so; nothing is left that the missing emergency form would have to fix.
    CLanguage lang(home.Dir(), '.');
    const std::string said = FormatText(lang.MessageText(msg::RefRevertNone),
                                        {lang.ControlText(ctl::RevertChannelLabel), 16});
    EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
}
