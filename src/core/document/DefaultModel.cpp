/*
 * Chooses a model when the settings or a simulated radio need one. FirstFamilyModel takes family
 * text 300 as the identifier, then that model's first name and first range from its catalogue
 * file. SimulatedModel and TakeFirstModelWhenNone fall back on FirstFamilyModel.
 */
#include "core/document/DefaultModel.h"

#include "core/language/Language.h"
#include "core/store/ModelCatalog.h"

namespace zev {

ModelChoice FirstFamilyModel(const CLanguage& lang) {
    ModelChoice c;
    c.modelId = lang.FamilyText(300);
    if (c.modelId.empty())
        return c;
    CModelFile file(lang.CatalogDir(), c.modelId);
    auto names = file.NamesOf(c.modelId);
    if (!names.empty())
        c.modelName = names.front();
    FreqRangeEntry e;
    if (file.ReadRange(0, e)) {
        c.rangeText = RangeText(e.lowMHz, e.highMHz);
        // Only the low byte of the range's flags is kept, matching the one-byte flags field of the
        // header; for example 0x1A3 becomes 0xA3.
        c.flags = e.flags & 0xFF;
    }
    return c;
}

ModelChoice SimulatedModel(const CLanguage& lang, int currentFlags) {
    if (IsCatalogModel(lang.CatalogDir(), lang.Model().modelId))
        return {lang.Model().modelId, lang.Model().modelName, lang.Model().freqRange, currentFlags};
    return FirstFamilyModel(lang);
}

bool TakeFirstModelWhenNone(CLanguage& lang) {
    if (!lang.Model().modelId.empty())
        return false;
    ModelChoice c = FirstFamilyModel(lang);
    if (c.modelId.empty())
        return false;
    // Starting from the current identity keeps its signal and version; only the identifier, name
    // and range are replaced.
    ModelIdentity model = lang.Model();
    model.modelId = c.modelId;
    model.modelName = c.modelName;
    model.freqRange = c.rangeText;
    lang.ChangeModel(model, ModelSource::FirstRun);
    return true;
}

} // namespace zev
