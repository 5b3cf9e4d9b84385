/*
 * Decides whether a connected radio may take part in a transfer, and turns its identity into what
 * a configuration stores. CheckRadio must accept the radio first, since only then is `range`
 * decoded; RadioRangeText, RangeMatches and RadioModel all take that range.
 */
#include "core/link/Identification.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/ModelCatalog.h"

namespace zev {

int CheckRadio(const CLanguage& settings, const std::string& modelId, int purpose,
               const RadioIdentity& identity, FreqRangeEntry& range, int& messageId) {
    messageId = 0;
    // A write goes only to a radio of the configuration's model; a read (and the adjustment
    // session) takes any model the catalogue lists.
    const bool modelOk = purpose == PurposeWrite
                             ? identity.modelId == modelId
                             : IsCatalogModel(settings.CatalogDir(), identity.modelId);
    if (!modelOk) {
        messageId = msg::ModelMismatch;
        return RadioWrongModel;
    }
    // Checked after the model, so a radio of the wrong model reports the mismatch whatever its
    // generation. A positive comparison means the radio's generation is the higher one.
    if (identity.versionCompare != 0) {
        messageId = identity.versionCompare > 0 ? msg::VersionNewer : msg::VersionOlder;
        return RadioWrongGeneration;
    }
    // Left untouched on either rejection, so the caller may read `range` only after 0 came back.
    range = DecodeRadioRange(identity.rangeRecord.data());
    return RadioAccepted;
}

std::string RadioRangeText(const FreqRangeEntry& range) {
    return RangeText(range.lowMHz, range.highMHz);
}

bool RangeMatches(const std::string& freqRange, const FreqRangeEntry& range) {
    int low = 0;
    int high = 0;
    SplitRangeText(freqRange, low, high);
    return range.lowMHz == low;
}

ModelIdentity RadioModel(const RadioIdentity& identity, const FreqRangeEntry& range) {
    return ModelIdentity{identity.modelId, identity.modelName, RadioRangeText(range),
                         identity.signal, identity.version};
}

} // namespace zev
