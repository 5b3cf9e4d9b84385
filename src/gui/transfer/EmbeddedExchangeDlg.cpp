#include "transfer/EmbeddedExchangeDlg.h"

#include "language/Language.h"
#include "language/TextIds.h"
#include "shell/ApplyTexts.h"
#include "shell/MessageBox.h"
#include "util/TextFormat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace zev::gui {

class CEmbeddedExchangeDlg::Observer : public ITransferObserver {
public:
    explicit Observer(CEmbeddedExchangeDlg& dlg) : m_dlg(dlg) {}
    bool OnPortAttempt(const PortAttempt& attempt) override {
        if (m_dlg.m_stop)
            return false;
        QString device = ToQ(attempt.devicePath);
        int port = attempt.port;
        QMetaObject::invokeMethod(
            &m_dlg, [this, port, device] { m_dlg.ShowAttempt(port, device); },
            Qt::BlockingQueuedConnection);
        return !m_dlg.m_stop;
    }
    void OnProgress(int, int percent) override {
        QMetaObject::invokeMethod(
            &m_dlg, [this, percent] { m_dlg.ShowProgress(percent); }, Qt::BlockingQueuedConnection);
    }

private:
    CEmbeddedExchangeDlg& m_dlg;
};

CEmbeddedExchangeDlg::CEmbeddedExchangeDlg(EmbeddedKind kind, const EmbeddedArea& area,
                                           const CLanguage& lang, const CPortMap& ports,
                                           QWidget* parent)
    : QDialog(parent), m_kind(kind), m_area(area), m_lang(lang), m_ports(ports),
      m_observer(std::make_unique<Observer>(*this)), m_progress(new QProgressBar(this)),
      m_status(new QLabel(this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    SetControlId(m_progress, 1611);
    SetControlId(m_status, ctl::TransferStatus);
    SetControlId(m_cancel, ctl::ButtonCancel);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_status->setWordWrap(true);
    m_status->setMinimumHeight(m_status->fontMetrics().height() * 2 + 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    ApplyTexts(this, ctl::ReadTitle, lang);
    // The form's caption: the exchange belongs to the embedded messages, not to a transfer.
    setWindowTitle(ToQ(lang.ControlText(ctl::EmbeddedForm)));
    const bool read = kind == EmbeddedKind::Read;
    // The texts the reports need are looked up now: the worker must find the dialog idle.
    m_progressText = ToQ(lang.ControlText(read ? ctl::ReadProgress : ctl::WriteProgress));
    m_portText = ToQ(lang.MessageText(msg::ComPortPane));
    connect(m_cancel, &QPushButton::clicked, this, &CEmbeddedExchangeDlg::reject);
}

CEmbeddedExchangeDlg::~CEmbeddedExchangeDlg() {
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

void CEmbeddedExchangeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        // After the dialog painted once.
        QTimer::singleShot(0, this, &CEmbeddedExchangeDlg::Start);
    }
}

void CEmbeddedExchangeDlg::Start() {
    if (m_thread)
        return;
    m_stop = false;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Made here, so the model it checks against is taken on this thread.
    m_exchange = std::make_unique<CEmbeddedExchange>(m_lang, m_ports, *m_observer);
    m_thread.reset(QThread::create([this] { m_result = m_exchange->Run(m_kind, m_area); }));
    connect(m_thread.get(), &QThread::finished, this, &CEmbeddedExchangeDlg::Finish);
    m_thread->start();
}

void CEmbeddedExchangeDlg::ShowAttempt(int port, const QString& device) {
    QString com = ToQ(FormatText(FromQ(m_portText), {port}));
    m_status->setText(device.isEmpty() ? com : QStringLiteral("%1   %2").arg(com, device));
    Q_EMIT portShown(port, m_status->text());
}

void CEmbeddedExchangeDlg::ShowProgress(int percent) {
    m_cancel->setEnabled(false);
    m_status->setText(ToQ(FormatText(FromQ(m_progressText), {percent})) + QLatin1Char('%'));
    m_progress->setValue(percent);
}

void CEmbeddedExchangeDlg::Finish() {
    m_thread.reset();
    m_exchange.reset(); // closes the port
    QApplication::restoreOverrideCursor();
    const EmbeddedResult& r = m_result;
    switch (r.state) {
    case TransferState::Completed:
        if (r.messageId)
            ShowMessageId(this, m_lang, r.messageId, {}, QMessageBox::Ok, MsgIcon::Information);
        QDialog::accept();
        return;
    case TransferState::Stopped:
        break;
    case TransferState::NoRadio:
    case TransferState::Refused:
    case TransferState::Failed:
        if (r.messageId == msg::ReadFailedAt || r.messageId == msg::WriteFailedAt)
            ShowMessageId(this, m_lang, r.messageId, {r.address});
        else if (r.messageId == msg::BandMismatch)
            ShowMessageId(this, m_lang, r.messageId, {r.rangeText}, QMessageBox::Ok,
                          MsgIcon::Warning);
        else if (r.messageId != 0)
            ShowMessageId(this, m_lang, r.messageId);
        break;
    }
    QDialog::reject();
}

void CEmbeddedExchangeDlg::reject() {
    if (m_thread) {
        // During the port search Cancel stops it; once pieces move it waits for the end.
        if (m_cancel->isEnabled())
            m_stop = true;
        return;
    }
    if (!m_started || m_result.state != TransferState::Completed)
        QDialog::reject();
}

void CEmbeddedExchangeDlg::closeEvent(QCloseEvent* event) {
    if (m_thread) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zev::gui
