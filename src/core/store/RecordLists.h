#pragma once
// What a record block sees of the configuration it belongs to: the lists of records, the
// invalid-data log its validation reports to and the language texts. The aggregate store
// implements it; the record folders know only this view, so they never include the store
// that holds them.

#include "core/store/ReferenceChange.h"

#include <memory>
#include <vector>

namespace zev {

class CChannelBlock;
class CDtmfSystemBlock;
class CInvalidLog;
class CLanguage;
class CPersonalityBlock;
class CScanListBlock;

class IRecordLists {
public:
    virtual ~IRecordLists() = default;
    virtual std::vector<std::unique_ptr<CChannelBlock>>& Channels() = 0;
    virtual std::vector<std::unique_ptr<CPersonalityBlock>>& Personalities() = 0;
    virtual std::vector<std::unique_ptr<CScanListBlock>>& ScanLists() = 0;
    virtual std::vector<std::unique_ptr<CDtmfSystemBlock>>& DtmfSystems() = 0;
    virtual CInvalidLog& InvalidLog() = 0;
    virtual CLanguage& Language() = 0;
    // Channels were removed from the channel list. `before` holds the channel identities in
    // list order before the removal: every stored channel number (scan lists, the emergency
    // revert channel) moves with its channel; one that named a removed channel becomes none
    // or leaves its scan list, and is reported.
    virtual std::vector<ReferenceChange> FollowChannels(const std::vector<int>& before) = 0;
};

} // namespace zev
