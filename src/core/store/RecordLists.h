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

class IRecordLists {
public:
    virtual ~IRecordLists() = default;
    virtual std::vector<std::unique_ptr<CChannelBlock>>& Channels() = 0;
    virtual std::vector<std::unique_ptr<CPersonalityBlock>>& Personalities() = 0;
    virtual std::vector<std::unique_ptr<CScanListBlock>>& ScanLists() = 0;
    virtual std::vector<std::unique_ptr<CDtmfSystemBlock>>& DtmfSystems() = 0;
    virtual CInvalidLog& InvalidLog() = 0;
    virtual CLanguage& Language() = 0;
};

} // namespace zev
