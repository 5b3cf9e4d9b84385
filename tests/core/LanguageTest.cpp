/*
 * Tests the INI reader, the printf-like text filler and CLanguage, which reads numbered texts from
 * .lng files and settings from Settings.ini. S01 keys hold messages, S02 keys control texts and
 * tooltips, and S03 keys family texts; a section named after a model holds its flags. List and
 * range texts expand into coded items, and TextsFor returns a control's text, items, range and
 * disabled state together. The current model changes only through EditModel, and family, flag and
 * reduced-model answers follow it. Each LanguageTest case writes its own two language files into a
 * fresh TestHome.
 */
#include "core/language/Language.h"
#include "ModelEdit.h"
#include "TestHome.h"
#include "core/language/IniFile.h"
#include "core/util/TextFormat.h"

#include <gtest/gtest.h>

#include <thread>

using namespace zev;
using zevtest::TestHome;

namespace {

// A minimal two-language setup written by the test itself.
const char* kEnglish = "[Setting]\n"
                       "Language=English\n"
                       "LanguageList=English,Spanish\n"
                       "HelpFile=help_en\n"
                       "S0100814=Invalid data.\n"
                       "S0100900=one\\ntwo\\nthree\n"
                       "S0200128=Caption\n"
                       "S0200501=0.Off;1.On\n"
                       "S0200502=0:5:20:10:0:1:1\n"
                       "S0200503=1:1:3:1:10:2:0\n"
                       "S0200504=.bad;7;5.Five;x:1\n"
                       "S0200505=English,en;Spanish,es\n"
                       "S0200506=0.None;1:1:3:1:5:1:0\n"
                       "S0232773=Read from radio&Read&Ctrl+R\n"
                       "S0300300=ALPHA\n"
                       "S0300310=BRAVO\n"
                       "[ALPHA]\n"
                       "S0001076=1\n";

// Names no HelpFile and only one control text, which the selection test relies on: the help file
// stays the English one and control 128 reads "Titulo".
const char* kSpanish = "[Setting]\n"
                       "Language=Spanish\n"
                       "LanguageList=English,Spanish\n"
                       "S0200128=Titulo\n";

} // namespace

// The file starts with a UTF-8 byte order mark and has CRLF line ends. Lookups still find the
// first section, trim the blanks around a value and strip its quotes.
TEST(IniFile, ReadsWithDefaultsBufferSizeAndCase) {
    TestHome home(false);
    home.WriteFile("a.ini", "\xEF\xBB\xBF[Sec]\r\nKey = value with blanks \r\nNum=42x\r\n"
                            "Neg=-7\r\nQuoted=\"q\"\r\n; comment=no\r\n[Other]\r\nKey=2\r\n");
    CIniFile ini(home.Path("a.ini"));
    // Section and key names match regardless of case, here and in the [Other] lookup below.
    EXPECT_EQ(ini.GetString("sec", "KEY", "d", 100), "value with blanks");
    EXPECT_EQ(ini.GetString("Sec", "Key", "d", 6), "value"); // at most size - 1 bytes
    EXPECT_EQ(ini.GetString("Sec", "Missing", "def", 100), "def");
    EXPECT_EQ(ini.GetString("Nope", "Key", "def", 100), "def");
    EXPECT_EQ(ini.GetString("Sec", "Quoted", "", 100), "q");
    // Only the leading digits count, so "42x" reads 42.
    EXPECT_EQ(ini.GetInt("Sec", "Num", 5), 42);
    EXPECT_EQ(ini.GetInt("Sec", "Neg", 5), -7);
    EXPECT_EQ(ini.GetInt("Sec", "Key", 5), 0); // present but not a number
    EXPECT_EQ(ini.GetInt("Sec", "Missing", 5), 5);
    // A line starting with ';' is a comment, not a key named "; comment".
    EXPECT_FALSE(ini.HasKey("Sec", "; comment"));
    EXPECT_EQ(ini.GetInt("other", "key", 0), 2);
}

TEST(IniFile, WriteKeepsOtherLinesAndCreatesFile) {
    TestHome home(false);
    CIniFile ini(home.Path("new.ini"));
    ASSERT_TRUE(ini.WriteString("Setting", "ComPort", "3"));
    ASSERT_TRUE(ini.WriteString("Setting", "ModelID", "X1"));
    ASSERT_TRUE(ini.WriteString("User Mode", "Level", "0"));
    ASSERT_TRUE(ini.WriteString("setting", "comport", "4")); // replaces, case-insensitively
    EXPECT_EQ(ini.GetInt("Setting", "ComPort", 0), 4);
    EXPECT_EQ(ini.GetString("Setting", "ModelID", "", 100), "X1");
    EXPECT_EQ(ini.GetInt("User Mode", "Level", 9), 0);
    std::string text = home.ReadFile("new.ini");
    // The replaced line takes the spelling of the last write, and the old line is removed rather
    // than kept beside it.
    EXPECT_EQ(text.find("ComPort=3"), std::string::npos);
    EXPECT_EQ(text.find("comport=4") != std::string::npos, true);
}

TEST(IniFile, LookupSeesChangeOnDisk) {
    TestHome home(false);
    home.WriteFile("l.ini", "[S]\nK=one\n");
    CIniFile ini(home.Path("l.ini"));
    EXPECT_EQ(ini.GetString("S", "K", "", 100), "one");
    // Same size, possibly the same second: the cache must still notice.
    home.WriteFile("l.ini", "[S]\nK=two\n");
    EXPECT_EQ(ini.GetString("S", "K", "", 100), "two");
}

// FormatText fills the integer and string conversions from the given values in order and copies
// the other conversions shown here as written.
TEST(TextFormat, FillsOnlyExpectedConversions) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // A doubled '%' is not an escape: the first stays as text and the second starts a "%d", giving
    // "%624".
    const Case cases[] = {
        {"Block at %d failed", "Block at 624 failed"},
        {"%n%n%n", "%n%n%n"},
        {"%s%s%s", "624%s%s"}, // one value: the rest stays as it stands
        {"100%", "100%"},
        {"%", "%"},
        {"%%d", "%624"},
        {"%p %f %ls", "%p %f %ls"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(c.text, {624}), c.expected) << c.text;
    // Flags, width and precision act as in printf: 624 is 270 in hex, and "%.4u" pads it to four
    // digits.
    EXPECT_EQ(FormatText("%05d|%-5d|%X|%.4u", {624, 624, 624, 624}), "00624|624  |270|0624");
    EXPECT_EQ(FormatText("Range %s, port %d", {"400-470", 3}), "Range 400-470, port 3");
    // A value fills whichever conversion it meets, so a string in %d and a number in %s both print
    // unchanged.
    EXPECT_EQ(FormatText("%d %s", {"text", 5}), "text 5");
}

class LanguageTest : public ::testing::Test {
protected:
    TestHome home{false};
    void SetUp() override {
        home.WriteFile("ZEV_E.lng", kEnglish);
        home.WriteFile("ZEV_S.lng", kSpanish);
    }
};

TEST_F(LanguageTest, MessagesControlsAndFamilies) {
    CLanguage lang(home.Dir(), '.');
    EXPECT_EQ(lang.MessageText(814), "Invalid data.");
    EXPECT_EQ(lang.MessageText(900), "one\ntwo\\nthree"); // only the first pair breaks
    EXPECT_EQ(lang.MessageText(1), "");
    EXPECT_EQ(lang.ControlText(128), "Caption");
    std::string t = "kept";
    // A failed lookup leaves the output string untouched; 999 has no text.
    EXPECT_FALSE(lang.TryText(999, true, t));
    EXPECT_EQ(t, "kept");
    EXPECT_TRUE(lang.TryText(814, false, t));
    EXPECT_EQ(t, "Invalid data.");
    // BRAVO is the text of S0300310, so it belongs to family 310 and not to 300. It has no section
    // of its own, so flag 1076 reads 0.
    zevtest::EditModel(lang, [&](zev::ModelIdentity& m) { m.modelId = "BRAVO"; });
    EXPECT_TRUE(lang.IsFamily(310));
    EXPECT_FALSE(lang.IsFamily(300));
    EXPECT_TRUE(lang.IsReducedModel());
    EXPECT_EQ(lang.ModelFlag(1076), 0);
    zevtest::EditModel(lang, [&](zev::ModelIdentity& m) { m.modelId = "ALPHA"; });
    // ALPHA's own section sets S0001076=1.
    EXPECT_EQ(lang.ModelFlag(1076), 1);
    zevtest::EditModel(lang, [&](zev::ModelIdentity& m) { m.modelId = "OTHER"; });
    EXPECT_FALSE(lang.IsReducedModel());
    EXPECT_FALSE(lang.IsFamily(510)); // no family text: no model belongs to it
}

TEST_F(LanguageTest, ListItemsCodedAndRanges) {
    CLanguage lang(home.Dir(), '.');
    // "0.Off;1.On" gives items coded by the number before each dot.
    EXPECT_EQ(lang.ListItems(501), (std::vector<ListItem>{{0, "Off"}, {1, "On"}}));
    // The colon-separated range expands into five items coded 0 to 4, with texts 0.0 to 2.0;
    // ListItemText and ListItemCode convert between the two.
    EXPECT_EQ(lang.ListItems(502),
              (std::vector<ListItem>{{0, "0.0"}, {1, "0.5"}, {2, "1.0"}, {3, "1.5"}, {4, "2.0"}}));
    EXPECT_EQ(lang.ListItemText(502, 3), "1.5");
    EXPECT_EQ(lang.ListItemCode(502, "1.5"), 3);
    // Here the codes start at 10 and rise by 2 while the texts count 1 to 3, so code 15 lies past
    // the last item and has no text.
    EXPECT_EQ(lang.ListItems(503), (std::vector<ListItem>{{10, "1"}, {12, "2"}, {14, "3"}}));
    EXPECT_EQ(lang.ListItemText(503, 11), "1"); // step fraction cut by integer division
    EXPECT_EQ(lang.ListItemText(503, 15), "");
    EXPECT_EQ(lang.ListItemCode(503, "3"), 14);
    EXPECT_EQ(lang.ListItems(504), (std::vector<ListItem>{{5, "Five"}})); // bad items ignored
    EXPECT_EQ(lang.ListItemCode(501, "Maybe"), -1);
    EXPECT_EQ(lang.ListItemText(501, 7), "");
    // CodedItems returns only the dotted items, but the range part of 506 still answers
    // ListItemCode, mapping "2" to 6.
    EXPECT_EQ(lang.CodedItems(506), (std::vector<ListItem>{{0, "None"}}));
    EXPECT_EQ(lang.ListItemCode(506, "2"), 6);
    EXPECT_EQ(lang.NameList(505), (std::vector<std::string>{"English", "Spanish"}));
    ASSERT_TRUE(lang.EditRange(502).has_value());
    // EditRange returns the seven fields of a range text in order, and nothing for a text of coded
    // items.
    EXPECT_EQ(*lang.EditRange(502), (RangeSpec{0, 5, 20, 10, 0, 1, 1}));
    EXPECT_FALSE(lang.EditRange(501).has_value());
}

TEST_F(LanguageTest, SelectLanguageAndFallback) {
    CLanguage lang(home.Dir(), '.');
    lang.SelectLanguage(0);
    EXPECT_EQ(lang.Texts()->Name(), "English");
    EXPECT_EQ(lang.HelpFile(), "help_en");
    lang.SelectLanguage(1);
    EXPECT_EQ(lang.Texts()->Name(), "Spanish");
    EXPECT_EQ(lang.LanguageIndex(), 1);
    EXPECT_EQ(lang.ControlText(128), "Titulo");
    // The choice is stored, so ReadLanguageSetting returns the index just selected.
    EXPECT_EQ(lang.ReadLanguageSetting(), 1);
    EXPECT_EQ(lang.HelpFile(), "help_en"); // the Spanish file names none: the old one stays
    // An index past the list falls back to the first language, English, and stores 0.
    lang.SelectLanguage(5);
    EXPECT_EQ(lang.Texts()->Name(), "English");
    EXPECT_EQ(lang.LanguageIndex(), 0);
    EXPECT_EQ(lang.Texts()->Path(), home.Path("ZEV_E.lng"));
    EXPECT_EQ(lang.ReadLanguageSetting(), 0);
}

TEST_F(LanguageTest, TooltipsAndPrompts) {
    CLanguage lang(home.Dir(), '.');
    lang.SelectLanguage(0);
    // The tooltip is the second '&'-separated part of "Read from radio&Read&Ctrl+R".
    EXPECT_EQ(lang.TooltipText(32773), "Read");
    // A third language has no tooltip rule.
    const CTextCatalog third(lang.Texts()->Path(), "Third", 2, lang.Texts()->SharedData());
    EXPECT_EQ(third.TooltipText(32773), "");
}

// Settings.ini is read by the CLanguage constructor and written by SaveSettings; a second
// CLanguage on the same directory sees what was saved.
TEST_F(LanguageTest, SettingsReadAtStartWrittenAtEnd) {
    home.WriteFile("Settings.ini", "[Setting]\nSignal=2\nComPort=4\nModelName=Name\n"
                                   "ModelID=ALPHA\nFreqRange=446-446\n[User Mode]\nLevel=5\n");
    CLanguage lang(home.Dir(), '.');
    EXPECT_EQ(lang.Model().signal, 2);
    EXPECT_EQ(lang.ComPort(), 4);
    EXPECT_EQ(lang.Model().modelName, "Name");
    EXPECT_EQ(lang.Model().modelId, "ALPHA");
    EXPECT_EQ(lang.Model().freqRange, "446-446");
    // Level 5 counts as a service level but not as the full one.
    EXPECT_TRUE(lang.IsServiceLevel());
    EXPECT_FALSE(lang.IsFullServiceLevel());

    // A radio's range refused at the last question is not kept.
    ModelIdentity radio = lang.Model();
    radio.freqRange = "400-470";
    // A model change from a radio read keeps the former range as PreviousFreqRange.
    lang.ChangeModel(radio, ModelSource::RadioRead);
    EXPECT_EQ(lang.PreviousFreqRange(), "446-446");
    // Answering no to the last range question makes SaveSettings store the previous range,
    // 446-446, instead of the radio's 400-470.
    lang.Settings().SetLastRangeAnswer(AnswerNo);
    lang.Settings().SetComPort(7);
    ASSERT_TRUE(lang.SaveSettings());
    CLanguage again(home.Dir(), '.');
    EXPECT_EQ(again.Model().freqRange, "446-446");
    EXPECT_EQ(again.ComPort(), 7);
    EXPECT_EQ(again.UserLevel(), 5);
}

// Only TuningLevel and FullServiceLevel count as service levels; the levels around them, zero and
// a negative level do not.
TEST(LanguageLevels, OnlyTheTwoServiceLevels) {
    TestHome home(false);
    CLanguage lang(home.Dir(), '.');
    for (int level : {0, 1, 4, 6, 8, 10, -1, TuningLevel, FullServiceLevel}) {
        lang.Settings().SetUserLevel(level);
        EXPECT_EQ(lang.IsServiceLevel(), level == TuningLevel || level == FullServiceLevel)
            << level;
    }
}

// ALPHA is made current first because its section sets flag 1076, which the last check depends on.
TEST_F(LanguageTest, TextsAppliedToControls) {
    CLanguage lang(home.Dir(), '.');
    zevtest::EditModel(lang, [&](zev::ModelIdentity& m) { m.modelId = "ALPHA"; });
    ControlTexts label = lang.TextsFor(128, ControlKind::Label);
    EXPECT_EQ(label.text, std::optional<std::string>("Caption"));
    EXPECT_FALSE(label.disabled);
    EXPECT_FALSE(lang.TextsFor(999, ControlKind::Label).text.has_value()); // template text stays
    // A combo box gets the coded "None" plus the three items of the range part, four in all.
    EXPECT_EQ(lang.TextsFor(506, ControlKind::ComboBox).items.size(), 4u);
    EXPECT_EQ(lang.TextsFor(506, ControlKind::ListBox).items.size(), 1u); // no ranges there
    EXPECT_EQ(lang.TextsFor(502, ControlKind::Edit).range, (RangeSpec{0, 5, 20, 10, 0, 1, 1}));
    // With ALPHA, whose section sets flag 1076 to 1, control 1076 comes back disabled.
    EXPECT_TRUE(lang.TextsFor(1076, ControlKind::ComboBox).disabled);
}
