#include "core/features/ChannelReferences.h"

#include "core/channels/ChannelBlock.h"
#include "core/features/EmergencyBlock.h"
#include "core/features/ScanListBlock.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/util/TextFormat.h"

#include <algorithm>

namespace zev {

namespace {

using S = ScanListRecord;
using Kind = ReferenceChange::Kind;

// The number a stored channel number `number` takes after the removal: its channel's new
// position, Removed when that channel was removed. A number that named no channel before
// (none, out of the list) stays as it is.
constexpr int Removed = -1;
int NewNumber(int number, const std::vector<int>& before, IRecordLists& store) {
    if (number < 1 || number > static_cast<int>(before.size()))
        return number;
    const int identity = before[static_cast<std::size_t>(number - 1)];
    const auto& now = store.Channels();
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i]->Identity() == identity)
            return static_cast<int>(i) + 1;
    return Removed;
}

} // namespace

std::vector<int> ChannelIdentities(IRecordLists& store) {
    std::vector<int> ids;
    for (const auto& c : store.Channels())
        ids.push_back(c->Identity());
    return ids;
}

void FollowChannelsInScanList(CScanListBlock& scan, int listNumber, const std::vector<int>& before,
                              IRecordLists& store, std::vector<ReferenceChange>& changes) {
    auto single = [&](std::size_t byte, Kind kind) {
        const int old = scan[byte];
        const int n = NewNumber(old, before, store);
        if (n == Removed) {
            scan[byte] = S::NoChannel;
            changes.push_back({kind, listNumber, 0, old, 0});
        } else {
            scan[byte] = static_cast<std::uint8_t>(n);
        }
    };
    // The entries: one that named a removed channel leaves the list and the ones behind it
    // move up; the list's only entry cannot leave (a list has at least one) and names none.
    const int countByte = scan[S::EntryCount];
    int count = std::min(countByte, S::EntrySlots);
    std::vector<std::uint8_t> kept;
    for (int i = 0; i < S::EntrySlots; ++i) {
        const int old = scan[S::Entries + static_cast<std::size_t>(i)];
        const int n = NewNumber(old, before, store);
        if (n != Removed) {
            kept.push_back(static_cast<std::uint8_t>(n));
            continue;
        }
        const int slot = static_cast<int>(kept.size()) + 1;
        if (slot <= count && count > 1) {
            --count;
            changes.push_back({Kind::ScanEntryLeft, listNumber, slot, old, count});
        } else {
            if (slot <= count)
                changes.push_back({Kind::ScanEntryNone, listNumber, slot, old, count});
            kept.push_back(S::NoChannel);
        }
    }
    kept.resize(S::EntrySlots, S::NoChannel);
    for (int i = 0; i < S::EntrySlots; ++i)
        scan[S::Entries + static_cast<std::size_t>(i)] = kept[static_cast<std::size_t>(i)];
    // A count the list cannot have (a damaged record) is the validation's to report.
    if (countByte <= S::EntrySlots)
        scan[S::EntryCount] = static_cast<std::uint8_t>(count);
    single(S::Designated, Kind::Designated);
    single(S::Priority1, Kind::Priority1);
    single(S::Priority2, Kind::Priority2);
    scan.LinkUp(store);
}

void FollowChannelsInEmergency(CEmergencyBlock& emergency, const std::vector<int>& before,
                               IRecordLists& store, std::vector<ReferenceChange>& changes) {
    const int old = emergency[EmergencyRecord::RevertChannel];
    const int n = NewNumber(old, before, store);
    if (n == Removed) {
        emergency[EmergencyRecord::RevertChannel] = 0; // none
        changes.push_back({Kind::Revert, 0, 0, old, 0});
    } else {
        emergency[EmergencyRecord::RevertChannel] = static_cast<std::uint8_t>(n);
    }
    emergency.LinkUp(store);
}

std::string ReferenceProblemText(IRecordLists& store, int identity, int stored,
                                 const CLanguage& lang) {
    int number = 0;
    const auto& list = store.Channels();
    for (std::size_t i = 0; i < list.size() && identity != 0; ++i)
        if (list[i]->Identity() == identity)
            number = static_cast<int>(i) + 1;
    if (number == 0 && identity != 0 && stored >= 1 && stored <= MaxChannels)
        number = stored;
    if (number == 0)
        return lang.MessageText(msg::NoChannelChosen);
    return FormatText(lang.MessageText(msg::ChannelNotInUse), {number});
}

} // namespace zev
