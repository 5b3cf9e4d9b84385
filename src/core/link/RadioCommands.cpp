// The frame protocol of CRadioLink: exchanges with retries, and every command the tool sends.
// Frame layouts are in link/LinkProtocol.h.

#include "core/link/LinkProtocol.h"
#include "core/link/RadioLink.h"
#include "core/util/SafeText.h"
#include "core/util/Version.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace zev {

using namespace proto;

namespace {

void PutU16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v & 0xFF);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// The text of an identify item: up to its first zero byte or its full width.
// A text item ends at its zero byte, or at any other control character: what a radio (or a
// noisy cable) reports becomes the model of the settings.
std::string ItemText(const std::uint8_t* data, std::size_t width) {
    const auto* end = std::find_if(
        data, data + width, [](std::uint8_t b) { return IsControlChar(static_cast<char>(b)); });
    return std::string(data, end);
}

} // namespace

std::uint8_t CRadioLink::Checksum(const std::uint8_t* bytes, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>((0x100 - (sum & 0xFF)) & 0xFF);
}

bool ReplyCheck::Accepts(const ReplyCheck& other) const {
    if (length != other.length || sumCount != other.sumCount)
        return false;
    // Every byte this check asks for must be one the other reply may carry.
    for (const Fixed& f : fixed) {
        auto it = std::find_if(other.fixed.begin(), other.fixed.end(),
                               [&](const Fixed& o) { return o.at == f.at; });
        if (it == other.fixed.end())
            continue; // the other reply's byte there is free: it may be this one's
        const bool overlap = it->value == f.value || it->value == f.other || it->other == f.value ||
                             it->other == f.other;
        if (!overlap)
            return false;
    }
    return true;
}

ReplyVerdict JudgeReply(const ReplyCheck& check, const std::uint8_t* reply) {
    for (const ReplyCheck::Fixed& f : check.fixed) {
        if (f.at >= check.length || (reply[f.at] != f.value && reply[f.at] != f.other))
            return ReplyVerdict::Mismatch;
    }
    if (check.sumCount != 0 && check.sumCount + 1 < check.length &&
        CRadioLink::Checksum(reply + 1, check.sumCount) != reply[1 + check.sumCount])
        return ReplyVerdict::BadChecksum;
    return ReplyVerdict::Good;
}

int CRadioLink::Exchange(const std::uint8_t* request, std::size_t requestLength,
                         std::uint8_t* reply, std::size_t replyLength) {
    PurgeInput();
    // A port that cannot take the request will not answer it either; don't wait for a reply.
    if (Write(request, requestLength) != requestLength)
        return 0;
    m_lastRequest.assign(request, request + requestLength);
    if (m_frames)
        m_frames->OnFrame(FrameEvent{FrameDirection::ToRadio, request, requestLength, requestLength,
                                     &m_portName});
    Sleep(ReplyPauseMs);
    const std::size_t got = Read(reply, replyLength);
    if (m_frames)
        m_frames->OnFrame(
            FrameEvent{FrameDirection::FromRadio, reply, got, replyLength, &m_portName});
    return got == replyLength ? 1 : 0;
}

bool CRadioLink::DrainUntil(IClock::TimePoint until) {
    std::array<std::uint8_t, 64> sink{};
    for (;;) {
        std::size_t n = 0;
        do {
            if (!m_transport->ReadAvailable(sink.data(), sink.size(), n).Ok())
                return false;
        } while (n != 0);
        const auto now = m_clock.Now();
        if (now >= until)
            return true;
        if (!m_transport->WaitForInput(until - now).Ok())
            return false;
    }
}

void CRadioLink::WaitForQuiet(unsigned quietMs) {
    const auto start = m_clock.Now();
    if (!IsOpen()) {
        Sleep(quietMs);
        return;
    }
    const auto cap = start + std::chrono::milliseconds(std::max(ResyncCapMs, quietMs));
    const auto quiet = std::chrono::milliseconds(quietMs);
    auto lastByte = start;
    std::array<std::uint8_t, 64> sink{};
    for (;;) {
        std::size_t n = 0;
        bool any = false;
        do {
            if (!m_transport->ReadAvailable(sink.data(), sink.size(), n).Ok())
                return;
            any = any || n != 0;
        } while (n != 0);
        const auto now = m_clock.Now();
        if (any)
            lastByte = now;
        if (now - lastByte >= quiet || now >= cap)
            return;
        if (!m_transport->WaitForInput(std::min(lastByte + quiet, cap) - now).Ok())
            return;
    }
}

void CRadioLink::Resync() {
    WaitForQuiet(ResyncQuietMs);
    PurgeInput();
}

bool CRadioLink::WaitOutOwedReplies(const std::uint8_t* request, std::size_t requestLength,
                                    const ReplyCheck& check) {
    const auto now = m_clock.Now();
    m_owed.erase(std::remove_if(m_owed.begin(), m_owed.end(),
                                [&](const OwedReply& o) { return o.expires <= now; }),
                 m_owed.end());
    const std::vector<std::uint8_t> self(request, request + requestLength);
    IClock::TimePoint until = now;
    for (const OwedReply& o : m_owed) {
        // A late answer to the frame just sent again is the answer to this one as well.
        if (o.request == self && self == m_lastRequest)
            continue;
        if (check.Accepts(o.check))
            until = std::max(until, o.expires);
    }
    if (until == now)
        return false;
    DrainUntil(until);
    Resync();
    return true;
}

void CRadioLink::NoteOwedReply(const std::uint8_t* request, std::size_t requestLength,
                               const ReplyCheck& check, IClock::TimePoint sentAt) {
    const auto expires = sentAt + std::chrono::milliseconds(OwedReplyHorizonMs);
    std::vector<std::uint8_t> frame(request, request + requestLength);
    for (OwedReply& o : m_owed) {
        if (o.request == frame) {
            o.expires = std::max(o.expires, expires);
            return;
        }
    }
    m_owed.push_back(OwedReply{std::move(frame), check, expires});
}

int CRadioLink::Transact(const std::uint8_t* request, std::size_t requestLength,
                         std::uint8_t* reply, const ReplyCheck& check, int tries) {
    m_lastError = LinkError::None;
    m_lastVerdict = ReplyVerdict::Short;
    bool resynced = WaitOutOwedReplies(request, requestLength, check);
    // An earlier try of this very frame may still be answered after this one succeeds.
    bool owed = false;
    for (const OwedReply& o : m_owed)
        owed = owed || (o.request.size() == requestLength &&
                        std::equal(o.request.begin(), o.request.end(), request));
    IClock::TimePoint sentAt{};
    for (int i = 0; i < tries; ++i) {
        if (i > 0) {
            Resync();
            resynced = true;
        }
        sentAt = m_clock.Now();
        const int complete = Exchange(request, requestLength, reply, check.length);
        // Nothing comes back over a port that has gone.
        if (!complete && (m_lastError == LinkError::HungUp || !IsOpen()))
            return 0;
        m_lastVerdict = complete ? JudgeReply(check, reply) : ReplyVerdict::Short;
        if (m_lastVerdict == ReplyVerdict::Good) {
            if (i > 0 || owed)
                NoteOwedReply(request, requestLength, check, sentAt);
            return 1;
        }
        // On a clean line a bad checksum is the radio's answer; after a resync it may be the
        // tool's own timing (the tail of a late reply glued on), so it is tried again.
        if (m_lastVerdict == ReplyVerdict::BadChecksum && !resynced)
            break;
        if (m_lastVerdict == ReplyVerdict::Mismatch && check.mismatchEnds)
            break;
    }
    NoteOwedReply(request, requestLength, check, sentAt);
    return 0;
}

namespace {

// 02 'A' 'a' x y 03: the acknowledgement of the command x y.
ReplyCheck AckCheck(std::uint8_t x, std::uint8_t y) {
    ReplyCheck c;
    c.length = AckLength;
    c.Expect(0, Stx).Expect(1, LetterA).Expect(2, Sub_a).Expect(AckEcho1, x).Expect(AckEcho2, y);
    c.Expect(AckLength - 1, Etx);
    return c;
}

// The handshake's acknowledgement. Anything else that answers is not a radio of ours, and
// asking again will not change that.
ReplyCheck HandshakeCheck() {
    ReplyCheck c = AckCheck(LetterP, Sub_a);
    c.mismatchEnds = true;
    return c;
}

} // namespace

int CRadioLink::AckCommand(const std::uint8_t* request, std::size_t length, std::uint8_t echo1,
                           std::uint8_t echo2) {
    std::array<std::uint8_t, AckLength> reply{};
    return Transact(request, length, reply.data(), AckCheck(echo1, echo2), Tries);
}

int CRadioLink::Handshake() {
    const std::uint8_t request[HandshakeLength] = {Stx, LetterP, Sub_a, Etx};
    std::array<std::uint8_t, AckLength> reply{};
    if (!Transact(request, sizeof request, reply.data(), HandshakeCheck(), Tries))
        return 0;
    PurgeInput();
    return 1;
}

int CRadioLink::HandshakePersistent() {
    const std::uint8_t request[HandshakeLength] = {Stx, LetterP, Sub_a, Etx};
    for (int cycle = 0; cycle < PersistentCycles; ++cycle) {
        std::array<std::uint8_t, AckLength> reply{};
        if (!Transact(request, sizeof request, reply.data(), HandshakeCheck(), Tries)) {
            if (m_lastError == LinkError::HungUp || !IsOpen() ||
                m_lastVerdict == ReplyVerdict::Mismatch)
                return 0;
            if (cycle + 1 < PersistentCycles)
                Sleep(PersistentPauseMs);
            continue;
        }
        PurgeInput();
        return 1;
    }
    return 0;
}

int CRadioLink::SetMode(std::uint16_t mode) {
    std::uint8_t request[ModeLength] = {Stx, LetterM, Sub_a, 0, 0, Etx};
    PutU16(request + 3, mode);
    std::array<std::uint8_t, AckLength> reply{};
    ReplyCheck check = AckCheck(LetterM, Sub_a);
    check.fixed[2].other = Sub_c; // 02 'A' 'c' 'M' 'a' 03 is an answer too
    if (!Transact(request, sizeof request, reply.data(), check, Tries))
        return 0;
    return reply[2] == Sub_c ? -1 : 1;
}

int CRadioLink::ReadBlock(std::uint32_t address, std::uint16_t count, std::uint8_t* buffer) {
    std::uint8_t request[ReadRequestLength] = {Stx, LetterE, Sub_b, 0, 0, 0, 0, 0, 0, Etx};
    PutU32(request + ReadAddressAt, address);
    PutU16(request + ReadCountAt, count);
    // The header echoes the request: the command letters, the address and the length. The
    // checksum covers the header and the data and sits right after them. The frame's own
    // STX and ETX are looked at too: when a data byte of value 03 is lost, the ETX slides
    // into the checksum's place and the checksum alone still adds up.
    ReplyCheck check;
    check.length = count + ReadReplyOverhead;
    check.Expect(0, Stx).Expect(check.length - 1, Etx);
    for (std::size_t i = 1; i < ReadRequestLength - 1; ++i)
        check.Expect(i, request[i]);
    check.sumCount = ReadReplyHeader + count;
    std::vector<std::uint8_t> reply(check.length);
    if (!Transact(request, sizeof request, reply.data(), check, Tries))
        return 0;
    std::memcpy(buffer, reply.data() + ReadReplyDataAt, count);
    return 1;
}

int CRadioLink::WriteBlock(std::uint32_t address, std::uint16_t count, const std::uint8_t* data) {
    std::vector<std::uint8_t> request(count + WriteOverhead);
    request[0] = Stx;
    request[1] = LetterE;
    request[2] = Sub_a;
    PutU16(&request[WriteLengthAt], static_cast<std::uint16_t>(count + WriteLengthExtra));
    PutU32(&request[WriteAddressAt], address);
    if (count != 0)
        std::memcpy(&request[WriteDataAt], data, count);
    const std::size_t covered = WriteDataAt - 1 + count;
    request[WriteDataAt + count] = Checksum(&request[1], covered);
    request[WriteDataAt + count + 1] = Etx;
    // The pause before a write is spent listening: an acknowledgement that the line repeats
    // right after the last one is dropped here instead of being taken for this write's own.
    WaitForQuiet(BlockWritePauseMs);
    return AckCommand(request.data(), request.size(), LetterE, Sub_a);
}

int CRadioLink::ReadTune(std::uint16_t index, std::uint8_t* buffer, std::size_t len) {
    if (SetMode(ModeTune) == 0)
        return -1;
    std::uint8_t request[TuneRequestLength] = {Stx, LetterV, Sub_b, 0, 0, Etx};
    PutU16(request + TuneIndexAt, index);
    // 02 'V' 'c' and the index echoed; the closing byte is not examined.
    ReplyCheck check;
    check.length = len + TuneReplyOverhead;
    check.Expect(0, Stx).Expect(1, LetterV).Expect(2, Sub_c);
    check.Expect(TuneIndexAt, request[TuneIndexAt])
        .Expect(TuneIndexAt + 1, request[TuneIndexAt + 1]);
    std::vector<std::uint8_t> reply(check.length);
    if (!Transact(request, sizeof request, reply.data(), check, Tries))
        return 0;
    std::memcpy(buffer, reply.data() + TuneReplyDataAt, len);
    return 1;
}

int CRadioLink::WriteTune(std::uint16_t index, const std::uint8_t* data, std::size_t len) {
    std::vector<std::uint8_t> request(len + TuneWriteOverhead);
    request[0] = Stx;
    request[1] = LetterV;
    request[2] = Sub_a;
    PutU16(&request[TuneIndexAt], index);
    if (len != 0)
        std::memcpy(&request[TuneWriteDataAt], data, len);
    request[TuneWriteDataAt + len] = Etx;
    return AckCommand(request.data(), request.size(), LetterV, Sub_a);
}

int CRadioLink::EndAdjust(int flag) {
    const std::uint8_t letter = flag ? Sub_j : Sub_k;
    const std::uint8_t request[EndAdjustLength] = {Stx, LetterV, letter, 0, 0, Etx};
    return AckCommand(request, sizeof request, LetterV, letter);
}

int CRadioLink::Output(std::uint8_t code, std::uint8_t value) {
    const std::uint8_t request[OutputLength] = {Stx, LetterO, code, value, 0, Etx};
    return AckCommand(request, sizeof request, LetterO, code);
}

int CRadioLink::Identify(RadioIdentity& identity) {
    struct Item {
        std::uint8_t code;
        std::size_t length;
    };
    static constexpr Item Items[] = {{ItemModelName, ItemModelNameLength},
                                     {ItemRange, ItemRangeLength},
                                     {ItemSignal, ItemSignalLength},
                                     {ItemVersion, ItemVersionLength},
                                     {ItemModelId, ItemModelIdLength}};
    identity.itemsRead = 0;
    for (const Item& item : Items) {
        std::uint8_t request[IdentifyRequestLength] = {Stx, LetterB, Sub_b, item.code, 0, Etx};
        // 02 'B' 'b' and the item, the checksum over the header and the data, 03.
        ReplyCheck check;
        check.length = item.length + IdentifyReplyOverhead;
        check.Expect(0, Stx).Expect(1, LetterB).Expect(2, Sub_b).Expect(IdentifyItemAt, item.code);
        check.Expect(check.length - 1, Etx);
        check.sumCount = IdentifyReplyHeader + item.length;
        std::vector<std::uint8_t> reply(check.length);
        if (!Transact(request, sizeof request, reply.data(), check, Tries))
            return 0;
        const std::uint8_t* data = reply.data() + IdentifyReplyDataAt;
        switch (item.code) {
        case ItemModelName:
            identity.modelName = ItemText(data, item.length);
            break;
        case ItemRange:
            std::copy(data, data + ItemRangeLength, identity.rangeRecord.begin());
            break;
        case ItemSignal:
            identity.signal = data[0];
            break;
        case ItemVersion: {
            identity.version = ItemText(data, item.length);
            // Over the raw reply bytes: the text above stops at a control character.
            identity.versionCompare =
                CompareVersion(std::string_view(reinterpret_cast<const char*>(data), item.length));
            break;
        }
        case ItemModelId:
            identity.modelId = ItemText(data, item.length);
            break;
        default:
            break;
        }
        ++identity.itemsRead;
    }
    return 1;
}

} // namespace zev
