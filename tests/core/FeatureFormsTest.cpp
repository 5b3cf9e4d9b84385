/*
 * Checks the radio-wide and feature forms against a fresh configuration built by StoreWorld. Most
 * tests load a form from a parameter block, edit it, store it back, and check the raw bytes, the
 * reloaded text and the invalid-reference log. Others call the rule helpers directly with case
 * tables: enable rules, list builders, key pairing and password checks. Each case builds its own
 * StoreWorld, so no state carries from one case to the next.
 */
#include "ModelEdit.h"
#include "StoreFixture.h"
#include "core/channels/ChannelPages.h"
#include "core/features/EmergencyRules.h"
#include "core/features/RadioWideForms.h"
#include "core/shell/RecordNav.h"
#include "core/store/InvalidLog.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

TEST(DtmfForm, IdTextsAndBytes) {
    struct Case {
        const char* typed;
        std::vector<std::uint8_t> bytes; // 0-4
        const char* shown;
    };
    const Case cases[] = {
        {"12*#", {0x12, 0xEF, 0x00, 0x00, 4}, "12*#"},
        {"a b c d", {0xAB, 0xCD, 0x00, 0x00, 4}, "ABCD"},
        {"123456789", {0x12, 0x34, 0x56, 0x78, 8}, "12345678"}, // never past byte 3
        {"", {0x12, 0x34, 0x56, 0x78, 0}, ""},                  // digits stay, length 0
    };
    // The cases expect digits packed two per byte, spaces dropped, letters upper-cased, at most
    // eight digits kept, and byte 4 holding the length. An empty ID keeps the old digit bytes and
    // writes only length 0.
    for (const Case& c : cases) {
        StoreWorld w("TPX", "400-470");
        w.NewConfiguration();
        CDtmfSystemBlock& d = *w.store->DtmfSystems()[0];
        DtmfBasicForm f = d.LoadBasic(*w.lang);
        EXPECT_EQ(f.id, "12345678");
        EXPECT_EQ(f.pttIdType, "BOT");
        f.id = c.typed;
        // The type loads as "BOT" but is stored here by its full text, and the check below expects
        // code 3.
        f.pttIdType = "Both";
        d.StoreBasic(f, *w.lang);
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(d[i], c.bytes[i]) << c.typed << " byte " << i;
        EXPECT_EQ(d.LoadBasic(*w.lang).id, c.shown);
        EXPECT_EQ(d[DtmfRecord::PttIdType], 3);
        EXPECT_EQ(d[10], 0xFF); // bytes 10-15 untouched
    }
}

// Deleting a channel that a scan entry names: the broadcast logs the entry, the next store
// writes 255; entries past the entry count are neither checked nor rewritten.
TEST(ScanList, EntryValidationAfterAChannelIsDeleted) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    CScanListBlock& scan = *s.ScanLists()[0];
    scan[ScanListRecord::EntryCount] = 4;
    scan[ScanListRecord::Entries + 1] = 3; // entry 2 -> channel 3
    scan[ScanListRecord::Entries + 2] = 4; // entry 3 -> channel 4
    scan[ScanListRecord::Entries + 6] = 3; // entry 7 -> channel 3, past the count
    // The entries are written straight into the buffer, so LinkUp runs after them to link what
    // they name.
    scan.LinkUp(s);

    // Channel 3 goes: entry 2 leaves the list, the entries behind it move up with their
    // channels, the one past the count names none; nothing is left for the log.
    int current = 2;
    std::vector<ReferenceChange> changes;
    // current 2 is the zero-based index of channel 3, the channel that entries 2 and 7 name.
    ApplyNavigation(s, RecordList::Channels, current, action::Delete, 0, nullptr, &changes);
    EXPECT_EQ(changes,
              (std::vector<ReferenceChange>{{ReferenceChange::Kind::ScanEntryLeft, 1, 2, 3, 3}}));
    EXPECT_EQ(s.InvalidLog().Count(), 0);
    EXPECT_EQ(scan[ScanListRecord::EntryCount], 3);
    EXPECT_EQ(scan[ScanListRecord::Entries + 1], 3); // channel 4, now number 3
    EXPECT_EQ(scan[ScanListRecord::Entries + 2], 3); // the default entry 4 named channel 4
    EXPECT_EQ(scan[ScanListRecord::Entries + 5], 255);
    scan.StoreChannels(scan.LoadChannels(*w.lang), s); // the page's store keeps them
    EXPECT_EQ(scan[ScanListRecord::Entries + 1], 3);
    EXPECT_EQ(scan[ScanListRecord::Entries + 2], 3);

    // Picking a channel in the list and withdrawing before a delete take entries away.
    auto choices = ChannelChoices(s);
    ScanChannelsForm f = scan.LoadChannels(*w.lang);
    // Entry 2 gets the first channel choice, so storing writes its number 1.
    f.entries[1] = choices[0].identity;
    scan.StoreChannels(f, s);
    EXPECT_EQ(scan[ScanListRecord::Entries + 1], 1);
    // Withdrawing the list's own log rows before validating leaves Validate nothing to report.
    scan.WithdrawLogEntries(s.InvalidLog());
    EXPECT_EQ(s.Validate(), 0);
}

TEST(ScanList, DesignatedAndPriorityChecksFollowTheirModes) {
    struct Case {
        int txMode, p1Mode, p2Mode;
        std::vector<int> controls;
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 0, 0, {3850}},
        {2, 1, 0, {3836}},
        {1, 1, 1, {3850, 3836, 3841}},
    };
    // With channel 1 out of use, each enabled mode adds one logged control. The cases show TX mode
    // 1 logs one while mode 2 does not, and each priority mode of 1 adds another. Only rows below
    // 3873 are collected, so rows from other checks are left out.
    for (const Case& c : cases) {
        StoreWorld w("TPX", "400-470");
        w.NewConfiguration();
        CParamStore& s = *w.store;
        CScanListBlock& scan = *s.ScanLists()[0];
        scan.SetBits(ScanListRecord::TxMode, 0, 3, c.txMode);
        scan.SetBits(ScanListRecord::PriorityModes, 0, 2, c.p1Mode);
        scan.SetBits(ScanListRecord::PriorityModes, 3, 2, c.p2Mode);
        s.Channels()[0]->SetUsed(false); // designated and both priorities name channel 1
        scan.LinkUp(s);
        ChangeEvent used;
        used.kind = ChangeKind::UsedChanged;
        // A UsedChanged broadcast is what makes the scan list check its references; the next
        // test's table also expects this.
        s.Broadcast(used);
        std::vector<int> got;
        for (const auto& e : s.InvalidLog().Rows())
            if (e.controlId < 3873)
                got.push_back(e.controlId);
        EXPECT_EQ(got, c.controls) << c.txMode << c.p1Mode << c.p2Mode;
    }
}

// Which change events make the records check what they refer to: a delete and the validation
// pass for every record, a channel's use also for the scan lists; none of the others.
TEST(ChangeEvents, RecordsCheckTheirReferencesOnDeleteValidationAndUse) {
    struct Case {
        ChangeKind kind;
        bool scanChecks, channelChecks;
    };
    const Case cases[] = {
        {ChangeKind::FieldStored, false, false},    {ChangeKind::RecordStored, false, false},
        {ChangeKind::RecordAdded, false, false},    {ChangeKind::RecordShown, false, false},
        {ChangeKind::VoxGainChanged, false, false}, {ChangeKind::UsedChanged, true, false},
        {ChangeKind::ValidationPass, true, true},   {ChangeKind::RecordDeleted, true, true},
    };
    for (const Case& c : cases) {
        StoreWorld w("TPX", "400-470");
        w.NewConfiguration();
        CParamStore& s = *w.store;
        CScanListBlock& scan = *s.ScanLists()[0];
        scan.SetBits(ScanListRecord::TxMode, ScanListRecord::TxModeFirstBit, 3, 1); // designated
        s.Channels()[0]->SetUsed(false); // the designated channel is channel 1
        scan.LinkUp(s);
        CChannelBlock& channel = *s.Channels()[1];
        channel.resolvedPersonality = 0; // its personality is gone
        ChangeEvent e;
        e.kind = c.kind;
        s.Broadcast(e);
        // The scan list's check shows up under its designated-channel key, the channel's under its
        // own key.
        const CInvalidLog& log = s.InvalidLog();
        EXPECT_EQ(log.Contains(scan.LogKey(ctl::DesignatedChannel)), c.scanChecks)
            << static_cast<int>(c.kind);
        EXPECT_EQ(log.Contains(channel.LogKey()), c.channelChecks) << static_cast<int>(c.kind);
    }
}

TEST(ScanList, EnableRules) {
    ScanConfigEnable off = ScanConfigPageEnable(0, 0, 1);
    EXPECT_FALSE(off.designated);
    EXPECT_FALSE(off.priority1Channel || off.priority2Mode || off.priority2Channel ||
                 off.sweepTime || off.priority1DeleteAdd || off.priority2DeleteAdd);
    ScanConfigEnable on = ScanConfigPageEnable(1, 1, 2);
    EXPECT_TRUE(on.designated && on.priority1Channel && on.priority2Mode && on.sweepTime);
    EXPECT_FALSE(on.priority2Channel);
    EXPECT_TRUE(on.priority2DeleteAdd);
    EXPECT_FALSE(ScanConfigPageEnable(1, 2, 1).priority1Channel);
    // The entry count is given as text: for "4" indexes 0-3 are enabled and index 4 is not.
    auto entries = ScanEntryEnable("4");
    EXPECT_TRUE(entries[3]);
    EXPECT_FALSE(entries[4]);
}

TEST(Emergency, RevertChannelAfterADeleteAndAfterAChoice) {
    StoreWorld w("TPX", "400-470");
    w.SetLevel(FullServiceLevel); // where the emergency form is offered
    w.NewConfiguration();
    CParamStore& s = *w.store;
    CEmergencyBlock& em = s.Emergency();
    // With channel 2 out of use, item 2 of the list is channel 3, which is why the store below
    // writes 3.
    s.Channels()[1]->SetUsed(false);
    auto items = RevertChannelItems(s);
    ASSERT_EQ(items.size(), 16u); // "None" and the fifteen channels in use
    EXPECT_EQ(items[0], (ChoiceItem{"None", 0}));
    EXPECT_EQ(items[2].text, "3");

    EmergencyForm f = em.Load(*w.lang);
    EXPECT_EQ(f.revertChannel, 0);
    EXPECT_EQ(f.id, "0123");
    f.revertChannel = items[2].data;
    em.Store(f, s);
    EXPECT_EQ(em[EmergencyRecord::RevertChannel], 3);
    em.LinkUp(s);
    EXPECT_EQ(em.Load(*w.lang).revertChannel, items[2].data);

    // The revert channel is deleted: it becomes none (a valid choice), and the delete reports
    // it. (The scan list's entry 2 is logged: channel 2 is not in use.)
    int current = 2;
    std::vector<ReferenceChange> changes;
    ApplyNavigation(s, RecordList::Channels, current, action::Delete, 0, nullptr, &changes);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (ReferenceChange{ReferenceChange::Kind::Revert, 0, 0, 3, 0}));
    EXPECT_EQ(em[EmergencyRecord::RevertChannel], 0);
    EXPECT_EQ(em.revertRef, 0);
    EXPECT_FALSE(s.InvalidLog().Contains(0x11C8D));
    EXPECT_EQ(s.InvalidLog().Count(), 1);
    // Choosing channel 1 by identity after the delete, then a load and store round trip, writes
    // its number 1.
    em.ChooseRevertChannel(s.Channels()[0]->Identity(), s.InvalidLog());
    EmergencyForm chosen = em.Load(*w.lang);
    em.Store(chosen, s);
    EXPECT_EQ(em[EmergencyRecord::RevertChannel], 1);
}

TEST(Emergency, IdFormsByType) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    CEmergencyBlock& em = s.Emergency();
    EmergencyForm f = em.Load(*w.lang);
    f.id = "1*";
    em.Store(f, s);
    // Here each character takes a whole byte ('1' as 0x01, '*' as 0x0E), while the DTMF ID packs
    // two per byte.
    EXPECT_EQ(em[4], 0x01);
    EXPECT_EQ(em[5], 0x0E);
    EXPECT_EQ(em[6], 0x00);
    EXPECT_EQ(em[EmergencyRecord::IdLength], 2);
    EXPECT_EQ(em.IdText(), "1*");

    // A raw 32-byte record tests the text decoding without a store; only bytes 4-6 are set.
    std::uint8_t rec[32] = {};
    rec[4] = 0xFF;
    rec[5] = 0xFF;
    rec[6] = 0x12;
    EXPECT_EQ(EmergencyIdText(rec, EmergencyIdFour), "DEEE");
    rec[4] = 0x37;
    EXPECT_EQ(EmergencyIdText(rec, EmergencyIdSix), "07"
                                                    "12FF");
    rec[4] = rec[5] = 0;
    EXPECT_EQ(EmergencyIdText(rec, EmergencyIdFour), "0001");
    // A type value with no ID form gives empty text.
    EXPECT_EQ(EmergencyIdText(rec, 7), "");
    EXPECT_EQ(EmergencyIdCommit(EmergencyIdFour, "EE9e"), "DE9E");
    EXPECT_EQ(EmergencyIdCommit(EmergencyIdSix, "123"), "000001");
    EXPECT_EQ(EmergencyIdLength(EmergencyIdFour, 2), 4);
    EXPECT_EQ(EmergencyIdLength(5, 2), 8);
    EXPECT_EQ(EmergencyIdEditClass(EmergencyIdDtmf, false).lengthCap, 4);
    EXPECT_STREQ(EmergencyIdEditClass(EmergencyIdDtmf, true).chars, "0123456789abcdABCD*#");

    // Changing the type to four digits keeps the ID bytes and writes the length 4.
    f = em.Load(*w.lang);
    f.idType = "Four";
    em.Store(f, s);
    EXPECT_EQ(em.IdType(), EmergencyIdFour);
    EXPECT_EQ(em[EmergencyRecord::IdLength], 4);
    EXPECT_EQ(em[4], 0x01);
}

TEST(Emergency, ListsAndEnableRules) {
    StoreWorld w("TPX", "400-470");
    // The second argument narrows the type list: 0 gives five items, 1 gives four and 2 still
    // offers "Four".
    EXPECT_EQ(EmergencyIdTypeItems(*w.lang, 0).size(), 5u);
    auto one = EmergencyIdTypeItems(*w.lang, 1);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[3].text, "Six");
    EXPECT_EQ(EmergencyIdTypeItems(*w.lang, 2)[2].text, "Four");
    // Each ID type offers its own single send mode, and type 3 offers none.
    EXPECT_EQ(EmergencySendModeItems(*w.lang, EmergencyIdDtmf),
              std::vector<std::string>{"Impolite"});
    EXPECT_EQ(EmergencySendModeItems(*w.lang, EmergencyIdSix), std::vector<std::string>{"Polite"});
    EXPECT_TRUE(EmergencySendModeItems(*w.lang, 3).empty());
    w.NewConfiguration();
    EXPECT_EQ(SignallingSystemItems(*w.store, EmergencyIdDtmf).size(), 1u);
    EXPECT_TRUE(SignallingSystemItems(*w.store, EmergencyIdFour).empty());

    EmergencyEnable d = EmergencyPageEnable(0, 2, 2, 2); // the defaults
    EXPECT_FALSE(d.alarmDuration || d.alarmCycles);
    EXPECT_TRUE(d.voiceCycles && d.txDuration && d.id && d.politeTimes);
    EXPECT_EQ(d.sendModeSelection, 1);
    EmergencyEnable e = EmergencyPageEnable(1, 1, 1, 1);
    EXPECT_TRUE(e.alarmDuration && e.alarmCyclesMode);
    EXPECT_FALSE(e.alarmCycles || e.voiceCycles || e.politeTimes);
    EXPECT_EQ(e.sendModeSelection, 0);
    // All zeros enable nothing, so the result equals a default-constructed EmergencyEnable.
    EXPECT_EQ(EmergencyPageEnable(0, 0, 0, 0), EmergencyEnable{});
}

TEST(Emergency, SignallingSystemThatIsGoneIsLogged) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    EXPECT_NE(s.Emergency().systemRef, 0); // a DTMF ID binds the system at its index
    // Clearing the bound system's used flag makes Validate log exactly one row, whose key and
    // control are checked.
    s.DtmfSystems()[0]->used = 0;
    EXPECT_EQ(s.Validate(), 1);
    EXPECT_EQ(s.InvalidLog().Rows()[0].key, 0x11C95);
    EXPECT_EQ(s.InvalidLog().Rows()[0].controlId, 7318);
}

TEST(Keys, PairingTable) {
    struct Case {
        int changed, other, want;
    };
    // Picking 28 or 29 gives the other key its partner code. Picking 66 while the other holds 28
    // or 29 clears it to 0, and any other value (80) is kept.
    for (const Case c :
         {Case{28, 0, 29}, Case{29, 66, 28}, Case{66, 29, 0}, Case{66, 28, 0}, Case{66, 80, 80}})
        EXPECT_EQ(PairedTkCode(c.changed, c.other), c.want) << c.changed << " " << c.other;

    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CFormRecord f = LoadFields(w.store->Keys(), KeyFields, *w.lang);
    EXPECT_EQ(f.Text(lst::KeyTkShort), "Pair B");
    f.Text(lst::KeyTkShort) = "Pair A";
    // The same rule on form texts: Pair A on the short press sets the long press to Pair B, and
    // Monitor on the long press turns the short press Off.
    ApplyKeyPairing(f, lst::KeyTkShort, *w.lang);
    EXPECT_EQ(f.Text(lst::KeyTkLong), "Pair B");
    f.Text(lst::KeyTkLong) = "Monitor";
    ApplyKeyPairing(f, lst::KeyTkLong, *w.lang);
    EXPECT_EQ(f.Text(lst::KeyTkShort), "Off");
}

TEST(Keys, VoxFunctionNeedsVox) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    auto offered = KeyListItems(*w.lang);
    // Code 75 is refused with gain 0 (the second argument), giving code 0 and a message; with gain
    // 3 no message is given.
    SideKeyChoice refused = ChooseSideKey(75, 0, offered);
    EXPECT_EQ(refused.code, 0);
    EXPECT_EQ(refused.message, 1179);
    EXPECT_EQ(ChooseSideKey(75, 3, offered).message, 0);

    // The gain becomes 0: the stored 75 goes, and an open keys form follows.
    CFormRecord f = LoadFields(s.Keys(), KeyFields, *w.lang);
    ASSERT_EQ(f.Text(lst::KeySk1Long), "VOX");
    // Clearing the gain bits and broadcasting the new gain resets the stored key to 0. The open
    // form follows only through ApplyVoxGainToKeys, which returns false once nothing is left to
    // change.
    s.Vox().SetBits(VoxRecord::Switches, 1, 3, 0);
    s.Broadcast(VoxGainEvent(nullptr, s.Vox().Gain()));
    EXPECT_EQ(s.Keys()[KeyRecord::Sk1Long], 0);
    EXPECT_TRUE(ApplyVoxGainToKeys(f, 0, offered));
    EXPECT_EQ(f.Text(lst::KeySk1Long), "Off");
    EXPECT_FALSE(ApplyVoxGainToKeys(f, 0, offered));
}

TEST(RadioWide, ListAdjustmentsAndRules) {
    StoreWorld plain("TPX", "400-470");
    EXPECT_EQ(KeyListItems(*plain.lang).size(), 7u);
    EXPECT_EQ(KeyPictureBitmap(*plain.lang), 6662);
    // These models drop code 79 from the key list, leaving six items against the plain model's
    // seven.
    for (const char* model : {"TP300", "TP510"}) {
        StoreWorld w(model, "446-446");
        auto items = KeyListItems(*w.lang);
        EXPECT_EQ(items.size(), 6u) << model;
        EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                                 [](const ListItem& i) { return i.code == 79; }));
    }
    StoreWorld reduced("TP310", "446-446");
    EXPECT_EQ(VoxGainList(*reduced.lang), 4440);
    EXPECT_EQ(SquelchList(*reduced.lang), 1405);
    EXPECT_TRUE(MiscPageVisibility(*reduced.lang).channelBeep);
    EXPECT_FALSE(MiscPageVisibility(*plain.lang).channelBeep);

    // ApplyModeRule returns true while clone mode is set. Clearing clone mode also clears factory
    // clone.
    CFormRecord m;
    m.Check(ctl::CloneMode) = true;
    m.Check(ctl::FactoryClone) = true;
    EXPECT_TRUE(ApplyModeRule(m));
    EXPECT_TRUE(m.Check(ctl::FactoryClone));
    m.Check(ctl::CloneMode) = false;
    EXPECT_FALSE(ApplyModeRule(m));
    EXPECT_FALSE(m.Check(ctl::FactoryClone));
}

// A code that is not in its list stays as it is: the form never edits what it only shows.
TEST(RadioWide, VolumeFormKeepsHiddenAndUnlistedCodes) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CVolumeBlock& v = w.store->Volume();
    // Byte 6 gets a code that has no list item, so any text stored for it must leave it alone.
    v[6] = 99;
    CFormRecord f = LoadFields(v, VolumeFields, *w.lang);
    EXPECT_EQ(f.Text(lst::AlertVolume), ""); // 255 has no item in the alert tone list
    f.Text(lst::SideToneVolume) = "anything";
    // The empty alert text and the unknown side-tone text both leave their bytes unchanged (255
    // and 99).
    StoreFields(v, VolumeFields, f, *w.lang);
    EXPECT_EQ(v[2], 255);
    EXPECT_EQ(v[6], 99);
    f.Text(lst::AlertVolume) = "High";
    StoreFields(v, VolumeFields, f, *w.lang);
    EXPECT_EQ(v[2], 2);
}

TEST(Personality, PreAlertList) {
    const std::vector<std::string> all = {"Off", "5", "10", "15", "20"};
    struct Case {
        int timeOut;
        const char* selected;
        std::vector<std::string> items;
        int selectedAfter;
        bool enabled;
    };
    // The time-out code caps the list: 0 leaves only Off and disables it, 3 keeps three items, and
    // 9 keeps all five. A selection cut off by the cap falls back to item 0.
    const Case cases[] = {
        {0, "10", {"Off"}, 0, false},
        {3, "10", {"Off", "5", "10"}, 2, true},
        {3, "20", {"Off", "5", "10"}, 0, true},
        {9, "20", all, 4, true},
    };
    for (const Case& c : cases) {
        PreAlertList l = PreAlertItems(all, c.timeOut, c.selected);
        EXPECT_EQ(l.items, c.items) << c.timeOut;
        EXPECT_EQ(l.selected, c.selectedAfter) << c.timeOut;
        EXPECT_EQ(l.enabled, c.enabled) << c.timeOut;
    }

    StoreWorld w("TP510", "400-470");
    w.NewConfiguration();
    EXPECT_TRUE(HasSignallingPage(*w.lang));
    CPersonalityBlock& p = *w.store->Personalities()[0];
    p[PersonalityRecord::Signalling] = 0xA5;
    PersonalitySignalForm sig{"7"};
    p.StoreSignal(sig, *w.lang); // "7" is not in the fixture's list: code -1, four bits
    // 0xA5 becomes 0xAF: the high four bits stay and the low four are filled from code -1.
    EXPECT_EQ(p[PersonalityRecord::Signalling], 0xAF);
    PersonalityRxTxForm rx = p.LoadRxTx(*w.lang);
    rx.timeOut = "3";
    p.StoreRxTx(rx, *w.lang);
    EXPECT_EQ(p.TimeOutCode(), 3);
}

TEST(RadioInfo, DateDisplayAndView) {
    struct Case {
        std::array<std::uint8_t, 8> stamp;
        const char* text;
    };
    // The stamp bytes run second, minute, hour, day, month, two-digit year, century. All-0xFF
    // stamps and stamps with fields out of range give the same fallback text.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "2037-12-31 00:59:59"},
        {{26, 33, 3, 7, 12, 26, 20, 0}, "2026-12-07 03:33:26"},
        {{60, 60, 24, 32, 13, 38, 20, 0}, "2037-12-31 00:59:59"},
        {{0, 0, 0, 1, 1, 0, 20, 0}, "2000-01-01 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgrammedDateText(c.stamp.data()), c.text);

    StoreWorld w("TPX", "400-470");
    // Setting the model's signal field before the new configuration makes the view report DTMF.
    zevtest::EditModel(*w.lang, [&](zev::ModelIdentity& m) { m.signal = 1; });
    w.NewConfiguration();
    // The firmware text keeps the first three parts of the version with a V in front.
    RadioInfoView v = w.store->RadioInfo().LoadView(*w.lang, "1.01.02.001");
    EXPECT_EQ(v.serial, std::string(16, '-'));
    EXPECT_EQ(v.freqRange, "PMR400");
    EXPECT_EQ(v.firmware, "V1.01.02");
    EXPECT_EQ(v.signalling, "DTMF");
    EXPECT_EQ(v.lastProgrammed,
              ProgrammedDateText(w.store->RadioInfo().Buffer() + RadioInfoRecord::Stamp));

    // The factory record goes back unchanged and takes the model identifier with it.
    CRadioInfoBlock& info = w.store->RadioInfo();
    // The first 92 bytes must survive a load and store round trip of the factory record unchanged.
    std::vector<std::uint8_t> before(info.Buffer(), info.Buffer() + 92);
    FactoryRecord f = info.LoadFactory(*w.lang);
    EXPECT_EQ(f.modelName, "Tester");
    info.StoreFactory(f, *w.lang);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), info.Buffer()));
    EXPECT_EQ(info.Text(RadioInfoRecord::ModelId, 12), "TPX");
}

TEST(Embedded, MessagesAndPasswords) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CEmbeddedBlock& e = w.store->Embedded();
    EmbeddedForm f = e.Load();
    EXPECT_EQ(f.messages[0], "");
    // A 40-character message is cut to 32 and the second one starts at offset 32, so each message
    // takes a 32-byte slot padded with spaces.
    f.messages[0] = std::string(40, 'x');
    f.messages[1] = "abc";
    e.Store(f);
    EXPECT_EQ(e.Load().messages[0], std::string(32, 'x'));
    EXPECT_EQ(e[EmbeddedRecord::Message1 + 32], 'a');
    EXPECT_EQ(e[EmbeddedRecord::Message1 + 32 + 3], ' ');
    EXPECT_EQ(e[EmbeddedRecord::Message1 + 63], ' ');
    EXPECT_EQ(e.Load().messages[1], "abc");
    EXPECT_EQ(e[EmbeddedRecord::Message1 + 64], 0); // messages 3 and 4 untouched
    // A slot starting with 0xFF loads as empty.
    e[EmbeddedRecord::Message1 + 64] = 0xFF;
    EXPECT_EQ(e.Load().messages[2], "");
    EXPECT_FALSE(CPasswordEntry(e.Password()).NeedsEntry());

    CPasswordEntry entry("pass");
    ASSERT_TRUE(entry.NeedsEntry());
    // Two wrong entries ask again and the third gives up; after that even the right password is
    // refused.
    for (int i = 0; i < 2; ++i) {
        auto step = entry.Enter("wrong");
        EXPECT_EQ(step.outcome, CPasswordEntry::Outcome::AskAgain);
        EXPECT_EQ(step.message, 1176);
    }
    auto third = entry.Enter("wrong");
    EXPECT_EQ(third.outcome, CPasswordEntry::Outcome::GiveUp);
    EXPECT_EQ(third.message, 1176);
    EXPECT_EQ(entry.Enter("pass").outcome, CPasswordEntry::Outcome::GiveUp);
    EXPECT_EQ(CPasswordEntry("pass").Enter("pass").outcome, CPasswordEntry::Outcome::Write);

    // A wrong old password clears all three fields, while a new and verify pair that differ clears
    // only those two. The focus moves to the field to retype.
    ChangePasswordResult old = CheckChangePassword("pass", "nope", "a", "a");
    EXPECT_EQ(old.message, 1171);
    EXPECT_TRUE(old.clearOld && old.clearNewAndVerify && !old.accepted);
    EXPECT_EQ(old.focus, 4724);
    ChangePasswordResult differ = CheckChangePassword("pass", "pass", "a", "b");
    EXPECT_EQ(differ.message, 1170);
    EXPECT_EQ(differ.focus, 4725);
    EXPECT_FALSE(differ.clearOld);
    ChangePasswordResult ok = CheckChangePassword("pass", "pass", "new", "new");
    EXPECT_TRUE(ok.accepted);
    EXPECT_EQ(ok.message, 1169);
    EXPECT_EQ(ok.newPassword, "new");
}
