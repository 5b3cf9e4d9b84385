/*
 * Tests CModelSelection, the chooser for model name, frequency range and signalling, and the free
 * function ClassifyModelChange. The fixture writes extra lines into the language file, selects
 * language 0 and sets the model's signal to 2 before any selection is built. Each selection is
 * built from the current model id, name, range and signal. SelectName, SelectSignal and
 * SelectRange then change it, and ModelId, ModelName, Range and Signal read the result back.
 */
#include "core/document/ModelSelection.h"
#include "ModelEdit.h"
#include "StoreFixture.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

namespace {
// StoreWorld for model TPX on 136-174, whose language file gains extra lines after the shared
// fixture text and whose model identity carries signal 2.
struct SelectionWorld : StoreWorld {
    SelectionWorld() : StoreWorld("TPX", "136-174") {
        home.WriteFile("ZEV_E.lng", std::string(zevtest::kFixtureLanguage) +
                                        "S0201076=0.None;1.DTMF;2.Two-tone\n"
                                        "[TP310]\nS0001076=1\n");
        lang->SelectLanguage(0, false); // the language file is read when it is selected
        zevtest::EditModel(*lang, [&](zev::ModelIdentity& m) { m.signal = 2; });
    }
};
} // namespace

TEST(ModelSelection, OpeningState) {
    SelectionWorld w;
    // Constructor arguments are the model id, the model name, the range and the signal index, the
    // same values the fixture stored.
    CModelSelection s(*w.lang, "TPX", "Tester X", "136-174", 2);
    EXPECT_EQ(s.names, (std::vector<std::string>{"Tester 300", "Tester 300S", "Tester 310",
                                                 "Tester 510", "Tester X"}));
    // Index 4 is the place of "Tester X", the fifth of the five names listed above.
    EXPECT_EQ(s.nameIndex, 4);
    ASSERT_EQ(s.ranges.size(), 1u);
    EXPECT_EQ(s.ranges[0].text, "PMR400");
    EXPECT_EQ(s.ranges[0].code, 5);
    // The single range entry comes with the range choice disabled.
    EXPECT_FALSE(s.rangeEnabled);
    EXPECT_EQ(s.signalIndex, 2);
    EXPECT_EQ(s.Range(), "136-174"); // untouched until the model changes
}

TEST(ModelSelection, ChangingModelRefillsRangesAndSignal) {
    SelectionWorld w;
    CModelSelection s(*w.lang, "TPX", "Tester X", "136-174", 2);

    s.SelectName(1); // Tester 300S: another identifier
    EXPECT_EQ(s.ModelId(), "TP300");
    EXPECT_EQ(s.ModelName(), "Tester 300S");
    ASSERT_EQ(s.ranges.size(), 3u);
    EXPECT_EQ(s.ranges[1].text, "433-434");
    // The range read back after the switch is "446-446", not the text of a listed range entry such
    // as ranges[1].
    EXPECT_EQ(s.Range(), "446-446");
    EXPECT_EQ(s.signalIndex, 0); // family 300 takes item 0
    EXPECT_EQ(s.Signal(), 0);
    EXPECT_TRUE(s.signalEnabled);

    s.SelectName(0); // same identifier: only the name
    EXPECT_EQ(s.ModelName(), "Tester 300");
    EXPECT_EQ(s.Range(), "446-446");

    s.SelectName(3); // family 510 takes item 1
    EXPECT_EQ(s.Signal(), 1);
    EXPECT_EQ(s.Range(), "400-470");

    s.SelectName(2); // family 310, whose signalling is fixed
    EXPECT_FALSE(s.signalEnabled);
    EXPECT_EQ(s.Signal(), 0);

    // Choosing Tester X twice around SelectSignal(2) shows that reselecting a model outside the
    // families leaves the chosen signal at 2.
    s.SelectName(4); // outside the families: the previous choice stays
    s.SelectSignal(2);
    s.SelectName(4);
    EXPECT_EQ(s.Signal(), 2);
    s.SelectRange(1);
    EXPECT_EQ(s.Range(), "136-174");
}

// Arguments are the old id, name, range and signal, then the new ones. A difference in name alone
// is NameOnly; any difference in range, signal or id is Other, even when the name changes as well.
TEST(ModelSelection, ClassifyChange) {
    EXPECT_EQ(ClassifyModelChange("A", "n", "1-2", 0, "A", "n", "1-2", 0), ModelChange::None);
    EXPECT_EQ(ClassifyModelChange("A", "n", "1-2", 0, "A", "m", "1-2", 0), ModelChange::NameOnly);
    EXPECT_EQ(ClassifyModelChange("A", "n", "1-2", 0, "A", "n", "1-3", 0), ModelChange::Other);
    EXPECT_EQ(ClassifyModelChange("A", "n", "1-2", 0, "A", "n", "1-2", 1), ModelChange::Other);
    EXPECT_EQ(ClassifyModelChange("A", "n", "1-2", 0, "B", "m", "1-2", 0), ModelChange::Other);
}
