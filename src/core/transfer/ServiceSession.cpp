#include "transfer/ServiceSession.h"

#include "language/Language.h"
#include "link/LinkProtocol.h"

namespace zev {

namespace {
std::unique_ptr<ITransport> MakeServicePort(CServicePort*& port) {
    auto made = std::make_unique<CServicePort>();
    port = made.get();
    return made;
}
} // namespace

CServiceSession::CServiceSession(const CLanguage& lang, const CPortMap& ports,
                                 ITransferObserver& observer)
    : m_lang(lang), m_model(lang.Model()), m_comPort(lang.ComPort()), m_ports(ports),
      m_observer(observer), m_link(MakeServicePort(m_port), SystemClock()) {}

CServiceSession::~CServiceSession() {
    LeaveService();
}

ServiceResult CServiceSession::ConnectForService(ServiceMode mode) {
    ServiceResult result;
    LeaveService();
    if (!ConnectRadio(m_link, m_ports, m_comPort, m_device, m_observer, result))
        return result;
    auto refuse = [&](int message) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = message;
        return result;
    };
    RadioIdentity identity;
    if (!m_link.Identify(identity))
        return refuse(MsgIdentifyFailed);
    result.radioModel = identity.modelId;
    // The tune-data write and the base band belong to this very model; the adjustment takes
    // any radio of the family.
    const int purpose = mode == ServiceMode::Write ? PurposeWrite : PurposeRead;
    FreqRangeEntry range;
    int message = 0;
    if (CheckRadio(m_lang, m_model.modelId, purpose, identity, range, message) != RadioAccepted)
        return refuse(message);
    // The whole range text must be the configuration's.
    if (RadioRangeText(range) != m_model.freqRange) {
        result.rangeText = RadioRangeText(range);
        return refuse(MsgRangeDiffers);
    }
    result.radio = RadioModel(identity, range);
    result.identified = true;
    result.modelChanged = identity.modelId != m_model.modelId;
    // Noted before it goes out: the radio may take the command and lose the reply.
    m_port->NoteMode(static_cast<std::uint16_t>(mode));
    if (m_link.SetMode(static_cast<std::uint16_t>(mode)) == 0)
        return refuse(MsgNoRadio);
    result.state = TransferState::Completed;
    return result;
}

void CServiceSession::LeaveService() {
    if (!m_link.IsOpen())
        return;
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
            LeaveService();
            result.state = TransferState::Failed;
            result.messageId = msg::WriteFailedAt;
            result.address = address;
            return result;
        }
        m_observer.OnProgress(WriteProgressMessage, (k + 1) * 100 / TuneBlocks);
    }
    LeaveService();
    result.state = TransferState::Completed;
    result.messageId = msg::TuneDataWritten;
    return result;
}

} // namespace zev
