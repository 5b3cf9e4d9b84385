/*
 * Shows the radio information block as six read-only line edits that the constructor builds in
 * code on top of a CFieldFormView with an empty field table, so the base stores nothing. OnRefresh
 * runs the base refresh, then fills the edits from a view of the block loaded with the language
 * and the current model's radio version. An event filter on each edit reports focus loss and mouse
 * releases through NotifyFieldStored, the same notification other forms send after storing a
 * field.
 */
#include "gui/features/ViewRadio.h"

#include "core/features/RadioInfoBlock.h"
#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace zev::gui {

namespace {
// Label and edit ids of template 1109, in the order of the form.
constexpr int LabelIds[6] = {ctl::InfoModelName, ctl::InfoRange,  ctl::InfoSerial,
                             ctl::InfoFirmware,  ctl::InfoSignal, ctl::InfoDate};
// LabelIds, EditIds and Fallbacks are indexed together, and the texts array in OnRefresh uses the
// same order; an entry moved in one must move in all four.
constexpr int EditIds[6] = {ctl::InfoModelNameField, ctl::InfoRangeField,  ctl::InfoSerialField,
                            ctl::InfoFirmwareField,  ctl::InfoSignalField, ctl::InfoDateField};
constexpr const char* Fallbacks[6] = {"Model Name",     "Frequency Range[MHz]",
                                      "Serial Number",  "Firmware Version",
                                      "Signaling Type", "Last Programmed Date"};
} // namespace

CViewRadio::CViewRadio(FormContext& context, QWidget* parent)
    : CFieldFormView(
          context, ViewClass::Radio, ctl::RadioInfoForm, {},
          [](CParamStore& s) -> CParamBlock& { return s.RadioInfo(); }, parent) {
    for (int i = 0; i < 6; ++i) {
        // The built-in English caption; the label's id is set right after it.
        auto* label = new QLabel(QString::fromLatin1(Fallbacks[i]), this);
        SetControlId(label, LabelIds[i]);
        auto* edit = new QLineEdit(this);
        SetControlId(edit, EditIds[i]);
        edit->setReadOnly(true);
        // Wide enough for a full date and time such as "2000-01-01 12:00:00" plus 40 pixels, the
        // longest expected field content.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance("0000-00-00 00:00:00") + 40);
        // The filter makes eventFilter below see this edit's events.
        edit->installEventFilter(this);
        label->setBuddy(edit);
        AddRow(label, edit);
        m_fields[static_cast<std::size_t>(i)] = edit;
    }
}

void CViewRadio::OnRefresh() {
    CFieldFormView::OnRefresh();
    // The firmware version is the one the last identified radio reported.
    RadioInfoView t = m_ctx.store.RadioInfo().LoadView(m_ctx.lang, m_ctx.lang.Model().radioVersion);
    // Pointers into t, which lives until the loop ends; their order matches m_fields.
    const std::string* texts[6] = {&t.modelName, &t.freqRange,  &t.serial,
                                   &t.firmware,  &t.signalling, &t.lastProgrammed};
    for (int i = 0; i < 6; ++i)
        m_fields[static_cast<std::size_t>(i)]->setText(ToQ(*texts[i]));
}

bool CViewRadio::eventFilter(QObject* watched, QEvent* event) {
    // A click or a focus change on a field tells the frame, as every form does; this form
    // stores nothing.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonRelease)
        NotifyFieldStored();
    // The event is always passed on, so the edits keep their normal focus and mouse handling.
    return CFormView::eventFilter(watched, event);
}

} // namespace zev::gui
