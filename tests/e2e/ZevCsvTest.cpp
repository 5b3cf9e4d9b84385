// zev csv export and import: the channel list out and back in, what is kept of the file, and
// every refusal with its exit code and no output written.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zev;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

// Two default sets of model ZX446A from the test's home directory, each exporting 16 channels.
constexpr const char* Business = "ZX446A400-470DefaultSet.dat";
constexpr const char* Pmr = "ZX446A446-446DefaultSet.dat";

// Runs zev with `--home` of this test's directory, where the files named by home.Path live.
ZevRun Zev(const TestHome& home, std::vector<std::string> args) {
    return zevtest::RunZevIn(home.Dir(), std::move(args));
}

// The whole memory image of a file as a string of ImageSize bytes, so tests can compare addresses
// one by one; a failed read fails the test but still returns a string of that size.
std::string ImageOf(const std::string& path) {
    std::string image(ImageSize, '\0');
    EXPECT_TRUE(CConfigFile::ReadImage(path, nullptr, 0, nullptr,
                                       reinterpret_cast<std::uint8_t*>(image.data()), ImageSize,
                                       nullptr))
        << path;
    return image;
}

// Splits on CRLF, the line end of the exported CSV; a trailing CRLF gives no empty last line,
// since start then lands on the text's end, so "a\r\nb\r\n" gives a and b.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Puts CRLF after every line, the inverse of Lines for text that ends in CRLF.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace

TEST(ZevCsv, ExportWritesEveryChannelInTheColumnSet) {
    TestHome home;
    // Without -o the CSV goes to standard output.
    ZevRun run = Zev(home, {"csv", "export", home.Path(Pmr)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    // A header line plus the 16 channels.
    ASSERT_EQ(lines.size(), 17u) << run.out;
    EXPECT_EQ(lines[0], "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                        "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,"
                        "RPT1CALL,RPT2CALL,DVCODE");
    // Channel 5 of the band table: 446.05625 MHz with CTCSS 67.0 both ways.
    EXPECT_EQ(lines[5].rfind("5,,446.056250,,0.000000,TSQL,67.0,67.0,", 0), 0u) << lines[5];

    // With -o the same text goes to the file instead.
    ASSERT_EQ(Zev(home, {"csv", "export", home.Path(Pmr), "-o", home.Path("out.csv")}).exitCode, 0);
    EXPECT_EQ(home.ReadFile("out.csv"), run.out);
}

TEST(ZevCsv, ImportReplacesTheChannelsAndKeepsEverythingElse) {
    TestHome home;
    const std::string file = home.Path(Business);
    std::vector<std::string> lines = Lines(Zev(home, {"csv", "export", file}).out);
    ASSERT_EQ(lines.size(), 17u);
    // The second channel becomes a repeater pair with DCS.
    lines[2] =
        "2,Rpt,440.000000,+,5.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,NFM,12.50,,Low,,,,,";
    home.WriteFile("in.csv", Join(lines));
    ZevRun run =
        Zev(home, {"csv", "import", file, home.Path("in.csv"), "-o", home.Path("new.dat")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Channels imported: 16."), std::string::npos) << run.out;

    // The new file exports as the list imported (the radio keeps no names).
    ZevRun back = Zev(home, {"csv", "export", home.Path("new.dat")});
    // The export has an empty Name where the import had Rpt, so the expected line drops the name.
    lines[2].replace(lines[2].find("Rpt"), 3, "");
    EXPECT_EQ(back.out, Join(lines));
    // Outside the channel area the image is the file's: stamp, personalities, scan lists.
    const std::string before = ImageOf(file), after = ImageOf(home.Path("new.dat"));
    // Only the channel area may change; the first address outside it that differs stops the test
    // and is named.
    for (int a = 0; a < ImageSize; ++a) {
        if (a < area::Channels.first || a > area::Channels.last()) {
            ASSERT_EQ(before[static_cast<std::size_t>(a)], after[static_cast<std::size_t>(a)])
                << "address " << a;
        }
    }
    ConfigHeader h;
    ASSERT_TRUE(CConfigFile::ReadHeader(home.Path("new.dat"), h));
    EXPECT_EQ(h.ModelIdText(), "ZX446A");
}

TEST(ZevCsv, MoreThanSixteenRowsNeedTheRowOption) {
    TestHome home;
    const std::string file = home.Path(Business);
    std::vector<std::string> lines = Lines(Zev(home, {"csv", "export", file}).out);
    // Rows 1 to 4 are appended again as rows 17 to 20.
    for (int i = 0; i < 4; ++i)
        lines.push_back(lines[static_cast<std::size_t>(1 + i)]);
    home.WriteFile("in.csv", Join(lines)); // 20 rows
    const std::string out = home.Path("new.dat");

    // Without --rows the 20 rows are refused with exit code 1, the message names the count and the
    // option, and no output is written.
    ZevRun refused = Zev(home, {"csv", "import", file, home.Path("in.csv"), "-o", out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("20 rows"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--rows"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(out));

    ZevRun chosen = Zev(
        home, {"csv", "import", file, home.Path("in.csv"), "--rows", "1,17-20,6-16", "-o", out});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_NE(chosen.out.find("Channels imported: 16."), std::string::npos) << chosen.out;
    const std::vector<std::string> back = Lines(Zev(home, {"csv", "export", out}).out);
    ASSERT_EQ(back.size(), 17u);
    // Everything after the Location column must match, since the location is the channel's number
    // and not the row's.
    EXPECT_EQ(back[2].substr(back[2].find(',')), lines[1 + 16].substr(lines[17].find(',')));

    // Fewer channels than the scan list names: the rest are removed as a delete removes them,
    // the scan list keeps only the channels that exist, and the import says what it changed.
    std::filesystem::remove(out);
    ZevRun fewer =
        Zev(home, {"csv", "import", file, home.Path("in.csv"), "--rows", "1-5", "-o", out});
    ASSERT_EQ(fewer.exitCode, 0) << fewer.err;
    EXPECT_NE(fewer.out.find("Channels 6 to 16 were removed"), std::string::npos) << fewer.out;
    EXPECT_NE(fewer.out.find("Scan list 1: channel 6 was removed, so it left the list (15 "
                             "entries now)."),
              std::string::npos)
        << fewer.out;
    // The scan list is read at byte 528, its entry count at offset 4 and its 16 entries from
    // offset 16.
    const std::string image = ImageOf(out);
    const std::size_t scan = 528;
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(image[scan + 4])), 5); // entry count
    // Entries 1 to 5 keep channels 1 to 5 and the rest hold 255.
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(image[scan + 16 + i])),
                  i < 5 ? static_cast<int>(i) + 1 : 255)
            << "entry " << i + 1;
}

// Eight rows of a long channel list into the PMR set: the import succeeds on the command line,
// which has no form to correct a scan list with.
TEST(ZevCsv, EightRowsOfALongListIntoThePmrSet) {
    TestHome home;
    const std::string file = home.Path(Pmr);
    std::vector<std::string> lines = Lines(Zev(home, {"csv", "export", file}).out);
    std::vector<std::string> longList{lines[0]};
    // Row r repeats channel ((r - 1) mod 16) + 1, so the 120 rows run through channels 1 to 16
    // over and over, and rows 1, 17, ..., 113 are all copies of channel 1.
    for (int i = 0; i < 120; ++i)
        longList.push_back(lines[static_cast<std::size_t>(1 + i % 16)]);
    home.WriteFile("pmr.csv", Join(longList));
    const std::string out = home.Path("out.zev");
    ZevRun run = Zev(home, {"csv", "import", file, home.Path("pmr.csv"), "--rows",
                            "1,17,33,49,65,81,97,113", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Channels imported: 8."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Channels 9 to 16 were removed"), std::string::npos) << run.out;
    const std::string image = ImageOf(out);
    // Each scan list entry is 255 or one of the eight channels left.
    for (std::size_t i = 0; i < 16; ++i) {
        const int entry = static_cast<unsigned char>(image[528 + 16 + i]);
        EXPECT_TRUE(entry == 255 || (entry >= 1 && entry <= 8)) << "entry " << i + 1;
    }
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(image[528 + 4])), 8);
}

TEST(ZevCsv, RefusalsAndTheirExitCodes) {
    TestHome home;
    const std::string file = home.Path(Business);
    const std::string out = home.Path("new.dat");
    std::vector<std::string> lines = Lines(Zev(home, {"csv", "export", file}).out);
    const std::string header = lines[0] + "\r\n";
    // Seventeen rows; the second cannot be taken (two bad cells).
    lines.push_back(lines[1]);
    // Row 2 becomes one the import cannot take; the error expected below names its Frequency cell.
    lines[2] = "2,,480.000000,,0.000000,Tone,60.0,88.5,023,NN,023,Tone->Tone,FM,,,,,,,,";
    home.WriteFile("bad.csv", Join(lines));
    home.WriteFile("quote.csv", header + "1,\"open,440\r\n");
    // A header with no Frequency column.
    home.WriteFile("nofreq.csv", "Location,Name\r\n1,x\r\n");
    home.WriteFile("good.csv", header + "1,,440.000000,,0,,,,,,,,FM\r\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* err; // a part of standard error
    };
    // Exit code 1 is a refused import or an unreadable input, 2 a misuse of the command line such
    // as a row list naming a row good.csv lacks or a missing argument; an empty err matches any
    // standard error.
    const Case cases[] = {
        {"bad rows",
         {"import", file, home.Path("bad.csv"), "--rows", "1-16", "-o", out},
         1,
         "Row 2 (Location 2), column Frequency, value \"480.000000\": outside the range"},
        {"a bad row not chosen",
         {"import", file, home.Path("bad.csv"), "--rows", "1,3-17", "-o", out},
         0,
         ""},
        {"more than 16 chosen",
         {"import", file, home.Path("bad.csv"), "--rows", "1-17", "-o", out},
         1,
         "17 rows are chosen"},
        {"unclosed quote", {"import", file, home.Path("quote.csv"), "-o", out}, 1, "line 2"},
        {"no Frequency column",
         {"import", file, home.Path("nofreq.csv"), "-o", out},
         1,
         "Frequency"},
        {"missing CSV file", {"import", file, home.Path("none.csv"), "-o", out}, 1, "none.csv"},
        {"bad row list",
         {"import", file, home.Path("good.csv"), "--rows", "2", "-o", out},
         2,
         "\"2\""},
        {"unreadable configuration",
         {"import", home.Path("good.csv"), home.Path("good.csv"), "-o", out},
         1,
         ""},
        {"no output", {"import", file, home.Path("good.csv")}, 2, "usage"},
        {"unknown subcommand", {"merge", file}, 2, "usage"},
        {"export without a file", {"export"}, 2, "usage"},
    };
    for (const Case& c : cases) {
        // The output is removed before each case, so the check of its existence reflects this case
        // only: it must exist exactly when the command succeeded.
        std::filesystem::remove(out);
        std::vector<std::string> args{"csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ZevRun run = Zev(home, args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(std::filesystem::exists(out), c.exitCode == 0) << c.name;
    }
}
