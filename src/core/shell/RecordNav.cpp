/*
 * Moves the current record of one of the store's four record lists, and adds or deletes records.
 * Navigate only decides: from a list's limits, length and current index it returns the new current
 * index and any append or removal. ApplyNavigation runs it on the store's list, makes the change,
 * re-points channel and personality references that shifted, writes back the caller's index and
 * broadcasts a RecordBarEvent. RecordBarStateFor and RecordButtonsOf turn record numbers into the
 * bar's state code and its buttons.
 */
#include "core/shell/RecordNav.h"

#include "core/features/ChannelReferences.h"
#include "core/params/ParamStore.h"

namespace zev {

namespace {

template <typename Block> int Count(const std::vector<std::unique_ptr<Block>>& v) {
    return static_cast<int>(v.size());
}

// The effect of a result on one list of owned records.
template <typename Block, typename Make>
void ApplyChange(CParamStore& store, std::vector<std::unique_ptr<Block>>& v, const NavResult& r,
                 Make make) {
    // A new block is linked to the store before it joins the list; only the channel factory uses
    // the position it is given.
    if (r.change == NavResult::Change::Append) {
        auto block = make(static_cast<int>(v.size()));
        block->LinkUp(store);
        v.push_back(std::move(block));
    } else if (r.change == NavResult::Change::Remove) {
        // Navigate asks for Remove only with an index inside the list, so no bounds check is made
        // here; erase destroys the block.
        v.erase(v.begin() + r.removeIndex);
    }
}

// Channels name their personality by its position (byte 18): after a delete the personalities
// behind it move up, so each channel's byte follows the personality it refers to. A channel
// whose personality went keeps its byte; the broadcast of the delete lists it in the log.
void FollowPersonalities(CParamStore& store) {
    const auto& persons = store.Personalities();
    // Channels with resolvedPersonality 0 are left alone; if several personalities share an
    // identity, the last match found sets the index.
    for (auto& c : store.Channels()) {
        for (std::size_t i = 0; i < persons.size(); ++i)
            if (c->resolvedPersonality != 0 && persons[i]->Identity() == c->resolvedPersonality)
                ChannelRecord::SetPersonalityIndex(c->Buffer(), static_cast<int>(i));
    }
}

} // namespace

// Channels and scan lists need two records before delete acts; personalities and DTMF systems
// delete down to one and then keep it. An unknown list gets maxCount 0, which refuses every add.
ListLimits LimitsOf(RecordList list) {
    switch (list) {
    case RecordList::Channels:
        return {MaxChannels, 2, false};
    case RecordList::Personalities:
        return {MaxPersonalities, 1, true};
    case RecordList::ScanLists:
        return {MaxScanLists, 2, false};
    case RecordList::DtmfSystems:
        return {MaxDtmfSystems, 1, true};
    }
    return {0, 1, false};
}

NavResult Navigate(const ListLimits& limits, int count, int current, int act, int number) {
    NavResult r;
    // A current index outside 0..count-1 counts as none, so moves that keep the record return -1.
    const bool inList = current >= 0 && current < count;
    r.current = inList ? current : -1;
    switch (act) {
    case action::First:
        r.current = count > 0 ? 0 : -1;
        break;
    case action::Previous:
        if (inList && current > 0)
            r.current = current - 1;
        break;
    case action::Next:
        if (inList && current < count - 1)
            r.current = current + 1;
        break;
    case action::Last:
        r.current = count > 0 ? count - 1 : -1;
        break;
    case action::Add:
        // At count == maxCount the add is refused and current is unchanged; otherwise the new
        // record becomes current at index count.
        if (count >= limits.maxCount) {
            r.refused = true;
            r.message = ListFullMessage;
        } else {
            r.change = NavResult::Change::Append;
            r.current = count;
        }
        break;
    case action::Delete:
        // For example, a single channel with a minimum of 2 leaves the list and current as they
        // were.
        if (count == 0 || count < limits.minCountToDelete)
            break;
        if (count == 1 && limits.singleStaysCurrentNone) {
            r.current = -1; // the last record stays
            break;
        }
        if (!inList) {
            r.current = -1;
            break;
        }
        r.change = NavResult::Change::Remove;
        r.removeIndex = current;
        // The same index now holds the record that moved up, except at the end: count 3 and
        // current 2 removes 2 and selects 1, while current 0 stays 0.
        r.current = current < count - 1 ? current : count - 2;
        break;
    case action::GoTo:
        // The number is one-based, so 1..count maps to 0..count-1, and anything else, 0 included,
        // clears the current record.
        r.current = number >= 1 && number <= count ? number - 1 : -1;
        break;
    default:
        break;
    }
    return r;
}

NavResult ApplyNavigation(CParamStore& store, RecordList list, int& current, int act, int number,
                          const void* source, std::vector<ReferenceChange>* references) {
    NavResult r;
    switch (list) {
    case RecordList::Channels: {
        auto& v = store.Channels();
        r = Navigate(LimitsOf(list), Count(v), current, act, number);
        // Identities are taken before the erase so FollowChannels can map each old channel number
        // to its new position.
        const std::vector<int> before = ChannelIdentities(store);
        // The channel withdraws its log rows while its block still exists; ApplyChange destroys
        // it.
        if (r.change == NavResult::Change::Remove)
            v[static_cast<std::size_t>(r.removeIndex)]->WithdrawLogEntries(store.InvalidLog());
        ApplyChange(store, v, r, [&](int p) { return store.NewChannel(p); });
        // Scan lists and the revert channel store channel numbers: they follow their channels.
        if (r.change == NavResult::Change::Remove) {
            std::vector<ReferenceChange> changes = store.FollowChannels(before);
            if (references)
                *references = std::move(changes);
        }
        break;
    }
    case RecordList::Personalities: {
        auto& v = store.Personalities();
        r = Navigate(LimitsOf(list), Count(v), current, act, number);
        ApplyChange(store, v, r, [&](int) { return store.NewPersonality(); });
        // Channels store a personality's position, so every channel's index is set again after a
        // delete.
        if (r.change == NavResult::Change::Remove)
            FollowPersonalities(store);
        break;
    }
    case RecordList::ScanLists: {
        auto& v = store.ScanLists();
        r = Navigate(LimitsOf(list), Count(v), current, act, number);
        if (r.change == NavResult::Change::Remove)
            v[static_cast<std::size_t>(r.removeIndex)]->WithdrawLogEntries(store.InvalidLog());
        ApplyChange(store, v, r, [&](int) { return store.NewScanList(); });
        break;
    }
    case RecordList::DtmfSystems: {
        auto& v = store.DtmfSystems();
        r = Navigate(LimitsOf(list), Count(v), current, act, number);
        ApplyChange(store, v, r, [&](int) { return store.NewDtmfSystem(); });
        break;
    }
    }
    current = r.current;
    if (!r.refused) {
        // A delete reports the removed index, which may differ from the new current record; other
        // actions report the new current index or -1. A refused add broadcasts nothing.
        const int index = r.change == NavResult::Change::Remove ? r.removeIndex : r.current;
        store.Broadcast(RecordBarEvent(act, source, {list, index}));
    }
    return r;
}

// d is the one-based record shown and b the list's count. For example, largest 0 hides the bar and
// largest 1 gives 7; a full list gives 2, 4 or 6 for the first, last or middle record; b 1 gives
// 1; otherwise 0, 3 or 5. d 3, b 5, largest 8 gives 5.
RecordBarState RecordBarStateFor(int d, int b, int largest) {
    if (largest == 0)
        return {false, 0};
    if (largest == 1)
        return {true, 7};
    if (b == largest)
        return {true, d == 1 ? 2 : d == largest ? 4 : 6};
    if (b == 1)
        return {true, 1};
    return {true, d == 1 ? 0 : d == b ? 3 : 5};
}

RecordButtons RecordButtonsOf(int state) {
    using V = RecordButtons::Value;
    // For example, state 0 at the first record turns first/previous off, and state 4 at the last
    // record of a full list turns next/last and add off. Any other code, 7 included, turns all
    // four off.
    switch (state) {
    case 0:
        return {V::Off, V::On, V::On, V::On};
    case 1:
        return {V::Off, V::Off, V::On, V::Off};
    case 2:
        return {V::Off, V::On, V::Off, V::On};
    case 3:
        return {V::On, V::Off, V::On, V::On};
    case 4:
        return {V::On, V::Off, V::Off, V::On};
    case 5:
        return {V::On, V::On, V::On, V::On};
    case 6:
        return {V::On, V::On, V::Off, V::On};
    case 8:
        return {V::Keep, V::Keep, V::On, V::Keep};
    case 9:
        return {V::Keep, V::Keep, V::Keep, V::Keep};
    default:
        return {V::Off, V::Off, V::Off, V::Off};
    }
}

} // namespace zev
