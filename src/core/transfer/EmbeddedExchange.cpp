#include "transfer/EmbeddedExchange.h"

#include "language/Language.h"
#include "link/LinkProtocol.h"

namespace zev {

CEmbeddedExchange::CEmbeddedExchange(const CLanguage& lang, const CPortMap& ports,
                                     ITransferObserver& observer)
    : m_lang(lang), m_model(lang.Model()), m_comPort(lang.ComPort()), m_ports(ports),
      m_observer(observer) {}

bool CEmbeddedExchange::Connect(EmbeddedResult& result) {
    return ConnectRadio(m_link, m_ports, m_comPort, m_device, m_observer, result);
}

bool CEmbeddedExchange::CheckForRead(EmbeddedResult& result) {
    auto refuse = [&](int message) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = message;
        return false;
    };
    RadioIdentity identity;
    if (!m_link.Identify(identity))
        return refuse(MsgIdentifyFailed);
    // The area belongs to this very model: the radio's identifier must be the configuration's
    // (the write purpose of the check), not merely one of the family.
    FreqRangeEntry range;
    int message = 0;
    if (CheckRadio(m_lang, m_model.modelId, PurposeWrite, identity, range, message) !=
        RadioAccepted)
        return refuse(message);
    // The whole range text, not only the lower limit as a transfer compares.
    if (RadioRangeText(range) != m_model.freqRange) {
        result.rangeText = RadioRangeText(range);
        return refuse(MsgRangeDiffers);
    }
    result.radio = RadioModel(identity, range);
    return true;
}

bool CEmbeddedExchange::EnterMode(std::uint16_t mode, EmbeddedResult& result) {
    if (m_link.SetMode(mode) != 0)
        return true;
    m_link.Close();
    result.state = TransferState::Refused;
    result.messageId = MsgNoRadio;
    return false;
}

EmbeddedResult CEmbeddedExchange::Read() {
    EmbeddedResult result;
    if (!Connect(result) || !CheckForRead(result) || !EnterMode(proto::ModeRead, result))
        return result;
    EmbeddedArea buffer{};
    for (int k = 0; k < EmbeddedPieces; ++k) {
        const int address = EmbeddedPieceAddress(k);
        if (!m_link.ReadBlock(static_cast<std::uint32_t>(address), EmbeddedPieceSize,
                              buffer.data() + k * EmbeddedPieceSize)) {
            m_link.Close();
            result.state = TransferState::Failed;
            result.messageId = msg::ReadFailedAt;
            result.address = address;
            return result;
        }
        m_observer.OnProgress(ReadProgressMessage, (k + 1) * 100 / EmbeddedPieces);
    }
    m_link.SetMode(proto::ModeNormal);
    m_link.Close();
    result.area = buffer;
    result.state = TransferState::Completed;
    result.messageId = 0; // the form shows the messages; no box
    return result;
}

EmbeddedResult CEmbeddedExchange::Write(const EmbeddedArea& area, bool passwordOnly) {
    EmbeddedResult result;
    if (!Connect(result) || !EnterMode(proto::ModeWrite, result))
        return result;
    auto put = [&](int address, int offset, int count) {
        return m_link.WriteBlock(static_cast<std::uint32_t>(address),
                                 static_cast<std::uint16_t>(count), area.data() + offset) != 0;
    };
    const int pieces = passwordOnly ? 1 : EmbeddedPieces;
    for (int k = 0; k < pieces; ++k) {
        const int address = passwordOnly ? EmbeddedPasswordAddress : EmbeddedPieceAddress(k);
        const int offset = address - area::Embedded.first;
        if (!put(address, offset, passwordOnly ? EmbeddedPasswordSize : EmbeddedPieceSize)) {
            m_link.Close();
            result.state = TransferState::Failed;
            result.messageId = msg::WriteFailedAt;
            result.address = address;
            return result;
        }
        m_observer.OnProgress(WriteProgressMessage, (k + 1) * 100 / pieces);
    }
    m_link.SetMode(proto::ModeNormal);
    m_link.Close();
    result.state = TransferState::Completed;
    result.messageId = msg::WriteComplete;
    return result;
}

EmbeddedResult CEmbeddedExchange::WriteMessages(const EmbeddedArea& area) {
    return Write(area, false);
}

EmbeddedResult CEmbeddedExchange::WritePassword(const EmbeddedArea& area) {
    return Write(area, true);
}

EmbeddedResult CEmbeddedExchange::Run(EmbeddedKind kind, const EmbeddedArea& area) {
    switch (kind) {
    case EmbeddedKind::Read:
        return Read();
    case EmbeddedKind::WriteMessages:
        return WriteMessages(area);
    case EmbeddedKind::WritePassword:
        return WritePassword(area);
    }
    return {};
}

} // namespace zev
