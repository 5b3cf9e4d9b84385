// Undo and redo of the configuration: the bounded history of states, the modified state, and
// the steps of a real store (named from the field tables, scopes, a model change, a change
// that is no edit).

#include "core/shell/UndoHistory.h"
#include "ModelEdit.h"
#include "TestHome.h"
#include "core/features/RadioWideForms.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/RecordNav.h"
#include "core/store/ModelCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace zev;
using zevtest::TestHome;

namespace {

// A state told apart by its first byte.
ConfigState State(int marker) {
    ConfigState s;
    s.image.fill(0xFF);
    s.image[0] = static_cast<std::uint8_t>(marker);
    return s;
}

int Marker(const ConfigState* s) {
    return s ? s->image[0] : -1;
}

// The shipped language files (step names as the program shows them), the first model of the
// main family and a store with its defaults.
struct UndoWorld {
    TestHome home;
    CLanguage lang{home.Dir(), '.'};
    CModelCatalog catalog{lang};
    std::unique_ptr<CParamStore> store;
    std::unique_ptr<CUndoSteps> undo;
    int changes = 0; // calls of onChanged

    UndoWorld() {
        zevtest::EditModel(lang, [](ModelIdentity& m) {
            m.modelId = "ZX446A";
            m.modelName = "Zevra P4";
            m.freqRange = "446-446";
        });
        store = std::make_unique<CParamStore>(lang, catalog);
        store->Clear();
        store->Reset();
        undo = std::make_unique<CUndoSteps>(*store, lang);
        undo->onChanged = [this] { ++changes; };
        undo->StartHistory();
    }
    MemoryImage Packed() const { return undo->Capture().image; }
    CChannelBlock& Channel(int number) { return *store->Channels()[std::size_t(number - 1)]; }
    // Turns the channel spacing of a channel to another value (bits 0-3 of byte 17).
    void ToggleSpacing(int number) {
        CChannelBlock& c = Channel(number);
        c.SetBits(ChannelRecord::SpacingPower, 0, 4, (c[ChannelRecord::SpacingPower] & 0x0F) ^ 1);
    }
    void ToggleFirstKey() {
        std::uint8_t& b = store->Keys()[KeyFields[0].byte];
        b = static_cast<std::uint8_t>(b ^ KeyFields[0].MaskAt(KeyFields[0].byte));
    }
    std::string KeyLabel() const { return lang.ControlText(KeyFields[0].label); }
};

} // namespace

TEST(UndoHistory, StepsGoBackAndForthAndANewChangeDropsTheRedoSide) {
    CUndoHistory h;
    EXPECT_EQ(Marker(h.Undo()), -1); // nothing started
    h.Start(State(1));
    EXPECT_FALSE(h.Record(State(1), "same")) << "no change, no step";
    EXPECT_TRUE(h.Record(State(2), "two"));
    EXPECT_TRUE(h.Record(State(3), "three"));
    EXPECT_EQ(h.UndoName(), "three");
    EXPECT_EQ(h.RedoName(), "");

    EXPECT_EQ(Marker(h.NextUndo()), 2);
    EXPECT_EQ(Marker(h.Undo()), 2);
    EXPECT_EQ(h.UndoName(), "two");
    EXPECT_EQ(h.RedoName(), "three");
    EXPECT_EQ(Marker(h.Undo()), 1);
    EXPECT_EQ(Marker(h.Undo()), -1) << "the start is as far back as it goes";
    EXPECT_EQ(Marker(h.Current()), 1);
    EXPECT_EQ(Marker(h.Redo()), 2);
    EXPECT_EQ(h.RedoName(), "three");

    // A change after an undo: what was undone cannot come back.
    EXPECT_TRUE(h.Record(State(4), "four"));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(Marker(h.Redo()), -1);
    EXPECT_EQ(h.UndoName(), "four");
    EXPECT_EQ(Marker(h.Undo()), 2);
    EXPECT_EQ(Marker(h.Undo()), 1);

    // A new history forgets both sides.
    h.Start(State(9));
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
}

TEST(UndoHistory, ModifiedMeansOtherThanTheSavedState) {
    CUndoHistory h;
    EXPECT_FALSE(h.IsModified());
    h.Start(State(1));
    EXPECT_FALSE(h.IsModified());
    h.Record(State(2), "two");
    EXPECT_TRUE(h.IsModified());
    h.Undo();
    EXPECT_FALSE(h.IsModified()) << "undone back to the saved state";
    h.Redo();
    EXPECT_TRUE(h.IsModified());
    h.MarkSaved();
    EXPECT_FALSE(h.IsModified());
    h.Undo();
    EXPECT_TRUE(h.IsModified()) << "the state before the save is not what the file holds";
    h.Record(State(2), "by hand");
    EXPECT_FALSE(h.IsModified()) << "a change back to what was saved";
    h.Replace(State(5));
    EXPECT_TRUE(h.IsModified());
}

TEST(UndoHistory, KeepsTheLatestStepsUpToItsLimit) {
    for (std::size_t limit : {std::size_t{3}, UndoStepLimit}) {
        SCOPED_TRACE(limit);
        CUndoHistory h(limit);
        h.Start(State(0));
        const int steps = static_cast<int>(limit) + 5;
        for (int i = 1; i <= steps; ++i)
            h.Record(State(i), "step " + std::to_string(i));
        EXPECT_EQ(h.UndoCount(), limit);
        for (std::size_t i = 0; i < limit; ++i)
            ASSERT_NE(h.Undo(), nullptr);
        EXPECT_EQ(Marker(h.Current()), 5) << "the oldest five steps were dropped";
        EXPECT_EQ(h.Undo(), nullptr);
        EXPECT_EQ(h.RedoName(), "step 6");
        for (std::size_t i = 0; i < limit; ++i)
            ASSERT_NE(h.Redo(), nullptr);
        EXPECT_EQ(Marker(h.Current()), steps);
        EXPECT_TRUE(h.IsModified()) << "the saved state left the history";
    }
}

TEST(UndoSteps, EachChangeIsAStepNamedByItsFieldsAndUndoPutsTheBlocksBack) {
    UndoWorld w;
    const MemoryImage start = w.Packed();
    const std::uint8_t spacing = w.Channel(3)[ChannelRecord::SpacingPower];

    w.ToggleSpacing(3);
    EXPECT_TRUE(w.undo->RecordStep());
    EXPECT_FALSE(w.undo->RecordStep()) << "nothing changed since";
    EXPECT_EQ(w.undo->UndoName(), "Channel 3: Channel Spacing");
    EXPECT_TRUE(w.undo->IsModified());
    const MemoryImage afterFirst = w.Packed();

    w.ToggleFirstKey();
    EXPECT_TRUE(w.undo->RecordStep());
    EXPECT_EQ(w.undo->UndoName(), "Programmable Keys: " + w.KeyLabel());

    // One step over two places names both, in address order.
    w.ToggleFirstKey();
    w.ToggleSpacing(5);
    EXPECT_TRUE(w.undo->RecordStep());
    EXPECT_EQ(w.undo->UndoName(),
              "Programmable Keys: " + w.KeyLabel() + "; Channel 5: Channel Spacing");
    // A name given by the caller wins.
    w.ToggleSpacing(6);
    EXPECT_TRUE(w.undo->RecordStep("Given"));
    EXPECT_EQ(w.undo->UndoName(), "Given");

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w.undo->Undo());
    EXPECT_EQ(w.Packed(), afterFirst);
    ASSERT_TRUE(w.undo->Undo());
    EXPECT_EQ(w.Packed(), start);
    EXPECT_EQ(w.Channel(3)[ChannelRecord::SpacingPower], spacing) << "the blocks follow";
    EXPECT_FALSE(w.undo->IsModified());
    EXPECT_FALSE(w.undo->Undo());

    ASSERT_TRUE(w.undo->Redo());
    EXPECT_EQ(w.Packed(), afterFirst);
    EXPECT_NE(w.Channel(3)[ChannelRecord::SpacingPower], spacing);
    EXPECT_EQ(w.undo->RedoName(), "Programmable Keys: " + w.KeyLabel());
    EXPECT_GT(w.changes, 0);
}

TEST(UndoSteps, AScopeMakesOneStepOfManyChanges) {
    UndoWorld w;
    const MemoryImage start = w.Packed();

    w.ToggleSpacing(1); // not yet recorded: a step of its own when the scope begins
    const MemoryImage edited = w.Packed();
    {
        CUndoScope step(*w.undo, RecordStepName(ViewClass::Channel, action::Delete, 3, w.lang));
        EXPECT_EQ(w.undo->UndoName(), "Channel 1: Channel Spacing");
        int current = 2;
        ApplyNavigation(*w.store, RecordList::Channels, current, action::Delete);
        EXPECT_FALSE(w.undo->RecordStep()) << "inside a scope";
        {
            CUndoScope inner(*w.undo, "inner");
            w.ToggleSpacing(2);
        }
        EXPECT_EQ(w.undo->History().UndoCount(), 1u);
        EXPECT_FALSE(w.undo->Undo()) << "no undo in the middle of a change";
    }
    EXPECT_EQ(w.undo->History().UndoCount(), 2u);
    EXPECT_EQ(w.undo->UndoName(), "Delete Channel 3");
    EXPECT_EQ(w.store->Channels().size(), std::size_t{MaxChannels - 1});

    ASSERT_TRUE(w.undo->Undo());
    EXPECT_EQ(w.store->Channels().size(), std::size_t{MaxChannels});
    EXPECT_EQ(w.Packed(), edited);
    ASSERT_TRUE(w.undo->Undo());
    EXPECT_EQ(w.Packed(), start);

    // A scope in which nothing changed leaves no step.
    { CUndoScope nothing(*w.undo, "nothing"); }
    EXPECT_EQ(w.undo->RedoName(), "Channel 1: Channel Spacing");
}

TEST(UndoSteps, AModelChangeIsAStepAndUndoPutsTheModelBack) {
    UndoWorld w;
    const ModelIdentity before = w.lang.Model();
    const MemoryImage start = w.Packed();
    {
        CUndoScope step(*w.undo, StepNameText(ctl::StepModel, w.lang));
        zevtest::EditModel(w.lang, [](ModelIdentity& m) {
            m.modelId = "ZB510";
            m.modelName = "Zevra B5";
            m.freqRange = "400-470";
        });
        w.store->Clear();
        w.store->Reset();
    }
    EXPECT_EQ(w.undo->UndoName(), "Model Change");
    const MemoryImage other = w.Packed();
    EXPECT_NE(other, start);
    EXPECT_TRUE(w.undo->UndoChangesModel());
    EXPECT_FALSE(w.undo->RedoChangesModel());

    ASSERT_TRUE(w.undo->Undo());
    EXPECT_EQ(w.lang.Model(), before);
    EXPECT_EQ(w.catalog.FirstLowMHz(), 446) << "the catalogue follows the model";
    EXPECT_EQ(w.Packed(), start);
    EXPECT_TRUE(w.undo->RedoChangesModel());

    ASSERT_TRUE(w.undo->Redo());
    EXPECT_EQ(w.lang.Model().modelId, "ZB510");
    EXPECT_EQ(w.catalog.FirstLowMHz(), 400);
    EXPECT_EQ(w.Packed(), other);

    // The model alone (a new model name) is a step too, named as a model change.
    zevtest::EditModel(w.lang, [](ModelIdentity& m) { m.modelName = "Zevra B5 Pro"; });
    EXPECT_TRUE(w.undo->RecordStep());
    EXPECT_EQ(w.undo->UndoName(), "Model Change");
}

TEST(UndoSteps, AChangeThatIsNoEditTakesNoStepAndKeepsTheModifiedState) {
    UndoWorld w;
    // A write's new programming stamp: the configuration stays unmodified, no step.
    w.store->RadioInfo()[0] ^= 0x01;
    w.undo->TakeAsIs();
    EXPECT_FALSE(w.undo->IsModified());
    EXPECT_FALSE(w.undo->CanUndo());
    // The next edit's step is that edit alone.
    w.ToggleSpacing(3);
    EXPECT_TRUE(w.undo->RecordStep());
    EXPECT_EQ(w.undo->UndoName(), "Channel 3: Channel Spacing");
    // A modified configuration stays modified.
    w.store->RadioInfo()[0] ^= 0x01;
    w.undo->TakeAsIs();
    EXPECT_TRUE(w.undo->IsModified());
    EXPECT_EQ(w.undo->History().UndoCount(), 1u);
}

TEST(UndoSteps, NamesOfRecordStepsAndLongChanges) {
    UndoWorld w;
    struct Row {
        ViewClass view;
        int act;
        int number;
        const char* name;
    };
    const Row rows[] = {
        {ViewClass::Channel, action::Add, 16, "Add Channel 16"},
        {ViewClass::ChannelList, action::Delete, 3, "Delete Channel 3"},
        {ViewClass::Personality, action::Delete, 2, "Delete Personality 2"},
        {ViewClass::Scan, action::Add, 2, "Add Scan 2"},
        {ViewClass::DtmfSystem, action::Delete, 1, "Delete DTMF System"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RecordStepName(r.view, r.act, r.number, w.lang), r.name);

    // Every channel at once: the name is cut to fit a menu.
    const ConfigState before = w.undo->Capture();
    for (int c = 1; c <= MaxChannels; ++c)
        w.ToggleSpacing(c);
    const std::string name = ChangeName(before, w.undo->Capture(), w.lang);
    EXPECT_EQ(name.size(), MaxStepNameLength);
    EXPECT_EQ(name.rfind("Channel 1: Channel Spacing; Channel 2: Channel Spacing", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 3), "...");

    // The Spanish texts.
    w.lang.SelectLanguage(1, false);
    EXPECT_EQ(RecordStepName(ViewClass::Channel, action::Add, 2, w.lang), "Añadir Canal 2");
}

TEST(UndoSteps, LongNamesAreCutBetweenCharacters) {
    const std::size_t max = MaxStepNameLength;
    const std::size_t keep = max - 3; // before the "..."
    auto a = [](std::size_t n) { return std::string(n, 'a'); };
    struct Row {
        std::string name;
        std::string fitted;
    };
    const Row rows[] = {
        {a(max), a(max)},
        {a(max + 1), a(keep) + "..."},
        {a(keep) + "\xC3\xB1" + "bb", a(keep) + "..."},                   // n with tilde at the cut
        {a(keep - 1) + "\xC3\xB1" + "bbb", a(keep - 1) + "..."},          // the cut at its 2nd byte
        {a(keep - 2) + "\xC3\xB1" + "bbbb", a(keep - 2) + "\xC3\xB1..."}, // just before the cut
        {a(keep - 1) + "\xE2\x82\xAC" + "bb", a(keep - 1) + "..."}, // a euro sign over the cut
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FitStepName(r.name), r.fitted) << r.name.size();
        EXPECT_LE(FitStepName(r.name).size(), max);
    }
}

// At a service level the packing keeps the image's bytes no block owns; a deleted record's slot
// is not one of them, so the delete is a step and its undo brings the record back.
TEST(UndoSteps, ADeleteIsAStepAtAServiceLevelToo) {
    UndoWorld w;
    w.lang.Settings().SetUserLevel(TuningLevel);
    w.store->Personalities().push_back(w.store->NewPersonality());
    w.store->Pack(); // the image as a save left it: two personalities
    w.store->Unpack();
    w.undo->StartHistory();
    {
        CUndoScope step(*w.undo, RecordStepName(ViewClass::Personality, action::Delete, 2, w.lang));
        int current = 1;
        ApplyNavigation(*w.store, RecordList::Personalities, current, action::Delete);
    }
    EXPECT_EQ(w.undo->UndoName(), "Delete Personality 2");
    ASSERT_TRUE(w.undo->Undo());
    EXPECT_EQ(w.store->Personalities().size(), 2u);
    ASSERT_TRUE(w.undo->Redo());
    EXPECT_EQ(w.store->Personalities().size(), 1u);
}

// The invalid-data log follows an undo: a row found when a channel went is gone when the
// channel comes back. (Where the emergency form is offered: a full model at the full service
// level.)
TEST(UndoSteps, TheInvalidDataLogFollowsTheRestoredConfiguration) {
    UndoWorld w;
    w.lang.Settings().SetLevelOverride(FullServiceLevel);
    zevtest::EditModel(w.lang, [](ModelIdentity& m) {
        m.modelId = "ZB510";
        m.modelName = "Zevra B5";
        m.freqRange = "400-470";
    });
    CInvalidLog& log = w.store->InvalidLog();
    // The emergency form's choice: channel 3 is the revert channel.
    EmergencyForm form = w.store->Emergency().Load(w.lang);
    form.revertChannel = w.Channel(3).Identity();
    w.store->Emergency().Store(form, *w.store);
    // And the scan list transmits on channel 3.
    CScanListBlock& scan = *w.store->ScanLists()[0];
    scan.SetBits(ScanListRecord::TxMode, ScanListRecord::TxModeFirstBit, 3, 1);
    scan[ScanListRecord::Designated] = 3;
    scan.LinkUp(*w.store);
    ASSERT_TRUE(w.undo->RecordStep());
    ASSERT_EQ(log.Count(), 0);
    {
        CUndoScope step(*w.undo, RecordStepName(ViewClass::Channel, action::Delete, 3, w.lang));
        int current = 2;
        ApplyNavigation(*w.store, RecordList::Channels, current, action::Delete);
    }
    ASSERT_GE(log.Count(), 1) << "the scan list's designated channel is gone";
    ASSERT_TRUE(w.undo->Undo());
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(w.store->Emergency().revertRef, w.Channel(3).Identity());
}

// Where the emergency form is not offered (a reduced model, or below the full service level),
// a revert channel that names no channel in use cannot be corrected: it becomes none, said once
// to the log's observers, and nothing blocks Save or Write. A deleted channel is followed by the
// reference rule (none, no repair needed); a channel taken out of use is repaired. Undo brings the
// channel and the choice back.
TEST(UndoSteps, AGoneRevertChannelIsRepairedWhereNoFormCouldCorrectIt) {
    struct Row {
        const char* model;
        const char* range;
        int level;
    };
    for (const Row& row : {Row{"ZX446A", "446-446", FullServiceLevel}, Row{"ZX446L", "446-446", 0},
                           Row{"ZB510", "400-470", 0}, Row{"ZV170", "136-174", TuningLevel}}) {
        SCOPED_TRACE(row.model);
        UndoWorld w;
        w.lang.Settings().SetLevelOverride(row.level);
        zevtest::EditModel(w.lang, [&](ModelIdentity& m) {
            m.modelId = row.model;
            m.freqRange = row.range;
        });
        CInvalidLog& log = w.store->InvalidLog();
        int repairsHeard = 0;
        log.AddObserver([&](const InvalidLogChange& c) {
            repairsHeard += c.kind == InvalidLogChange::Kind::Repaired ? 1 : 0;
        });
        EmergencyForm form = w.store->Emergency().Load(w.lang);
        form.revertChannel = w.Channel(3).Identity();
        w.store->Emergency().Store(form, *w.store);
        ASSERT_EQ(w.store->Emergency()[EmergencyRecord::RevertChannel], 3);
        ASSERT_TRUE(w.undo->RecordStep());
        {
            CUndoScope step(*w.undo, RecordStepName(ViewClass::Channel, action::Delete, 3, w.lang));
            int current = 2;
            ApplyNavigation(*w.store, RecordList::Channels, current, action::Delete);
        }
        // The delete itself makes the reference none: nothing to repair, nothing listed.
        EXPECT_FALSE(log.Contains(emergid::RevertKey));
        EXPECT_EQ(w.store->Emergency().revertRef, 0);
        EXPECT_EQ(w.store->Emergency()[EmergencyRecord::RevertChannel], 0);
        EXPECT_EQ(repairsHeard, 0);
        ASSERT_TRUE(w.undo->Undo());
        EXPECT_EQ(w.store->Emergency().revertRef, w.Channel(3).Identity());
        EXPECT_EQ(w.store->Emergency()[EmergencyRecord::RevertChannel], 3);

        // Channel 3 taken out of use: the revert channel names a channel that is not in use.
        w.Channel(3).SetUsed(false);
        w.store->Validate();
        EXPECT_FALSE(log.Contains(emergid::RevertKey)) << "nothing of the emergency blocks Save";
        EXPECT_EQ(w.store->Emergency().revertRef, 0);
        EXPECT_EQ(w.store->Emergency()[EmergencyRecord::RevertChannel], 0);
        EXPECT_EQ(repairsHeard, 1);
        ASSERT_EQ(log.Repairs().size(), 1u);
        EXPECT_EQ(log.Repairs()[0],
                  (RepairEntry{"Emergency: Revert Channel", "Channel 3", "None"}));
        w.store->Validate();
        EXPECT_EQ(repairsHeard, 1) << "said once";
    }
}
