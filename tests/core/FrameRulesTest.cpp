// The main frame's rules: menus and tree by level and model, record branches, the record
// bar's synchronisation and the frame's moves within a branch.

#include "core/shell/FrameRules.h"
#include "StoreFixture.h"
#include "core/document/DefaultModel.h"
#include "core/language/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zev;
using zevtest::StoreWorld;

namespace {

// One row per access level: the program menu expected after that level's removals, where 0 stands
// for a separator, and whether Data Watch is offered in the tree and the edit menu.
struct LevelCase {
    int level;
    std::vector<int> program;
    bool dataWatch;
};

class FrameLevels : public ::testing::TestWithParam<LevelCase> {};

// The same removals computed for the level drive all three checks, so the program menu, the tree
// and the edit menu cannot disagree about a level.
TEST_P(FrameLevels, ProgramMenuAndDataWatchFollowTheLevel) {
    const LevelCase& c = GetParam();
    StoreWorld w;
    w.SetLevel(c.level);
    FrameRemovals r = RemovalsFor(*w.lang);
    // The expected layouts show BaseBand only at FullServiceLevel, sitting between Adjustment and
    // the separator before FactoryMode.
    EXPECT_EQ(RemoveFromLayout(ProgramMenuLayout(), r.programMenu, {cmd::BaseBand}), c.program);

    auto nodes = TreeNodes(*w.lang, r.tree);
    bool treeHasWatch = std::any_of(nodes.begin(), nodes.end(),
                                    [](const TreeNode& n) { return n.command == cmd::DataWatch; });
    EXPECT_EQ(treeHasWatch, c.dataWatch);

    auto edit = EditMenuEntries(r.editMenu);
    ASSERT_FALSE(edit.empty());
    // Whatever the level, the edit menu ends in a real entry: Data Watch when it is kept,
    // otherwise the entry before it, never a dangling separator.
    EXPECT_EQ(edit.back().command == cmd::DataWatch, c.dataWatch);
    EXPECT_FALSE(edit.back().IsSeparator());
}

// Levels 0 and 3 give the same menu. TuningLevel adds a separator followed by FactoryMode and
// WriteTuneData. FullServiceLevel adds BaseBand and a last group holding MemoryUpdate, and it is
// the only level with Data Watch.
INSTANTIATE_TEST_SUITE_P(
    Levels, FrameLevels,
    ::testing::Values(
        LevelCase{
            0, {cmd::CommPort, 0, cmd::ReadRadio, cmd::WriteRadio, 0, cmd::Adjustment}, false},
        LevelCase{
            3, {cmd::CommPort, 0, cmd::ReadRadio, cmd::WriteRadio, 0, cmd::Adjustment}, false},
        LevelCase{TuningLevel,
                  {cmd::CommPort, 0, cmd::ReadRadio, cmd::WriteRadio, 0, cmd::Adjustment, 0,
                   cmd::FactoryMode, cmd::WriteTuneData},
                  false},
        LevelCase{FullServiceLevel,
                  {cmd::CommPort, 0, cmd::ReadRadio, cmd::WriteRadio, 0, cmd::Adjustment,
                   cmd::BaseBand, 0, cmd::FactoryMode, cmd::WriteTuneData, 0, cmd::MemoryUpdate},
                  true}));

// With nothing removed, the full top level of the edit menu is checked in order, including the
// position of each separator.
TEST(FrameRules, EditMenuKeepsTheGroupsAndNeverTwoSeparators) {
    auto edit = EditMenuEntries({});
    std::vector<int> top;
    for (const auto& e : edit)
        top.push_back(e.command);
    EXPECT_EQ(top,
              (std::vector<int>{cmd::RadioInfo, 0, cmd::RadioSettings, 0, cmd::Channels,
                                cmd::Personalities, 0, cmd::DtmfSystem, cmd::Emergency, cmd::Scan,
                                0, cmd::Embedded, 0, cmd::TestFreq, 0, cmd::DataWatch}));
    // Entry 2 is RadioSettings; its submenu has five entries and starts with Keys.
    EXPECT_EQ(edit[2].children.size(), 5u);
    EXPECT_EQ(edit[2].children.front().command, cmd::Keys);

    // A reduced model loses the DTMF system; its group keeps one separator.
    auto reduced = EditMenuEntries(RemovalsFor(0, false, true).editMenu);
    // Check each pair of neighbours: removing the DTMF system must not leave two separators in a
    // row.
    for (std::size_t i = 1; i < reduced.size(); ++i)
        EXPECT_FALSE(reduced[i].IsSeparator() && reduced[i - 1].IsSeparator());
    EXPECT_TRUE(std::none_of(reduced.begin(), reduced.end(),
                             [](const MenuEntry& e) { return e.command == cmd::DtmfSystem; }));
}

// The language file written here supplies the texts for both models and for the Channels and
// Channel nodes. Selecting it makes the tree take "Channel 1" from the file.
TEST(FrameRules, TreeNodesHangUnderTheirGroups) {
    StoreWorld w;
    w.home.WriteFile("ZEV_E.lng", "[Setting]\nLanguage=English\nLanguageList=English\n"
                                  "S0300300=TP300\nS0300310=TP310\n"
                                  "S0232821=Channels\nS0232822=Channel 1\n");
    w.lang->SelectLanguage(0, false);
    auto nodes = TreeNodes(*w.lang, RemovalsFor(0, false, true).tree);
    auto find = [&](int command) {
        return std::find_if(nodes.begin(), nodes.end(),
                            [command](const TreeNode& n) { return n.command == command; });
    };
    ASSERT_NE(find(cmd::Channel), nodes.end());
    EXPECT_EQ(find(cmd::Channel)->text, "Channel 1");
    // A node's parent is an index into the same vector, and a top-level node has parent -1.
    EXPECT_EQ(nodes[static_cast<std::size_t>(find(cmd::Channel)->parent)].command, cmd::Channels);
    EXPECT_EQ(nodes[static_cast<std::size_t>(find(cmd::Mode)->parent)].command, cmd::RadioSettings);
    EXPECT_EQ(find(cmd::Channels)->parent, -1);
    EXPECT_EQ(find(cmd::DtmfSystem), nodes.end()); // reduced model
    EXPECT_EQ(find(cmd::Emergency), nodes.end());  // a service form, and a reduced model
}

// SplitTrailingNumber returns the trailing number, or -1 when the text has no trailing digits, and
// writes the text before that number into prefix. "7" gives an empty prefix, and "Scan" keeps its
// whole text as the prefix.
TEST(FrameRules, TrailingNumbersAndBranchTexts) {
    struct Row {
        const char* text;
        const char* prefix;
        int number;
    };
    for (const Row& r : {Row{"Channel 12", "Channel ", 12}, Row{"Canal 3", "Canal ", 3},
                         Row{"Scan", "Scan", -1}, Row{"7", "", 7}, Row{"", "", -1}}) {
        std::string prefix;
        EXPECT_EQ(SplitTrailingNumber(r.text, prefix), r.number) << r.text;
        EXPECT_EQ(prefix, r.prefix) << r.text;
    }
    // RecordBranchTexts numbers the records from 1 up to count, using the first record's prefix. A
    // count of 0 yields no texts.
    EXPECT_EQ(RecordBranchTexts("Personality 1", 3),
              (std::vector<std::string>{"Personality 1", "Personality 2", "Personality 3"}));
    EXPECT_TRUE(RecordBranchTexts("Channel 1", 0).empty());
}

// The Channels and Personalities menu commands open their single-record forms, while Scan opens
// itself. ViewTitle drops the leading backslashes. FormCommandOf moves 32821, 32823 and 32892 on
// by one and leaves the other ids checked here unchanged.
TEST(FrameRules, MenuCommandsOpenTheirForms) {
    EXPECT_EQ(MenuOpenCommand(cmd::Channels), cmd::Channel);
    EXPECT_EQ(MenuOpenCommand(cmd::Personalities), cmd::Personality);
    EXPECT_EQ(MenuOpenCommand(cmd::Scan), cmd::Scan);
    EXPECT_EQ(ViewTitle("\\\\Scan"), "Scan");
    EXPECT_EQ(FormCommandOf(32821), 32822);
    EXPECT_EQ(FormCommandOf(32823), 32824);
    EXPECT_EQ(FormCommandOf(32800), 32800);
    EXPECT_EQ(FormCommandOf(32854), 32854);
    EXPECT_EQ(FormCommandOf(32858), 32858);
    EXPECT_EQ(FormCommandOf(32892), 32893);
    // RadioSettings has no view row, so the lookup returns nullptr and callers must check for it.
    EXPECT_EQ(FindViewRow(cmd::RadioSettings), nullptr);
    // The channel pages' switch button opens the channel list.
    ASSERT_NE(FindViewRow(cmd::ChannelList), nullptr);
    EXPECT_EQ(FindViewRow(cmd::ChannelList)->view, ViewClass::ChannelList);
    ASSERT_NE(FindViewRow(cmd::Emergency), nullptr);
    EXPECT_EQ(FindViewRow(cmd::Channel)->largestCount, 16);
}

// Each row gives a view, its title and the branch's record count, and the RecordSync the bar must
// show for them.
struct SyncCase {
    ViewClass view;
    const char* title;
    int branch;
    RecordSync expected;
};

class RecordSyncTable : public ::testing::TestWithParam<SyncCase> {};

TEST_P(RecordSyncTable, BarFollowsTheTitleAndTheBranch) {
    const SyncCase& c = GetParam();
    EXPECT_EQ(RecordSyncFor(c.view, c.title, c.branch), c.expected);
}

// Only Channel, Personality and Scan carry the title's number and the branch count in the fourth
// and fifth fields. "Radio 2" stays all-false despite its number. For channels, the second field
// tells the first record (2), the last (4), one in between (6) and a lone record (1) apart.
INSTANTIATE_TEST_SUITE_P(
    Views, RecordSyncTable,
    ::testing::Values(
        SyncCase{ViewClass::Radio, "Radio Information", 0, {false, 0, false, 0, 0, false}},
        SyncCase{ViewClass::Embedded, "Embedded Messages", 0, {false, 1, false, 0, 0, false}},
        SyncCase{ViewClass::DataWatch, "Data Watch", 0, {false, 2, false, 0, 0, false}},
        SyncCase{ViewClass::Radio, "Radio 2", 0, {false, 0, false, 0, 0, false}},
        SyncCase{ViewClass::DtmfSystem, "DTMF 1", 1, {true, 7, false, 0, 0, false}},
        SyncCase{ViewClass::Channel, "Channel 1", 16, {true, 2, true, 1, 16, true}},
        SyncCase{ViewClass::Channel, "Channel 16", 16, {true, 4, true, 16, 16, true}},
        SyncCase{ViewClass::Channel, "Channel 7", 16, {true, 6, true, 7, 16, true}},
        SyncCase{ViewClass::Channel, "Channel 1", 1, {true, 1, true, 1, 1, true}},
        SyncCase{ViewClass::Personality, "Personality 1", 4, {true, 0, true, 1, 4, false}},
        SyncCase{ViewClass::Personality, "Personality 4", 4, {true, 3, true, 4, 4, false}},
        SyncCase{ViewClass::Personality, "Personality 2", 4, {true, 5, true, 2, 4, false}},
        SyncCase{ViewClass::Scan, "Scan 2", 2, {true, 4, true, 2, 2, false}}));

// Each row holds the current record number, the branch count, the largest count allowed, a
// record-button action, and the expected number, count and flag.
struct MoveCase {
    int number, count, largest, action;
    BranchMove expected;
};

class BranchMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(BranchMoves, FrameAnswersTheRecordButtons) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(MoveInBranch(c.number, c.count, c.largest, c.action), c.expected);
}

// Worked rows: action 0 jumps from 3 to 1, 1 steps back, 2 steps forward, 3 jumps to the last
// record, 4 adds a record (3 of 5 becomes 6 of 6), and 5 removes one (2 of 5 becomes 2 of 4). The
// flag is false wherever the move cannot happen: at the first or last record, at 16 of 16, or with
// a single record.
INSTANTIATE_TEST_SUITE_P(
    Actions, BranchMoves,
    ::testing::Values(MoveCase{3, 5, 16, 0, {1, 5, true}}, MoveCase{3, 5, 16, 1, {2, 5, true}},
                      MoveCase{1, 5, 16, 1, {1, 5, false}}, MoveCase{3, 5, 16, 2, {4, 5, true}},
                      MoveCase{5, 5, 16, 2, {5, 5, false}}, MoveCase{3, 5, 16, 3, {5, 5, true}},
                      MoveCase{3, 5, 16, 4, {6, 6, true}}, MoveCase{16, 16, 16, 4, {16, 16, false}},
                      MoveCase{5, 5, 16, 5, {4, 4, true}}, MoveCase{2, 5, 16, 5, {2, 4, true}},
                      MoveCase{1, 1, 16, 5, {1, 1, false}}));

// Clearing the model imitates a first run. The first call takes TP300 and reports true; the second
// finds a model already set and reports false.
TEST(DefaultModel, FirstRunTakesTheFirstModelOfTheMainFamily) {
    StoreWorld w;
    w.lang->ChangeModel(ModelIdentity{}, ModelSource::CommandLine);
    EXPECT_TRUE(TakeFirstModelWhenNone(*w.lang));
    EXPECT_EQ(w.lang->Model().modelId, "TP300");
    EXPECT_EQ(w.lang->Model().modelName, "Tester 300");
    EXPECT_EQ(w.lang->Model().freqRange, "446-446");
    EXPECT_FALSE(TakeFirstModelWhenNone(*w.lang));

    // The simulated radio reports the current model and range whenever the catalogue lists the
    // model (a read accepts every such radio), also one that no family text names.
    struct Row {
        const char* model;
        const char* range;
        int flags;
        const char* simModel;
        const char* simRange;
        int simFlags;
    };
    // A model the catalogue lists is reported with its own range and flags. The unlisted QQ999
    // falls back to TP300 at 446-446 with flags 130, whatever flags were asked for.
    for (const Row& r : {Row{"TP510", "400-470", 133, "TP510", "400-470", 133},
                         Row{"TP300", "448-449", 2, "TP300", "448-449", 2},
                         Row{"TPX", "136-174", 6, "TPX", "136-174", 6},
                         Row{"QQ999", "400-470", 0, "TP300", "446-446", 130}}) {
        SCOPED_TRACE(r.model);
        // The same world is switched from model to model, so each row starts from the previous
        // row's model.
        w.UseModel(r.model, r.range);
        ModelChoice sim = SimulatedModel(*w.lang, r.flags);
        EXPECT_EQ(sim.modelId, r.simModel);
        EXPECT_EQ(sim.rangeText, r.simRange);
        EXPECT_EQ(sim.flags, r.simFlags);
    }
}

} // namespace

namespace {

// Maps each bar state, 0 to 9, to the values of the four record buttons. Keep leaves a button as
// it is.
struct BarCase {
    int state;
    zev::RecordButtons expected;
};

class BarStates : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarStates, EachStateSetsTheRecordButtons) {
    EXPECT_EQ(zev::RecordButtonsOf(GetParam().state), GetParam().expected);
}

using V = zev::RecordButtons::Value;
// State 5 turns every button On and state 7 turns every one Off. Only states 8 and 9 use Keep:
// state 9 keeps all four, and state 8 keeps all but the third, which it turns On.
INSTANTIATE_TEST_SUITE_P(Table, BarStates,
                         ::testing::Values(BarCase{0, {V::Off, V::On, V::On, V::On}},
                                           BarCase{1, {V::Off, V::Off, V::On, V::Off}},
                                           BarCase{2, {V::Off, V::On, V::Off, V::On}},
                                           BarCase{3, {V::On, V::Off, V::On, V::On}},
                                           BarCase{4, {V::On, V::Off, V::Off, V::On}},
                                           BarCase{5, {V::On, V::On, V::On, V::On}},
                                           BarCase{6, {V::On, V::On, V::Off, V::On}},
                                           BarCase{7, {V::Off, V::Off, V::Off, V::Off}},
                                           BarCase{8, {V::Keep, V::Keep, V::On, V::Keep}},
                                           BarCase{9, {V::Keep, V::Keep, V::Keep, V::Keep}}));

} // namespace
