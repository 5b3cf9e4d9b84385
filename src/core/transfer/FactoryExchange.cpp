#include "transfer/FactoryExchange.h"

#include "language/Language.h"
#include "link/LinkProtocol.h"
#include "store/FreqCodec.h"
#include "store/FreqRange.h"
#include "transfer/ServiceSession.h"
#include "util/NumText.h"
#include "util/TextFormat.h"

namespace zev {

namespace {
using R = RadioInfoRecord;
constexpr int InfoFirst = area::RadioInfo.first;

std::uint32_t GetWord(const CRadioInfoBlock& b, std::size_t at) {
    return GetU32(b.Buffer() + at);
}

void PutWord(CRadioInfoBlock& b, std::size_t at, std::uint32_t word) {
    PutU32(b.Buffer() + at, word);
}

int WholeMHz(std::uint32_t word) {
    return static_cast<int>(DecodeFreq(word) / UnitsPerMHz);
}
} // namespace

CFactoryExchange::CFactoryExchange(const CLanguage& lang, const CPortMap& ports,
                                   ITransferObserver& observer)
    : m_comPort(lang.ComPort()), m_ports(ports), m_observer(observer) {}

bool CFactoryExchange::Start(FactoryResult& result) {
    if (!ConnectRadio(m_link, m_ports, m_comPort, m_device, m_observer, result))
        return false;
    RadioIdentity identity;
    if (!m_link.Identify(identity)) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = MsgIdentifyFailed;
        return false;
    }
    result.firmware = identity.version;
    result.modelId = identity.modelId;
    result.radioModel = identity.modelId;
    return true;
}

bool CFactoryExchange::EnterMode(std::uint16_t mode, FactoryResult& result) {
    if (m_link.SetMode(mode) != 0)
        return true;
    m_link.Close();
    result.state = TransferState::Refused;
    result.messageId = MsgNoRadio;
    return false;
}

FactoryResult CFactoryExchange::Read(const RadioInfoBytes& block) {
    FactoryResult result;
    result.block = block;
    if (!Start(result) || !EnterMode(proto::ModeRead, result))
        return result;
    RadioInfoBytes copy = block;
    int done = 0;
    for (const FactoryPiece& p : FactoryReadPieces) {
        if (!m_link.ReadBlock(static_cast<std::uint32_t>(p.address),
                              static_cast<std::uint16_t>(p.size),
                              copy.data() + (p.address - InfoFirst))) {
            m_link.Close();
            result.state = TransferState::Failed;
            result.messageId = msg::ReadFailedAt;
            result.address = p.address;
            return result;
        }
        m_observer.OnProgress(ReadProgressMessage,
                              ++done * 100 / static_cast<int>(FactoryReadPieces.size()));
    }
    m_link.SetMode(proto::ModeNormal);
    m_link.Close();
    result.block = copy;
    result.state = TransferState::Completed;
    result.messageId = msg::ReadComplete;
    return result;
}

FactoryResult CFactoryExchange::Write(const RadioInfoBytes& block) {
    FactoryResult result;
    result.block = block;
    if (!Start(result) || !EnterMode(proto::ModeWrite, result))
        return result;
    int done = 0;
    for (const FactoryPiece& p : FactoryWritePieces) {
        const std::uint8_t* data = p.address == FactoryMarkerAddress
                                       ? FactoryMarker.data()
                                       : block.data() + (p.address - InfoFirst);
        if (!m_link.WriteBlock(static_cast<std::uint32_t>(p.address),
                               static_cast<std::uint16_t>(p.size), data)) {
            m_link.Close();
            result.state = TransferState::Failed;
            result.messageId = msg::WriteFailedAt;
            result.address = p.address;
            return result;
        }
        m_observer.OnProgress(WriteProgressMessage,
                              ++done * 100 / static_cast<int>(FactoryWritePieces.size()));
    }
    m_link.SetMode(proto::ModeNormal);
    m_link.Close();
    result.state = TransferState::Completed;
    result.messageId = msg::WriteComplete;
    return result;
}

FactoryResult CFactoryExchange::TuneSwitch() {
    FactoryResult result;
    if (!ConnectRadio(m_link, m_ports, m_comPort, m_device, m_observer, result))
        return result;
    m_link.Close();
    result.state = TransferState::Completed;
    return result;
}

std::string FactoryRangeText(const CRadioInfoBlock& block) {
    return FormatText(
        "%d-%d", {WholeMHz(GetWord(block, R::LowLimit)), WholeMHz(GetWord(block, R::HighLimit))});
}

FactoryChanges FactoryCloseQuestions(CRadioInfoBlock& copy, const ModelIdentity& current,
                                     const std::function<bool(int)>& ask) {
    FactoryChanges changes;
    const std::string name = copy.Text(R::ModelName, R::ModelNameWidth);
    if (name != current.modelName) {
        if (ask(msg::ConfirmModelName)) {
            changes.modelName = true;
            changes.newModelName = name;
        } else {
            // Padded with zero bytes, as the radio keeps it.
            copy.SetText(R::ModelName, R::ModelNameWidth, current.modelName);
        }
    }
    if (FactoryRangeText(copy) != current.freqRange) {
        if (ask(msg::ConfirmRange)) {
            changes.range = true;
            changes.lowMHz = WholeMHz(GetWord(copy, R::LowLimit));
            changes.highMHz = WholeMHz(GetWord(copy, R::HighLimit));
        } else {
            int low = 0, high = 0;
            SplitRangeText(current.freqRange, low, high);
            PutWord(copy, R::LowLimit, EncodeFreq(static_cast<std::uint32_t>(low) * UnitsPerMHz));
            PutWord(copy, R::HighLimit, EncodeFreq(static_cast<std::uint32_t>(high) * UnitsPerMHz));
        }
    }
    if (copy[R::Signal] != current.signal) {
        if (ask(msg::ConfirmSignalType)) {
            changes.signal = true;
            changes.newSignal = copy[R::Signal];
        } else {
            copy[R::Signal] = static_cast<std::uint8_t>(current.signal);
        }
    }
    return changes;
}

} // namespace zev
