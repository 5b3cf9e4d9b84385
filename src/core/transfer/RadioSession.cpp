/*
 * Provides the common start of every radio exchange. ConnectRadio finds or opens the port and
 * shakes hands. CRadioSession::Start then identifies the radio and checks its model and range as
 * the SessionCheck asks. The session owns the link: exchanges call EnterMode after Start and end
 * through FailAt, Refuse or Complete, each of which closes the port and fills the result's state
 * and message.
 */
#include "core/transfer/RadioSession.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/LinkProtocol.h"

namespace zev {

namespace {
// Falls through to true for None, so only the two comparing kinds can refuse.
bool RangeAccepted(RangeCheck check, const std::string& freqRange, const FreqRangeEntry& range) {
    switch (check) {
    case RangeCheck::LowLimit:
        return RangeMatches(freqRange, range);
    case RangeCheck::WholeText:
        return RadioRangeText(range) == freqRange;
    case RangeCheck::None:
        break;
    }
    return true;
}
} // namespace

bool ConnectRadio(CRadioLink& link, const CPortMap& ports, int comPort, const std::string& device,
                  ITransferObserver& observer, TransferResult& result) {
    if (device.empty()) {
        // The search reports each port to the observer, which may cancel it.
        ConnectResult found = link.Connect(ports, comPort, [&observer](const PortAttempt& a) {
            return observer.OnPortAttempt(a);
        });
        result.portsTried = found.tried;
        if (found.cancelled) {
            result.state = TransferState::Stopped;
            return false;
        }
        // Port 0 means the search found no radio.
        if (found.port == 0) {
            result.state = TransferState::NoRadio;
            result.messageId = msg::NoRadio;
            return false;
        }
        result.port = found.port;
        result.device = link.PortName();
        return true;
    }
    // A given device is still shown to the observer once. The tried list then holds just that
    // device, with whether it opened.
    PortAttempt attempt{ports.PortOf(device), device, true};
    if (!observer.OnPortAttempt(attempt)) {
        result.state = TransferState::Stopped;
        return false;
    }
    // Any connection the link still holds is dropped before the device is opened.
    link.Close();
    const bool opened = link.Open(device) != 0;
    result.portsTried = {{attempt.port, device, opened}};
    if (opened) {
        link.Configure(proto::LineBaud, proto::LineDataBits, proto::LineParityNone,
                       proto::LineStopBitsTwo);
        link.SetDeadline(proto::ReadDeadlineMs);
        link.Pause(proto::PortSettleMs);
        if (link.HandshakePersistent()) {
            result.port = attempt.port;
            result.device = link.PortName();
            return true;
        }
        // A port that opened but gave no handshake is closed before NoRadio is reported.
        link.Close();
    }
    result.state = TransferState::NoRadio;
    result.messageId = msg::NoRadio;
    return false;
}

CRadioSession::CRadioSession(const CLanguage& lang, const CPortMap& ports,
                             ITransferObserver& observer)
    : m_lang(lang), m_model(lang.Model()), m_comPort(lang.ComPort()), m_ports(ports),
      m_observer(observer) {}

CRadioSession::CRadioSession(const CLanguage& lang, const CPortMap& ports,
                             ITransferObserver& observer, std::unique_ptr<ITransport> transport,
                             IClock& clock)
    : m_lang(lang), m_model(lang.Model()), m_comPort(lang.ComPort()), m_ports(ports),
      m_observer(observer), m_link(std::move(transport), clock) {}

bool CRadioSession::Refuse(TransferResult& result, int message) {
    m_link.Close();
    result.state = TransferState::Refused;
    result.messageId = message;
    return false;
}

bool CRadioSession::Start(SessionCheck check, TransferResult& result, SessionRadio& radio) {
    if (!ConnectRadio(m_link, m_ports, m_comPort, m_device, m_observer, result))
        return false;
    // Unidentified returns right after the handshake, leaving radio unfilled and radioModel empty.
    if (check.model == ModelCheck::Unidentified)
        return true;
    if (!m_link.Identify(radio.identity))
        return Refuse(result, msg::IdentifyFailed);
    result.radioModel = radio.identity.modelId;
    if (check.model == ModelCheck::Unchecked)
        return true;
    return CheckModel(check, result, radio);
}

bool CRadioSession::CheckModel(SessionCheck check, TransferResult& result, SessionRadio& radio) {
    // Same is checked as for a write; any other model check is checked as for a read.
    const int purpose = check.model == ModelCheck::Same ? PurposeWrite : PurposeRead;
    int message = 0;
    if (CheckRadio(m_lang, m_model.modelId, purpose, radio.identity, radio.range, message) !=
        RadioAccepted)
        return Refuse(result, message);
    if (!RangeAccepted(check.range, m_model.freqRange, radio.range)) {
        // rangeText is set only for a band refusal.
        result.rangeText = RadioRangeText(radio.range);
        return Refuse(result, msg::BandMismatch);
    }
    return true;
}

void CRadioSession::FailAt(TransferResult& result, int message, int address) {
    m_link.Close();
    result.state = TransferState::Failed;
    result.messageId = message;
    result.address = address;
}

void CRadioSession::Complete(TransferResult& result, int message) {
    // The result of the switch to mode 1 is not checked; the port closes either way.
    m_link.SetMode(proto::ModeNormal);
    m_link.Close();
    result.state = TransferState::Completed;
    result.messageId = message;
}

bool CRadioSession::EnterMode(std::uint16_t mode, TransferResult& result) {
    // A zero from SetMode means the radio did not take the mode.
    if (m_link.SetMode(mode) != 0)
        return true;
    return Refuse(result, msg::NoRadio);
}

} // namespace zev
