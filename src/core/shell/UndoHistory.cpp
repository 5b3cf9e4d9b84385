#include "core/shell/UndoHistory.h"

#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/DataWatch.h"
#include "core/shell/UnsetFields.h"
#include "core/util/TextFormat.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zev {

namespace {

std::string Plain(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// "Channel 1" and 3 -> "Channel 3"; a text without a number gets it after a blank.
std::string NumberedName(const std::string& firstNodeText, int number) {
    std::string prefix;
    std::string text = Plain(firstNodeText);
    if (SplitTrailingNumber(text, prefix) < 0)
        prefix = text + " ";
    return prefix + std::to_string(number);
}

} // namespace

// ---- the history ----

CUndoHistory::CUndoHistory(std::size_t limit) : m_limit(std::max<std::size_t>(limit, 1)) {}

void CUndoHistory::Start(const ConfigState& state) {
    m_undo.clear();
    m_redo.clear();
    m_current = state;
    m_saved = state;
}

bool CUndoHistory::Record(const ConfigState& state, const std::string& name) {
    if (!m_current) {
        Start(state);
        return false;
    }
    if (state == *m_current)
        return false;
    m_undo.push_back({std::move(*m_current), name});
    while (m_undo.size() > m_limit)
        m_undo.pop_front();
    m_redo.clear();
    m_current = state;
    return true;
}

void CUndoHistory::Replace(const ConfigState& state) {
    if (!m_current) {
        Start(state);
        return;
    }
    m_current = state;
}

std::string CUndoHistory::UndoName() const {
    return m_undo.empty() ? std::string() : m_undo.back().name;
}

std::string CUndoHistory::RedoName() const {
    return m_redo.empty() ? std::string() : m_redo.back().name;
}

const ConfigState* CUndoHistory::Undo() {
    if (m_undo.empty() || !m_current)
        return nullptr;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back({std::move(*m_current), step.name});
    m_current = std::move(step.state);
    return &*m_current;
}

const ConfigState* CUndoHistory::Redo() {
    if (m_redo.empty() || !m_current)
        return nullptr;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back({std::move(*m_current), step.name});
    while (m_undo.size() > m_limit)
        m_undo.pop_front();
    m_current = std::move(step.state);
    return &*m_current;
}

void CUndoHistory::MarkSaved() {
    m_saved = m_current;
}

bool CUndoHistory::IsModified() const {
    return m_current && m_saved && !(*m_current == *m_saved);
}

// ---- names ----

std::string FitStepName(std::string name) {
    if (name.size() <= MaxStepNameLength)
        return name;
    // The cut goes before the character that would be split.
    std::size_t end = MaxStepNameLength - 3;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    name.resize(end);
    return name + "...";
}

std::string StepNameText(int textId, const CLanguage& lang) {
    return Plain(lang.ControlText(textId));
}

std::string ChangeName(const ConfigState& before, const ConfigState& after, const CLanguage& lang) {
    if (!(before.model == after.model))
        return StepNameText(ctl::StepModel, lang);
    // Places in address order, each with its fields in the order they were met.
    std::vector<std::pair<std::string, std::vector<std::string>>> places;
    for (int a = 0; a < ImageSize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        if (before.image[i] == after.image[i])
            continue;
        const std::string owner =
            ByteOwnerText(a, static_cast<std::uint8_t>(before.image[i] ^ after.image[i]), lang);
        const std::size_t colon = owner.find(": ");
        const std::string place = owner.substr(0, colon);
        auto it = std::find_if(places.begin(), places.end(),
                               [&place](const auto& p) { return p.first == place; });
        if (it == places.end()) {
            places.push_back({place, {}});
            it = places.end() - 1;
        }
        if (colon == std::string::npos)
            continue;
        // The owner text joins several fields of one byte with ", ".
        std::string fields = owner.substr(colon + 2);
        for (std::size_t start = 0; start <= fields.size();) {
            std::size_t comma = fields.find(", ", start);
            std::string field = fields.substr(start, comma - start);
            if (!field.empty() &&
                std::find(it->second.begin(), it->second.end(), field) == it->second.end())
                it->second.push_back(field);
            if (comma == std::string::npos)
                break;
            start = comma + 2;
        }
    }
    std::string name;
    for (const auto& [place, fields] : places) {
        if (!name.empty())
            name += "; ";
        name += place;
        for (std::size_t f = 0; f < fields.size(); ++f)
            name += (f == 0 ? ": " : ", ") + fields[f];
    }
    return FitStepName(std::move(name));
}

std::string RecordStepName(ViewClass view, int act, int number, const CLanguage& lang) {
    std::string record;
    switch (view) {
    case ViewClass::Channel:
    case ViewClass::ChannelList:
        record = NumberedName(lang.ControlText(cmd::Channel), number);
        break;
    case ViewClass::Personality:
        record = NumberedName(lang.ControlText(cmd::Personality), number);
        break;
    case ViewClass::Scan:
        // As the data watch names a scan list: "Scan 2".
        record = Plain(lang.ControlText(cmd::Scan)) + " " + std::to_string(number);
        break;
    default:
        if (const ViewRegistryRow* row = FindViewRow(view))
            record = Plain(lang.ControlText(row->command));
        break;
    }
    const int textId = act == action::Add ? ctl::StepAdd : ctl::StepDelete;
    return FitStepName(FormatText(StepNameText(textId, lang), {record}));
}

// ---- the steps of the store ----

CUndoSteps::CUndoSteps(CParamStore& store, CLanguage& lang, std::size_t limit)
    : m_store(store), m_lang(lang), m_history(limit) {}

ConfigState CUndoSteps::Capture() const {
    ConfigState state;
    // Packing into a copy leaves the store's own image as the last load or save left it; at a
    // service level the bytes no block owns come from it, as a save takes them.
    std::memcpy(state.image.data(), m_store.Image(), ImageSize);
    m_store.Pack(state.image.data());
    state.model = m_lang.Model();
    return state;
}

void CUndoSteps::Changed() const {
    if (onChanged)
        onChanged();
}

void CUndoSteps::StartHistory() {
    m_history.Start(Capture());
    Changed();
}

void CUndoSteps::MarkSaved() {
    // What the file holds is the configuration now: a change not yet recorded is a step.
    RecordStep();
    m_history.MarkSaved();
    Changed();
}

void CUndoSteps::TakeAsIs() {
    const bool wasModified = m_history.IsModified();
    m_history.Replace(Capture());
    if (!wasModified)
        m_history.MarkSaved();
    Changed();
}

bool CUndoSteps::RecordStep(const std::string& name) {
    if (m_depth > 0)
        return false;
    ConfigState now = Capture();
    if (!m_history.Started()) {
        m_history.Start(now);
        Changed();
        return false;
    }
    const ConfigState& current = *m_history.Current();
    if (now == current)
        return false;
    const std::string stepName = name.empty() ? ChangeName(current, now, m_lang) : name;
    const bool added = m_history.Record(now, stepName);
    Changed();
    return added;
}

void CUndoSteps::Begin(const std::string& name) {
    if (m_depth == 0) {
        RecordStep(); // what came before is a step of its own
        m_scopeName = name;
    }
    ++m_depth;
}

void CUndoSteps::End() {
    if (m_depth == 0)
        return;
    if (--m_depth == 0)
        RecordStep(std::exchange(m_scopeName, std::string()));
}

bool CUndoSteps::UndoChangesModel() const {
    const ConfigState* next = m_history.NextUndo();
    return next && !(next->model == m_lang.Model());
}

bool CUndoSteps::RedoChangesModel() const {
    const ConfigState* next = m_history.NextRedo();
    return next && !(next->model == m_lang.Model());
}

bool CUndoSteps::Undo() {
    if (m_depth > 0)
        return false;
    const ConfigState* state = m_history.Undo();
    if (!state)
        return false;
    Apply(*state);
    Changed();
    return true;
}

bool CUndoSteps::Redo() {
    if (m_depth > 0)
        return false;
    const ConfigState* state = m_history.Redo();
    if (!state)
        return false;
    Apply(*state);
    Changed();
    return true;
}

void CUndoSteps::Apply(const ConfigState& state) {
    // The model first: the blocks take the defaults of the model they are unpacked for.
    if (!(state.model == m_lang.Model()))
        m_lang.ChangeModel(state.model, ModelSource::Undo);
    std::memcpy(m_store.Image(), state.image.data(), ImageSize);
    m_store.Unpack();
    // The invalid-data log's rows name the records they were found in, which are gone now:
    // the log is made again for the configuration put back.
    ValidateConfiguration(m_store);
}

bool CUndoSteps::IsModified() const {
    return m_history.IsModified();
}

} // namespace zev
