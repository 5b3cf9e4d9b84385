// Settings without a valid value (an erased radio, codes no list names) and what the
// invalid-data log says about each row, against the shipped language files.

#include "core/shell/UnsetFields.h"
#include "TestHome.h"
#include "core/document/Document.h"
#include "core/features/EmergencyBlock.h"
#include "core/features/FeatureForms.h"
#include "core/features/RadioWideForms.h"
#include "core/language/Language.h"
#include "core/params/FormTables.h"
#include "core/store/ModelCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

using namespace zev;
using zevtest::TestHome;

namespace {

struct NoUi : IDocumentUi {
    bool AskYesNo(int) override { return true; }
    void ShowMessage(int) override {}
    bool ChooseOpenPath(std::string&) override { return false; }
    bool ChooseSavePath(std::string&, std::string&, const ConfigHeader&) override { return false; }
};

struct Shipped {
    TestHome home;
    CLanguage lang{home.Dir(), '.'};
    CModelCatalog catalog{lang};
    std::unique_ptr<CParamStore> store;
    NoUi ui;
    std::unique_ptr<CDocument> doc;
    Shipped(const std::string& modelId, const std::string& range, int languageIndex = 0) {
        if (languageIndex != 0)
            lang.SelectLanguage(languageIndex);
        lang.ChangeModel(ModelIdentity{modelId, "Zevra", range, 0, ToolVersion},
                         ModelSource::CommandLine);
        store = std::make_unique<CParamStore>(lang, catalog);
        store->Clear();
        store->Reset();
        doc = std::make_unique<CDocument>(lang, catalog, *store, ui);
    }
    MemoryImage Packed() {
        MemoryImage image;
        image.fill(Erased);
        store->Pack(image.data());
        return image;
    }
};

int AreaOf(int form) {
    for (const FormFieldTable& t : FormFieldTables())
        if (t.form == form)
            return t.area.first;
    return -1;
}

// A code of the field's width that no item of its list names.
int CodeOutsideList(const FieldSpec& f, const CLanguage& lang) {
    for (int code = (1 << f.bitCount) - 1; code >= 0; --code)
        if (lang.ListItemText(f.ListFor(lang), code).empty())
            return code;
    return -1;
}

// The first shown list field of a table that can hold a code its list does not name.
const FieldSpec& FirstListField(int form, const CLanguage& lang) {
    for (const FormFieldTable& t : FormFieldTables())
        if (t.form == form)
            for (const FieldSpec& f : t.fields)
                if (f.codec == FieldCodec::List && f.show == FieldShow::Shown &&
                    lang.ModelFlag(f.control) == 0 && CodeOutsideList(f, lang) >= 0)
                    return f;
    throw std::logic_error("no list field");
}

void PutCode(MemoryImage& image, int address, const FieldSpec& f, int code) {
    std::uint8_t& b = image[static_cast<std::size_t>(address) + f.byte];
    const auto mask = static_cast<std::uint8_t>(((1u << f.bitCount) - 1u) << f.firstBit);
    b = static_cast<std::uint8_t>((b & ~mask) | ((code << f.firstBit) & mask));
}

using Found = std::tuple<int, int, int>; // command, record, control

std::set<Found> FoundIn(CParamStore& store) {
    std::set<Found> out;
    for (const UnsetField& u : FindUnsetFields(store))
        out.insert({u.command, u.record, u.field->control});
    return out;
}

} // namespace

// The shipped default sets have a value in every field of every form they offer, in both
// languages: the check never blocks a configuration the program made itself.
TEST(UnsetFields, DefaultSetsHaveEveryValue) {
    const std::tuple<const char*, const char*> models[] = {
        {"ZX446A", "446-446"}, {"ZX446A", "400-470"}, {"ZX446L", "433-434"},
        {"ZB510", "136-174"},  {"ZV170", "136-174"},
    };
    for (int language : {0, 1})
        for (auto [model, range] : models)
            for (int level : {0, FullServiceLevel}) {
                Shipped s(model, range, language);
                s.lang.Settings().SetLevelOverride(level);
                s.store->Clear();
                s.store->Reset();
                EXPECT_TRUE(FindUnsetFields(*s.store).empty())
                    << model << " " << range << " language " << language << " level " << level;
                EXPECT_EQ(ValidateConfiguration(*s.store), 0) << model << " " << range;
            }
}

// Codes outside their lists, written into a default image, come back from a read as exactly
// these fields, each a log row that names its form, record and what is wrong; Save refuses
// until they are corrected.
TEST(UnsetFields, CodesOutsideTheirListsAreListed) {
    struct Case {
        const char* name;
        int form;    // the field table
        int command; // the form that corrects it
        int record;  // the record (0: one block)
    };
    const Case cases[] = {
        {"keys", ctl::KeysForm, cmd::Keys, 0},
        {"miscellaneous", ctl::MiscForm, cmd::Misc, 0},
        {"volume", ctl::VolumeForm, cmd::Volume, 0},
        {"personality 1", ctl::RxTxPage, cmd::Personality, 1},
        {"scan list 1", ctl::ScanConfigPage, cmd::Scan, 1},
    };
    Shipped s("ZB510", "400-470");
    MemoryImage image = s.Packed();
    std::set<Found> expected;
    for (const Case& c : cases) {
        const FieldSpec& f = FirstListField(c.form, s.lang);
        const int code = CodeOutsideList(f, s.lang);
        ASSERT_GE(code, 0) << c.name;
        PutCode(image, AreaOf(c.form), f, code);
        expected.insert({c.command, c.record, f.control});
    }

    const ModelIdentity radio = s.lang.Model();
    const ReadFindings found = s.doc->AfterRead(image, radio, 0);
    EXPECT_FALSE(found.erased);
    EXPECT_EQ(found.unsetFields, static_cast<int>(std::size(cases)));
    EXPECT_EQ(FoundIn(*s.store), expected);
    EXPECT_EQ(ReadFindingsText(found, s.lang),
              "5 settings read from the radio have no valid value; they are listed in the "
              "invalid-data log.\nCorrect them before saving or writing to the radio.");

    // The log holds a row for each, saying what is wrong and where it is corrected.
    const auto& rows = s.store->InvalidLog().Rows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const Case& c : cases) {
        const FieldSpec& f = FirstListField(c.form, s.lang);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const InvalidEntry& e) {
            return e.controlId == f.control && e.form == c.command;
        });
        ASSERT_NE(row, rows.end()) << c.name;
        EXPECT_EQ(row->record, c.record) << c.name;
        EXPECT_EQ(row->problem, "The stored code " + std::to_string(CodeOutsideList(f, s.lang)) +
                                    " is not one of the values this setting takes.")
            << c.name;
        EXPECT_EQ(row->label, s.lang.ControlText(f.label)) << c.name;
        EXPECT_FALSE(row->location.empty()) << c.name;
    }

    // Save refuses (message 814) while they are there.
    s.doc->currentPath = s.home.Path("out.zev");
    EXPECT_FALSE(s.doc->Save());

    // A value chosen for each takes its row away at the next validation.
    for (const Case& c : cases) {
        const FieldSpec& f = FirstListField(c.form, s.lang);
        CParamBlock& block = c.record == 0 ? [&]() -> CParamBlock& {
            for (const FormFieldTable& t : FormFieldTables())
                if (t.form == c.form)
                    return t.block(*s.store);
            throw std::logic_error("no table");
        }()
            : [&]() -> CParamBlock& {
                  if (c.command == cmd::Personality)
                      return *s.store->Personalities()[0];
                  return *s.store->ScanLists()[0];
              }();
        block.SetBits(f.byte, f.firstBit, f.bitCount,
                      s.lang.CodedItems(f.ListFor(s.lang)).front().code);
    }
    EXPECT_EQ(ValidateConfiguration(*s.store), 0);
}

// An erased radio: said so, and its fields without a value are listed; a record list that
// reads empty has no rows of its own. Its read still replaces the configuration.
TEST(UnsetFields, AnErasedRadioIsSaidSo) {
    for (int language : {0, 1}) {
        Shipped s("ZX446A", "446-446", language);
        MemoryImage image;
        image.fill(Erased);
        EXPECT_TRUE(IsErasedImage(image.data()));
        const ReadFindings found = s.doc->AfterRead(image, s.lang.Model(), 0);
        EXPECT_TRUE(found.erased);
        EXPECT_GT(found.unsetFields, 0);
        EXPECT_GE(s.store->InvalidLog().Count(), found.unsetFields);
        const std::string text = ReadFindingsText(found, s.lang);
        EXPECT_NE(text.find(std::to_string(found.unsetFields)), std::string::npos) << text;
        EXPECT_NE(text, ReadFindingsText({false, found.unsetFields}, s.lang));
        // Every field of the keys form holds 0xFF: each one with a list is a row.
        const std::set<Found> rows = FoundIn(*s.store);
        for (const FieldSpec& f : KeyFields)
            if (f.codec == FieldCodec::List && f.show == FieldShow::Shown &&
                s.lang.ListItemText(f.ListFor(s.lang), 0xFF).empty() &&
                s.lang.ModelFlag(f.control) == 0) {
                EXPECT_TRUE(rows.count({cmd::Keys, 0, f.control})) << f.control;
            }
    }
    // One byte that is not 0xFF: not erased, and a sound default image finds nothing.
    Shipped s("ZX446A", "446-446");
    MemoryImage image;
    image.fill(Erased);
    image[100] = 0;
    EXPECT_FALSE(IsErasedImage(image.data()));
    const ReadFindings sound = s.doc->AfterRead(s.Packed(), s.lang.Model(), 0);
    EXPECT_FALSE(sound.Any());
    EXPECT_EQ(ReadFindingsText(sound, s.lang), "");
}

// The rows of the log say what is wrong, in the current language, and where it is corrected.
TEST(InvalidLogRows, SayWhatIsWrong) {
    struct Case {
        const char* name;
        int language;
        std::function<void(CParamStore&)> spoil;
        int form, record, control;
        const char* problem;
    };
    auto unuseChannel = [](CParamStore& st, int number) {
        st.Channels()[static_cast<std::size_t>(number - 1)]->SetUsed(false);
    };
    const Case cases[] = {
        {"scan entry names a channel not in use", 0, [&](CParamStore& st) { unuseChannel(st, 2); },
         cmd::Scan, 1, ctl::ScanEntry1 + 1, "Channel 2 is not in use."},
        {"the same in Spanish", 1, [&](CParamStore& st) { unuseChannel(st, 2); }, cmd::Scan, 1,
         ctl::ScanEntry1 + 1, "El canal 2 no está en uso."},
        {"emergency revert channel", 0,
         [&](CParamStore& st) {
             st.Emergency()[EmergencyRecord::RevertChannel] = 9;
             st.Emergency().LinkUp(st);
             unuseChannel(st, 9);
         },
         cmd::Emergency, 0, ctl::RevertChannel, "Channel 9 is not in use."},
        {"channel personality", 0,
         [](CParamStore& st) {
             (*st.Channels()[3])[ChannelRecord::Personality] = 5; // no such personality
             st.Channels()[3]->LinkUp(st);
         },
         cmd::Channel, 4, lst::PersonalityNumber, "Personality 6 is not in use."},
    };
    for (const Case& c : cases) {
        Shipped s("ZB510", "400-470", c.language);
        s.lang.Settings().SetLevelOverride(FullServiceLevel); // the emergency form is offered
        s.store->Clear();
        s.store->Reset();
        for (auto& ch : s.store->Channels())
            ch->LinkUp(*s.store);
        s.store->ScanLists()[0]->LinkUp(*s.store);
        c.spoil(*s.store);
        ValidateConfiguration(*s.store);
        const auto& rows = s.store->InvalidLog().Rows();
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const InvalidEntry& e) { return e.controlId == c.control; });
        ASSERT_NE(row, rows.end()) << c.name;
        EXPECT_EQ(row->problem, c.problem) << c.name;
        EXPECT_EQ(row->form, c.form) << c.name;
        EXPECT_EQ(row->record, c.record) << c.name;
    }
}
