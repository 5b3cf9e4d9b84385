#include "transfer/Transfer.h"

#include "features/RadioInfoBlock.h"
#include "features/RadioWideBlocks.h"
#include "language/Language.h"
#include "link/LinkProtocol.h"
#include "util/NumText.h"

namespace zev {

namespace {
constexpr int BlockSize = 16;
constexpr int FamilyWithoutAdjustment = 310;
} // namespace

std::vector<WriteRange> WriteRanges(bool serviceLevel) {
    // Adjacent rows of the same kind make one range; kinds are not merged with each other,
    // so the service-only range keeps its own block boundaries.
    std::vector<WriteRange> ranges;
    WriteKind lastKind = WriteKind::Never;
    for (const MapRow& row : MemoryMap) {
        bool sent =
            row.write == WriteKind::Normal || (serviceLevel && row.write == WriteKind::Service);
        if (!sent) {
            lastKind = WriteKind::Never;
            continue;
        }
        if (!ranges.empty() && lastKind == row.write && ranges.back().last + 1 == row.first)
            ranges.back().last = row.last;
        else
            ranges.push_back(WriteRange{row.first, row.last});
        lastKind = row.write;
    }
    return ranges;
}

int WriteBlockCount(bool serviceLevel) {
    int blocks = 0;
    for (const WriteRange& r : WriteRanges(serviceLevel))
        blocks += (r.last - r.first + BlockSize) / BlockSize;
    return blocks;
}

std::string SerialOfImage(const MemoryImage& image) {
    const std::uint8_t* at = image.data() + area::RadioInfo.first + RadioInfoRecord::Serial;
    std::string serial;
    for (std::size_t i = 0; i < RadioInfoRecord::SerialWidth; ++i) {
        if (at[i] < 0x20 || at[i] >= 0x7F)
            break;
        serial.push_back(static_cast<char>(at[i]));
    }
    while (!serial.empty() && serial.back() == ' ')
        serial.pop_back();
    return serial;
}

CTransfer::CTransfer(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer)
    : m_lang(lang), m_model(lang.Model()), m_comPort(lang.comPort), m_ports(ports),
      m_observer(observer) {}

CTransfer::CTransfer(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer,
                     std::unique_ptr<ITransport> transport, IClock& clock)
    : m_lang(lang), m_model(lang.Model()), m_comPort(lang.comPort), m_ports(ports),
      m_observer(observer), m_link(std::move(transport), clock) {}

bool ConnectRadio(CRadioLink& link, const CPortMap& ports, int comPort, const std::string& device,
                  ITransferObserver& observer, TransferResult& result) {
    if (device.empty()) {
        ConnectResult found = link.Connect(ports, comPort, [&observer](const PortAttempt& a) {
            return observer.OnPortAttempt(a);
        });
        result.portsTried = found.tried;
        if (found.cancelled) {
            result.state = TransferState::Stopped;
            return false;
        }
        if (found.port == 0) {
            result.state = TransferState::NoRadio;
            result.messageId = MsgNoRadio;
            return false;
        }
        result.port = found.port;
        result.device = link.PortName();
        return true;
    }
    PortAttempt attempt{ports.PortOf(device), device, true};
    if (!observer.OnPortAttempt(attempt)) {
        result.state = TransferState::Stopped;
        return false;
    }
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
        link.Close();
    }
    result.state = TransferState::NoRadio;
    result.messageId = MsgNoRadio;
    return false;
}

bool CTransfer::Start(int purpose, TransferResult& result, RadioIdentity& identity,
                      FreqRangeEntry& range) {
    if (!ConnectRadio(m_link, m_ports, m_comPort, m_device, m_observer, result))
        return false;

    auto refuse = [&](int message) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = message;
        return false;
    };
    if (!m_link.Identify(identity))
        return refuse(MsgIdentifyFailed);
    result.radioModel = identity.modelId;
    int message = 0;
    if (CheckRadio(m_lang, m_model.modelId, purpose, identity, range, message) != RadioAccepted)
        return refuse(message);
    if (!RangeMatches(m_model.freqRange, range)) {
        result.rangeText = RadioRangeText(range);
        return refuse(MsgRangeDiffers);
    }
    return true;
}

ReadResult CTransfer::Read() {
    ReadResult result;
    RadioIdentity identity;
    FreqRangeEntry range;
    if (!Start(PurposeRead, result, identity, range))
        return result;
    if (m_observer.StopRequested()) {
        result.state = TransferState::Interrupted;
        result.messageId = msg::ReadStopped;
        return result;
    }
    if (m_link.SetMode(proto::ModeRead) == 0) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = MsgNoRadio;
        return result;
    }

    MemoryImage buffer;
    buffer.fill(0);
    const int blocks = ImageSize / BlockSize;
    for (int k = 0; k < blocks; ++k) {
        const int address = k * BlockSize;
        if (m_observer.StopRequested()) {
            result.state = TransferState::Interrupted;
            result.messageId = msg::ReadStopped;
            result.address = address;
            return result;
        }
        if (!m_link.ReadBlock(static_cast<std::uint32_t>(address), BlockSize,
                              buffer.data() + address)) {
            // No further command: the radio stays in read mode.
            result.state = TransferState::Failed;
            result.messageId = msg::ReadFailedAt;
            result.address = address;
            return result;
        }
        m_observer.OnProgress(ReadProgressMessage, ReadPercent(k));
    }
    m_link.SetMode(proto::ModeNormal);
    result.memory = buffer;
    if (AdjustsForVersion(m_lang, identity.modelId))
        UndoVersionAdjustment(buffer, identity.version);
    result.image = buffer;
    result.radio = RadioModel(identity, range);
    result.state = TransferState::Completed;
    result.messageId = msg::ReadComplete;
    return result;
}

namespace {

// The two characters at positions 5 and 6 of the radio's version, as a number.
int VersionMinor(const std::string& version) {
    return AtoI(version.size() > 5 ? version.substr(5, 2) : std::string());
}

constexpr int FirstVersionWithDelayInPlace = 15;

} // namespace

bool AdjustsForVersion(const CLanguage& lang, const std::string& modelId) {
    return !lang.IsFamily(FamilyWithoutAdjustment, modelId);
}

void UndoVersionAdjustment(MemoryImage& image, const std::string& version) {
    if (VersionMinor(version) >= FirstVersionWithDelayInPlace)
        return;
    std::uint8_t* misc = image.data() + area::Misc.first;
    misc[MiscRecord::BatterySaveDelay] = misc[MiscRecord::SavedByte5];
}

void ApplyVersionAdjustment(MemoryImage& image, const std::string& version) {
    const int v = VersionMinor(version);
    std::uint8_t* misc = image.data() + area::Misc.first;
    if (v < FirstVersionWithDelayInPlace) {
        misc[MiscRecord::SavedByte5] = misc[MiscRecord::BatterySaveDelay];
        misc[MiscRecord::BatterySaveDelay] = 0;
    }
    std::uint8_t& volume = image[area::Volume.first + 2];
    std::string tail = version.size() > 11 ? version.substr(11) : std::string();
    if (tail != "QB070" && volume > 9 && v <= 20)
        volume = 0xFF;
}

WriteResult CTransfer::Write(MemoryImage image) {
    WriteResult result;
    RadioIdentity identity;
    FreqRangeEntry range;
    if (!Start(PurposeWrite, result, identity, range))
        return result;
    if (AdjustsForVersion(m_lang, m_model.modelId))
        ApplyVersionAdjustment(image, identity.version);
    auto stopped = [&](int address, bool written) {
        result.state = TransferState::Interrupted;
        result.messageId = written ? msg::WriteStoppedAt : msg::WriteStoppedBefore;
        result.address = address;
        return result;
    };
    if (m_observer.StopRequested())
        return stopped(-1, false);

    if (m_readSerial && m_link.SetMode(proto::ModeRead) != 0) {
        // Only for the report: a radio that will not tell is still written.
        MemoryImage info{};
        const int at = area::RadioInfo.first + static_cast<int>(RadioInfoRecord::Serial);
        if (m_link.ReadBlock(static_cast<std::uint32_t>(at),
                             static_cast<std::uint16_t>(RadioInfoRecord::SerialWidth),
                             info.data() + at))
            result.serial = SerialOfImage(info);
    }

    result.stamp = StampNow();
    if (m_link.SetMode(proto::ModeWrite) == 0) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = MsgNoRadio;
        return result;
    }

    const bool service = m_lang.IsServiceLevel();
    const int total = WriteBlockCount(service);
    int counter = 1;
    bool written = false;
    auto fail = [&](int address) {
        result.state = TransferState::Failed;
        result.messageId = msg::WriteFailedAt;
        result.address = address;
        return result;
    };
    for (const WriteRange& r : WriteRanges(service)) {
        for (int address = r.first; address <= r.last; address += BlockSize) {
            int count = std::min(BlockSize, r.last - address + 1);
            if (m_observer.StopRequested())
                return stopped(address, written);
            // From the first frame on, a failure may leave the radio partly written.
            written = true;
            if (!m_link.WriteBlock(static_cast<std::uint32_t>(address),
                                   static_cast<std::uint16_t>(count), image.data() + address))
                return fail(address);
            m_observer.OnProgress(WriteProgressMessage, counter * 100 / total);
            ++counter;
        }
    }
    if (m_observer.StopRequested())
        return stopped(area::Stamp.first, written);
    if (!m_link.WriteBlock(static_cast<std::uint32_t>(area::Stamp.first),
                           static_cast<std::uint16_t>(result.stamp.size()), result.stamp.data()))
        return fail(area::Stamp.first);
    m_link.SetMode(proto::ModeNormal);
    if (m_verify) {
        // The write ends as it always does; the read-back is a read session of its own,
        // compared with what went out: the adjusted image and this write's stamp.
        std::copy(result.stamp.begin(), result.stamp.end(), image.begin() + area::Stamp.first);
        result.verify = VerifyWritten(m_link, image, WrittenBlocks(service), m_observer);
        if (result.verify.state != VerifyState::Unread)
            m_link.SetMode(proto::ModeNormal);
    }
    result.state = TransferState::Completed;
    result.messageId = msg::WriteComplete;
    return result;
}

} // namespace zev
