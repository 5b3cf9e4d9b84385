/*
 * Wraps a CRadioSession whose transport is a CServicePort, so that the mode the session switches
 * the radio to stays recorded on the port. The constructor makes the port, keeps a non-owning
 * pointer to it and hands ownership to the session. ConnectForService runs the session's start
 * checks and notes the mode on the port before asking the radio for it. On success the port stays
 * open, and LeaveService later puts the radio back in normal mode and closes it. WriteTuneData
 * connects in write mode, sends the tune blocks in order and leaves service on every path.
 */
#include "core/transfer/ServiceSession.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/LinkProtocol.h"

namespace zev {

namespace {
// Stores a non-owning pointer in `port` before returning ownership, so the caller can still reach
// the port after the session has taken it.
std::unique_ptr<ITransport> MakeServicePort(CServicePort*& port) {
    auto made = std::make_unique<CServicePort>();
    port = made.get();
    return made;
}
} // namespace

// m_port is declared before m_session, so its nullptr initializer runs first and MakeServicePort
// then fills it in. m_link binds to the link the session owns and lives exactly as long as
// m_session.
CServiceSession::CServiceSession(const CLanguage& lang, const CPortMap& ports,
                                 ITransferObserver& observer)
    : m_session(lang, ports, observer, MakeServicePort(m_port), SystemClock()),
      m_link(m_session.Link()) {}

// A radio still connected is put back in normal mode and its port closed.
CServiceSession::~CServiceSession() {
    LeaveService();
}

ServiceResult CServiceSession::ConnectForService(ServiceMode mode) {
    ServiceResult result;
    // Any earlier connection is ended first, so every connect starts from a closed port.
    LeaveService();
    // The tune-data write and the base band belong to this very model; the adjustment takes
    // any radio of the catalogue. The whole range text must be the configuration's.
    const ModelCheck model = mode == ServiceMode::Write ? ModelCheck::Same : ModelCheck::Catalog;
    SessionRadio radio;
    if (!m_session.Start({model, RangeCheck::WholeText}, result, radio))
        return result;
    // The identity is filled in before the mode switch, so a refused mode still returns the
    // identified radio and modelChanged.
    result.radio = RadioModel(radio.identity, radio.range);
    result.identified = true;
    result.modelChanged = radio.identity.modelId != m_session.Model().modelId;
    // Noted before it goes out: the radio may take the command and lose the reply.
    m_port->NoteMode(static_cast<std::uint16_t>(mode));
    if (!m_session.EnterMode(static_cast<std::uint16_t>(mode), result))
        return result;
    result.state = TransferState::Completed;
    return result;
}

void CServiceSession::LeaveService() {
    // Does nothing when no port is open, so a repeated call or a call after a failure sends
    // nothing.
    if (!m_link.IsOpen())
        return;
    // Only a SetMode that returns 1 is noted on the port. The link is closed whatever SetMode
    // returned.
    if (m_link.SetMode(proto::ModeNormal) == 1)
        m_port->NoteMode(proto::ModeNormal);
    m_link.Close();
}

ServiceResult CServiceSession::WriteTuneData(const MemoryImage& image) {
    ServiceResult result = ConnectForService(ServiceMode::Write);
    if (!result.ok())
        return result;
    for (int k = 0; k < TuneBlocks; ++k) {
        const int address = TuneBlockAddress(k);
        if (!m_link.WriteBlock(static_cast<std::uint32_t>(address), TuneBlockSize,
                               image.data() + address)) {
            // Leaving service before returning closes the port on the failure path too.
            LeaveService();
            result.state = TransferState::Failed;
            result.messageId = msg::WriteFailedAt;
            result.address = address;
            return result;
        }
        // With 12 blocks, the first one reports 1*100/12 = 8 percent and the last reports 100.
        m_session.Observer().OnProgress(WriteProgressMessage, (k + 1) * 100 / TuneBlocks);
    }
    LeaveService();
    result.state = TransferState::Completed;
    result.messageId = msg::TuneDataWritten;
    return result;
}

} // namespace zev
