#include "document/DefaultModel.h"

#include "document/ModelCatalog.h"
#include "language/Language.h"

namespace zev {

ModelChoice FirstFamilyModel(const CLanguage& lang) {
    ModelChoice c;
    c.modelId = lang.FamilyText(300);
    if (c.modelId.empty())
        return c;
    CModelFile file(lang.programDir, c.modelId);
    auto names = file.NamesOf(c.modelId);
    if (!names.empty())
        c.modelName = names.front();
    FreqRangeEntry e;
    if (file.ReadRange(0, e)) {
        c.rangeText = RangeText(e.lowMHz, e.highMHz);
        c.flags = e.flags & 0xFF;
    }
    return c;
}

ModelChoice SimulatedModel(const CLanguage& lang, int currentFlags) {
    if (!lang.modelId.empty() && lang.IsFamily(300))
        return {lang.modelId, lang.modelName, lang.freqRange, currentFlags};
    return FirstFamilyModel(lang);
}

bool TakeFirstModelWhenNone(CLanguage& lang) {
    if (!lang.modelId.empty())
        return false;
    ModelChoice c = FirstFamilyModel(lang);
    if (c.modelId.empty())
        return false;
    lang.modelId = c.modelId;
    lang.modelName = c.modelName;
    lang.freqRange = c.rangeText;
    return true;
}

} // namespace zev
