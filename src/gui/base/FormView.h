#pragma once
// CFormView: the base of every form. A form shows one parameter group: it loads its block
// into its widgets on Refresh (1124), stores them back on Store (1125) and whenever a control
// is clicked, changes selection or loses focus, and tells the frame with a change event
// (1128). Forms that edit one of several records navigate with 1126.
//
// The window messages between the frame and its forms are virtual calls and signals here:
// 1124 OnRefresh, 1125 OnStore, 1126 OnNavigate / navigateRequest, 1127 and 1130 the record
// bar (CChildFrame), 1128 changed / OnChanged, 1129 OnDataWatchRefresh, 1131 OnSwitchToList /
// switchRequested, 1134..1139 the transfer dialog's progress, 1140 voxGainChanged /
// OnVoxGainChanged, 1141 OnPageMessage.

#include "core/shell/FrameRules.h"
#include "core/store/ChangeEvent.h"

#include <QWidget>

namespace zev {
class CLanguage;
class CModelCatalog;
class CParamStore;
class CUndoSteps;
} // namespace zev

namespace zev::gui {

// What a form reaches: the settings and language, the store, the model catalogue and the undo
// history (a change of many edits opens a CUndoScope on it, so it is one step).
struct FormContext {
    CLanguage& lang;
    CParamStore& store;
    CModelCatalog& catalog;
    CUndoSteps& undo;
};

class CFormView : public QWidget {
    Q_OBJECT
public:
    CFormView(FormContext& context, ViewClass viewClass, int formTemplate, QWidget* parent);

    ViewClass Class() const { return m_class; }
    int FormTemplate() const { return m_template; }
    // Help context of the form: its template number.
    virtual int HelpContext() const { return m_template; }

    // Applies the language texts and loads the block (the form's initial update).
    virtual void InitialUpdate();
    // The language changed: the texts again, then the values as the new lists show them.
    virtual void ApplyLanguage() { InitialUpdate(); }

    virtual void OnRefresh() {} // 1124
    virtual void OnStore() {}   // 1125
    // An undo or redo put another configuration in place (its records are new blocks): the
    // form shows the record at the position it showed, or the last one, from the store.
    virtual void OnRestored() { OnRefresh(); }
    // 1126 to the form: number 0 and an action, or a one-based record number with action 6.
    virtual void OnNavigate(int number, int action) {
        (void)number;
        (void)action;
    }
    // 1128 forwarded by the frame: a change made here or elsewhere.
    virtual void OnChanged(const ChangeEvent& event) { (void)event; }
    virtual void OnDataWatchRefresh() {} // 1129
    virtual void OnVoxGainChanged() {}   // 1140
    virtual void OnSwitchToList() {}     // 1131
    // A form that keeps its own current record instead of a tree node (the channel list, the
    // scan lists): the one-based record shown and the count. False for every other form.
    virtual bool RecordPosition(int& number, int& count) const {
        (void)number;
        (void)count;
        return false;
    }
    // 1141: a page asks the form to show message `id`.
    virtual void OnPageMessage(int id);

Q_SIGNALS:
    // 1128 to the frame: what changed (every open form hears it; the frame records the undo
    // step).
    void changed(const zev::ChangeEvent& event);
    // 1126 to the frame: the view's class and the record action.
    void navigateRequest(zev::ViewClass viewClass, int action);
    // 1140 to the frame: the VOX gain changed; the key-assignment forms hear of it.
    void voxGainChanged();
    // 1131: the form asks the frame to show the form of `command` in its place (the channel
    // pages and the channel list switch to each other); `number` is the record to show.
    void switchRequested(int command, int number);
    // The record the form shows, or the number of records, changed without a record button
    // (the channel list's current row): the frame sets the record bar again.
    void recordBarChanged();
    // A record change moved or cleared references of other records (a channel delete): one
    // line each, for the frame's log.
    void referencesChanged(const QStringList& lines);

protected:
    // The first time the form shows, its first control takes the keyboard focus.
    void showEvent(QShowEvent* event) override;
    // Stores and tells the frame, as a form does after each edit.
    void StoreAndNotify();
    // Tells the frame that the form stored an edit of `control` (0: not said) of `record`.
    void NotifyFieldStored(int control = 0, std::optional<RecordRef> record = std::nullopt);
    // The warnings of the form's edit controls (1141) reach OnPageMessage.
    void ConnectEditMessages();

    FormContext& m_ctx;

private:
    ViewClass m_class;
    int m_template;
    bool m_shown = false;
};

} // namespace zev::gui
