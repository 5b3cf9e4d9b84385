#pragma once
// The model the program starts with when the settings name none (a first run), and the model
// a simulated radio reports.

#include <string>

namespace zev {

class CLanguage;

struct ModelChoice {
    std::string modelId;
    std::string modelName;
    std::string rangeText; // "%d-%d"
    int flags = 0;         // flags byte of the range
};

// The first model of family 300 in "Model.dat": the family's identifier, its first model
// name and its first range. Empty fields where the catalogue has nothing.
ModelChoice FirstFamilyModel(const CLanguage& lang);

// The current model and range of the settings when the catalogue lists the model (the radios
// a read accepts), else the first model of family 300.
ModelChoice SimulatedModel(const CLanguage& lang, int currentFlags);

// On a first run the settings name no model: take the first model of family 300, so the
// tool starts on a real default set. True when the settings changed.
bool TakeFirstModelWhenNone(CLanguage& lang);

} // namespace zev
