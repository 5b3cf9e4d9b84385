#include "gui/features/ViewEmbedded.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/transfer/EmbeddedExchange.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/MessageBox.h"
#include "gui/features/PasswordDlgs.h"
#include "gui/transfer/EmbeddedExchangeDlg.h"
#include "gui/widgets/ByteLengthValidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zev::gui {

namespace {
constexpr int ReadDelayMs = 10;
} // namespace

CViewEmbedded::CViewEmbedded(FormContext& context, const CPortMap& ports,
                             std::function<IFrameObserver*()> frames, QWidget* parent)
    : CFormView(context, ViewClass::Embedded, ctl::EmbeddedForm, parent), m_ports(ports),
      m_frames(std::move(frames)), m_timer(new QTimer(this)),
      m_byteLimit(new CByteLengthValidator(static_cast<int>(EmbeddedRecord::MessageWidth), this)) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < EmbeddedRecord::Messages; ++i) {
        auto* label = new QLabel(QStringLiteral("Message %1").arg(i + 1), this);
        SetControlId(label, ctl::Message1Label + 2 * i);
        auto* edit = new QLineEdit(this);
        SetControlId(edit, ctl::Message1Edit + 2 * i);
        // Room for 32 characters, not more: the form reads like the radio's display lines.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(34, QLatin1Char('M'))));
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        m_edits[static_cast<std::size_t>(i)] = edit;
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (m_loaded)
                StoreAndNotify();
        });
    }
    // Made after the edits: the keyboard goes through the four messages, then the buttons.
    m_write = new QPushButton(QStringLiteral("Write"), this);
    m_change = new QPushButton(QStringLiteral("Change Password"), this);
    SetControlId(m_write, ctl::EmbeddedWrite);
    SetControlId(m_change, ctl::ChangePassword);
    // Enter on a focused button presses it, as in a dialog.
    m_write->setAutoDefault(true);
    m_change->setAutoDefault(true);
    connect(m_write, &QPushButton::clicked, this, &CViewEmbedded::Write);
    connect(m_change, &QPushButton::clicked, this, &CViewEmbedded::ChangePassword);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_write);
    buttons->addWidget(m_change);
    buttons->addStretch(1);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch(1);

    m_timer->setSingleShot(true);
    m_timer->setInterval(ReadDelayMs);
    connect(m_timer, &QTimer::timeout, this, &CViewEmbedded::ReadFromRadio);
}

CViewEmbedded::~CViewEmbedded() {
    std::fill(m_form.password.begin(), m_form.password.end(), '\0');
}

void CViewEmbedded::InitialUpdate() {
    CFormView::InitialUpdate();
    LimitLengths();
    // The password change belongs to the full service level.
    m_change->setVisible(m_ctx.lang.UserLevel() == FullServiceLevel);
    if (!m_loaded)
        m_timer->start();
}

void CViewEmbedded::ApplyLanguage() {
    CFormView::InitialUpdate();
    LimitLengths();
    m_change->setVisible(m_ctx.lang.UserLevel() == FullServiceLevel);
}

void CViewEmbedded::LimitLengths() {
    // Texts give edits ranges; a message takes any character, up to the field's 32 bytes.
    for (QLineEdit* e : m_edits) {
        e->setMaxLength(static_cast<int>(EmbeddedRecord::MessageWidth));
        e->setValidator(m_byteLimit);
    }
}

void CViewEmbedded::ShowRecord() {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(ToQ(m_form.messages[i]));
}

void CViewEmbedded::OnRefresh() {
    if (m_loaded)
        ShowRecord();
}

void CViewEmbedded::OnRestored() {
    // The messages as the restored configuration holds them.
    if (m_loaded)
        m_form = m_ctx.store.Embedded().Load();
    OnRefresh();
}

void CViewEmbedded::OnStore() {
    // Before the area came from the radio the block is not the form's to change.
    if (!m_loaded)
        return;
    // Only what was edited: a message the radio holds in bytes that are no UTF-8 text shows
    // with replacement characters, and must not come back as those.
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        if (m_edits[i]->text() != ToQ(m_form.messages[i]))
            m_form.messages[i] = FromQ(m_edits[i]->text());
    m_ctx.store.Embedded().Store(m_form);
}

bool CViewEmbedded::RunExchange(EmbeddedKind kind) {
    EmbeddedArea area{};
    const CEmbeddedBlock& block = m_ctx.store.Embedded();
    std::copy(block.Buffer(), block.Buffer() + area.size(), area.begin());
    CEmbeddedExchangeDlg dlg(kind, area, m_ctx.lang, m_ports, m_frames(), this);
    const bool done = dlg.exec() == QDialog::Accepted;
    area.fill(0);
    if (!done || kind != EmbeddedKind::Read)
        return done;
    // A complete read: the area replaces the block, the radio's identity the current one.
    const EmbeddedResult& r = dlg.Result();
    std::copy(r.area.begin(), r.area.end(), m_ctx.store.Embedded().Buffer());
    ModelIdentity radio = r.radio;
    if (!(radio == m_ctx.lang.Model()))
        m_ctx.lang.ChangeModel(radio, ModelSource::RadioRead); // title and tree follow
    return true;
}

void CViewEmbedded::ReadFromRadio() {
    m_timer->stop();
    if (!RunExchange(EmbeddedKind::Read)) {
        CloseWindow();
        return;
    }
    m_form = m_ctx.store.Embedded().Load();
    m_loaded = true;
    ShowRecord();
    NotifyFieldStored();
    if (!m_edits[0]->hasFocus() && isVisible())
        m_edits[0]->setFocus(Qt::OtherFocusReason);
}

void CViewEmbedded::CloseWindow() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* child = qobject_cast<CChildFrame*>(w)) {
            // Queued: the window goes after this call returned.
            QMetaObject::invokeMethod(child, &CChildFrame::closeRequested, Qt::QueuedConnection);
            return;
        }
}

void CViewEmbedded::Write() {
    if (!m_loaded)
        return;
    StoreAndNotify();
    CPasswordEntry entry(m_ctx.store.Embedded().Password());
    if (entry.NeedsEntry()) {
        for (;;) {
            CPasswordDlg dlg(m_ctx.lang, this);
            if (dlg.exec() != QDialog::Accepted)
                return;
            CPasswordEntry::Step step = entry.Enter(dlg.Typed());
            dlg.Edit()->clear();
            if (step.message)
                ShowMessageId(this, m_ctx.lang, step.message);
            if (step.outcome == CPasswordEntry::Outcome::Write)
                break;
            if (step.outcome != CPasswordEntry::Outcome::AskAgain)
                return;
        }
    }
    RunExchange(EmbeddedKind::WriteMessages);
}

void CViewEmbedded::ChangePassword() {
    if (!m_loaded)
        return;
    StoreAndNotify();
    CChangePasswordDlg dlg(m_ctx.lang, m_ctx.store.Embedded().Password(), this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_form.password = dlg.NewPassword();
    StoreAndNotify();
    RunExchange(EmbeddedKind::WritePassword);
}

} // namespace zev::gui
