// The record forms' rules beside their field tables: channels keep their personality when
// personalities are deleted, a scan list's channel choice rewrites its byte and takes its log
// row, the pre-alert and enable rules on the shipped lists, the owners of record bytes, and
// where the emergency form is offered.

#include "StoreFixture.h"
#include "core/channels/ChannelPages.h"
#include "core/features/FeatureForms.h"
#include "core/params/FormTables.h"
#include "core/shell/FrameRules.h"
#include "core/shell/RecordNav.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zev;
using zevtest::StoreWorld;
using zevtest::TestHome;

namespace {

void PointChannelAt(CParamStore& s, std::size_t channel, std::uint8_t personality) {
    (*s.Channels()[channel])[ChannelRecord::Personality] = personality;
    s.Channels()[channel]->LinkUp(s);
}

// A world on the shipped language files.
struct ShippedWorld {
    TestHome home;
    CLanguage lang{home.Dir(), '.'};
    CModelCatalog catalog{lang};
    std::unique_ptr<CParamStore> store;
    ShippedWorld() {
        lang.ChangeModel(ModelIdentity{"ZB510", "Tester", "400-470", 0, ToolVersion},
                         ModelSource::CommandLine);
        store = std::make_unique<CParamStore>(lang, catalog);
        store->Clear();
        store->Reset();
    }
};

} // namespace

// Personalities 1-3; channel 1 uses the third, channel 2 the second, channel 3 the first.
// Deleting the second: channel 1's byte follows its personality to position 2, channel 3 keeps
// position 1, channel 2 is listed in the log (and the validation pass lists it again) until a
// personality is chosen for it.
TEST(PersonalityDelete, ChannelsFollowTheirPersonalityOrAreLogged) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    int current = 0;
    ApplyNavigation(s, RecordList::Personalities, current, action::Add);
    ApplyNavigation(s, RecordList::Personalities, current, action::Add);
    ASSERT_EQ(s.Personalities().size(), 3u);
    const int third = s.Personalities()[2]->Identity();
    PointChannelAt(s, 0, 2);
    PointChannelAt(s, 1, 1);
    PointChannelAt(s, 2, 0);
    EXPECT_EQ(s.Validate(), 0);

    current = 1;
    NavResult r = ApplyNavigation(s, RecordList::Personalities, current, action::Delete);
    EXPECT_EQ(r.change, NavResult::Change::Remove);
    EXPECT_EQ(current, 1); // the personality that took its place
    ASSERT_EQ(s.Personalities().size(), 2u);
    EXPECT_EQ((*s.Channels()[0])[ChannelRecord::Personality], 1);
    EXPECT_EQ(s.Personalities()[1]->Identity(), third);
    EXPECT_EQ((*s.Channels()[2])[ChannelRecord::Personality], 0);

    ASSERT_EQ(s.InvalidLog().Count(), 1);
    EXPECT_EQ(s.InvalidLog().Rows()[0].key, s.Channels()[1]->LogKey());
    EXPECT_EQ(s.InvalidLog().Rows()[0].location, "Channel - 2: Miscellaneous");
    EXPECT_EQ(s.Validate(), 1);

    // Packed and unpacked, channel 1 still names the personality it had.
    s.Pack();
    s.Unpack();
    EXPECT_EQ(s.Channels()[0]->resolvedPersonality, s.Personalities()[1]->Identity());

    // Choosing a personality for channel 2 takes its row.
    ChannelForm form = s.Channels()[1]->ToForm(*w.lang);
    auto choices = PersonalityChoices(s);
    ChoosePersonality(*s.Channels()[1], form, choices[0], s.InvalidLog());
    s.Channels()[1]->SwitchesFromForm(form);
    EXPECT_EQ(s.Validate(), 0);
}

// The last personality stays; a full list refuses the add with the list-full message.
TEST(PersonalityDelete, LastStaysAndSixteenIsTheLimit) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    int current = 0;
    ApplyNavigation(s, RecordList::Personalities, current, action::Delete);
    EXPECT_EQ(s.Personalities().size(), 1u);
    EXPECT_EQ(current, -1);
    for (int i = 1; i < MaxPersonalities; ++i)
        ApplyNavigation(s, RecordList::Personalities, current, action::Add);
    EXPECT_EQ(current, MaxPersonalities - 1);
    NavResult r = ApplyNavigation(s, RecordList::Personalities, current, action::Add);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.message, msg::ListFull);
    EXPECT_EQ(s.Personalities().size(), std::size_t(MaxPersonalities));
}

// A channel picked in a scan list's channel lists: the reference and its byte follow, and the
// list's row leaves the log; the other rows stay.
TEST(ScanChannelChoice, RewritesTheByteAndTakesTheRow) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    CScanListBlock& scan = *s.ScanLists()[0];
    scan[ScanListRecord::EntryCount] = 4;
    scan.SetBits(ScanListRecord::TxMode, ScanListRecord::TxModeFirstBit, 3, 1); // designated
    scan.SetBits(ScanListRecord::PriorityModes, ScanListRecord::Priority1ModeFirstBit, 2, 1);
    scan[ScanListRecord::Designated] = 3;
    scan[ScanListRecord::Priority1] = 3;
    scan.LinkUp(s);
    int current = 2;
    ApplyNavigation(s, RecordList::Channels, current, action::Delete); // channel 3 goes
    // Both settings name none now, which their modes do not allow: two rows.
    ASSERT_EQ(s.InvalidLog().Count(), 2);
    EXPECT_EQ(scan[ScanListRecord::Designated], 255);
    EXPECT_EQ(scan[ScanListRecord::Priority1], 255);
    EXPECT_EQ(ScanChannelRef(scan, ctl::ScanEntry1 + 1), scan.entryRef[1]);

    const auto choices = ChannelChoices(s);
    ChooseScanChannel(scan, ctl::DesignatedChannel, choices[4].identity, s);
    EXPECT_EQ(scan[ScanListRecord::Designated], 5);
    EXPECT_FALSE(s.InvalidLog().Contains(scan.LogKey(ctl::DesignatedChannel)));
    EXPECT_TRUE(s.InvalidLog().Contains(scan.LogKey(ctl::Priority1Channel)));
    EXPECT_EQ(scan[ScanListRecord::Priority1], 255);

    ChooseScanChannel(scan, ctl::Priority1Channel, choices[0].identity, s);
    EXPECT_EQ(scan[ScanListRecord::Priority1], 1);
    EXPECT_EQ(s.Validate(), 0);
}

TEST(RecordFormRules, PreAlertFollowsTheTimeOutOnTheShippedLists) {
    ShippedWorld w;
    const CLanguage& lang = w.lang;
    const auto all = lang.ListItems(lst::TotPreAlert);
    const auto text = [&](int list, int code) { return lang.ListItemText(list, code); };
    struct Case {
        int timeOutCode;
        int preAlertCode;
        std::size_t offered;
        int selectedCode;
        bool enabled;
    };
    const Case cases[] = {
        {0, 3, 1, 0, false},               // no time-out: "Off" only, the TOT lists off
        {10, 3, all.size() - 1, 3, true},  // 10 s offers ten items; 3 is among them
        {10, 10, all.size() - 1, 0, true}, // the last item is not offered: the first
        {250, 10, all.size(), 10, true},   // every item
    };
    for (const Case& c : cases) {
        PreAlertChoice p = PersonalityPreAlert(lang, text(lst::TimeOutTime, c.timeOutCode),
                                               text(lst::TotPreAlert, c.preAlertCode));
        EXPECT_EQ(p.items.size(), c.offered) << c.timeOutCode;
        EXPECT_EQ(p.selected, text(lst::TotPreAlert, c.selectedCode)) << c.timeOutCode;
        EXPECT_EQ(p.enabled, c.enabled) << c.timeOutCode;
    }
}

TEST(RecordFormRules, EnableRulesReadTheShippedTexts) {
    ShippedWorld w;
    const CLanguage& lang = w.lang;
    CFormRecord scan;
    scan.Text(lst::ScanTxMode) = lang.ListItemText(lst::ScanTxMode, 1);
    scan.Text(lst::Priority1Mode) = lang.ListItemText(lst::Priority1Mode, 0);
    ScanConfigEnable s = ScanConfigEnableOf(lang, scan);
    EXPECT_TRUE(s.designated);
    EXPECT_FALSE(s.priority1Channel);
    EXPECT_FALSE(s.sweepTime);
    scan.Text(lst::ScanTxMode) = lang.ListItemText(lst::ScanTxMode, 2);
    scan.Text(lst::Priority1Mode) = lang.ListItemText(lst::Priority1Mode, 1);
    s = ScanConfigEnableOf(lang, scan);
    EXPECT_FALSE(s.designated);
    EXPECT_TRUE(s.priority1Channel);
    EXPECT_TRUE(s.sweepTime);

    // The emergency page of the default block: alarm off, voice count, a DTMF ID.
    const CFormRecord e = LoadFields(w.store->Emergency(), EmergencyFields, lang);
    EmergencyEnable en = EmergencyEnableOf(lang, e, w.store->Emergency().IdType());
    EXPECT_FALSE(en.alarmDuration);
    EXPECT_FALSE(en.alarmCycles);
    EXPECT_TRUE(en.voiceCycles);
    EXPECT_TRUE(en.txDuration);
    EXPECT_TRUE(en.id);
    CFormRecord alarm = e;
    alarm.Text(lst::AlarmMode) = lang.ListItemText(lst::AlarmMode, 2);
    en = EmergencyEnableOf(lang, alarm, w.store->Emergency().IdType());
    EXPECT_TRUE(en.alarmDuration);
    EXPECT_TRUE(en.alarmCycles);        // the cycles mode is "count"
    en = EmergencyEnableOf(lang, e, 0); // no ID type: no ID
    EXPECT_FALSE(en.id);
    EXPECT_FALSE(en.impoliteTimes);
}

// The owner of a byte of the second or later record of a list is the field of its offset in
// one record.
TEST(RecordFormRules, OwnersOfRecordBytes) {
    struct Case {
        int address;
        int form;
        int control;
    };
    const Case cases[] = {
        {area::Personalities.first + 2 * PersonalityRecordSize + 2, ctl::RxTxPage,
         lst::TimeOutTime},
        {area::Personalities.first + 15 * PersonalityRecordSize + 6, ctl::SignalPage,
         lst::TxOptionalSignal},
        {area::ScanLists.first + ScanListRecordSize + 16 + 4, ctl::ScanChannelPage,
         ctl::ScanEntry1 + 4},
        {area::ScanLists.first + 11, ctl::ScanConfigPage, ctl::DesignatedChannel},
        {area::Dtmf.first + 2, ctl::DtmfBasicPage, ctl::PrimaryId},
        {area::Dtmf.first + 4, ctl::DtmfBasicPage, ctl::PrimaryId}, // the ID length
        {area::Dtmf.first + 8, ctl::DtmfAdvancedPage, lst::DtmfDigitDuration},
        {area::Emergency.first + 1, ctl::EmergencyPage, ctl::RevertChannel},
        {area::Emergency.first + 12, ctl::EmergencyPage, ctl::EmergencyId},
        {area::Emergency.first + 17, ctl::EmergencyPage, rng::AlarmDuration},
    };
    for (const Case& c : cases) {
        auto owners = FieldOwnersAt(c.address);
        EXPECT_TRUE(std::any_of(owners.begin(), owners.end(), [&](const FieldOwner& o) {
            return o.form == c.form && o.field->control == c.control;
        })) << c.address;
    }
    EXPECT_TRUE(FieldOwnersAt(area::Dtmf.first + 12).empty()); // unused DTMF bytes
    EXPECT_TRUE(FieldOwnersAt(area::Emergency.first + 25).empty());
    // Byte 6 of a DTMF record: side tone, short beep and the hidden CTCSS/CDCSS option.
    EXPECT_EQ(FieldOwnersAt(area::Dtmf.first + 6).size(), 3u);
}

TEST(RecordFormRules, TheEmergencyFormIsOfferedAtTheFullServiceLevelOnly) {
    struct Case {
        int level;
        bool reduced;
        bool offered;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{TuningLevel, false, false},
          Case{FullServiceLevel, false, true}, Case{FullServiceLevel, true, false}}) {
        FrameRemovals r = RemovalsFor(c.level, c.level != 0, c.reduced);
        EXPECT_EQ(r.tree.count(cmd::Emergency) == 0, c.offered) << c.level;
        EXPECT_EQ(r.editMenu.count(cmd::Emergency) == 0, c.offered) << c.level;
        auto menu = EditMenuEntries(r.editMenu);
        auto dtmf = std::find_if(menu.begin(), menu.end(),
                                 [](const MenuEntry& e) { return e.command == cmd::DtmfSystem; });
        if (c.offered) {
            ASSERT_NE(dtmf, menu.end());
            EXPECT_EQ((dtmf + 1)->command, cmd::Emergency); // right after the DTMF system
        }
    }
}
