#pragma once
// Record navigation of the forms that edit one of several records (channels, personalities,
// scan lists, DTMF systems): first, previous, next, last, add, delete and go to, with each
// list's limits, and the record bar's state code.

#include "core/language/TextIds.h"
#include "core/store/ParamBlock.h"
#include "core/store/RecordLists.h"

#include <string>
#include <vector>

namespace zev {

class CParamStore;

// A message of ours: an add was refused because the list is as long as the radio's memory
// holds. Its text belongs in the language files.
constexpr int ListFullMessage = msg::ListFull;

struct ListLimits {
    int maxCount;                // what the image holds
    int minCountToDelete;        // below it, delete does nothing
    bool singleStaysCurrentNone; // delete with one record keeps it and clears the current one
};
ListLimits LimitsOf(RecordList list);

// What an action does to a list of `count` records whose current record is `current`
// (0-based, -1 = none).
struct NavResult {
    enum class Change { None, Append, Remove };
    Change change = Change::None;
    int removeIndex = -1; // for Remove
    int current = -1;     // afterwards (after the change)
    bool refused = false; // an add at the limit
    int message = 0;      // ListFullMessage when refused
    bool operator==(const NavResult&) const = default;
};
// `number` is the one-based record for go to.
NavResult Navigate(const ListLimits& limits, int count, int current, int action, int number = 0);

// Applies an action to one of the store's lists: a new record gets its defaults for its
// position, a new identity and its link-up; a record withdraws its log entries before it is
// deleted. Then the action's change event (`RecordBarEvent`) goes through the store's
// broadcast, where a delete makes the records check their references. `current` is updated. A
// channel delete moves the channel numbers that scan lists and the emergency settings store;
// `references` receives the ones that named the deleted channel.
NavResult ApplyNavigation(CParamStore& store, RecordList list, int& current, int action,
                          int number = 0, const void* source = nullptr,
                          std::vector<ReferenceChange>* references = nullptr);

// The record bar (message 1127): shown flag and state code from the record number d shown,
// the branch count b and the registry's largest count L.
struct RecordBarState {
    bool shown = false;
    int state = 0;
    bool operator==(const RecordBarState&) const = default;
};
RecordBarState RecordBarStateFor(int number, int count, int largest);
// The buttons of a state: first/previous, next/last, add, delete. States 8 and 9 leave some
// unchanged; those are reported as `keep`.
struct RecordButtons {
    enum Value { Off, On, Keep };
    Value firstPrevious = Off, nextLast = Off, add = Off, remove = Off;
    bool operator==(const RecordButtons&) const = default;
};
RecordButtons RecordButtonsOf(int state);

} // namespace zev
