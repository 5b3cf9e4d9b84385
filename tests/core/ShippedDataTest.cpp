// Checks the data files installed with the program: the two language files and "Model.dat".
// Every id the program looks up must have its text, every list must parse into items the
// forms can select and store back, and the model catalogue must be readable.

#include "ShippedTextTables.h"
#include "TestHome.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/language/ListText.h"
#include "core/language/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace zev;
using namespace zevtest;

namespace {

struct ShippedLanguage {
    int index;
    const char* file;
    const char* name;
};

void PrintTo(const ShippedLanguage& l, std::ostream* os) {
    *os << l.file;
}

constexpr ShippedLanguage kLanguages[] = {
    {0, "ZEV_E.lng", "English"},
    {1, "ZEV_S.lng", "Spanish"},
};

constexpr std::size_t kMessageBuffer = 256; // S01 and S03 are read with 256-byte buffers
constexpr std::size_t kControlBuffer = 25600;

// Keeps empty fields and emits the last field when the loop reaches the end of the text, so "a,,b"
// gives {"a", "", "b"}, a trailing separator gives an empty last field, and an empty text gives
// one empty field.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Strips only spaces and tabs; a text made wholly of them yields an empty string.
std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A whole decimal integer, optionally signed, after trimming.
bool ParseStrictInt(const std::string& text, long& out) {
    std::string t = Trim(text);
    // Skips one leading sign, so a sign with no digits after it, or an empty text, fails: " +12 "
    // gives 12, while "-" and "1 2" give false.
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    if (i == t.size())
        return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k])))
            return false;
    out = std::stol(t);
    return true;
}

// The conversions the text formatter fills, in order ("%d" -> 'd'); other '%' sequences
// are printed as they stand and do not count.
std::string Conversions(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        std::size_t k = i + 1;
        while (k < text.size() && (text[k] == '-' || text[k] == '0'))
            ++k;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
            ++k;
        if (k < text.size() && text[k] == '.') {
            ++k;
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
                ++k;
        }
        if (k < text.size() && std::string_view("diuxXs").find(text[k]) != std::string::npos) {
            out.push_back(text[k]);
            // Resumes after the matched letter so it cannot start a new sequence; when no letter
            // matches, i stays put and scanning goes on from the next character.
            i = k;
        }
    }
    return out;
}

std::string Lower(std::string s) {
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Case-insensitive; a text shorter than the prefix never matches.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

// The number a text ends in (the record branches count on from it), or -1.
int TrailingNumber(const std::string& text) {
    // Walks back over trailing digits: "Channel 1" gives 1, "CH007" gives 7 and "Channel" gives
    // -1.
    std::size_t i = text.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1])))
        --i;
    return i == text.size() ? -1 : std::stoi(text.substr(i));
}

// "Model.dat" as the catalogue reads it.
struct CatalogRange {
    // Fields stay 0 when a line lacks exactly five fields or a field fails ParseStrictInt.
    long low = 0, high = 0, limitA = 0, limitB = 0, flags = 0;
};
struct CatalogModel {
    std::string id;
    std::vector<std::string> names;
    std::vector<CatalogRange> ranges;
};

// Reads the ModelID list from [Setting], then each model's comma-separated names from the key
// named after it, then Number lines "Freq0".."Freq<Number-1>" from the model's own section; the
// 1024 and 100 arguments are the buffer sizes passed to GetString.
std::vector<CatalogModel> ReadCatalog(const std::string& path) {
    CIniFile ini(path);
    std::vector<CatalogModel> out;
    for (const auto& id : Split(ini.GetString("Setting", "ModelID", "", 1024), ',')) {
        CatalogModel m;
        // Identifiers are trimmed, but names are stored as split, blanks included.
        m.id = Trim(id);
        for (const auto& name : Split(ini.GetString("Setting", m.id, "", 1024), ','))
            m.names.push_back(name);
        int n = ini.GetInt(m.id, "Number", 0);
        for (int k = 0; k < n; ++k) {
            auto fields = Split(ini.GetString(m.id, "Freq" + std::to_string(k), "", 100), ',');
            CatalogRange r;
            if (fields.size() == 5) {
                ParseStrictInt(fields[0], r.low);
                ParseStrictInt(fields[1], r.high);
                ParseStrictInt(fields[2], r.limitA);
                ParseStrictInt(fields[3], r.limitB);
                ParseStrictInt(fields[4], r.flags);
            }
            // A malformed line still adds an all-zero range, so ranges.size() always equals
            // Number.
            m.ranges.push_back(r);
        }
        out.push_back(std::move(m));
    }
    return out;
}

// One language file, chosen the way the program chooses it.
class LanguageFile : public ::testing::TestWithParam<ShippedLanguage> {
protected:
    // Selects by index and requires that index to land on the expected file; a failed assertion
    // here stops the test before the shared data is used.
    void SetUp() override {
        lang.SelectLanguage(GetParam().index);
        ASSERT_EQ(lang.Texts()->Path(), home.Path(GetParam().file))
            << "language index " << GetParam().index << " does not select " << GetParam().file;
        data = lang.Texts()->SharedData();
        ASSERT_TRUE(data->FindSection("Setting"));
    }

    // The stored value, uncut; null when the key is absent.
    const std::string* Raw(const char* prefix, int id) const {
        // Looks up the stored text under the key TextKey builds, before any processing by the
        // CLanguage accessors, so length and presence checks see exactly what the file holds.
        return data->Find("Setting", TextKey(prefix, id));
    }

    TestHome home;
    CLanguage lang{home.Dir(), '.'};
    std::shared_ptr<const IniData> data;
};

} // namespace

TEST_P(LanguageFile, NamesItselfAndItsHelpFile) {
    EXPECT_EQ(lang.Texts()->Name(), GetParam().name);
    EXPECT_EQ(lang.LanguageIndex(), GetParam().index);
    EXPECT_FALSE(lang.HelpFile().empty()) << "no HelpFile in " << GetParam().file;
    ASSERT_TRUE(data->Find("Setting", "LanguageList"));
    EXPECT_EQ(*data->Find("Setting", "LanguageList"), "English,Spanish");
    // The language dialog lists one name per index; its combo box is filled by the program,
    // so the text must not also read as list items.
    EXPECT_EQ(lang.NameList(ctl::LanguageNames).size(), 2u);
    // ControlText is still read, but it must parse to no list entries at all.
    EXPECT_TRUE(ParseListText(lang.ControlText(ctl::LanguageNames)).empty());
}

TEST_P(LanguageFile, EveryMessageHasAText) {
    // Command ids join the message ids because their status prompts are read from the same S01
    // keys.
    std::vector<int> ids(std::begin(kMessageIds), std::end(kMessageIds));
    ids.insert(ids.end(), std::begin(kCommandIds), std::end(kCommandIds)); // status prompts
    for (int id : ids) {
        const std::string* raw = Raw("S01", id);
        ASSERT_TRUE(raw && !raw->empty()) << "message " << id << " has no text";
        // Strictly less than the buffer, so the text and its terminator both fit.
        EXPECT_LT(raw->size(), kMessageBuffer) << "message " << id << " is cut by its buffer";
        // Only the first "\n" pair becomes a line break; a second one would show as is.
        auto first = raw->find("\\n");
        // The second search starts two characters on, past the backslash and 'n' of the first
        // pair.
        EXPECT_TRUE(first == std::string::npos || raw->find("\\n", first + 2) == std::string::npos)
            << "message " << id << " has more than one line break";
    }
    EXPECT_FALSE(lang.StatusPrompt(cmd::ReadRadio).empty());
}

// Checks both directions: every eight-character S01/S02 key must hold exactly the conversions
// kFormattedTexts gives it, or none if it is not listed, and every listed key must exist.
TEST_P(LanguageFile, TextsTakeExactlyTheirPlaceholders) {
    std::map<std::string, std::string> expected;
    for (const auto& f : kFormattedTexts)
        expected[TextKey(f.kind == TextKind::Message ? "S01" : "S02", f.id)] = f.conversions;
    for (const auto& e : data->FindSection("Setting")->entries) {
        if (e.key.size() != 8 ||
            (e.key.compare(0, 3, "S01") != 0 && e.key.compare(0, 3, "S02") != 0))
            continue;
        auto it = expected.find(e.key);
        // An unlisted key expects the empty string, so a stray "%d" in an ordinary label fails.
        std::string want = it == expected.end() ? "" : it->second;
        EXPECT_EQ(Conversions(e.value), want) << "placeholders of " << e.key;
    }
    for (const auto& [key, conv] : expected)
        EXPECT_TRUE(data->Find("Setting", key)) << key << " is missing";
}

TEST_P(LanguageFile, CommandsMenusAndTreeHaveTexts) {
    std::set<int> seen;
    for (int id : kCommandIds) {
        EXPECT_FALSE(lang.ControlText(id).empty()) << "command " << id << " has no text";
        // Two commands on one number would share a text and a menu slot.
        EXPECT_TRUE(seen.insert(id).second) << "command " << id << " is named twice";
    }
    // Top-level menu texts occupy MenuTopCount consecutive ids starting at MenuTop.
    for (int p = 0; p < cmd::MenuTopCount; ++p)
        EXPECT_FALSE(lang.ControlText(cmd::MenuTop + p).empty()) << "top-level menu " << p;
    for (int id : kToolbarIds) {
        std::string tip = lang.TooltipText(id);
        EXPECT_FALSE(tip.empty()) << "toolbar button " << id << " has no tooltip";
        EXPECT_EQ(tip.find('&'), std::string::npos) << "tooltip of " << id << ": " << tip;
    }
    for (int id : kTreeIds) {
        std::string text = lang.ControlText(id);
        EXPECT_EQ(text.find('&'), std::string::npos) << "tree node " << id << ": " << text;
        // The print tree leaves out nodes whose text holds " -".
        EXPECT_EQ(text.find(" -"), std::string::npos) << "tree node " << id << ": " << text;
    }
    // The record branches split the first node's text into a prefix and its number.
    EXPECT_EQ(TrailingNumber(lang.ControlText(cmd::Channel)), 1);
    EXPECT_EQ(TrailingNumber(lang.ControlText(cmd::Personality)), 1);
}

TEST_P(LanguageFile, CaptionsAndLabelsHaveTexts) {
    for (int id : kControlTextIds) {
        const std::string* raw = Raw("S02", id);
        EXPECT_TRUE(raw && !raw->empty()) << "control text " << id << " is missing";
    }
    EXPECT_FALSE(lang.ControlText(ctl::MainCaption).empty());
    // The sub-item dialog writes the slider values right after these texts.
    for (int id : {ctl::ValuePrefix, ctl::VolumePrefix}) {
        std::string text = lang.ControlText(id);
        EXPECT_TRUE(!text.empty() && text.back() == ' ')
            << "text " << id << " ends without a blank";
    }
}

TEST_P(LanguageFile, ControlsFilledByTheProgramHoldNoListOrRange) {
    // Plain edits must have no S02 entry at all, not merely an empty one.
    for (int id : kPlainEditIds)
        EXPECT_FALSE(Raw("S02", id)) << "edit " << id << " would read its text as a range";
    for (int id : kProgramFilledComboIds)
        EXPECT_TRUE(ParseListText(lang.ControlText(id)).empty())
            << "combo box " << id << " would get language items before its own";
}

// Each list is checked at three levels: the raw ';'-separated items, the entries ParseListText
// makes, and the expanded ListItems the forms use.
TEST_P(LanguageFile, ListsParseIntoSelectableItems) {
    for (int id : kListIds) {
        SCOPED_TRACE("list " + std::to_string(id));
        const std::string* raw = Raw("S02", id);
        ASSERT_TRUE(raw && !raw->empty()) << "list " << id << " is missing";
        EXPECT_LT(raw->size(), kControlBuffer);
        auto rawItems = Split(*raw, ';');
        auto entries = ParseListText(*raw);
        // Equal counts mean every raw item, range or plain, produced exactly one entry.
        EXPECT_EQ(entries.size(), rawItems.size()) << "an item of list " << id << " is ignored";
        for (const auto& item : rawItems) {
            auto colon = item.find(':');
            // Only a colon after the first character marks a range item; such an item must parse
            // with ParseRangeSpec.
            if (colon != std::string::npos && colon > 0) {
                EXPECT_TRUE(ParseRangeSpec(item)) << "item '" << item << "' is no range";
            }
        }
        for (const auto& e : entries) {
            if (!e.isRange)
                continue;
            const RangeSpec& r = e.range;
            EXPECT_GT(r.step, 0);
            EXPECT_GE(r.end, r.start);
            EXPECT_GT(r.codeStep, 0);
            EXPECT_GT(r.divisor, 0);
            EXPECT_GE(r.decimals, 0);
            // With no decimals a divisor other than 1 would scale a whole value.
            if (r.decimals == 0) {
                EXPECT_EQ(r.divisor, 1) << "range with no decimals and divisor " << r.divisor;
            }
        }
        auto items = lang.ListItems(id);
        ASSERT_FALSE(items.empty()) << "list " << id << " is empty";
        std::set<int> codes;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ListItem& it = items[i];
            // Codes must be unique after expansion, since a stored code must map back to one item.
            EXPECT_TRUE(codes.insert(it.code).second) << "code " << it.code << " twice";
            EXPECT_GE(it.code, 0);
            EXPECT_FALSE(it.text.empty()) << "code " << it.code << " has no text";
            // A form selects the first item that begins with the stored text, so no earlier
            // item may begin with a later item's text.
            for (std::size_t k = 0; k < i; ++k)
                EXPECT_FALSE(StartsWithNoCase(items[k].text, it.text))
                    << "'" << it.text << "' would select '" << items[k].text << "'";
            // A form stores the code of the shown text: the two lookups must agree.
            EXPECT_EQ(lang.ListItemText(id, it.code), it.text) << "code " << it.code;
            EXPECT_EQ(lang.ListItemCode(id, it.text), it.code) << "text " << it.text;
        }
    }
}

// kListMaxCodes pairs a list with the largest code its stored field accepts; every expanded item's
// code must not exceed it.
TEST_P(LanguageFile, CodesFitTheirFields) {
    for (const auto& [id, maxCode] : kListMaxCodes)
        for (const auto& it : lang.ListItems(id))
            EXPECT_LE(it.code, maxCode) << "list " << id << " code " << it.code;
}

// A default code that is no item would leave its combo box with nothing to show.
TEST_P(LanguageFile, EveryDefaultCodeIsAnItem) {
    for (const auto& [id, code] : kDefaultCodes)
        EXPECT_FALSE(lang.ListItemText(id, code).empty())
            << "default code " << code << " has no item in list " << id;
}

TEST_P(LanguageFile, SpinEditsHaveRanges) {
    for (int id : kRangeEditIds) {
        auto range = lang.EditRange(id);
        ASSERT_TRUE(range) << "spin edit " << id << " has no range";
        // Count() must be positive, so the range yields at least one value.
        EXPECT_GT(range->Count(), 0) << "spin edit " << id;
        if (range->decimals == 0) {
            EXPECT_EQ(range->divisor, 1) << "spin edit " << id;
        }
        for (const auto& it : lang.ListItems(id)) // the edits take three characters
            EXPECT_LE(it.text.size(), 3u) << "spin edit " << id << " value " << it.text;
    }
    // Code 10 shows as "1.0", the range's divisor and one decimal applied to the stored code.
    EXPECT_EQ(lang.ListItemText(rng::LongPress, 10), "1.0"); // shown with one decimal
}

TEST_P(LanguageFile, EmergencyIdTypesMatchTheirNames) {
    // The emergency page compares the selected ID type text with these texts.
    EXPECT_EQ(lang.ControlText(ctl::IdTypeDtmf), lang.ListItemText(lst::EmergencyIdType, 2));
    EXPECT_EQ(lang.ControlText(ctl::IdTypeFiveTone), lang.ListItemText(lst::EmergencyIdType, 3));
    EXPECT_EQ(lang.ControlText(ctl::IdTypeDigital), lang.ListItemText(lst::EmergencyIdType, 4));
    // The send mode list shows an item's raw text without its first two characters "n.".
    for (const auto& item : Split(lang.ControlText(lst::EmergencySendMode), ';'))
        EXPECT_EQ(item.find('.'), 1u) << "send mode item '" << item << "'";
}

TEST_P(LanguageFile, TuningItemsHaveSubItems) {
    struct Pair {
        int list;
        int table;
    };
    // The full and reduced tuning lists are each checked against their own flag table.
    for (auto [listId, tableId] : {Pair{ctl::TuneItemList, ctl::TuneItemTable},
                                   Pair{ctl::TuneItemListReduced, ctl::TuneItemTableReduced}}) {
        SCOPED_TRACE("tuning list " + std::to_string(listId));
        std::map<long, long> flags;
        std::string table = lang.ControlText(tableId);
        // Blanks are removed first, so "3, 12" parses as item 3 with flag word 12.
        table.erase(std::remove(table.begin(), table.end(), ' '), table.end());
        for (const auto& item : Split(table, ';')) {
            auto f = Split(item, ',');
            long a = 0, w = 0;
            ASSERT_TRUE(f.size() == 2 && ParseStrictInt(f[0], a) && ParseStrictInt(f[1], w))
                << "table item '" << item << "'";
            // The flag word must fit 16 bits, and its low 15 bits must not all be clear: 0x8000
            // alone fails as having no sub-item.
            EXPECT_TRUE(w >= 0 && w <= 0xFFFF) << "flag word of " << a;
            EXPECT_NE(w & 0x7FFF, 0) << "item " << a << " has no sub-item";
            EXPECT_TRUE(flags.emplace(a, w).second) << "item " << a << " twice";
        }
        // Same length plus each list code found in the table means list and table name the same
        // items.
        auto items = lang.CodedItems(listId);
        EXPECT_EQ(items.size(), flags.size()) << "list and table differ in length";
        for (const auto& it : items)
            EXPECT_TRUE(flags.count(it.code)) << "item " << it.code << " is not in the table";
    }
    EXPECT_GE(lang.NameList(ctl::SubItemTabNames).size(), 5u); // up to five sub-items a group
}

// Each family's S03 text must be a catalogue identifier, and no two families may name the same
// one.
TEST_P(LanguageFile, FamiliesNameModelsOfTheCatalogue) {
    std::set<std::string> ids;
    for (const auto& m : ReadCatalog(home.Path("Model.dat")))
        ids.insert(m.id);
    std::set<std::string> seen;
    for (int f : kFamilyIds) {
        const std::string* raw = Raw("S03", f);
        ASSERT_TRUE(raw && !raw->empty()) << "family text " << f << " is missing";
        EXPECT_LT(raw->size(), kMessageBuffer);
        EXPECT_TRUE(ids.count(*raw))
            << "family " << f << " names " << *raw << ", which Model.dat does not list";
        EXPECT_TRUE(seen.insert(*raw).second) << "two families name " << *raw;
    }
    // Per-model sections hold control flags of catalogue models only.
    for (const auto& section : data->sections) {
        if (EqualsNoCase(section.name, "Setting"))
            continue;
        EXPECT_TRUE(ids.count(section.name)) << "flags for unknown model " << section.name;
        for (const auto& e : section.entries) {
            long v = 0;
            EXPECT_TRUE(e.key.size() == 8 && e.key.compare(0, 3, "S00") == 0)
                << section.name << "/" << e.key;
            EXPECT_TRUE(ParseStrictInt(e.value, v)) << section.name << "/" << e.key;
        }
    }
}

// The generator names each instance after the language, e.g.
// Shipped/LanguageFile.NamesItselfAndItsHelpFile/English.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, ::testing::ValuesIn(kLanguages),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ShippedLanguages, HoldTheSameKeysCodesAndPlaceholders) {
    TestHome home;
    auto english = LoadIni(home.Path("ZEV_E.lng"));
    auto spanish = LoadIni(home.Path("ZEV_S.lng"));
    ASSERT_FALSE(english->sections.empty()) << "ZEV_E.lng is not shipped";
    ASSERT_FALSE(spanish->sections.empty()) << "ZEV_S.lng is not shipped";
    // Walks every key of one file and looks it up in the other; it is run in both directions
    // because one pass misses keys present only in the second file.
    auto compare = [](const IniData& a, const IniData& b, const char* aName, const char* bName) {
        for (const auto& section : a.sections) {
            for (const auto& e : section.entries) {
                const std::string* other = b.Find(section.name, e.key);
                if (!other) {
                    ADD_FAILURE() << bName << " lacks [" << section.name << "] " << e.key << " of "
                                  << aName;
                    continue;
                }
                EXPECT_EQ(Conversions(e.value), Conversions(*other))
                    << "placeholders of " << e.key << " differ";
                // Model identifiers and model flags are not translated.
                if (e.key.compare(0, 3, "S03") == 0 || e.key.compare(0, 3, "S00") == 0) {
                    EXPECT_EQ(e.value, *other) << e.key;
                }
            }
        }
    };
    compare(*english, *spanish, "ZEV_E.lng", "ZEV_S.lng");
    compare(*spanish, *english, "ZEV_S.lng", "ZEV_E.lng");

    // A configuration stores codes: both languages must offer the same ones.
    for (int id : kListIds) {
        // Expands each list's raw text into codes in list order; vectors are compared, so the same
        // codes in a different order also fail.
        auto codesOf = [id](const IniData& d) {
            std::vector<int> codes;
            if (const std::string* raw = d.Find("Setting", TextKey("S02", id)))
                for (const auto& it : ExpandList(ParseListText(*raw)))
                    codes.push_back(it.code);
            return codes;
        };
        EXPECT_EQ(codesOf(*english), codesOf(*spanish)) << "codes of list " << id;
    }
}

TEST(ShippedCatalogue, EntriesAreWellFormed) {
    TestHome home;
    CIniFile ini(home.Path("Model.dat"));
    // A 4096 buffer reads more than the catalogue reader allows, so an over-long value is measured
    // instead of cut short at 1024.
    std::string idList = ini.GetString("Setting", "ModelID", "", 4096);
    ASSERT_FALSE(idList.empty()) << "Model.dat has no Setting/ModelID";
    EXPECT_LT(idList.size(), 1024u);
    std::set<std::string> ids, names;
    for (const auto& id : Split(idList, ',')) {
        SCOPED_TRACE("model " + id);
        EXPECT_EQ(id, Trim(id)) << "blank around an identifier";
        EXPECT_FALSE(id.empty());
        EXPECT_LE(id.size(), 12u) << "the radio keeps 12 characters of the identifier";
        EXPECT_TRUE(ids.insert(id).second) << "identifier listed twice";
        std::string nameList = ini.GetString("Setting", id, "", 4096);
        EXPECT_LT(nameList.size(), 1024u);
        EXPECT_FALSE(nameList.empty()) << "no model names";
        for (const auto& name : Split(nameList, ',')) {
            EXPECT_FALSE(name.empty());
            EXPECT_LE(name.size(), 12u) << "the radio keeps 12 characters of '" << name << "'";
            EXPECT_TRUE(names.insert(name).second) << "name '" << name << "' listed twice";
        }
        long number = 0;
        ASSERT_TRUE(ini.HasKey(id, "Number")) << "no Number";
        ASSERT_TRUE(ParseStrictInt(ini.GetString(id, "Number", "", 100), number));
        EXPECT_GE(number, 1);
        std::set<std::pair<long, long>> seen;
        // Runs two past Number so that stray Freq keys just beyond the count are caught.
        for (long k = 0; k < number + 2; ++k) {
            std::string key = "Freq" + std::to_string(k);
            if (k >= number) {
                EXPECT_FALSE(ini.HasKey(id, key)) << key << " lies beyond Number";
                continue;
            }
            // Read with a large buffer and then held under 100, the buffer size ReadCatalog uses
            // for these lines.
            std::string value = ini.GetString(id, key, "", 4096);
            EXPECT_LT(value.size(), 100u) << key;
            auto fields = Split(value, ',');
            ASSERT_EQ(fields.size(), 5u) << key << " = '" << value << "' needs five numbers";
            long v[5];
            for (int i = 0; i < 5; ++i)
                ASSERT_TRUE(ParseStrictInt(fields[i], v[i])) << key << " field " << i;
            // Each line is low,high,limitA,limitB,flags: low and high lie in 100..999 with low not
            // above high, and the two limits repeat them.
            EXPECT_TRUE(v[0] >= 100 && v[0] <= v[1] && v[1] <= 999) << key << " band limits";
            EXPECT_EQ(v[2], v[0]) << key << " limit A";
            EXPECT_EQ(v[3], v[1]) << key << " limit B";
            EXPECT_TRUE(v[4] >= 0 && v[4] <= 255) << key << " flags";
            // Flags fit one byte, and the low 7 bits must not be zero.
            EXPECT_NE(v[4] & 0x7F, 0) << key << " has no range id";
            // Bit 7 is set exactly when the high edge is below 300: for 136-174 the flags must be
            // at least 128, for 400-470 below 128.
            EXPECT_EQ((v[4] & 0x80) != 0, v[1] < 300) << key << ": bit 7 marks a VHF range";
            // The same (low, high) pair may appear only once per model; seen is reset for each
            // model.
            EXPECT_TRUE(seen.insert({v[0], v[1]}).second) << key << " repeats a range";
        }
    }
}

TEST(ShippedCatalogue, CoversTheFamiliesAndBands) {
    TestHome home;
    CLanguage lang(home.Dir(), '.');
    lang.SelectLanguage(0);
    auto catalog = ReadCatalog(home.Path("Model.dat"));
    std::set<std::pair<long, long>> bands;
    bool outsideFamilies = false;
    for (const auto& m : catalog) {
        for (const auto& r : m.ranges)
            bands.insert({r.low, r.high});
        bool inFamily = false;
        // A model counts as in a family when any family id claims it.
        for (int f : kFamilyIds)
            inFamily = inFamily || lang.IsFamily(f, m.id);
        outsideFamilies = outsideFamilies || !inFamily;
        // First-run rule: each Main-family model needs at least two ranges, the first starting at
        // 446.
        if (lang.IsFamily(family::Main, m.id)) {
            // A first run starts on this family's first model: it carries the PMR446 band.
            EXPECT_GE(m.ranges.size(), 2u) << m.id;
            EXPECT_EQ(m.ranges.front().low, 446) << m.id << " starts with the PMR446 band";
        }
    }
    // Passes only if at least one model lies outside every family.
    EXPECT_TRUE(outsideFamilies) << "every model belongs to a family";
    // Each listed band must be some range of some model, matched on its exact low and high edges.
    for (auto band :
         {std::pair<long, long>{446, 446}, {433, 434}, {448, 449}, {400, 470}, {136, 174}})
        EXPECT_TRUE(bands.count(band)) << band.first << "-" << band.second << " is not offered";
}
