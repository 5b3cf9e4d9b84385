/*
 * Binds each radio-wide block of the parameter store to a field-form page and adds that page's
 * rules on top of the shared CFieldFormView load, edit and store cycle. Each constructor hands the
 * base a view class, a form id, a field table and a getter that picks the block out of the store.
 * Keys re-pair the TK press lists and fit side keys to the VOX gain. VOX broadcasts a stored gain
 * change. Mode enables factory clone only with clone mode on. Miscellaneous stores when a record
 * is added or deleted.
 */
#include "gui/features/RadioWideViews.h"

#include "core/features/RadioWideForms.h"
#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "gui/base/ApplyTexts.h"

#include <QCheckBox>
#include <QComboBox>

namespace zev::gui {

namespace {

// Wraps a CParamStore member-function pointer such as &CParamStore::Keys into a BlockOf callable,
// so the form reaches its block through whichever store it is handed at call time.
template <typename Block> CFieldFormView::BlockOf BlockGetter(Block& (CParamStore::*get)()) {
    return [get](CParamStore& s) -> CParamBlock& { return (s.*get)(); };
}

} // namespace

// ---- Keys ----

CViewKeys::CViewKeys(FormContext& context, QWidget* parent)
    : CFieldFormView(context, ViewClass::BtnKey, ctl::KeysForm, KeyFields,
                     BlockGetter(&CParamStore::Keys), parent) {}

void CViewKeys::AdjustControls() {
    // The item list is built once from the current language and shared by every key control.
    const auto items = KeyListItems(m_ctx.lang);
    for (int control : KeyControls)
        SetItems(control, items);
}

// After a load the pairing is re-applied from the short TK press, so the long press list matches
// the loaded record.
void CViewKeys::AfterLoad() {
    ApplyKeyPairing(MutableRecord(), lst::KeyTkShort, m_ctx.lang);
}

void CViewKeys::FieldEdited(int control) {
    CFormRecord& r = MutableRecord();
    // TK edits go only through the pairing rule; the side-key VOX check below never runs for them.
    if (control == lst::KeyTkShort || control == lst::KeyTkLong) {
        ApplyKeyPairing(r, control, m_ctx.lang);
        return;
    }
    // The edited text is mapped back to its function code, and ChooseSideKey judges it against the
    // current VOX gain; a message of 0 means the choice stands untouched.
    const int code = m_ctx.lang.ListItemCode(lst::KeyFunction, r.Text(control));
    SideKeyChoice choice = ChooseSideKey(code, m_ctx.store.Vox().Gain(), KeyListItems(m_ctx.lang));
    if (choice.message == 0)
        return;
    // Otherwise the control takes the text of the code ChooseSideKey chose, the page is redrawn,
    // and then the message is shown.
    r.Text(control) = m_ctx.lang.ListItemText(lst::KeyFunction, choice.code);
    ShowRecord();
    OnPageMessage(choice.message);
}

// Redraws only when ApplyVoxGainToKeys reports that it changed the record.
void CViewKeys::OnVoxGainChanged() {
    // The store's broadcast has cleared the stored VOX keys already; the lists follow.
    if (ApplyVoxGainToKeys(MutableRecord(), m_ctx.store.Vox().Gain(), KeyListItems(m_ctx.lang)))
        ShowRecord();
}

// ---- Miscellaneous ----

CViewMiscellaneous::CViewMiscellaneous(FormContext& context, QWidget* parent)
    : CFieldFormView(context, ViewClass::Mis, ctl::MiscForm, MiscFields,
                     BlockGetter(&CParamStore::Misc), parent) {}

void CViewMiscellaneous::AdjustControls() {
    SetItems(lst::BatterySaveMode, BatterySaveModeItems(m_ctx.lang));
    SetRowVisible(ctl::ChannelBeep, MiscPageVisibility(m_ctx.lang).channelBeep);
}

// Any change event that adds or deletes a record stores this page; all other events are ignored.
void CViewMiscellaneous::OnChanged(const ChangeEvent& event) {
    if (event.AddsOrDeletes())
        OnStore();
}

// ---- Volume ----

CViewVolume::CViewVolume(FormContext& context, QWidget* parent)
    : CFieldFormView(context, ViewClass::Volume, ctl::VolumeForm, VolumeFields,
                     BlockGetter(&CParamStore::Volume), parent) {}

// ---- VOX ----

CViewVox::CViewVox(FormContext& context, QWidget* parent)
    : CFieldFormView(context, ViewClass::Vox, ctl::VoxForm, VoxFields,
                     BlockGetter(&CParamStore::Vox), parent) {}

// Only a gain edit propagates. The store broadcast comes before the signal, so keys forms reacting
// to the signal see the store already updated.
void CViewVox::AfterStore(int control) {
    if (control != lst::VoxGain)
        return;
    m_ctx.store.Broadcast(VoxGainEvent(this, m_ctx.store.Vox().Gain()));
    Q_EMIT voxGainChanged();
}

// ---- Mode ----

CViewMode::CViewMode(FormContext& context, QWidget* parent)
    : CFieldFormView(context, ViewClass::Mode, ctl::ModeForm, ModeFields,
                     BlockGetter(&CParamStore::Mode), parent) {}

void CViewMode::AfterLoad() {
    ApplyModeRule(MutableRecord());
    EnableFactoryClone();
}

// Only the clone mode checkbox affects the rule and the factory clone enable state.
void CViewMode::FieldEdited(int control) {
    if (control != ctl::CloneMode)
        return;
    ApplyModeRule(MutableRecord());
    EnableFactoryClone();
}

void CViewMode::EnableFactoryClone() {
    if (QCheckBox* box = Check(ctl::FactoryClone))
        box->setEnabled(Record().Check(ctl::CloneMode));
}

} // namespace zev::gui
