// zev default-set, info, diff and ports: the commands that need no radio.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/service/BaseBand.h"
#include "core/store/MemoryMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace zev;
using zevtest::RunZev;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {
// Runs the zev tool as a separate process in a temporary home and checks exit codes and output for
// default-set, info, diff and ports, the commands that need no radio. The diff tests read the
// image of a default set, change chosen bytes, and write the result under the same header so that
// only the image differs. Exit codes seen are 0 for success or no difference, 1 for differences or
// an unreadable file, and 2 for bad arguments or a missing file. Expected labels come from the
// language tables, so the checks follow the text resources rather than fixed English.
ZevRun Zev(const TestHome& home, std::vector<std::string> args) {
    return zevtest::RunZevIn(home.Dir(), std::move(args));
}

// The image of configuration file `path`.
bool ReadImageOf(const std::string& path, std::string& image) {
    // Sizes the string to the whole image first, so ReadImage has ImageSize bytes to fill through
    // data().
    image.assign(ImageSize, '\0');
    return CConfigFile::ReadImage(path, nullptr, 0, nullptr,
                                  reinterpret_cast<std::uint8_t*>(image.data()), ImageSize,
                                  nullptr);
}

// Writes `image` to `to` under the header of file `from`: a variant of that file for zev diff.
bool WriteWithHeaderOf(const std::string& from, const std::string& image, const std::string& to) {
    // Reuses the header of `from`, so the intended change lies only in the image; false if that
    // header cannot be read.
    ConfigHeader h;
    if (!CConfigFile::ReadHeader(from, h))
        return false;
    CConfigFile out;
    out.SetHeader(h);
    return out.Write(to, nullptr, 0, reinterpret_cast<const std::uint8_t*>(image.data()), ImageSize,
                     "");
}
} // namespace

TEST(ZevDefaultSet, WritesAConfigurationOfTheModel) {
    TestHome home;
    ZevRun run = Zev(home, {"default-set", "--model", "ZB510", "--range", "400-470", "-o",
                            home.Path("set.dat")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ConfigHeader h;
    ASSERT_TRUE(CConfigFile::ReadHeader(home.Path("set.dat"), h));
    EXPECT_EQ(h.ModelIdText(), "ZB510");
    EXPECT_EQ(h.ModelNameText(), "Zevra B5");
    EXPECT_EQ(h.Low(), 400);
    EXPECT_EQ(h.High(), 470);
    EXPECT_EQ(h.Flags(), 4);
    EXPECT_EQ(h.RadioVersionText(), ToolVersion);

    ZevRun info = Zev(home, {"info", home.Path("set.dat")});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Zevra B5 (ZB510)"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("400 - 470MHz"), std::string::npos);
    EXPECT_NE(info.out.find("channels:    16"), std::string::npos);
    EXPECT_NE(info.out.find("400.32500"), std::string::npos); // the first default channel

    // Each malformed command must exit with 2: no --range, --model with no value, and a
    // single-number range with model "Z"; bad.back() labels the failing case.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"default-set", "--model", "ZB510", "-o", "x.dat"},
          std::vector<std::string>{"default-set", "--model"},
          std::vector<std::string>{"default-set", "--range", "400", "--model", "Z", "-o", "x"}}) {
        EXPECT_EQ(Zev(home, bad).exitCode, 2) << bad.back();
    }
}

TEST(ZevInfo, UnreadableFile) {
    TestHome home;
    home.WriteFile("junk.dat", "not a configuration");
    ZevRun run = Zev(home, {"info", home.Path("junk.dat")});
    // An unreadable file gives exit 1 and the localized FileUnreadable text on standard error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(CLanguage(home.Dir(), '.').MessageText(msg::FileUnreadable)),
              std::string::npos)
        << run.err;
}

TEST(ZevDiff, NamesTheAddressAndOwnerOfEveryDifference) {
    TestHome home;
    const CLanguage lang(home.Dir(), '.');
    const std::string a = home.Path("ZX446A446-446DefaultSet.dat");
    // A file compared with itself exits 0 and reports zero differing bytes.
    ZevRun same = Zev(home, {"diff", a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_NE(same.out.find("0 bytes differ"), std::string::npos) << same.out;

    std::string image;
    ASSERT_TRUE(ReadImageOf(a, image));
    // XOR with 0x0F flips the low four bits of byte 1500, which is 0x5DC in the expected line.
    image[1500] = static_cast<char>(image[1500] ^ 0x0F); // channel 5
    // 600 is 0x258; one bit flipped.
    image[600] = static_cast<char>(image[600] ^ 0x01);   // emergency
    // 28 is 0x1C, so the expected line "1D -> 1C" needs the default byte there to be 0x1D.
    image[area::Keys.first] = 28;                        // the TK short press
    // XOR 0x10 flips a single bit of the switch byte.
    image[area::Misc.first + 6] = static_cast<char>(image[area::Misc.first + 6] ^ 0x10); // LED
    ASSERT_TRUE(WriteWithHeaderOf(a, image, home.Path("b.dat")));
    ZevRun diff = Zev(home, {"diff", a, home.Path("b.dat")});
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_NE(diff.out.find("0x5DC 1500"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("Channel 5"), std::string::npos) << diff.out;
    // The decimal address is right-aligned in four columns, so 600 follows 0x258 after two spaces.
    EXPECT_NE(diff.out.find("0x258  600"), std::string::npos) << diff.out;
    // A field of a form names itself by its label: the key press, and of the switch byte only
    // the LED; never by a control number.
    EXPECT_NE(diff.out.find(" 120  1D -> 1C  Programmable Keys: " +
                            lang.ControlText(ctl::TkShortLabel) + "\n"),
              std::string::npos)
        << diff.out;
    EXPECT_NE(diff.out.find(": " + lang.ControlText(1415) + "\n"), std::string::npos) << diff.out;
    // No difference may fall back to a generic "field" wording.
    EXPECT_EQ(diff.out.find("field"), std::string::npos) << diff.out;
    // Four single-byte changes are counted as four bytes.
    EXPECT_NE(diff.out.find("4 bytes differ"), std::string::npos) << diff.out;

    // A second file that does not exist exits 2, not 1.
    EXPECT_EQ(Zev(home, {"diff", a, home.Path("missing.dat")}).exitCode, 2);
    // `--stamp` is refused as an argument with exit 2.
    EXPECT_EQ(Zev(home, {"diff", "--stamp", a, a}).exitCode, 2);
}

// What saving and writing set without a form: the stamp, the layout byte, the channel links,
// the unused bytes, each named for what it is; --ignore-stamp leaves the stamp out.
TEST(ZevDiff, NamesTheStampAndTheBytesOnlySavingSets) {
    TestHome home;
    const CLanguage lang(home.Dir(), '.');
    const std::string a = home.Path("ZX446A446-446DefaultSet.dat");
    std::string image;
    ASSERT_TRUE(ReadImageOf(a, image));
    // XOR with 0x01 flips the low bit. Flipping the same address twice would undo the change, so
    // the addresses below must be distinct for the count of 7.
    auto flip = [&image](int address) {
        image[static_cast<std::size_t>(address)] =
            static_cast<char>(image[static_cast<std::size_t>(address)] ^ 0x01);
    };
    // The address of the TxGain field, offset from the start of the tune data by that field's
    // value in BaseBandRecord.
    const int baseBandTxGain = area::TuneData.first + static_cast<int>(BaseBandRecord::TxGain);
    for (int address :
         {32, 37, LayoutByte, area::Channels.first + 2, 200, baseBandTxGain, area::TuneData.first})
        flip(address);
    ASSERT_TRUE(WriteWithHeaderOf(a, image, home.Path("b.dat")));
    struct Row {
        int address;
        std::string owner;
    };
    const std::string stamp = lang.ControlText(ctl::StampBytes);
    const Row rows[] = {
        {32, stamp},
        {37, stamp},
        {LayoutByte, lang.ControlText(ctl::LayoutByteOwner)},
        {area::Channels.first + 2, "Channel 1: " + lang.ControlText(ctl::ChannelLinks)},
        {200, lang.ControlText(ctl::UnusedBytes)},
        // The base band by its field table; the rest of the tune data has no form.
        {baseBandTxGain,
         lang.ControlText(ctl::BaseBandDlg) + ": " + lang.ControlText(ctl::BbTxGainLabel)},
        {area::TuneData.first, "tune data"},
    };
    ZevRun diff = Zev(home, {"diff", a, home.Path("b.dat")});
    EXPECT_EQ(diff.exitCode, 1);
    for (const Row& r : rows) {
        char head[16];
        // Builds the line start that diff prints; for address 32 it is "0x020   32  ", the same
        // prefix that the --ignore-stamp check looks for.
        std::snprintf(head, sizeof head, "0x%03X %4d  ", r.address, r.address);
        const auto line = diff.out.find(head);
        ASSERT_NE(line, std::string::npos) << r.address << "\n" << diff.out;
        // The line runs up to the next newline; if there is none, substr takes the rest of the
        // output.
        const std::string text = diff.out.substr(line, diff.out.find('\n', line) - line);
        // The owner must end the line, not merely occur in it.
        EXPECT_EQ(text.substr(text.size() - r.owner.size()), r.owner) << text;
    }
    EXPECT_NE(diff.out.find("7 bytes differ\n"), std::string::npos) << diff.out;

    ZevRun ignoring = Zev(home, {"diff", "--ignore-stamp", a, home.Path("b.dat")});
    EXPECT_EQ(ignoring.exitCode, 1);
    EXPECT_EQ(ignoring.out.find(stamp), std::string::npos) << ignoring.out;
    EXPECT_EQ(ignoring.out.find("0x020   32"), std::string::npos) << ignoring.out;
    // Leaving out the two stamp bytes, 32 and 37, brings 7 differing bytes down to 5.
    EXPECT_NE(ignoring.out.find("5 bytes differ"), std::string::npos) << ignoring.out;

    // Files that differ only in their stamps are alike to a dealer who ignores it.
    std::string restamped;
    ASSERT_TRUE(ReadImageOf(a, restamped));
    // Only byte 33 changes, so plain diff exits 1 while --ignore-stamp must find the files alike
    // and exit 0.
    restamped[33] = static_cast<char>(restamped[33] ^ 0x02);
    ASSERT_TRUE(WriteWithHeaderOf(a, restamped, home.Path("c.dat")));
    EXPECT_EQ(Zev(home, {"diff", "--ignore-stamp", a, home.Path("c.dat")}).exitCode, 0);
    EXPECT_EQ(Zev(home, {"diff", a, home.Path("c.dat")}).exitCode, 1);
}

TEST(ZevDiff, NamesAChangedPasswordWithoutItsBytes) {
    TestHome home;
    const std::string a = home.Path("ZX446A446-446DefaultSet.dat");
    std::string image;
    ASSERT_TRUE(ReadImageOf(a, image));
    // Overwrites the 8 bytes at 1024 (0x400).
    image.replace(1024, 8, "Zq7Zq7Zq"); // the access password
    ASSERT_TRUE(WriteWithHeaderOf(a, image, home.Path("b.dat")));
    ZevRun diff = Zev(home, {"diff", a, home.Path("b.dat")});
    EXPECT_EQ(diff.exitCode, 1);
    // Both old and new values are masked as "**" on the line for 0x400.
    EXPECT_NE(diff.out.find("0x400 1024  ** -> **"), std::string::npos) << diff.out;
    // The change is still counted as 8 bytes even though the values are hidden.
    EXPECT_NE(diff.out.find("8 bytes differ"), std::string::npos) << diff.out;
    // Neither the new bytes ('Z' 5A, 'q' 71, '7' 37) nor a value of them shows.
    EXPECT_EQ(diff.out.find("-> 5A"), std::string::npos) << diff.out;
    EXPECT_EQ(diff.out.find("-> 71"), std::string::npos) << diff.out;
    EXPECT_EQ(diff.out.find("-> 37"), std::string::npos) << diff.out;
}

// The record forms' fields name themselves too, in every record of their lists.
TEST(ZevDiff, NamesTheFieldsOfTheRecordForms) {
    TestHome home;
    const std::string a = home.Path("ZB510400-470DefaultSet.dat");
    std::string image;
    ASSERT_TRUE(ReadImageOf(a, image));
    auto flip = [&image](int address, int bits) {
        image[static_cast<std::size_t>(address)] =
            static_cast<char>(image[static_cast<std::size_t>(address)] ^ bits);
    };
    // Adding PersonalityRecordSize moves to the second record, which is expected as "Personality
    // 2"; +2 is the offset inside it.
    flip(area::Personalities.first + PersonalityRecordSize + 2, 0x01); // a second record's TOT
    // XOR 0x11 flips two bits of one byte, which still counts as a single differing byte.
    flip(area::Dtmf.first + 1, 0x11);                                  // primary ID digits
    flip(area::ScanLists.first + 16 + 1, 0x04);                        // scan entry 2
    flip(area::Emergency.first + 1, 0x02);                             // revert channel
    ASSERT_TRUE(WriteWithHeaderOf(a, image, home.Path("b.dat")));
    ZevRun diff = Zev(home, {"diff", a, home.Path("b.dat")});
    EXPECT_EQ(diff.exitCode, 1);
    const CLanguage lang(home.Dir(), '.');
    // EntryLabel1 + 1 is the label id expected for the scan entry that was changed.
    for (const std::string& field : {"Personality 2: " + lang.ControlText(ctl::TimeOutLabel),
                                     ": " + lang.ControlText(ctl::PrimaryIdLabel),
                                     ": " + lang.ControlText(ctl::EntryLabel1 + 1),
                                     ": " + lang.ControlText(ctl::RevertChannelLabel)})
        EXPECT_NE(diff.out.find(field + "\n"), std::string::npos) << field << diff.out;
    EXPECT_EQ(diff.out.find("field"), std::string::npos) << diff.out;
    // The four flips touch four distinct bytes.
    EXPECT_NE(diff.out.find("4 bytes differ"), std::string::npos) << diff.out;
}

TEST(ZevPorts, ShowsTheMapAndWhatCanBeOpened) {
    TestHome home;
    // Starts a simulated radio on the link home/radio; a non-empty first line shows it started.
    SimProcess sim({"--home", home.Dir(), "--fast", "--link", home.Path("radio")});
    ASSERT_FALSE(sim.FirstLine().empty());
    // COM3 maps to the radio's link and COM4 to a path that does not exist; ComPort=3 makes COM3
    // the port tried first.
    home.WriteFile("Settings.ini", "[Setting]\nComPort=3\n[Ports]\nCOM3=" + home.Path("radio") +
                                       "\nCOM4=" + home.Path("nothing") + "\n");
    ZevRun run = Zev(home, {"ports"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("COM3  " + home.Path("radio")), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("can be opened (tried first)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(home.Path("nothing") + " absent"), std::string::npos) << run.out;
    // COM9 is not in this Settings.ini but must still appear in the listed map.
    EXPECT_NE(run.out.find("COM9  /dev/ttyS0"), std::string::npos) << run.out;
}
