/*
 * Reads and writes the radio's whole memory through a CRadioSession, with the helpers both
 * directions share. Session Start finds and checks the radio and EnterMode switches it, then the
 * data moves in 16-byte blocks. Read pulls every block into a zeroed buffer and undoes the version
 * adjustment, keeping the raw bytes as well. Write applies the adjustment, may read the serial
 * first, and sends the WriteRanges blocks followed by the stamp; it may then verify. Both poll the
 * observer's StopRequested before each block. The write divides its progress by WriteBlockCount,
 * so that count must match the blocks WriteRanges yields.
 */
#include "core/transfer/Transfer.h"

#include "core/features/RadioInfoBlock.h"
#include "core/features/RadioWideBlocks.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/LinkProtocol.h"
#include "core/util/NumText.h"

namespace zev {

namespace {
constexpr int BlockSize = 16;
constexpr int FamilyWithoutAdjustment = 310;
} // namespace

std::vector<WriteRange> WriteRanges(bool serviceLevel) {
    // Adjacent rows of the same kind make one range; kinds are not merged with each other,
    // so the service-only range keeps its own block boundaries.
    std::vector<WriteRange> ranges;
    // Resetting lastKind on an unsent row keeps a gap from being bridged.
    WriteKind lastKind = WriteKind::Never;
    for (const MapRow& row : MemoryMap) {
        bool sent =
            row.write == WriteKind::Normal || (serviceLevel && row.write == WriteKind::Service);
        if (!sent) {
            lastKind = WriteKind::Never;
            continue;
        }
        // A row joins the previous range only when it has the same kind and starts right after it.
        // Normal 0..15 and Normal 16..31 become 0..31, while Normal 0..15 followed by Service
        // 16..31 stays two ranges.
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
        // Stops at the first byte outside printable ASCII 0x20..0x7E, so a NUL or other padding
        // ends the serial.
        if (at[i] < 0x20 || at[i] >= 0x7F)
            break;
        serial.push_back(static_cast<char>(at[i]));
    }
    // Trailing spaces are trimmed, so a field of only spaces yields an empty serial.
    while (!serial.empty() && serial.back() == ' ')
        serial.pop_back();
    return serial;
}

CTransfer::CTransfer(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer)
    : m_session(lang, ports, observer) {}

CTransfer::CTransfer(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer,
                     std::unique_ptr<ITransport> transport, IClock& clock)
    : m_session(lang, ports, observer, std::move(transport), clock) {}

ReadResult CTransfer::Read() {
    ReadResult result;
    SessionRadio radio;
    // A read takes any model of the catalogue in the configuration's band.
    if (!m_session.Start({ModelCheck::Catalog, RangeCheck::LowLimit}, result, radio))
        return result;
    ITransferObserver& observer = m_session.Observer();
    CRadioLink& link = m_session.Link();
    // A stop before the mode switch returns without sending any mode command.
    if (observer.StopRequested()) {
        result.state = TransferState::Interrupted;
        result.messageId = msg::ReadStopped;
        return result;
    }
    if (!m_session.EnterMode(proto::ModeRead, result))
        return result;

    MemoryImage buffer;
    buffer.fill(0);
    const int blocks = ImageSize / BlockSize;
    for (int k = 0; k < blocks; ++k) {
        const int address = k * BlockSize;
        // Checked before each block. The reported address is the block that was not read.
        if (observer.StopRequested()) {
            result.state = TransferState::Interrupted;
            result.messageId = msg::ReadStopped;
            result.address = address;
            return result;
        }
        if (!link.ReadBlock(static_cast<std::uint32_t>(address), BlockSize,
                            buffer.data() + address)) {
            // No further command: the radio stays in read mode.
            result.state = TransferState::Failed;
            result.messageId = msg::ReadFailedAt;
            result.address = address;
            return result;
        }
        // Block 0 reports 0 percent and block 127 reports 1600*127/2032 = 100.
        observer.OnProgress(ReadProgressMessage, ReadPercent(k));
    }
    // Normal mode is requested only after every block arrived, and its return value is ignored.
    link.SetMode(proto::ModeNormal);
    // `memory` is copied before the undo, so it keeps the bytes exactly as read while `image` gets
    // the adjusted copy.
    result.memory = buffer;
    if (AdjustsForVersion(m_session.Lang(), radio.identity.modelId))
        UndoVersionAdjustment(buffer, radio.identity.version);
    result.image = buffer;
    result.radio = RadioModel(radio.identity, radio.range);
    result.state = TransferState::Completed;
    result.messageId = msg::ReadComplete;
    return result;
}

namespace {

// The two characters at positions 5 and 6 of the radio's version, as a number.
int VersionMinor(const std::string& version) {
    // Takes up to two characters from position 5. A version text of five characters or fewer
    // passes an empty text to AtoI.
    return AtoI(version.size() > 5 ? version.substr(5, 2) : std::string());
}

constexpr int FirstVersionWithDelayInPlace = 15;

} // namespace

bool AdjustsForVersion(const CLanguage& lang, const std::string& modelId) {
    return !lang.IsFamily(FamilyWithoutAdjustment, modelId);
}

// Versions whose minor is 15 or higher are left as they are. For older ones the SavedByte5 value
// is copied into the BatterySaveDelay byte, the reverse of ApplyVersionAdjustment's move.
void UndoVersionAdjustment(MemoryImage& image, const std::string& version) {
    if (VersionMinor(version) >= FirstVersionWithDelayInPlace)
        return;
    std::uint8_t* misc = image.data() + area::Misc.first;
    misc[MiscRecord::BatterySaveDelay] = misc[MiscRecord::SavedByte5];
}

// For a minor below 15, BatterySaveDelay moves to SavedByte5 and is zeroed. Separately, the third
// Volume byte becomes 0xFF when the version's text from position 11 is not "QB070", the byte
// exceeds 9 and the minor is at most 20. For example, minor 18 with the byte at 12 gives 0xFF,
// while minor 21 leaves it unchanged.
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

// `image` is taken by value, so the version adjustment and the stamp copy never reach the caller's
// image.
WriteResult CTransfer::Write(MemoryImage image) {
    WriteResult result;
    SessionRadio radio;
    // A write goes only to a radio of the configuration's own model, in its band.
    if (!m_session.Start({ModelCheck::Same, RangeCheck::LowLimit}, result, radio))
        return result;
    ITransferObserver& observer = m_session.Observer();
    CRadioLink& link = m_session.Link();
    // The write decides on adjustment by the configuration's model, while Read decides by the
    // radio's model.
    if (AdjustsForVersion(m_session.Lang(), m_session.Model().modelId))
        ApplyVersionAdjustment(image, radio.identity.version);
    // Address -1 with written false means nothing was sent. Otherwise the message tells whether
    // any frame went out before the stop.
    auto stopped = [&](int address, bool written) {
        result.state = TransferState::Interrupted;
        result.messageId = written ? msg::WriteStoppedAt : msg::WriteStoppedBefore;
        result.address = address;
        return result;
    };
    if (observer.StopRequested())
        return stopped(-1, false);

    // The serial is read only when asked for and only when the radio takes read mode. A failed
    // block read just leaves the serial empty.
    if (m_readSerial && link.SetMode(proto::ModeRead) != 0) {
        // Only for the report: a radio that will not tell is still written.
        MemoryImage info{};
        const int at = area::RadioInfo.first + static_cast<int>(RadioInfoRecord::Serial);
        if (link.ReadBlock(static_cast<std::uint32_t>(at),
                           static_cast<std::uint16_t>(RadioInfoRecord::SerialWidth),
                           info.data() + at))
            result.serial = SerialOfImage(info);
    }

    // The stamp is made before the mode switch, so the result carries it even when the mode is
    // refused.
    result.stamp = StampNow();
    if (!m_session.EnterMode(proto::ModeWrite, result))
        return result;

    const bool service = m_session.Lang().IsServiceLevel();
    // Both the total and the loop come from the same ranges, so the last block reports 100. With
    // 82 blocks, the first one reports 1.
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
            // The last block of a range may be short. A range 0..39 is sent as 16, 16 and 8 bytes.
            int count = std::min(BlockSize, r.last - address + 1);
            if (observer.StopRequested())
                return stopped(address, written);
            // From the first frame on, a failure may leave the radio partly written.
            written = true;
            if (!link.WriteBlock(static_cast<std::uint32_t>(address),
                                 static_cast<std::uint16_t>(count), image.data() + address))
                return fail(address);
            observer.OnProgress(WriteProgressMessage, counter * 100 / total);
            ++counter;
        }
    }
    if (observer.StopRequested())
        return stopped(area::Stamp.first, written);
    // The stamp goes after all the ranges, so a completed stamp follows a fully sent image.
    if (!link.WriteBlock(static_cast<std::uint32_t>(area::Stamp.first),
                         static_cast<std::uint16_t>(result.stamp.size()), result.stamp.data()))
        return fail(area::Stamp.first);
    link.SetMode(proto::ModeNormal);
    if (m_verify) {
        // The write ends as it always does; the read-back is a read session of its own,
        // compared with what went out: the adjusted image and this write's stamp.
        std::copy(result.stamp.begin(), result.stamp.end(), image.begin() + area::Stamp.first);
        result.verify = VerifyWritten(link, image, WrittenBlocks(service), observer);
        // Unread covers both a refused read mode and a failed block, and in both cases no further
        // command is sent. The write is reported Completed whatever the verify found.
        if (result.verify.state != VerifyState::Unread)
            link.SetMode(proto::ModeNormal);
    }
    result.state = TransferState::Completed;
    result.messageId = msg::WriteComplete;
    return result;
}

} // namespace zev
