/*
 * Builds the Model Information dialog's three lists from the language and the model catalog file,
 * and keeps them in step as the user picks entries. The constructor fills the names of every
 * identifier, a single opening range and the signalling list, and finds the current name and
 * signal in them. SelectName switches the catalog file to the name's identifier when it differs,
 * rebuilds the ranges and reapplies the signalling rule. The Select methods write the result into
 * m_file, which the accessors read back. ClassifyModelChange compares old and new results.
 */
#include "core/document/ModelSelection.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/util/NumText.h"

namespace zev {

CModelSelection::CModelSelection(const CLanguage& lang, const std::string& modelId,
                                 const std::string& modelName, const std::string& rangeText,
                                 int signal)
    : m_lang(lang), m_file(lang.CatalogDir(), modelId) {
    m_file.modelName = modelName;
    m_file.rangeText = rangeText;
    m_file.signal = signal;

    for (const auto& id : m_file.ModelIds())
        for (const auto& name : m_file.NamesOf(id))
            names.push_back(name);
    // With duplicate names the first match wins; a name found in no list leaves nameIndex at -1.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == modelName) {
            nameIndex = static_cast<int>(i);
            break;
        }

    FreqRangeEntry first;
    if (m_file.ReadRange(0, first)) {
        // Item data is the low byte of the first range's flags.
        ranges.push_back(ListItem{first.flags & 0xFF, BandLabel(first.lowMHz)});
        rangeIndex = 0;
    }

    signals = lang.ListItems(lst::SignalType);
    for (std::size_t i = 0; i < signals.size(); ++i)
        if (signals[i].code == signal) {
            signalIndex = static_cast<int>(i);
            break;
        }
    signalEnabled = lang.ModelFlag(lst::SignalType) == 0;
}

void CModelSelection::SelectName(int index) {
    if (index < 0 || index >= static_cast<int>(names.size()))
        return;
    nameIndex = index;
    const std::string& name = names[static_cast<std::size_t>(index)];
    std::string id = m_file.ModelIdOfName(name);
    if (id != m_file.modelId) {
        m_file.SetModelId(id);
        m_file.modelName = name;
        ranges.clear();
        // A range that cannot be read is skipped, so a list position can differ from the item
        // data, which keeps the file index.
        for (int i = 0; i < m_file.number; ++i) {
            FreqRangeEntry e;
            if (m_file.ReadRange(i, e))
                ranges.push_back(ListItem{i, RangeText(e.lowMHz, e.highMHz)});
        }
        // When no range could be read, rangeIndex is -1 and the range text stays that of the
        // previous model.
        rangeIndex = ranges.empty() ? -1 : 0;
        if (!ranges.empty())
            m_file.rangeText = ranges.front().text;
    } else {
        m_file.modelName = name;
    }
    ApplySignalRule();
}

void CModelSelection::ApplySignalRule() {
    // The chosen model's own flag decides whether its signalling type can be changed.
    signalEnabled = m_lang.Texts()->ModelFlag(m_file.modelId, lst::SignalType) == 0;
    if (m_lang.IsFamily(510, m_file.modelId))
        signalIndex = signals.size() > 1 ? 1 : signalIndex;
    else if (m_lang.IsFamily(300, m_file.modelId) || m_lang.IsFamily(310, m_file.modelId))
        signalIndex = signals.empty() ? signalIndex : 0;
    // With no valid index, the signal passed to the constructor stays.
    if (signalIndex >= 0 && signalIndex < static_cast<int>(signals.size()))
        m_file.signal = signals[static_cast<std::size_t>(signalIndex)].code;
}

void CModelSelection::SelectRange(int index) {
    if (index < 0 || index >= static_cast<int>(ranges.size()))
        return;
    rangeIndex = index;
    m_file.rangeText = ranges[static_cast<std::size_t>(index)].text;
}

void CModelSelection::SelectSignal(int index) {
    if (index < 0 || index >= static_cast<int>(signals.size()))
        return;
    signalIndex = index;
    m_file.signal = signals[static_cast<std::size_t>(index)].code;
}

ModelChange ClassifyModelChange(const std::string& oldId, const std::string& oldName,
                                const std::string& oldRange, int oldSignal,
                                const std::string& newId, const std::string& newName,
                                const std::string& newRange, int newSignal) {
    // A change of identifier, range or signal outranks a name change: a new name with a new signal
    // gives Other.
    bool others = oldId != newId || oldRange != newRange || oldSignal != newSignal;
    if (others)
        return ModelChange::Other;
    return oldName != newName ? ModelChange::NameOnly : ModelChange::None;
}

} // namespace zev
