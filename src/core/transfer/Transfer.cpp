#include "transfer/Transfer.h"

#include "language/Language.h"
#include "link/LinkProtocol.h"
#include "store/ParamStore.h"
#include "util/NumText.h"

#include <chrono>
#include <cstring>
#include <thread>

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

CTransfer::CTransfer(CLanguage& lang, const CPortMap& ports, ITransferObserver& observer)
    : m_lang(lang), m_ports(ports), m_observer(observer) {}

bool CTransfer::ConnectDirect(TransferResult& result) {
    PortAttempt attempt{m_ports.PortOf(m_device), m_device, true};
    if (!m_observer.OnPortAttempt(attempt)) {
        result.state = TransferState::Stopped;
        return false;
    }
    m_link.Close();
    if (m_link.Open(m_device)) {
        m_link.Configure(proto::LineBaud, proto::LineDataBits, proto::LineParityNone,
                         proto::LineStopBitsTwo);
        m_link.SetDeadline(proto::ReadDeadlineMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(proto::PortSettleMs));
        if (m_link.HandshakePersistent()) {
            result.port = attempt.port;
            return true;
        }
        m_link.Close();
    }
    result.state = TransferState::NoRadio;
    result.messageId = MsgNoRadio;
    return false;
}

bool CTransfer::Start(int purpose, TransferResult& result, RadioIdentity& identity,
                      FreqRangeEntry& range) {
    if (!m_device.empty()) {
        if (!ConnectDirect(result))
            return false;
    } else {
        ConnectResult found = m_link.Connect(m_ports, m_lang.comPort, [this](const PortAttempt& a) {
            return m_observer.OnPortAttempt(a);
        });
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
    }
    if (result.port != 0)
        m_lang.comPort = result.port;

    auto refuse = [&](int message) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = message;
        return false;
    };
    if (!m_link.Identify(identity))
        return refuse(MsgIdentifyFailed);
    int message = 0;
    if (CheckRadio(m_lang, purpose, identity, range, message) != RadioAccepted)
        return refuse(message);
    if (!RangeMatches(m_lang, range)) {
        result.rangeText = RadioRangeText(range);
        return refuse(MsgRangeDiffers);
    }
    return true;
}

TransferResult CTransfer::Read(MemoryImage& received) {
    TransferResult result;
    RadioIdentity identity;
    FreqRangeEntry range;
    if (!Start(PurposeRead, result, identity, range))
        return result;
    AdoptRadio(m_lang, identity, range);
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
    received = buffer;
    result.state = TransferState::Completed;
    result.messageId = msg::ReadComplete;
    return result;
}

void CTransfer::ApplyVersionAdjustment(CParamStore& store, const std::string& version) {
    // v: the two characters at positions 5 and 6 of the radio's version, as a number.
    int v = AtoI(version.size() > 5 ? version.substr(5, 2) : std::string());
    std::uint8_t* image = store.Image();
    if (v < 15) {
        CMiscBlock& misc = store.Misc();
        misc[MiscRecord::SavedByte5] = misc[MiscRecord::BatterySaveDelay];
        misc.CopyOut(image + area::Misc.first);
        image[area::Misc.first + MiscRecord::BatterySaveDelay] = 0;
    }
    std::string tail = version.size() > 11 ? version.substr(11) : std::string();
    if (tail != "QB070" && store.Volume()[2] > 9 && v <= 20)
        image[area::Volume.first + 2] = 0xFF;
}

TransferResult CTransfer::Write(CParamStore& store) {
    TransferResult result;
    RadioIdentity identity;
    FreqRangeEntry range;
    if (!Start(PurposeWrite, result, identity, range))
        return result;
    if (!m_lang.IsFamily(FamilyWithoutAdjustment))
        ApplyVersionAdjustment(store, identity.version);

    m_stamp = StampNow();
    if (m_link.SetMode(proto::ModeWrite) == 0) {
        m_link.Close();
        result.state = TransferState::Refused;
        result.messageId = MsgNoRadio;
        return result;
    }

    const bool service = m_lang.IsServiceLevel();
    const int total = WriteBlockCount(service);
    int counter = 1;
    const std::uint8_t* image = store.Image();
    auto fail = [&](int address) {
        result.state = TransferState::Failed;
        result.messageId = msg::WriteFailedAt;
        result.address = address;
        return result;
    };
    for (const WriteRange& r : WriteRanges(service)) {
        for (int address = r.first; address <= r.last; address += BlockSize) {
            int count = std::min(BlockSize, r.last - address + 1);
            if (!m_link.WriteBlock(static_cast<std::uint32_t>(address),
                                   static_cast<std::uint16_t>(count), image + address))
                return fail(address);
            m_observer.OnProgress(WriteProgressMessage, counter * 100 / total);
            ++counter;
        }
    }
    if (!m_link.WriteBlock(static_cast<std::uint32_t>(area::Stamp.first),
                           static_cast<std::uint16_t>(m_stamp.size()), m_stamp.data()))
        return fail(area::Stamp.first);
    std::memcpy(store.Image() + area::Stamp.first, m_stamp.data(), m_stamp.size());
    m_link.SetMode(proto::ModeNormal);
    result.state = TransferState::Completed;
    result.messageId = msg::WriteComplete;
    return result;
}

} // namespace zev
