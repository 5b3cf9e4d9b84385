#include "gui/transfer/EmbeddedExchangeDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

namespace zev::gui {

CEmbeddedExchangeDlg::CEmbeddedExchangeDlg(EmbeddedKind kind, const EmbeddedArea& area,
                                           const CLanguage& lang, const CPortMap& ports,
                                           IFrameObserver* frames, QWidget* parent)
    // The form's caption: the exchange belongs to the embedded messages, not to a transfer.
    : CRadioWorkDlg([this](ITransferObserver&) { m_result = m_exchange->Run(m_kind, m_area); },
                    ToQ(lang.ControlText(ctl::EmbeddedForm)), lang, parent),
      m_kind(kind), m_area(area), m_lang(lang),
      // Made here, so the model it checks against is taken on this thread.
      m_exchange(std::make_unique<CEmbeddedExchange>(lang, ports, WorkObserver())) {
    m_exchange->Link().SetFrameObserver(frames);
}

CEmbeddedExchangeDlg::~CEmbeddedExchangeDlg() {
    // The job uses the exchange and the result: it ends before they go.
    StopAndWait();
}

CRadioWorkDlg::WorkEnd CEmbeddedExchangeDlg::JobDone() {
    m_exchange.reset(); // closes the port
    const EmbeddedResult& r = m_result;
    switch (r.state) {
    case TransferState::Completed:
        if (r.messageId)
            ShowMessageId(this, m_lang, r.messageId, {}, QMessageBox::Ok, MsgIcon::Information);
        return WorkEnd::Accept;
    case TransferState::Stopped:
    case TransferState::Interrupted:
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
    return WorkEnd::Reject;
}

} // namespace zev::gui
