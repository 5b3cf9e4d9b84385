#include "gui/base/FormView.h"

#include "core/language/Language.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/base/PageKeys.h"
#include "gui/widgets/CellEdit.h"

namespace zev::gui {

CFormView::CFormView(FormContext& context, ViewClass viewClass, int formTemplate, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_class(viewClass), m_template(formTemplate) {
    SetControlId(this, formTemplate);
}

void CFormView::InitialUpdate() {
    ApplyTexts(this, m_template, m_ctx.lang);
    ConnectEditMessages();
    OnRefresh();
}

void CFormView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // A form opened from the menu or the tree is worked from the keyboard at once.
    // A sheet's tab bar is no control: typed keys would go nowhere (the pages turn with
    // Ctrl+PageDown and Ctrl+PageUp).
    if (QWidget* w = FirstControl(this))
        w->setFocus(Qt::OtherFocusReason);
}

void CFormView::ConnectEditMessages() {
    // An edit control's warning (1141) becomes the form's message box.
    for (CCellEdit* edit : findChildren<CCellEdit*>())
        connect(edit, &CCellEdit::pageMessage, this, &CFormView::OnPageMessage,
                Qt::UniqueConnection);
}

void CFormView::OnPageMessage(int id) {
    ShowMessageId(this, m_ctx.lang, id);
}

void CFormView::StoreAndNotify() {
    OnStore();
    NotifyFieldStored();
}

void CFormView::NotifyFieldStored(int control, std::optional<RecordRef> record) {
    ChangeEvent e;
    e.kind = ChangeKind::FieldStored;
    e.source = this;
    e.record = record;
    e.control = control;
    Q_EMIT changed(e);
}

} // namespace zev::gui
