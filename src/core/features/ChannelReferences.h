#pragma once
// Channel references follow their channels. Scan lists and the emergency settings store
// channels by their number in the channel list; when channels are removed (a delete, an import
// of fewer channels) the numbers behind them move up, so every stored number is moved with
// its channel. A number that named a removed channel becomes none, or leaves its scan list
// with the entry count following, and the change is reported.

#include "core/store/RecordLists.h"

#include <string>
#include <vector>

namespace zev {

class CEmergencyBlock;
class CScanListBlock;

// The identities of the channel list, in list order.
std::vector<int> ChannelIdentities(IRecordLists& store);

// Bytes 8, 9, 11, 4 and 16-31 of scan list `listNumber` (1-based) after the removal; the
// resolved references are made again from them.
void FollowChannelsInScanList(CScanListBlock& scan, int listNumber, const std::vector<int>& before,
                              IRecordLists& store, std::vector<ReferenceChange>& changes);
// Byte 1 of the emergency settings (0 = none) after the removal.
void FollowChannelsInEmergency(CEmergencyBlock& emergency, const std::vector<int>& before,
                               IRecordLists& store, std::vector<ReferenceChange>& changes);

// What is wrong with a reference that names no channel in use, for the invalid-data log:
// "Channel 9 is not in use." for the channel of `identity` (or, when that channel is gone,
// the stored number `stored`), "No channel is chosen." when it names none.
std::string ReferenceProblemText(IRecordLists& store, int identity, int stored,
                                 const CLanguage& lang);

} // namespace zev
