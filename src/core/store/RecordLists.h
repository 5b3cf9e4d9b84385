#pragma once
// What a record block sees of the configuration it belongs to: the lists of records, the
// invalid-data log its validation reports to and the language texts. The aggregate store
// implements it; the record folders know only this view, so they never include the store
// that holds them.

#include <memory>
#include <vector>

namespace zev {

class CChannelBlock;
class CDtmfSystemBlock;
class CInvalidLog;
class CLanguage;
class CPersonalityBlock;
class CScanListBlock;

// What a removal of channels did to a reference that named one of them. Other references
// follow their channel to its new number without a report.
struct ReferenceChange {
    enum class Kind {
        ScanEntryLeft, // the entry left the scan list; the entries behind it moved up
        ScanEntryNone, // the list's only entry: it names no channel now
        Designated,    // the scan list's designated channel is none now
        Priority1,
        Priority2,
        Revert, // the emergency revert channel is none now
    };
    Kind kind = Kind::ScanEntryLeft;
    int list = 0;       // 1-based scan list; 0 for the emergency settings
    int slot = 0;       // 1-based entry, for the entry kinds
    int channel = 0;    // the removed channel's number before the removal
    int entryCount = 0; // the scan list's entries afterwards, for the entry kinds
    bool operator==(const ReferenceChange&) const = default;
};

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
