#include "link/Identification.h"

#include "language/Language.h"

namespace zev {

namespace {

constexpr int ReadFamily = 300; // model-family text a read accepts

} // namespace

int CheckRadio(const CLanguage& settings, int purpose, const RadioIdentity& identity,
               FreqRangeEntry& range, int& messageId) {
    messageId = 0;
    const bool modelOk = purpose == PurposeWrite ? identity.modelId == settings.modelId
                                                 : settings.IsFamily(ReadFamily, identity.modelId);
    if (!modelOk) {
        messageId = MsgModelMismatch;
        return RadioWrongModel;
    }
    if (identity.versionCompare != 0) {
        messageId = identity.versionCompare > 0 ? MsgRadioNewer : MsgRadioOlder;
        return RadioWrongGeneration;
    }
    range = DecodeRadioRange(identity.rangeRecord.data());
    return RadioAccepted;
}

std::string RadioRangeText(const FreqRangeEntry& range) {
    return RangeText(range.lowMHz, range.highMHz);
}

bool RangeMatches(const CLanguage& settings, const FreqRangeEntry& range) {
    int low = 0;
    int high = 0;
    SplitRangeText(settings.freqRange, low, high);
    return range.lowMHz == low;
}

void AdoptRadio(CLanguage& settings, const RadioIdentity& identity, const FreqRangeEntry& range) {
    settings.modelId = identity.modelId;
    settings.modelName = identity.modelName;
    settings.signal = identity.signal;
    settings.radioVersion = identity.version;
    settings.previousFreqRange = settings.freqRange;
    settings.freqRange = RadioRangeText(range);
}

} // namespace zev
