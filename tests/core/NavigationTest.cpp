/*
 * Tests the record navigation rules three ways. Navigate is the pure rule: given a list's limits
 * from LimitsOf, its count, the current index (-1 for none), an action and a number, it returns a
 * NavResult. ApplyNavigation applies the same rules to the record lists of a CParamStore and
 * updates the caller's current index. RecordBarStateFor and RecordButtonsOf turn a position and
 * list sizes into the state of the record bar and its four buttons.
 */
#include "StoreFixture.h"
#include "core/shell/RecordNav.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

namespace {

using C = NavResult::Change;

// Labels a failing table row; "?" covers a value outside the four enumerators.
const char* ListName(RecordList l) {
    switch (l) {
    case RecordList::Channels:
        return "channels";
    case RecordList::Personalities:
        return "personalities";
    case RecordList::ScanLists:
        return "scan lists";
    case RecordList::DtmfSystems:
        return "DTMF systems";
    }
    return "?";
}

} // namespace

// Every action on each list at its limits.
TEST(Navigation, RuleTable) {
    // One row per call of Navigate; count is the list size and current is the selected index, -1
    // meaning none.
    struct Case {
        RecordList list;
        int count, current, action, number;
        NavResult want; // change, removeIndex, current, refused, message
    };
    const auto Ch = RecordList::Channels;
    const auto Pe = RecordList::Personalities;
    const auto Sc = RecordList::ScanLists;
    const auto Dt = RecordList::DtmfSystems;
    // Go to takes a 1-based number: 3 of 3 selects index 2, while 4 and 0 leave nothing selected.
    // Adds are refused at 16 channels, 16 personalities, 2 scan lists and 1 DTMF system. Otherwise
    // the new record is appended and becomes current at index count. A delete with nothing
    // selected does nothing. Deleting index 1 of 2 channels leaves current 0, and deleting index 1
    // of 3 leaves current 1.
    const Case cases[] = {
        // first, previous, next, last, go to
        {Ch, 3, 1, action::First, 0, {C::None, -1, 0, false, 0}},
        {Ch, 0, -1, action::First, 0, {C::None, -1, -1, false, 0}},
        {Ch, 3, 0, action::Previous, 0, {C::None, -1, 0, false, 0}},
        {Ch, 3, 2, action::Previous, 0, {C::None, -1, 1, false, 0}},
        {Ch, 3, 2, action::Next, 0, {C::None, -1, 2, false, 0}},
        {Ch, 3, 1, action::Next, 0, {C::None, -1, 2, false, 0}},
        {Ch, 3, -1, action::Next, 0, {C::None, -1, -1, false, 0}},
        {Ch, 3, 0, action::Last, 0, {C::None, -1, 2, false, 0}},
        {Ch, 0, -1, action::Last, 0, {C::None, -1, -1, false, 0}},
        {Ch, 3, 0, action::GoTo, 3, {C::None, -1, 2, false, 0}},
        {Ch, 3, 0, action::GoTo, 4, {C::None, -1, -1, false, 0}},
        {Ch, 3, 0, action::GoTo, 0, {C::None, -1, -1, false, 0}},
        // add: appended and current, refused at the limit
        {Ch, 15, 0, action::Add, 0, {C::Append, -1, 15, false, 0}},
        {Ch, 16, 4, action::Add, 0, {C::None, -1, 4, true, ListFullMessage}},
        {Pe, 16, 0, action::Add, 0, {C::None, -1, 0, true, ListFullMessage}},
        {Sc, 1, 0, action::Add, 0, {C::Append, -1, 1, false, 0}},
        {Sc, 2, 1, action::Add, 0, {C::None, -1, 1, true, ListFullMessage}},
        {Dt, 1, 0, action::Add, 0, {C::None, -1, 0, true, ListFullMessage}},
        {Dt, 0, -1, action::Add, 0, {C::Append, -1, 0, false, 0}},
        // delete: channels need two
        {Ch, 1, 0, action::Delete, 0, {C::None, -1, 0, false, 0}},
        {Ch, 2, 1, action::Delete, 0, {C::Remove, 1, 0, false, 0}},
        {Ch, 3, 1, action::Delete, 0, {C::Remove, 1, 1, false, 0}},
        {Ch, 3, -1, action::Delete, 0, {C::None, -1, -1, false, 0}},
        // personalities and DTMF systems: the last one stays, the current one becomes none
        {Pe, 1, 0, action::Delete, 0, {C::None, -1, -1, false, 0}},
        {Pe, 16, 15, action::Delete, 0, {C::Remove, 15, 14, false, 0}},
        {Pe, 0, -1, action::Delete, 0, {C::None, -1, -1, false, 0}},
        {Dt, 1, 0, action::Delete, 0, {C::None, -1, -1, false, 0}},
        // scan lists: delete does nothing with one
        {Sc, 1, 0, action::Delete, 0, {C::None, -1, 0, false, 0}},
        {Sc, 2, 0, action::Delete, 0, {C::Remove, 0, 0, false, 0}},
    };
    // The whole NavResult is compared, so change kind, removed index, new current, refusal and
    // message must all match.
    for (const Case& c : cases)
        EXPECT_EQ(Navigate(LimitsOf(c.list), c.count, c.current, c.action, c.number), c.want)
            << ListName(c.list) << " count " << c.count << " current " << c.current << " action "
            << c.action;
}

// The store side: a list never grows past what the image holds, new records are linked up.
TEST(Navigation, AppliedToTheStoreLists) {
    // A new TPX configuration starts with 16 channels, one scan list, one DTMF system and fewer
    // than 16 personalities.
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    int current = 0;
    // The first add reaches the two-scan-list limit and the second is refused. The appended list's
    // first entry refers to channel 0 by identity.
    EXPECT_FALSE(ApplyNavigation(s, RecordList::ScanLists, current, action::Add).refused);
    EXPECT_TRUE(ApplyNavigation(s, RecordList::ScanLists, current, action::Add).refused);
    EXPECT_EQ(s.ScanLists().size(), 2u);
    EXPECT_EQ(s.ScanLists()[1]->entryRef[0], s.Channels()[0]->Identity()); // linked up

    current = 0;
    // Twenty adds stop at 16 personalities, with the last appended one current at index 15.
    for (int i = 0; i < 20; ++i)
        ApplyNavigation(s, RecordList::Personalities, current, action::Add);
    EXPECT_EQ(s.Personalities().size(), 16u);
    EXPECT_EQ(current, 15);
    current = 0;
    // The only DTMF system is kept, but current becomes -1, as the rule table gives for a list of
    // one.
    ApplyNavigation(s, RecordList::DtmfSystems, current, action::Delete);
    EXPECT_EQ(s.DtmfSystems().size(), 1u);
    EXPECT_EQ(current, -1);

    // Identity is taken before the delete, to show that channel 1's record moves to the front
    // rather than its contents being copied into slot 0.
    int before = s.Channels()[1]->Identity();
    current = 0;
    ApplyNavigation(s, RecordList::Channels, current, action::Delete);
    EXPECT_EQ(s.Channels().size(), 15u);
    EXPECT_EQ(s.Channels()[0]->Identity(), before);
    EXPECT_EQ(current, 0);
}

// Each row gives a record number, the list count and the largest count, and the expected pair of
// enabled flag and state. A list of one with largest 0 is the only disabled row.
TEST(Navigation, RecordBarStates) {
    struct Case {
        int number, count, largest;
        RecordBarState want;
    };
    const Case cases[] = {
        {1, 1, 0, {false, 0}},   {1, 1, 1, {true, 7}},   {1, 16, 16, {true, 2}},
        {16, 16, 16, {true, 4}}, {5, 16, 16, {true, 6}}, {1, 1, 16, {true, 1}},
        {1, 3, 16, {true, 0}},   {3, 3, 16, {true, 3}},  {2, 3, 16, {true, 5}},
        {2, 2, 2, {true, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordBarStateFor(c.number, c.count, c.largest), c.want)
            << c.number << "/" << c.count << "/" << c.largest;

    using V = RecordButtons::Value;
    // States 2, 1 and 7 set every button outright, while state 8 leaves three buttons as they were
    // (Keep) and turns the third on.
    EXPECT_EQ(RecordButtonsOf(2), (RecordButtons{V::Off, V::On, V::Off, V::On}));
    EXPECT_EQ(RecordButtonsOf(1), (RecordButtons{V::Off, V::Off, V::On, V::Off}));
    EXPECT_EQ(RecordButtonsOf(7), (RecordButtons{V::Off, V::Off, V::Off, V::Off}));
    EXPECT_EQ(RecordButtonsOf(8), (RecordButtons{V::Keep, V::Keep, V::On, V::Keep}));
}
