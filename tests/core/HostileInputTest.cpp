// Outside input that tries its luck: each reader against a small table of hostile inputs.

#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/language/ListText.h"
#include "core/store/EditRules.h"
#include "core/store/MemoryMap.h"
#include "core/store/ModelCatalog.h"
#include "core/store/ToneCodec.h"
#include "core/util/AtomicFile.h"
#include "core/util/SafeText.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

using namespace zev;
using zevtest::TestHome;

namespace {

std::size_t EntryCount(const IniData& ini) {
    std::size_t n = 0;
    for (const auto& s : ini.sections)
        n += s.entries.size();
    return n;
}

} // namespace

TEST(SafeText, TerminalSeesEveryControlEscaped) {
    struct Case {
        std::string text;
        bool keepLineBreaks;
        std::string shown;
    };
    const Case cases[] = {
        {"Zevra P4+", false, "Zevra P4+"},
        {"a\x1b[31mb", false, "a\\x1b[31mb"},
        {"\x1b]0;title\x07", false, "\\x1b]0;title\\x07"},
        {"del\x7f", false, "del\\x7f"},
        {"line\nnext\r", false, "line\\x0anext\\x0d"},
        {"line\nnext\r", true, "line\nnext\\x0d"},
        {"Z\xC3\xA9vra \xE2\x82\xAC", false, "Z\xC3\xA9vra \xE2\x82\xAC"}, // UTF-8 stays
        {"\xC2\x9B"
         "2J",
         false, "\\xc2\\x9b2J"}, // C1 CSI
        {"\x9B"
         "2J",
         false, "\\x9b2J"},                                           // a lone C1 byte
        {"\xE2\x82", false, "\\xe2\\x82"},                            // cut sequence
        {"\xC0\xAF\xED\xA0\x80", false, "\\xc0\\xaf\\xed\\xa0\\x80"}, // overlong, surrogate
        {std::string("a\0b", 3), false, "a\\x00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeForTerminal(c.text, c.keepLineBreaks), c.shown) << c.shown;
}

// Whatever the names and value (they may come from a file or a radio), setting one key of
// Settings.ini adds that key and nothing else; names that cannot be written are refused.
TEST(IniWriter, NamesAndValuesNeverBreakALine) {
    struct Case {
        std::string section, key, value;
        bool written;
        std::string readSection, readKey, readBack; // the key as it reads afterwards
    };
    const Case cases[] = {
        {"Setting", "ModelName", "P4\r\n[User Mode]\r\nLevel=9", true, "Setting", "ModelName",
         "P4"},
        {"Setting", "ModelName", "\nLevel=9", true, "Setting", "ModelName", ""},
        {"Setting", "ModelName", "P4\rComPort=9", true, "Setting", "ModelName", "P4"},
        {"Setting", "ModelName", "a\tb\x1b[2J", true, "Setting", "ModelName", "a"},
        {"Setting", "Model\nName", "x", true, "Setting", "Model", "x"},
        {"Setting\n[Ports]", "COM1", "/x", true, "Setting", "COM1", "/x"},
        {"Setting]\n[Ports", "COM1", "/x", false, "", "", ""},
        {"Setting", "=Level", "9", false, "", "", ""},
        {"Setting", "[Ports]", "x", false, "", "", ""},
        {"Setting", ";Level", "9", false, "", "", ""},
        {"Setting", " Level", "9", false, "", "", ""},
        {"Setting", "\nLevel", "9", false, "", "", ""},
    };
    const std::string original = "[Setting]\nComPort=1\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.value);
        TestHome home(false);
        home.WriteFile("Settings.ini", original);
        EXPECT_EQ(CIniFile(home.Path("Settings.ini")).WriteString(c.section, c.key, c.value),
                  c.written);
        const std::string after = home.ReadFile("Settings.ini");
        IniData ini = IniData::Parse(after);
        EXPECT_EQ(ini.sections.size(), 1u) << after;
        if (!c.written) {
            EXPECT_EQ(after, original);
            continue;
        }
        EXPECT_EQ(EntryCount(ini), 2u) << after;
        const std::string* v = ini.Find(c.readSection, c.readKey);
        ASSERT_NE(v, nullptr) << after;
        EXPECT_EQ(*v, c.readBack);
    }
}

// Setting a key changes no other line's meaning: a byte order mark stays where it was (found
// by fuzzing: dropping it made a second mark the first, and the line after it a section).
TEST(IniWriter, ByteOrderMarkStays) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& content :
         {bom + bom + "[Other]\n", bom + "[Setting]\nComPort=1\n", std::string("[Setting]\n")}) {
        SCOPED_TRACE(content);
        std::string out;
        ASSERT_TRUE(IniWithKey(content, "Setting", "ModelName", "x", out));
        IniData before = IniData::Parse(content);
        IniData after = IniData::Parse(out);
        EXPECT_EQ(after.sections.size(),
                  before.sections.size() + (before.FindSection("Setting") ? 0 : 1));
        EXPECT_EQ(out.rfind(bom, 0) == 0, content.rfind(bom, 0) == 0);
        ASSERT_NE(after.Find("Setting", "ModelName"), nullptr);
    }
}

// Header texts reach the settings and the terminal: they end at their first control
// character, as they end at a zero byte.
TEST(ConfigFileReaders, HeaderTextsEndAtAControlCharacter) {
    struct Case {
        std::string stored;
        std::string read;
    };
    const Case cases[] = {
        {"Zevra P4+", "Zevra P4+"},
        {"P4\r\n[User Mode]", "P4"},
        {"P4\n[Ports]\nCOM1=", "P4"},
        {"\x1b[31mP4", ""},
        {"P4\x7f", "P4"},
        {"P4\tX", "P4"},
        {"Z\xC3\xA9vra", "Z\xC3\xA9vra"},
    };
    for (const auto& c : cases) {
        ConfigHeader h = BuildHeader("TP300", "", "446-446", 0, 0, "1.01");
        h.SetText(ConfigHeader::ModelName, 16, c.stored);
        h.SetText(ConfigHeader::ModelId, 16, c.stored);
        h.SetText(ConfigHeader::RadioVersion, 16, c.stored);
        EXPECT_EQ(h.ModelNameText(), c.read);
        EXPECT_EQ(h.ModelIdText(), c.read);
        EXPECT_EQ(h.RadioVersionText(), c.read);
    }
}

// The image block is the whole memory or the file is damaged; the reader over memory and the
// reader over a path agree, and neither changes the image on a refusal.
TEST(ConfigFileReaders, ImageBlockOfOtherLengthIsDamaged) {
    TestHome home(false);
    std::array<std::uint8_t, 4096> bytes;
    bytes.fill(0x42);
    CConfigFile file;
    ASSERT_TRUE(file.SetHeader(BuildHeader("TP300", "Tester", "446-446", 0, 0, "1.01")));
    for (std::uint32_t length : {0u, 1u, 2047u, 2048u, 2049u, 4096u}) {
        SCOPED_TRACE(length);
        const std::string path = home.Path("f.dat");
        ASSERT_TRUE(file.Write(path, nullptr, 0, bytes.data(), length, "c"));
        const std::string content = home.ReadFile("f.dat");
        std::span<const std::uint8_t> memory(reinterpret_cast<const std::uint8_t*>(content.data()),
                                             content.size());
        const bool whole = length == ImageSize;
        for (bool fromMemory : {false, true}) {
            std::array<std::uint8_t, 4096> target;
            target.fill(0xA5);
            std::uint32_t got = 0;
            // Even a caller with room for more takes only a whole image.
            bool ok =
                fromMemory
                    ? CConfigFile::ReadImage(memory, nullptr, 0, nullptr, target.data(), 4096, &got)
                    : CConfigFile::ReadImage(path, nullptr, 0, nullptr, target.data(), 4096, &got);
            EXPECT_EQ(ok, whole) << (fromMemory ? "memory" : "path");
            EXPECT_EQ(got, whole ? static_cast<std::uint32_t>(ImageSize) : 0u);
            EXPECT_EQ(target[0], whole ? 0x42 : 0xA5);
            ConfigHeader h;
            EXPECT_TRUE(fromMemory ? CConfigFile::ReadHeader(memory, h)
                                   : CConfigFile::ReadHeader(path, h));
        }
    }
}

// A range item describes at most MaxRangeItems items, with every number and code an int.
TEST(ListRanges, ItemCountIsCappedAndNumbersMustFit) {
    struct Case {
        const char* text;
        std::size_t entries;
        std::size_t items;
        const char* firstText; // of the first item, when there is one
    };
    const Case cases[] = {
        {"0:1:2000000000:1:0:1:0", 1, 0, ""},
        {"0:1:999:1:0:1:0", 1, 1000, "0"},
        {"0:1:1000:1:0:1:0", 1, 0, ""},
        {"0:1:99999999999:1:0:1:0", 0, 0, ""}, // refused, and not a coded item either
        {"-2147483648:1:-2147483599:1:0:1:0", 1, 50, "-2147483648"},
        {"-2147483648:1:2147483647:1:0:1:0", 1, 0, ""},
        {"-2147483648:147483648:2147483647:1:0:1:0", 1, 30, "-2147483648"}, // k * step > INT_MAX
        {"0:1:10:1:2147483640:1:0", 1, 0, ""}, // the last code does not fit
        {"0:1:10:1:0:2147483647:0", 1, 0, ""},
        {"-2147483648:1:-2147483648:-1:0:1:0", 1, 1, "2147483648"},
        {"0:-1:-10:1:0:1:0", 1, 0, ""},
        {"99999999999.x;1.a", 1, 1, "a"},
        {"-2147483648.x", 1, 1, "x"},
    };
    for (const auto& c : cases) {
        auto entries = ParseListText(c.text);
        EXPECT_EQ(entries.size(), c.entries) << c.text;
        auto items = ExpandList(entries);
        EXPECT_EQ(items.size(), c.items) << c.text;
        if (!items.empty()) {
            EXPECT_EQ(items.front().text, c.firstText) << c.text;
        }
    }
}

TEST(ListRanges, LookupsRefuseNumbersThatDoNotFit) {
    struct Case {
        const char* list;
        int code;
        const char* textOfCode;
        const char* text;
        int codeOfText;
    };
    const Case cases[] = {
        {"0:1:100:1:0:1:0", 50, "50", "50", 50},
        {"0:1:100:1:0:1:0", 50, "50", "99999999999", -1},
        {"-2147483648:1:2147483647:1:0:1:0", 5, "", "5", -1},
        {"0:5:100:10:0:1:1", 5, "2.5", "2.5", 5},
        {"0:5:100:10:0:1:1", 5, "2.5", "99999999999999999999.5", -1},
        {"0:1:100:1:2147483647:2147483647:0", INT_MAX, "0", "100", -1},
    };
    for (const auto& c : cases) {
        auto entries = ParseListText(c.list);
        EXPECT_EQ(ListTextOfCode(entries, c.code), c.textOfCode) << c.list;
        EXPECT_EQ(ListCodeOfText(entries, c.text), c.codeOfText) << c.list << " " << c.text;
    }
}

// `Number` is capped where Model.dat is read, so the catalogue, the model dialog and the
// default sets all see the same count.
TEST(ModelFile, NumberIsCappedWhereItIsRead) {
    struct Case {
        const char* number;
        int read;
        std::size_t catalogue; // entries of the catalogue table
    };
    const Case cases[] = {
        {"2", 2, 2},
        {"99999999999", MaxModelRanges, MaxModelRanges},
        {"4097", MaxModelRanges, MaxModelRanges},
        {"-3", 0, 1},
        {"abc", 0, 1},
    };
    for (const auto& c : cases) {
        std::string text = std::string("[Setting]\nModelID=TP300\nTP300=Tester\n[TP300]\nNumber=") +
                           c.number +
                           "\nFreq0=446, 446, 446, 446, 1\nFreq1=433, 434, 433, 434, 2\n";
        auto data = std::make_shared<const IniData>(IniData::Parse(text));
        CModelFile file(data, "TP300");
        EXPECT_EQ(file.number, c.read) << c.number;
        TestHome home(false);
        home.WriteFile("Model.dat", text);
        EXPECT_EQ(CModelFile(home.Dir(), "TP300").number, c.read) << c.number;
        CLanguage lang(home.Dir(), '.');
        CModelCatalog catalog(lang);
        catalog.Load(file);
        EXPECT_EQ(catalog.Entries().size(), c.catalogue) << c.number;
    }
}

// Settings, language files and the catalogue larger than the cap are not read, and the
// settings writer leaves such a file as it is.
TEST(DataFiles, LargerThanTheCapAreRefused) {
    struct Case {
        const char* name;
        std::size_t size;
        bool read;
    };
    const Case cases[] = {
        {"Settings.ini", MaxTextFileSize, true},
        {"Settings.ini", MaxTextFileSize + 1, false},
        {"ZEV_E.lng", MaxTextFileSize + 1, false},
        {"Model.dat", 64 * 1024 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        TestHome home(false);
        std::string content = "[Setting]\nModelID=TP300\n;";
        content.resize(c.size, 'x');
        home.WriteFile(c.name, content);
        const std::string path = home.Path(c.name);
        EXPECT_EQ(LoadIni(path)->tooLarge, !c.read);
        std::string whole;
        EXPECT_EQ(ReadFileCapped(path, whole) == FileReadResult::TooLarge, !c.read);
        CIniFile ini(path);
        EXPECT_EQ(ini.GetString("Setting", "ModelID", "none", 100), c.read ? "TP300" : "none");
        EXPECT_EQ(ini.WriteString("Setting", "Signal", "1"), c.read);
        if (!c.read) {
            EXPECT_EQ(std::filesystem::file_size(path), c.size);
        }
    }
}

// Numbers typed or stored as text are clamped (or refused) before they become an int.
TEST(Conversions, ToneAndRangeTextsClampBeforeConverting) {
    const std::string huge = "1" + std::string(40, '9');
    struct ToneCase {
        int type;
        std::string text;
        int index;
    };
    const ToneCase tones[] = {
        {ToneCtcss, huge, ToneNotFound},
        {ToneCtcss, "-" + huge, ToneNotFound},
        {ToneCtcss, huge + "." + huge, ToneNotFound},
        {ToneDcs, huge, ToneNotFound},
        {ToneDcs, "-2147483649", ToneNotFound},
        {ToneDcsInverted, "023" + huge, ToneNotFound},
    };
    for (const auto& c : tones) {
        auto word = static_cast<std::uint16_t>(c.type << 14);
        ToneFromText(word, c.text);
        EXPECT_EQ(ToneIndex(word), c.index) << c.text;
        EXPECT_EQ((word >> 13) & 1, 1) << c.text;
    }

    struct RangeCase {
        RangeSpec range;
        std::string text;
        int value, code;
    };
    const RangeCase ranges[] = {
        {{0, 1, 100, 1, 0, 1, 0}, huge, 100, 100},
        {{0, 1, 100, 1, 0, 1, 0}, "-" + huge, 0, 0},
        {{0, 5, 100, 10, 0, 1, 1}, huge + ".5", 100, 20},
        {{0, 1, 100, 1, 2147483647, 2147483647, 0}, "100", 100, INT_MAX},
    };
    for (const auto& c : ranges) {
        RangeEditResult r = RangeEditCommit(c.text, c.range, '.');
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.code, c.code) << c.text;
    }

    struct SplitCase {
        const char* text;
        int low, high;
    };
    const SplitCase splits[] = {{"70000-446", 0, 446},
                                {"446-99999999999", 446, 0},
                                {"-5-10", 0, 10},
                                {"65535-1", 65535, 1}};
    for (const auto& c : splits) {
        int low = -1, high = -1;
        SplitRangeText(c.text, low, high);
        EXPECT_EQ(low, c.low) << c.text;
        EXPECT_EQ(high, c.high) << c.text;
    }
}
