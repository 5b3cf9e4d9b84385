// zev default-set, info, diff and ports: the commands that need no radio.

#include "Processes.h"
#include "TestHome.h"
#include "document/ConfigFile.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "store/MemoryMap.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zev;
using zevtest::RunZev;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {
ZevRun Zev(const TestHome& home, std::vector<std::string> args) {
    return zevtest::RunZevIn(home.Dir(), std::move(args));
}

// The image of configuration file `path`.
bool ReadImageOf(const std::string& path, std::string& image) {
    image.assign(ImageSize, '\0');
    return CConfigFile::ReadImage(path, nullptr, 0, nullptr,
                                  reinterpret_cast<std::uint8_t*>(image.data()), ImageSize,
                                  nullptr);
}

// Writes `image` to `to` under the header of file `from`: a variant of that file for zev diff.
bool WriteWithHeaderOf(const std::string& from, const std::string& image, const std::string& to) {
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
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(CLanguage(home.Dir(), '.').MessageText(msg::FileUnreadable)),
              std::string::npos)
        << run.err;
}

TEST(ZevDiff, NamesTheAddressAndOwnerOfEveryDifference) {
    TestHome home;
    const std::string a = home.Path("ZX446A446-446DefaultSet.dat");
    ZevRun same = Zev(home, {"diff", a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_NE(same.out.find("0 bytes differ"), std::string::npos) << same.out;

    std::string image;
    ASSERT_TRUE(ReadImageOf(a, image));
    image[1500] = static_cast<char>(image[1500] ^ 0x0F); // channel 5
    image[600] = static_cast<char>(image[600] ^ 0x01);   // emergency
    image[area::Keys.first] = 28;                        // the TK short press
    image[area::Misc.first + 6] = static_cast<char>(image[area::Misc.first + 6] ^ 0x10); // LED
    ASSERT_TRUE(WriteWithHeaderOf(a, image, home.Path("b.dat")));
    ZevRun diff = Zev(home, {"diff", a, home.Path("b.dat")});
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_NE(diff.out.find("0x5DC 1500"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("channel 5"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("0x258  600"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("emergency"), std::string::npos) << diff.out;
    // A field of a form names itself: the key press, and of the switch byte only the LED.
    EXPECT_NE(diff.out.find(" 120  1D -> 1C  programmable keys field 6608\n"), std::string::npos)
        << diff.out;
    EXPECT_NE(diff.out.find("miscellaneous field 1415\n"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("4 bytes differ"), std::string::npos) << diff.out;

    EXPECT_EQ(Zev(home, {"diff", a, home.Path("missing.dat")}).exitCode, 2);
}

TEST(ZevDiff, NamesAChangedPasswordWithoutItsBytes) {
    TestHome home;
    const std::string a = home.Path("ZX446A446-446DefaultSet.dat");
    std::string image;
    ASSERT_TRUE(ReadImageOf(a, image));
    image.replace(1024, 8, "Zq7Zq7Zq"); // the access password
    ASSERT_TRUE(WriteWithHeaderOf(a, image, home.Path("b.dat")));
    ZevRun diff = Zev(home, {"diff", a, home.Path("b.dat")});
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_NE(diff.out.find("0x400 1024  ** -> **"), std::string::npos) << diff.out;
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
    flip(area::Personalities.first + PersonalityRecordSize + 2, 0x01); // a second record's TOT
    flip(area::Dtmf.first + 1, 0x11);                                  // primary ID digits
    flip(area::ScanLists.first + 16 + 1, 0x04);                        // scan entry 2
    flip(area::Emergency.first + 1, 0x02);                             // revert channel
    ASSERT_TRUE(WriteWithHeaderOf(a, image, home.Path("b.dat")));
    ZevRun diff = Zev(home, {"diff", a, home.Path("b.dat")});
    EXPECT_EQ(diff.exitCode, 1);
    for (const char* field : {"field 2325\n", "field 5304\n", "field 3874\n", "field 7310\n"})
        EXPECT_NE(diff.out.find(field), std::string::npos) << field << diff.out;
    EXPECT_NE(diff.out.find("4 bytes differ"), std::string::npos) << diff.out;
}

TEST(ZevPorts, ShowsTheMapAndWhatCanBeOpened) {
    TestHome home;
    SimProcess sim({"--home", home.Dir(), "--fast", "--link", home.Path("radio")});
    ASSERT_FALSE(sim.FirstLine().empty());
    home.WriteFile("Settings.ini", "[Setting]\nComPort=3\n[Ports]\nCOM3=" + home.Path("radio") +
                                       "\nCOM4=" + home.Path("nothing") + "\n");
    ZevRun run = Zev(home, {"ports"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("COM3  " + home.Path("radio")), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("can be opened (tried first)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(home.Path("nothing") + " absent"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("COM9  /dev/ttyS0"), std::string::npos) << run.out;
}
