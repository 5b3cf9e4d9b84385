#pragma once
// Undo and redo of the configuration. A state of the configuration is its packed image with the
// current model and range; a step is the state before a change, kept with the change's name.
// CUndoHistory is the bounded stack of states; CUndoSteps binds it to the store and the settings:
// it takes the states, names the steps from the field tables and puts a state back.
//
// The desktop program records a step after every stored edit of a form. A change made of many
// edits (a paste, an import, a record added or deleted, a model change) opens a scope around
// them, so it becomes one step under its own name:
//
//     CUndoScope step(undo, "Paste");   // ... every change in here is one step
//
// A read from the radio, Open and New start a new history; Save marks the state the file holds.

#include "core/language/Language.h"
#include "core/shell/FrameRules.h"
#include "core/store/MemoryMap.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zev {

class CParamStore;

// The configuration as a step keeps it: 2 KB of image and the model it belongs to.
struct ConfigState {
    MemoryImage image{};
    ModelIdentity model;
    bool operator==(const ConfigState&) const = default;
};

// The fewest steps the history keeps; older ones are dropped.
constexpr std::size_t UndoStepLimit = 100;

class CUndoHistory {
public:
    explicit CUndoHistory(std::size_t limit = UndoStepLimit);

    // A new history from `state`, which is also the saved state.
    void Start(const ConfigState& state);
    bool Started() const { return m_current.has_value(); }
    // The configuration became `state` by a change called `name`: a step when it differs from
    // the current state. The redo side is dropped. True when a step was added.
    bool Record(const ConfigState& state, const std::string& name);
    // The current state becomes `state` without a step (a change that is no edit).
    void Replace(const ConfigState& state);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t UndoCount() const { return m_undo.size(); }
    // The name of the step Undo or Redo would take back or do again; empty when none.
    std::string UndoName() const;
    std::string RedoName() const;
    // Moves one step back or forward; the state to put in place, nullptr when there is none.
    const ConfigState* Undo();
    const ConfigState* Redo();
    const ConfigState* Current() const { return m_current ? &*m_current : nullptr; }
    // The state the next Undo or Redo puts in place, nullptr when none.
    const ConfigState* NextUndo() const { return m_undo.empty() ? nullptr : &m_undo.back().state; }
    const ConfigState* NextRedo() const { return m_redo.empty() ? nullptr : &m_redo.back().state; }

    // The current state is what the file holds now.
    void MarkSaved();
    // Whether the current state differs from the saved one (undoing back to it is unmodified).
    bool IsModified() const;

private:
    struct Step {
        ConfigState state; // the state on the other side of the step
        std::string name;
    };
    std::size_t m_limit;
    std::deque<Step> m_undo; // oldest first
    std::vector<Step> m_redo;
    std::optional<ConfigState> m_current;
    std::optional<ConfigState> m_saved;
};

// The name of a change from `before` to `after` as the field tables know it: the place and the
// fields of every byte that changed ("Channel 3: Channel Spacing"), places joined by "; ",
// cut to a menu's width. A change of model alone is named by the model change's text.
std::string ChangeName(const ConfigState& before, const ConfigState& after, const CLanguage& lang);

// Names of the steps that are more than a field: a record added or deleted ("Add Channel 17",
// "Delete Personality 2", one-based `number`), a paste, a model change, an import.
std::string RecordStepName(ViewClass view, int action, int number, const CLanguage& lang);
std::string StepNameText(int textId, const CLanguage& lang);
// A name cut to a menu item's width (80 bytes, at a UTF-8 character boundary), with "..."
// where it was cut.
constexpr std::size_t MaxStepNameLength = 80;
std::string FitStepName(std::string name);

class CUndoSteps {
public:
    CUndoSteps(CParamStore& store, CLanguage& lang, std::size_t limit = UndoStepLimit);

    // The configuration as it is now: the blocks packed into a copy of the image, the model.
    ConfigState Capture() const;

    // A new history from the configuration as it is now (Open, New, a read from the radio).
    void StartHistory();
    // The configuration as it is now was saved.
    void MarkSaved();
    // A change that is no edit (a write's new programming stamp): the current state follows
    // without a step, and a configuration that was unmodified stays so.
    void TakeAsIs();

    // A step when the configuration changed since the last one; an empty name is made from
    // the change. Inside a scope nothing is recorded until the scope ends. True when a step
    // was added.
    bool RecordStep(const std::string& name = {});
    // A scope: everything up to the matching End is one step called `name` (empty: named from
    // the change). A change not yet recorded when the outermost scope begins is a step of its
    // own. Scopes nest; the outermost name counts.
    void Begin(const std::string& name);
    void End();
    bool InScope() const { return m_depth > 0; }

    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    std::string UndoName() const { return m_history.UndoName(); }
    std::string RedoName() const { return m_history.RedoName(); }
    // Whether the next Undo or Redo puts another model in place (the forms must close first).
    bool UndoChangesModel() const;
    bool RedoChangesModel() const;
    // Puts the state before the last step (or after the last undone one) in place: the model,
    // the image and every block; the invalid-data log is made again for it. False when there is
    // nothing to undo or redo.
    bool Undo();
    bool Redo();

    bool IsModified() const;
    const CUndoHistory& History() const { return m_history; }

    // Called after every change of the history (a step, undo, redo, a new history, a save).
    std::function<void()> onChanged;

private:
    void Apply(const ConfigState& state);
    void Changed() const;

    CParamStore& m_store;
    CLanguage& m_lang;
    CUndoHistory m_history;
    int m_depth = 0;
    std::string m_scopeName;
};

// RAII form of Begin and End.
class CUndoScope {
public:
    CUndoScope(CUndoSteps& steps, const std::string& name) : m_steps(steps) { steps.Begin(name); }
    ~CUndoScope() { m_steps.End(); }
    CUndoScope(const CUndoScope&) = delete;
    CUndoScope& operator=(const CUndoScope&) = delete;

private:
    CUndoSteps& m_steps;
};

} // namespace zev
