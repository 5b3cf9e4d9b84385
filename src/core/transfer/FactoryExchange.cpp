/*
 * Performs the factory dialog's transfers of the radio-information area, and at Close decides
 * which edited identity values to keep. Read, Write and TuneSwitch each open their own session and
 * move fixed pieces. A piece's block offset is its address minus the area's first address.
 * FactoryCloseQuestions works only on a CRadioInfoBlock copy and the current identity, asking the
 * user through a callback.
 */
#include "core/transfer/FactoryExchange.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/LinkProtocol.h"
#include "core/store/FreqCodec.h"
#include "core/store/FreqRange.h"
#include "core/transfer/ServiceSession.h"
#include "core/util/NumText.h"
#include "core/util/TextFormat.h"

namespace zev {

namespace {
using R = RadioInfoRecord;
constexpr int InfoFirst = area::RadioInfo.first;

// at is a block offset such as R::LowLimit, not a radio address.
std::uint32_t GetWord(const CRadioInfoBlock& b, std::size_t at) {
    return GetU32(b.Buffer() + at);
}

void PutWord(CRadioInfoBlock& b, std::size_t at, std::uint32_t word) {
    PutU32(b.Buffer() + at, word);
}

// Integer division drops any fraction of a megahertz.
int WholeMHz(std::uint32_t word) {
    return static_cast<int>(DecodeFreq(word) / UnitsPerMHz);
}
} // namespace

CFactoryExchange::CFactoryExchange(const CLanguage& lang, const CPortMap& ports,
                                   ITransferObserver& observer)
    : m_session(lang, ports, observer), m_link(m_session.Link()) {}

bool CFactoryExchange::Start(std::uint16_t mode, FactoryResult& result) {
    SessionRadio radio;
    // The dialog is there to change the identity: any model, any range.
    if (!m_session.Start({ModelCheck::Unchecked, RangeCheck::None}, result, radio))
        return false;
    // Firmware and model are recorded before the mode switch, so a refused mode still reports what
    // the radio said.
    result.firmware = radio.identity.version;
    result.modelId = radio.identity.modelId;
    return m_session.EnterMode(mode, result);
}

FactoryResult CFactoryExchange::Read(const RadioInfoBytes& block) {
    FactoryResult result;
    result.block = block;
    if (!Start(proto::ModeRead, result))
        return result;
    // Pieces land in a copy, so a failed read leaves result.block as the caller passed it. For
    // example, the piece at 40 goes to offset 24.
    RadioInfoBytes copy = block;
    int done = 0;
    for (const FactoryPiece& p : FactoryReadPieces) {
        if (!m_link.ReadBlock(static_cast<std::uint32_t>(p.address),
                              static_cast<std::uint16_t>(p.size),
                              copy.data() + (p.address - InfoFirst))) {
            m_session.FailAt(result, msg::ReadFailedAt, p.address);
            return result;
        }
        m_session.Observer().OnProgress(ReadProgressMessage,
                                        ++done * 100 / static_cast<int>(FactoryReadPieces.size()));
    }
    result.block = copy;
    m_session.Complete(result, msg::ReadComplete);
    return result;
}

FactoryResult CFactoryExchange::Write(const RadioInfoBytes& block) {
    FactoryResult result;
    result.block = block;
    if (!Start(proto::ModeWrite, result))
        return result;
    int done = 0;
    for (const FactoryPiece& p : FactoryWritePieces) {
        // The piece at 104 sends the fixed marker, never the block's bytes at that offset.
        const std::uint8_t* data = p.address == FactoryMarkerAddress
                                       ? FactoryMarker.data()
                                       : block.data() + (p.address - InfoFirst);
        if (!m_link.WriteBlock(static_cast<std::uint32_t>(p.address),
                               static_cast<std::uint16_t>(p.size), data)) {
            m_session.FailAt(result, msg::WriteFailedAt, p.address);
            return result;
        }
        m_session.Observer().OnProgress(WriteProgressMessage,
                                        ++done * 100 / static_cast<int>(FactoryWritePieces.size()));
    }
    m_session.Complete(result, msg::WriteComplete);
    return result;
}

FactoryResult CFactoryExchange::TuneSwitch() {
    FactoryResult result;
    SessionRadio radio;
    if (!m_session.Start({ModelCheck::Unidentified, RangeCheck::None}, result, radio))
        return result;
    // No mode is entered or left: the port is closed at once, and the result is Completed with
    // message 0.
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
    // Each of the three values is compared and asked about on its own, so a Yes to one and a No to
    // another are both kept.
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
            // SplitRangeText fills low and high in whole MHz from the current range text, and
            // these are encoded back into the limit words.
            int low = 0, high = 0;
            SplitRangeText(current.freqRange, low, high);
            PutWord(copy, R::LowLimit, EncodeFreq(static_cast<std::uint32_t>(low) * UnitsPerMHz));
            PutWord(copy, R::HighLimit, EncodeFreq(static_cast<std::uint32_t>(high) * UnitsPerMHz));
        }
    }
    // The stored byte is compared with the int signal, so their numeric values must match.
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
