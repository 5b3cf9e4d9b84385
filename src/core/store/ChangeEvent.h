#pragma once
// Change events: what a form, the record bar or the store's validation tells the others after
// a change. The store's broadcast hands each one to every record block (`Notify`); in the
// desktop program a form sends them to the frame (`CFormView::changed`, message 1128), which
// passes them to every open form (`OnChanged`) and records the undo step.

#include <optional>

namespace zev {

// The lists of records that a form moves through with the record bar.
enum class RecordList { Channels, Personalities, ScanLists, DtmfSystems };

// Record-bar actions (message 1126): what `ApplyNavigation` does to a list.
namespace action {
constexpr int First = 0;
constexpr int Previous = 1;
constexpr int Next = 2;
constexpr int Last = 3;
constexpr int Add = 4;
constexpr int Delete = 5;
constexpr int GoTo = 6;
} // namespace action

enum class ChangeKind {
    FieldStored,    // a form stored an edit of its own controls
    RecordStored,   // the channel grid stored a whole row into its channel (typed or pasted)
    RecordAdded,    // the record bar's add ran (in a form also when the list was full)
    RecordDeleted,  // the record bar's delete ran (a list at its least keeps its record)
    RecordShown,    // the record bar moved to another record; nothing was changed
    UsedChanged,    // a channel was taken out of use or back into use
    ValidationPass, // the store's validation: every record checks what it refers to
    VoxGainChanged, // the VOX gain was stored; `value` is the new gain
};

// A record of one of the lists: the list and the 0-based position in it.
struct RecordRef {
    RecordList list = RecordList::Channels;
    int index = -1;
    bool operator==(const RecordRef&) const = default;
};

struct ChangeEvent {
    ChangeKind kind = ChangeKind::FieldStored;
    // The form that made the change; a form skips what it sent itself. None for the store's
    // own events and the record bar's in the core.
    const void* source = nullptr;
    // The record the change is about, where the sender says.
    std::optional<RecordRef> record;
    int control = 0; // FieldStored: the control edited, 0 when not said
    int value = 0;   // VoxGainChanged: the new gain

    // After a delete, as in a validation pass, every record checks that what it refers to
    // (a personality, a channel, a signalling system) is still there.
    bool ChecksReferences() const {
        return kind == ChangeKind::ValidationPass || kind == ChangeKind::RecordDeleted;
    }
    // A list gained or lost a record: the forms' lists of choices follow.
    bool AddsOrDeletes() const {
        return kind == ChangeKind::RecordAdded || kind == ChangeKind::RecordDeleted;
    }
};

// The event of record-bar action `act` (add, delete, or a move) on `record`.
inline ChangeEvent RecordBarEvent(int act, const void* source, RecordRef record) {
    ChangeEvent e;
    e.kind = act == action::Add      ? ChangeKind::RecordAdded
             : act == action::Delete ? ChangeKind::RecordDeleted
                                     : ChangeKind::RecordShown;
    e.source = source;
    e.record = record;
    return e;
}

} // namespace zev
