// Every field of every field table, against the shipped language file: an edit reaches exactly
// the field's bits, a field left alone keeps its bits, a hidden field is never stored, and the
// owner lookup of each byte names the field.

#include "TestHome.h"
#include "core/language/Language.h"
#include "core/params/FormTables.h"
#include "core/params/ParamStore.h"
#include "core/store/ModelCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace zev;
using zevtest::TestHome;

namespace {

struct ShippedWorld {
    TestHome home;
    CLanguage lang{home.Dir(), '.'};
    CModelCatalog catalog{lang};
    std::unique_ptr<CParamStore> store;
    ShippedWorld(const std::string& modelId, const std::string& range) {
        lang.ChangeModel(ModelIdentity{modelId, "Tester", range, 0, ToolVersion},
                         ModelSource::CommandLine);
        store = std::make_unique<CParamStore>(lang, catalog);
        store->Clear();
        store->Reset();
    }
};

// A value for the field other than the one it shows, empty when its list offers none.
bool OtherValue(const FieldSpec& f, const CLanguage& lang, CFormRecord& record) {
    if (f.codec == FieldCodec::Custom)
        return false; // coded by its form's own rules, not through the table
    if (f.codec == FieldCodec::Check) {
        record.Check(f.control) = !record.Check(f.control);
        return true;
    }
    const int widest = f.codec == FieldCodec::ListWord ? 0xFFFF : (1 << f.bitCount) - 1;
    for (const ListItem& item : lang.ListItems(f.ListFor(lang)))
        if (item.text != record.Text(f.control) && item.code >= 0 && item.code <= widest) {
            record.Text(f.control) = item.text;
            return true;
        }
    return false;
}

struct ModelCase {
    const char* model;
    const char* range;
};

class FieldTables : public testing::TestWithParam<ModelCase> {};

TEST_P(FieldTables, EachFieldOwnsItsBitsAndNothingElse) {
    ShippedWorld w(GetParam().model, GetParam().range);
    int edited = 0;
    for (const FormFieldTable& t : FormFieldTables()) {
        CParamBlock& block = t.block(*w.store);
        const std::vector<std::uint8_t> before(block.Buffer(), block.Buffer() + block.Size());
        const CFormRecord loaded = LoadFields(block, t.fields, w.lang);

        // Nothing edited: nothing changes.
        StoreFields(block, t.fields, loaded, w.lang);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), block.Buffer())) << t.form;

        for (const FieldSpec& f : t.fields) {
            SCOPED_TRACE(testing::Message() << "form " << t.form << " field " << f.control);
            CFormRecord record = loaded;
            if (!OtherValue(f, w.lang, record))
                continue;
            StoreFields(block, t.fields, record, w.lang);
            for (std::size_t at = 0; at < block.Size(); ++at) {
                const std::uint8_t mask =
                    f.show == FieldShow::Hidden ? 0 : f.MaskAt(at); // hidden: never stored
                EXPECT_EQ(block[at] & ~mask, before[at] & ~mask) << "byte " << at;
            }
            if (f.show == FieldShow::Shown) {
                ++edited;
                EXPECT_EQ(LoadFields(block, t.fields, w.lang), record);
            }
            std::copy(before.begin(), before.end(), block.Buffer());
        }
    }
    EXPECT_GT(edited, 10); // the shipped lists give every shown field a second value
}

TEST_P(FieldTables, OwnersOfEveryByteAreTheTablesFields) {
    ShippedWorld w(GetParam().model, GetParam().range);
    for (const FormFieldTable& t : FormFieldTables())
        for (const FieldSpec& f : t.fields) {
            auto owners = FieldOwnersAt(t.area.first + static_cast<int>(f.byte));
            EXPECT_TRUE(std::any_of(owners.begin(), owners.end(),
                                    [&](const FieldOwner& o) {
                                        return o.form == t.form && o.field == &f &&
                                               o.Mask() == f.MaskAt(f.byte);
                                    }))
                << t.form << " " << f.control;
        }
    EXPECT_TRUE(FieldOwnersAt(area::Keys.first + 7).empty());  // an unused key byte
    EXPECT_EQ(FieldOwnersAt(area::Mic.first + 1).size(), 1u);  // the high byte of a gain word
    EXPECT_EQ(FieldOwnersAt(area::Misc.first + 6).size(), 6u); // the switch byte
}

INSTANTIATE_TEST_SUITE_P(Models, FieldTables,
                         testing::Values(ModelCase{"ZX446A", "446-446"},
                                         ModelCase{"ZB510", "400-470"}),
                         [](const auto& row) { return std::string(row.param.model); });

} // namespace
