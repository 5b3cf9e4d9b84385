#pragma once
// The model the configuration is for, and what the language file says about it, worked out once
// per model change: an immutable value the rules read from memory.

#include <map>
#include <string>
#include <vector>

namespace zev {

class CTextCatalog;

// The model the configuration is for and the identity of the radio it came from. One
// CLanguage holds the current one; only ChangeModel replaces it.
struct ModelIdentity {
    std::string modelId;
    std::string modelName;
    std::string freqRange; // "%d-%d"
    int signal = 0;
    std::string radioVersion;
    bool operator==(const ModelIdentity&) const = default;
};

// Who changed the current model. A radio that was read also moves the range the settings had
// to `PreviousFreqRange`, for the new-range question's No. Undo and redo put back the model of
// the configuration they restore.
enum class ModelSource { ModelDialog, File, DefaultSet, FirstRun, RadioRead, CommandLine, Undo };

class ModelContext {
public:
    ModelContext() = default;
    // The families whose text (S03) names the identifier and the model's flags (S00 of its
    // section), taken from `texts`.
    ModelContext(ModelIdentity identity, const CTextCatalog& texts);

    const ModelIdentity& Identity() const { return m_identity; }
    const std::string& ModelId() const { return m_identity.modelId; }

    // The family text `familyId` names this model (300, 310: reduced; 510: signalling page).
    bool IsFamily(int familyId) const;
    bool IsReduced() const { return IsFamily(300) || IsFamily(310); }
    // S00 of the model's section for a control; 0 when absent or without a model.
    int Flag(int controlId) const;

private:
    ModelIdentity m_identity;
    std::vector<int> m_families;
    std::map<int, int> m_flags;
};

} // namespace zev
