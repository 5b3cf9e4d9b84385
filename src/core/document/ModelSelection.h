#pragma once
// The choices of the Model Information dialog, without widgets: the model-name list, the
// frequency-range list, the signalling list and how each selection changes the others.

#include "core/language/ListText.h"
#include "core/store/ModelCatalog.h"

#include <string>
#include <vector>

namespace zev {

class CLanguage;

class CModelSelection {
public:
    CModelSelection(const CLanguage& lang, const std::string& modelId, const std::string& modelName,
                    const std::string& rangeText, int signal);

    // Model names of every identifier, in file order.
    std::vector<std::string> names;
    int nameIndex = -1;
    // Range list: "PMR%d" of the first range at opening (item data = its flags), the ranges
    // "%d-%d" of the chosen identifier after a model change.
    std::vector<ListItem> ranges;
    int rangeIndex = -1;
    bool rangeEnabled = false; // the range list stays disabled
    // Signalling list (language list 1076).
    std::vector<ListItem> signals;
    int signalIndex = -1;
    bool signalEnabled = true;

    void SelectName(int index);
    void SelectRange(int index);
    void SelectSignal(int index);

    // The result: identifier, name, range text and signalling type.
    const std::string& ModelId() const { return m_file.modelId; }
    const std::string& ModelName() const { return m_file.modelName; }
    const std::string& Range() const { return m_file.rangeText; }
    int Signal() const { return m_file.signal; }

private:
    void ApplySignalRule();
    const CLanguage& m_lang;
    CModelFile m_file;
};

// What applying the dialog means for the tool.
enum class ModelChange {
    None,     // nothing happens
    NameOnly, // the name is taken at once
    Other,    // question 800, then the default set of the new model
};
ModelChange ClassifyModelChange(const std::string& oldId, const std::string& oldName,
                                const std::string& oldRange, int oldSignal,
                                const std::string& newId, const std::string& newName,
                                const std::string& newRange, int newSignal);

} // namespace zev
