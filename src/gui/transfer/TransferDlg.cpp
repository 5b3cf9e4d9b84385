#include "gui/transfer/TransferDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace zev::gui {

CTransferDlg::CTransferDlg(TransferMode mode, const CLanguage& lang, const CPortMap& ports,
                           QWidget* parent)
    : CRadioWorkDlg(
          [this](ITransferObserver&) {
              if (m_mode == TransferMode::Read)
                  m_read = m_transfer->Read();
              else
                  m_write = m_transfer->Write(*m_image);
          },
          QString(), lang, parent, StartOn::Ok),
      m_mode(mode), m_ports(ports) {
    SetControlId(this, ctl::ReadTitle);
    if (mode == TransferMode::Write) {
        m_verify = new QCheckBox(this);
        SetControlId(m_verify, ctl::VerifyAfterWrite);
        AddRow(m_verify);
    }
    ApplyTexts(this, ctl::ReadTitle, lang);
    setWindowTitle(
        ToQ(lang.ControlText(mode == TransferMode::Read ? ctl::ReadTitle : ctl::WriteTitle)));
    if (m_verify) {
        // The box first: Space ticks it, Enter still presses OK (the default button).
        QWidget::setTabOrder(m_verify, OkButton());
        QWidget::setTabOrder(OkButton(), CancelButton());
        m_verify->setFocus();
    }
    connect(OkButton(), &QPushButton::clicked, this, &CTransferDlg::Start);
}

CTransferDlg::~CTransferDlg() {
    // The job uses the transfer and the results: it ends before they go.
    StopAndWait();
}

void CTransferDlg::SetVerify(bool on) {
    if (m_verify)
        m_verify->setChecked(on);
}

bool CTransferDlg::VerifyChecked() const {
    return m_verify && m_verify->isChecked();
}

void CTransferDlg::Start() {
    if (Running())
        return;
    if (m_mode == TransferMode::Write && !m_image)
        return;
    if (m_verify)
        m_verify->setEnabled(false);
    // Made here, so the model it checks against is taken on this thread.
    m_transfer = std::make_unique<CTransfer>(Lang(), m_ports, WorkObserver());
    m_transfer->Link().SetFrameObserver(m_frames);
    m_transfer->VerifyAfterWrite(VerifyChecked());
    StartJob();
}

CRadioWorkDlg::WorkEnd CTransferDlg::JobDone() {
    m_transfer.reset(); // closes the port
    const CLanguage& lang = Lang();
    const TransferResult& r = Result();
    switch (r.state) {
    case TransferState::Completed:
        if (m_mode == TransferMode::Write && m_write.verify.state != VerifyState::NotAsked) {
            // The write went through either way (the radio holds the new stamp); the verify
            // says whether the radio holds what was sent.
            const bool verified = m_write.verify.state == VerifyState::Verified;
            ShowText(this, lang, VerifyMessageId(m_write.verify),
                     ToQ(VerifyText(m_write.verify, lang)), QMessageBox::Ok,
                     verified ? MsgIcon::Information : MsgIcon::Warning);
            return WorkEnd::Accept;
        }
        ShowMessageId(this, lang,
                      r.messageId
                          ? r.messageId
                          : (m_mode == TransferMode::Read ? msg::ReadComplete : msg::WriteComplete),
                      {}, QMessageBox::Ok, MsgIcon::Information);
        return WorkEnd::Accept;
    case TransferState::NoRadio: {
        // Nothing was started: the user may try again or cancel. The message names the ports
        // it looked on, so a wrong port choice shows itself.
        const int id = r.messageId ? r.messageId : msg::NoRadio;
        ShowText(this, lang, id,
                 ToQ(lang.MessageText(id) + "\n\n" + PortsTriedText(r.portsTried, lang)));
        return WorkEnd::Again;
    }
    case TransferState::Stopped:
        return WorkEnd::Reject;
    case TransferState::Refused:
    case TransferState::Failed:
    case TransferState::Interrupted:
        if (r.messageId == msg::ReadFailedAt || r.messageId == msg::WriteFailedAt)
            ShowMessageId(this, lang, r.messageId,
                          {static_cast<int>(static_cast<std::uint16_t>(r.address))});
        else if (r.messageId == msg::WriteStoppedAt)
            ShowMessageId(this, lang, r.messageId, {r.device, r.address});
        else if (r.messageId == msg::BandMismatch)
            ShowMessageId(this, lang, r.messageId, {r.rangeText}, QMessageBox::Ok,
                          MsgIcon::Warning);
        else if (r.messageId != 0)
            ShowMessageId(this, lang, r.messageId);
        return WorkEnd::Reject;
    }
    return WorkEnd::Reject;
}

} // namespace zev::gui
