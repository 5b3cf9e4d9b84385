// zev against files and radios that send what they should not: control characters in texts
// that reach the terminal or the settings, and image blocks of the wrong length.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"
#include "core/util/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zev;
using zevtest::RunZev;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

constexpr const char* DefaultSet = "ZX446A446-446DefaultSet.dat";

ZevRun Zev(const TestHome& home, std::vector<std::string> args) {
    return zevtest::RunZevIn(home.Dir(), std::move(args));
}

std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

// The shipped default set with one header text field overwritten byte for byte (a field
// holds no terminating zero when the text fills it).
std::string WithHeaderText(const TestHome& home, std::size_t offset, std::size_t width,
                           const std::string& text) {
    std::string file = home.ReadFile(DefaultSet);
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    file.replace(3 + offset, width, field);
    return file;
}

// The default set with its comment and its image block of `length` bytes.
std::string WithComment(const TestHome& home, const std::string& comment, std::size_t length) {
    std::string file = home.ReadFile(DefaultSet);
    std::uint32_t oldComment = 0;
    std::memcpy(&oldComment, file.data() + ConfigFirstBlock + 4, 4);
    std::string image = file.substr(file.size() - ImageSize);
    image.resize(length, '\x55');
    return file.substr(0, ConfigFirstBlock) + Le32(TagComment) +
           Le32(static_cast<std::uint32_t>(comment.size())) + comment + Le32(TagExtra) + Le32(0) +
           Le32(TagImage) + Le32(static_cast<std::uint32_t>(length)) + image;
}

bool HasControl(const std::string& text, bool allowLineBreaks) {
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u == 0x7F) && !(allowLineBreaks && (c == '\n')))
            return true;
    }
    return false;
}

} // namespace

// Comments and names given on the command line are printed with their control characters
// escaped; header fields end at their first one. Nothing reaches the terminal as a command.
TEST(ZevHostileInput, OutsideTextsReachTheTerminalEscaped) {
    TestHome home;
    struct Case {
        const char* name;
        std::string file;              // the file's content
        std::vector<std::string> args; // the command, with "FILE" for the file's path
        const char* shown;             // what the output holds instead of the raw text
    };
    const std::string clear = std::string("\x1b[2J\x07", 5);
    const Case cases[] = {
        {"model name",
         WithHeaderText(home, ConfigHeader::ModelName, 16, "P4" + clear),
         {"info"},
         "model:       P4 (ZX446A)\n"},
        {"radio version",
         WithHeaderText(home, ConfigHeader::RadioVersion, 16, "\x1b]0;x\x07"),
         {"info"},
         "version:     \n"},
        {"comment",
         WithComment(home, "a\x1b[31mred\rback\x9b", ImageSize),
         {"info"},
         "a\\x1b[31mred\\x0dback\\x9b"},
        {"file name of diff", "", {"diff", "FILE"}, "bad\\x1b[2J.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = home.Path(c.file.empty() ? "bad\x1b[2J.dat" : "hostile.dat");
        if (!c.file.empty())
            home.WriteFile("hostile.dat", c.file);
        std::vector<std::string> args = c.args;
        for (auto& a : args)
            if (a == "FILE")
                a = home.Path(DefaultSet);
        args.push_back(path);
        ZevRun run = Zev(home, args);
        EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(HasControl(run.out, true)) << run.out;
        EXPECT_FALSE(HasControl(run.err, true)) << run.err;
    }
}

// An image block shorter or longer than the memory is a damaged file for every command.
TEST(ZevHostileInput, ImageBlockOfOtherLengthIsDamaged) {
    TestHome home;
    const std::string damaged = CLanguage(home.Dir(), '.').MessageText(msg::FileUnreadable);
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{2047}, std::size_t{2049}}) {
        SCOPED_TRACE(length);
        home.WriteFile("short.dat", WithComment(home, "x", length));
        const std::string path = home.Path("short.dat");
        ZevRun info = Zev(home, {"info", path});
        EXPECT_EQ(info.exitCode, 1);
        EXPECT_NE(info.err.find(damaged), std::string::npos) << info.err;
        EXPECT_EQ(info.out, "");
        ZevRun diff = Zev(home, {"diff", home.Path(DefaultSet), path});
        EXPECT_EQ(diff.exitCode, 2);
        EXPECT_NE(diff.err.find(damaged), std::string::npos) << diff.err;
        ZevRun write = Zev(home, {"write", "--port", home.Path("no-radio"), path});
        EXPECT_EQ(write.exitCode, 1);
        EXPECT_NE(write.err.find(damaged), std::string::npos) << write.err;
    }
    // The same file with the whole image is read.
    home.WriteFile("whole.dat", WithComment(home, "x", ImageSize));
    EXPECT_EQ(Zev(home, {"info", home.Path("whole.dat")}).exitCode, 0);
}

// A model name with line breaks, from a file's header or from a radio, is cut at its first
// control character before it reaches Settings.ini: no new section or key gets in.
TEST(ZevHostileInput, SettingsTakeNoKeysFromAFileOrARadio) {
    struct Case {
        const char* name;
        bool fromRadio; // read from a radio that reports the name; else write a file holding it
        std::string modelName;
    };
    const Case cases[] = {
        {"file header", false, "P4\n[Ports]\nCOM1="},
        {"file header, CR only", false, "P4\r[Ports]\rCOM1="},
        {"radio identity", true, "P4\r\n[User Mode]\r\nLevel=9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        home.WriteFile("Settings.ini",
                       "[Setting]\nModelID=ZX446A\nModelName=Zevra P4\nFreqRange=446-446\n");
        std::vector<std::string> simArgs = {"--home", home.Dir(),         "--fast",
                                            "--link", home.Path("radio"), "--model-id",
                                            "ZX446A", "--range",          "446-446"};
        if (c.fromRadio)
            simArgs.insert(simArgs.end(), {"--model-name", c.modelName});
        SimProcess sim(simArgs);
        ASSERT_FALSE(sim.FirstLine().empty());
        ZevRun run;
        if (c.fromRadio) {
            run = Zev(home, {"read", "--port", home.Path("radio"), "-o", home.Path("read.dat")});
        } else {
            home.WriteFile("hostile.dat",
                           WithHeaderText(home, ConfigHeader::ModelName, 16, c.modelName));
            run = Zev(home, {"write", "--port", home.Path("radio"), home.Path("hostile.dat")});
        }
        ASSERT_EQ(run.exitCode, 0) << run.err;
        IniData settings = IniData::Parse(home.ReadFile("Settings.ini"));
        ASSERT_EQ(settings.sections.size(), 1u) << home.ReadFile("Settings.ini");
        ASSERT_NE(settings.Find("Setting", "ModelName"), nullptr);
        EXPECT_EQ(*settings.Find("Setting", "ModelName"), "P4");
        EXPECT_EQ(settings.Find("Setting", "COM1"), nullptr);
        EXPECT_EQ(settings.Find("Setting", "Level"), nullptr);
    }
}

// A data file over the size cap is not read, and zev says which one.
TEST(ZevHostileInput, OversizedDataFilesAreNamed) {
    for (const char* name : {"Settings.ini", "ZEV_E.lng", "Model.dat"}) {
        SCOPED_TRACE(name);
        TestHome home;
        std::string content = "[Setting]\n;";
        content.resize(MaxTextFileSize + 1, 'x');
        home.WriteFile(name, content);
        ZevRun run = Zev(home, {"info", home.Path(DefaultSet)});
        EXPECT_NE(run.err.find(TooLargeText(home.Path(name))), std::string::npos) << run.err;
    }
}
