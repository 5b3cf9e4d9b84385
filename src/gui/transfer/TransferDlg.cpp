#include "transfer/TransferDlg.h"

#include "language/Language.h"
#include "language/TextIds.h"
#include "shell/ApplyTexts.h"
#include "shell/MessageBox.h"
#include "util/TextFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace zev::gui {

class CTransferDlg::Observer : public ITransferObserver {
public:
    explicit Observer(CTransferDlg& dlg) : m_dlg(dlg) {}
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
    void OnProgress(int message, int percent) override {
        QMetaObject::invokeMethod(
            &m_dlg, [this, message, percent] { m_dlg.ShowProgress(message, percent); },
            Qt::BlockingQueuedConnection);
    }

private:
    CTransferDlg& m_dlg;
};

CTransferDlg::CTransferDlg(TransferMode mode, const CLanguage& lang, const CPortMap& ports,
                           QWidget* parent)
    : QDialog(parent), m_mode(mode), m_lang(lang), m_ports(ports),
      m_observer(std::make_unique<Observer>(*this)), m_progress(new QProgressBar(this)),
      m_status(new QLabel(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    SetControlId(this, ctl::ReadTitle);
    SetControlId(m_progress, 1611);
    SetControlId(m_status, ctl::TransferStatus);
    SetControlId(m_ok, ctl::ButtonOk);
    SetControlId(m_cancel, ctl::ButtonCancel);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_status->setWordWrap(true);
    m_status->setMinimumHeight(m_status->fontMetrics().height() * 2 + 4);
    m_ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    if (mode == TransferMode::Write) {
        m_verify = new QCheckBox(this);
        SetControlId(m_verify, ctl::VerifyAfterWrite);
        layout->addWidget(m_verify);
    }
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    ApplyTexts(this, ctl::ReadTitle, lang);
    setWindowTitle(
        ToQ(lang.ControlText(mode == TransferMode::Read ? ctl::ReadTitle : ctl::WriteTitle)));
    // The texts the reports need are looked up now: the worker must find the dialog idle.
    m_progressText =
        ToQ(lang.ControlText(mode == TransferMode::Read ? ctl::ReadProgress : ctl::WriteProgress));
    m_portText = ToQ(lang.MessageText(msg::ComPortPane));
    m_searchText = ToQ(lang.MessageText(msg::SearchingPort));
    m_verifyText = ToQ(lang.ControlText(ctl::ReadProgress));

    if (m_verify) {
        // The box first: Space ticks it, Enter still presses OK (the default button).
        QWidget::setTabOrder(m_verify, m_ok);
        QWidget::setTabOrder(m_ok, m_cancel);
        m_verify->setFocus();
    }

    connect(m_ok, &QPushButton::clicked, this, &CTransferDlg::Start);
    connect(m_cancel, &QPushButton::clicked, this, &CTransferDlg::reject);
}

CTransferDlg::~CTransferDlg() {
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

void CTransferDlg::SetVerify(bool on) {
    if (m_verify)
        m_verify->setChecked(on);
}

bool CTransferDlg::VerifyChecked() const {
    return m_verify && m_verify->isChecked();
}

void CTransferDlg::Start() {
    if (m_thread)
        return;
    if (m_mode == TransferMode::Write && !m_image)
        return;
    m_ok->setEnabled(false);
    if (m_verify)
        m_verify->setEnabled(false);
    m_stop = false;
    m_progress->setValue(0);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Made here, so the model it checks against is taken on this thread.
    m_transfer = std::make_unique<CTransfer>(m_lang, m_ports, *m_observer);
    m_transfer->Link().SetFrameObserver(m_frames);
    m_transfer->VerifyAfterWrite(VerifyChecked());
    m_thread.reset(QThread::create([this] {
        if (m_mode == TransferMode::Read)
            m_read = m_transfer->Read();
        else
            m_write = m_transfer->Write(*m_image);
    }));
    connect(m_thread.get(), &QThread::finished, this, &CTransferDlg::Finish);
    m_thread->start();
}

void CTransferDlg::ShowAttempt(int port, const QString& device) {
    // "Looking for the radio on COM3 (/dev/ttyUSB2)"; a device without a number by its path.
    QString where = port == 0 ? device : ToQ(FormatText(FromQ(m_portText), {port}));
    if (port != 0 && !device.isEmpty())
        where += QStringLiteral(" (%1)").arg(device);
    m_status->setText(ToQ(FormatText(FromQ(m_searchText), {FromQ(where)})));
    Q_EMIT portShown(port, m_status->text());
}

void CTransferDlg::ShowProgress(int message, int percent) {
    // From the first block on the transfer cannot be stopped.
    m_cancel->setEnabled(false);
    // A write's verify reads: its progress says so.
    const QString& text = message == ReadProgressMessage && m_mode == TransferMode::Write
                              ? m_verifyText
                              : m_progressText;
    m_status->setText(ToQ(FormatText(FromQ(text), {percent})) + QLatin1Char('%'));
    m_progress->setValue(percent);
}

void CTransferDlg::Finish() {
    m_thread.reset();
    m_transfer.reset(); // closes the port
    QApplication::restoreOverrideCursor();
    const TransferResult& r = Result();
    switch (r.state) {
    case TransferState::Completed:
        if (m_mode == TransferMode::Write && m_write.verify.state != VerifyState::NotAsked) {
            // The write went through either way (the radio holds the new stamp); the verify
            // says whether the radio holds what was sent.
            const bool verified = m_write.verify.state == VerifyState::Verified;
            ShowText(this, m_lang, VerifyMessageId(m_write.verify),
                     ToQ(VerifyText(m_write.verify, m_lang)), QMessageBox::Ok,
                     verified ? MsgIcon::Information : MsgIcon::Warning);
            QDialog::accept();
            return;
        }
        ShowMessageId(this, m_lang,
                      r.messageId
                          ? r.messageId
                          : (m_mode == TransferMode::Read ? msg::ReadComplete : msg::WriteComplete),
                      {}, QMessageBox::Ok, MsgIcon::Information);
        QDialog::accept();
        return;
    case TransferState::NoRadio: {
        // Nothing was started: the user may try again or cancel.
        // The message names the ports it looked on, so a wrong port choice shows itself.
        const int id = r.messageId ? r.messageId : msg::NoRadio;
        ShowText(this, m_lang, id,
                 ToQ(m_lang.MessageText(id) + "\n\n" + PortsTriedText(r.portsTried, m_lang)));
        m_status->setText(ToQ(m_lang.ControlText(ctl::TransferStatus)));
        m_ok->setEnabled(true);
        m_cancel->setEnabled(true);
        return;
    }
    case TransferState::Stopped:
        QDialog::reject();
        return;
    case TransferState::Refused:
    case TransferState::Failed:
    case TransferState::Interrupted:
        if (r.messageId == msg::ReadFailedAt || r.messageId == msg::WriteFailedAt)
            ShowMessageId(this, m_lang, r.messageId,
                          {static_cast<int>(static_cast<std::uint16_t>(r.address))});
        else if (r.messageId == msg::WriteStoppedAt)
            ShowMessageId(this, m_lang, r.messageId, {r.device, r.address});
        else if (r.messageId == msg::BandMismatch)
            ShowMessageId(this, m_lang, r.messageId, {r.rangeText}, QMessageBox::Ok,
                          MsgIcon::Warning);
        else if (r.messageId != 0)
            ShowMessageId(this, m_lang, r.messageId);
        QDialog::reject();
        return;
    }
}

void CTransferDlg::reject() {
    if (m_thread) {
        // During the port search Cancel stops it; once blocks move it waits for the end.
        if (m_cancel->isEnabled())
            m_stop = true;
        return;
    }
    QDialog::reject();
}

void CTransferDlg::closeEvent(QCloseEvent* event) {
    if (m_thread) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zev::gui
