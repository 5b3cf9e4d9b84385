/*
 * Tests the per-model frequency range catalogue kept in Model.dat: loading and fallback entries,
 * the flags of the current range, offering a radio's range through an IRangeQuestion, and
 * appending rows. It also covers the CModelFile lookups, range texts, decoding a radio's range
 * record, and which identifiers and low limits count as catalogue models and fixed bands. Most
 * cases start from StoreWorld, whose catalogue and CLanguage read the files in its home, and
 * change the model through EditModel.
 */
#include "ModelEdit.h"
#include "StoreFixture.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

namespace {
// Answers every range question with a fixed reply and keeps the last question, so a test can tell
// whether it was asked at all.
class YesNo : public IRangeQuestion {
public:
    explicit YesNo(bool answer) : m_answer(answer) {}
    bool AskAddRange(const std::string& question) override {
        asked = question;
        return m_answer;
    }
    std::string asked;

private:
    bool m_answer;
};
} // namespace

TEST(ModelCatalog, LoadsRangesAndFlags) {
    StoreWorld w("TP300", "446-446");
    const auto& e = w.catalog->Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], (FreqRangeEntry{446, 446, 446, 446, 130}));
    // Contains needs both limits to match a stored entry: 433-434 is listed, 433-435 is not.
    EXPECT_TRUE(w.catalog->Contains(433, 434));
    EXPECT_FALSE(w.catalog->Contains(433, 435));
    // The flags come from the entry matching the current range 446-446; the test expects 130 to
    // give the high part 1 and the low part 2.
    EXPECT_EQ(w.catalog->CurrentFlags(), 130);
    EXPECT_EQ(w.catalog->CurrentFlagsHigh(), 1);
    EXPECT_EQ(w.catalog->CurrentFlagsLow(), 2);
    EXPECT_TRUE(w.catalog->IsFixedBand());
    EXPECT_EQ(w.catalog->FirstLowMHz(), 446);

    zevtest::EditModel(*w.lang, [&](zev::ModelIdentity& m) {
        m.freqRange = "446";
    }); // no dash: the high limit reads 0 and matches nothing
    EXPECT_EQ(w.catalog->CurrentFlags(), 0);
    zevtest::EditModel(*w.lang, [&](zev::ModelIdentity& m) { m.freqRange = "400-470"; });
    EXPECT_FALSE(w.catalog->IsFixedBand());
}

TEST(ModelCatalog, MissingKeysGiveOneFallbackEntry) {
    StoreWorld w;
    w.home.WriteFile("Model.dat", "[Setting]\nModelID=A\nA=Alpha\n[A]\nNumber=3\n"
                                  "Freq0=400, 470, 400, 470, 1\n");
    w.catalog->Load("A");
    const auto& e = w.catalog->Entries();
    ASSERT_EQ(e.size(), 3u);
    // Number=3 asks for three entries but only Freq0 exists, so the first missing key yields
    // FallbackRange.
    EXPECT_EQ(e[1], FallbackRange);
    EXPECT_EQ(e[2], FreqRangeEntry{}); // after the missing key: matches no range

    w.catalog->Load("Unknown"); // no section at all: one fallback entry
    ASSERT_EQ(w.catalog->Entries().size(), 1u);
    EXPECT_EQ(w.catalog->Entries()[0], FallbackRange);
}

TEST(ModelCatalog, OfferNewRangeAddsOnYesOnly) {
    StoreWorld w("TPX", "400-470");
    YesNo no(false);
    FreqRangeEntry known{400, 470, 0, 0, 0};
    // A range already listed is recognised by its limits alone, whatever its flags, and nobody is
    // asked.
    EXPECT_EQ(w.catalog->OfferNewRange(known, no), 0);
    EXPECT_TRUE(no.asked.empty());

    FreqRangeEntry fresh{450, 460, 0, 0, 9};
    // Declining returns 1, records AnswerNo and leaves the catalogue unchanged.
    EXPECT_EQ(w.catalog->OfferNewRange(fresh, no), 1);
    EXPECT_EQ(no.asked, "Find a new Frequency Range: 450-460 MHz,do you want to add?");
    EXPECT_EQ(w.lang->Settings().LastRangeAnswer(), AnswerNo);
    EXPECT_FALSE(w.catalog->Contains(450, 460));

    YesNo yes(true);
    // Accepting returns 2, records AnswerYes and writes the range into Model.dat as the next row.
    EXPECT_EQ(w.catalog->OfferNewRange(fresh, yes), 2);
    EXPECT_EQ(w.lang->Settings().LastRangeAnswer(), AnswerYes);
    EXPECT_TRUE(w.catalog->Contains(450, 460));
    CIniFile model(w.home.Path("Model.dat"));
    EXPECT_EQ(model.GetString("TPX", "Number", "", 100), "3");
    // The new row takes index 2 after the two existing ones, and Number becomes 3. Its third and
    // fourth fields repeat the limits even though the offer carried 0 there.
    EXPECT_EQ(model.GetString("TPX", "Freq2", "", 100), "450, 460, 450, 460, 9");
    // Rows already in the file are left as they were written.
    EXPECT_EQ(model.GetString("TPX", "Freq0", "", 100), "400, 470, 400, 470, 5");
}

TEST(ModelCatalog, AppendWithoutNumberUsesLoadedCount) {
    StoreWorld w;
    // With no Number key, the count comes from the loaded entries, so the appended range becomes
    // Freq1 and Number becomes 2.
    w.home.WriteFile("Model.dat", "[Setting]\nModelID=B\nB=Bravo\n[B]\nFreq0=400, 470, 0, 0, 0\n");
    zevtest::EditModel(*w.lang, [&](zev::ModelIdentity& m) { m.modelId = "B"; });
    w.catalog->Load("B");
    ASSERT_EQ(w.catalog->Entries().size(), 1u);
    w.catalog->AppendRange(FreqRangeEntry{136, 174, 136, 174, 0});
    CIniFile model(w.home.Path("Model.dat"));
    EXPECT_EQ(model.GetString("B", "Number", "", 100), "2");
    EXPECT_EQ(model.GetString("B", "Freq1", "", 100), "136, 174, 136, 174, 0");
}

TEST(ModelCatalog, ModelFileLookups) {
    StoreWorld w;
    CModelFile file(w.home.Dir(), "TP300");
    // number is the count of Freq rows for the selected model. ReadRange fails past the last row,
    // and SetModelId switches to another model's rows.
    EXPECT_EQ(file.number, 3);
    EXPECT_EQ(file.ModelIdOfName("Tester 300S"), "TP300");
    EXPECT_EQ(file.ModelIdOfName("Tester X"), "TPX");
    EXPECT_EQ(file.ModelIdOfName("Nobody"), "");
    EXPECT_EQ(file.ModelIds(), (std::vector<std::string>{"TP300", "TP310", "TP510", "TPX"}));
    FreqRangeEntry e;
    EXPECT_TRUE(file.ReadRange(1, e));
    EXPECT_EQ(e, (FreqRangeEntry{433, 434, 433, 434, 1}));
    EXPECT_FALSE(file.ReadRange(3, e));
    file.SetModelId("TPX");
    EXPECT_EQ(file.number, 2);
}

TEST(ModelCatalog, RangeTextsAndRadioRange) {
    int low = -1, high = -1;
    struct Case {
        const char* text;
        int low, high;
    };
    // A low part that is not a number zeroes both limits, while a missing high part reads as 0.
    const Case cases[] = {{"446-446", 446, 446}, {"400-470", 400, 470}, {"446", 446, 0}, {"", 0, 0},
                          {"x-5", 0, 0},         {"433-", 433, 0}};
    for (const auto& c : cases) {
        SplitRangeText(c.text, low, high);
        EXPECT_EQ(low, c.low) << c.text;
        EXPECT_EQ(high, c.high) << c.text;
    }
    EXPECT_EQ(RangeText(400, 470), "400-470");
    EXPECT_EQ(BandLabel(446), "PMR446");
    EXPECT_EQ(SpacedRangeText(400, 470), "400 - 470MHz");

    // A radio range record holds a flags byte, then the low and high limits as 32-bit encoded
    // frequencies at offsets 1 and 5, in units of 10 Hz (40000000 is 400 MHz).
    std::uint8_t rec[9] = {0x85};
    PutU32(rec + 1, EncodeFreq(40000000));
    PutU32(rec + 5, EncodeFreq(47000000));
    // Decoding copies the flags byte and repeats both limits in the last two fields.
    EXPECT_EQ(DecodeRadioRange(rec), (FreqRangeEntry{400, 470, 400, 470, 0x85}));
    std::uint8_t empty[9];
    // An erased record of all 0xFF reads as 136-174.
    std::fill(std::begin(empty), std::end(empty), 0xFF);
    FreqRangeEntry e = DecodeRadioRange(empty);
    EXPECT_EQ(e.lowMHz, 136);
    EXPECT_EQ(e.highMHz, 174);
    PutU32(rec + 1, EncodeFreq(10000000)); // 100 MHz is raised to 136
    PutU32(rec + 5, EncodeFreq(13500000)); // 135 MHz or less becomes 174
    e = DecodeRadioRange(rec);
    EXPECT_EQ(e.lowMHz, 136);
    EXPECT_EQ(e.highMHz, 174);
    // The first copy of the limits holds the raised low limit as well.
    EXPECT_EQ(e.limitA, 136);
}

// The models this program knows are the catalogue's, whatever the family texts say: TPX has no
// family text, a name of a model is no identifier, and the list is compared whole.
TEST(ModelCatalog, TheCatalogueListsTheModelsTheProgramKnows) {
    StoreWorld w;
    struct Row {
        const char* id;
        bool known;
    };
    // Matching is exact, so a different case, a trailing blank or a model's display name all fail.
    for (const Row& r : {Row{"TP300", true}, Row{"TP310", true}, Row{"TP510", true},
                         Row{"TPX", true}, Row{"", false}, Row{"TP3", false}, Row{"tp300", false},
                         Row{"Tester X", false}, Row{"TP300 ", false}})
        EXPECT_EQ(IsCatalogModel(w.home.Dir(), r.id), r.known) << '"' << r.id << '"';
    // A catalogue that lists nothing knows nothing; a new row is known at once.
    w.home.WriteFile("Model.dat", "[Setting]\nModelID=\n");
    EXPECT_FALSE(IsCatalogModel(w.home.Dir(), "TP300"));
    // Blanks around a listed identifier are ignored, so " QN9 " is found.
    w.home.WriteFile("Model.dat", "[Setting]\nModelID=TP300, QN9 \n");
    EXPECT_TRUE(IsCatalogModel(w.home.Dir(), "QN9"));
    // A directory with no Model.dat knows no model.
    EXPECT_FALSE(IsCatalogModel(w.home.Dir() + "missing/", "TP300"));
}

// The one test of a fixed band, which the catalogue, the channel pages and the grid share.
TEST(ModelCatalog, FixedBandsAre433And446And448) {
    struct Row {
        int low;
        bool fixed;
    };
    // Only the lows 433, 446 and 448 are fixed; the values next to them are not.
    for (const Row& r :
         {Row{433, true}, Row{446, true}, Row{448, true}, Row{434, false}, Row{445, false},
          Row{447, false}, Row{449, false}, Row{400, false}, Row{136, false}, Row{0, false}}) {
        EXPECT_EQ(IsFixedBandLow(r.low), r.fixed) << r.low;
        EXPECT_EQ(IsFixedBandRange(RangeText(r.low, r.low + 1)), r.fixed) << r.low;
    }
    EXPECT_TRUE(IsFixedBandRange("446")); // the low limit decides
    EXPECT_FALSE(IsFixedBandRange(""));
}
