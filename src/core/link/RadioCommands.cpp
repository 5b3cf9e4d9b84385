// The frame protocol of CRadioLink: exchanges with retries, and every command the tool sends.
// Frame layouts are in link/LinkProtocol.h.

#include "link/LinkProtocol.h"
#include "link/RadioLink.h"
#include "util/SafeText.h"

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

int CRadioLink::Exchange(const std::uint8_t* request, std::size_t requestLength,
                         std::uint8_t* reply, std::size_t replyLength) {
    PurgeInput();
    // A port that cannot take the request will not answer it either; don't wait for a reply.
    if (Write(request, requestLength) != requestLength)
        return 0;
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

int CRadioLink::Transact(const std::uint8_t* request, std::size_t requestLength,
                         std::uint8_t* reply, std::size_t replyLength, int tries) {
    m_lastError = LinkError::None;
    for (int i = 0; i < tries; ++i) {
        if (Exchange(request, requestLength, reply, replyLength))
            return 1;
        // Nothing comes back over a port that has gone.
        if (m_lastError == LinkError::HungUp || !IsOpen())
            return 0;
    }
    return 0;
}

bool CRadioLink::IsAck(const std::uint8_t* reply, std::uint8_t echo1, std::uint8_t echo2,
                       std::uint8_t second) const {
    return reply[0] == Stx && reply[1] == LetterA && reply[2] == second &&
           reply[AckEcho1] == echo1 && reply[AckEcho2] == echo2 && reply[5] == Etx;
}

int CRadioLink::AckCommand(const std::uint8_t* request, std::size_t length, std::uint8_t echo1,
                           std::uint8_t echo2) {
    std::array<std::uint8_t, AckLength> reply{};
    if (!Transact(request, length, reply.data(), reply.size(), Tries))
        return 0;
    return IsAck(reply.data(), echo1, echo2) ? 1 : 0;
}

int CRadioLink::Handshake() {
    const std::uint8_t request[HandshakeLength] = {Stx, LetterP, Sub_a, Etx};
    std::array<std::uint8_t, AckLength> reply{};
    if (!Transact(request, sizeof request, reply.data(), reply.size(), Tries))
        return 0;
    if (!IsAck(reply.data(), LetterP, Sub_a))
        return 0;
    PurgeInput();
    return 1;
}

int CRadioLink::HandshakePersistent() {
    const std::uint8_t request[HandshakeLength] = {Stx, LetterP, Sub_a, Etx};
    for (int cycle = 0; cycle < PersistentCycles; ++cycle) {
        std::array<std::uint8_t, AckLength> reply{};
        if (!Transact(request, sizeof request, reply.data(), reply.size(), Tries)) {
            if (m_lastError == LinkError::HungUp || !IsOpen())
                return 0;
            if (cycle + 1 < PersistentCycles)
                Sleep(PersistentPauseMs);
            continue;
        }
        // Something answered, but not a radio of ours: asking again will not change that.
        if (!IsAck(reply.data(), LetterP, Sub_a))
            return 0;
        PurgeInput();
        return 1;
    }
    return 0;
}

int CRadioLink::SetMode(std::uint16_t mode) {
    std::uint8_t request[ModeLength] = {Stx, LetterM, Sub_a, 0, 0, Etx};
    PutU16(request + 3, mode);
    std::array<std::uint8_t, AckLength> reply{};
    if (!Transact(request, sizeof request, reply.data(), reply.size(), Tries))
        return 0;
    if (IsAck(reply.data(), LetterM, Sub_a))
        return 1;
    if (IsAck(reply.data(), LetterM, Sub_a, Sub_c))
        return -1;
    return 0;
}

int CRadioLink::ReadBlock(std::uint32_t address, std::uint16_t count, std::uint8_t* buffer) {
    std::uint8_t request[ReadRequestLength] = {Stx, LetterE, Sub_b, 0, 0, 0, 0, 0, 0, Etx};
    PutU32(request + ReadAddressAt, address);
    PutU16(request + ReadCountAt, count);
    std::vector<std::uint8_t> reply(count + ReadReplyOverhead);
    if (!Transact(request, sizeof request, reply.data(), reply.size(), Tries))
        return 0;
    // The checksum covers the header and the data and sits right after them.
    const std::size_t covered = ReadReplyHeader + count;
    if (Checksum(reply.data() + 1, covered) != reply[1 + covered])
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
    Sleep(BlockWritePauseMs);
    return AckCommand(request.data(), request.size(), LetterE, Sub_a);
}

int CRadioLink::ReadTune(std::uint16_t index, std::uint8_t* buffer, std::size_t len) {
    if (SetMode(ModeTune) == 0)
        return -1;
    std::uint8_t request[TuneRequestLength] = {Stx, LetterV, Sub_b, 0, 0, Etx};
    PutU16(request + TuneIndexAt, index);
    std::vector<std::uint8_t> reply(len + TuneReplyOverhead);
    if (!Transact(request, sizeof request, reply.data(), reply.size(), Tries))
        return 0;
    if (reply[0] != Stx || reply[1] != LetterV || reply[2] != Sub_c ||
        reply[TuneIndexAt] != request[TuneIndexAt] ||
        reply[TuneIndexAt + 1] != request[TuneIndexAt + 1])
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
        std::vector<std::uint8_t> reply(item.length + IdentifyReplyOverhead);
        if (!Transact(request, sizeof request, reply.data(), reply.size(), Tries))
            return 0;
        const std::size_t covered = IdentifyReplyHeader + item.length;
        if (reply.front() != Stx || reply.back() != Etx ||
            Checksum(reply.data() + 1, covered) != reply[1 + covered])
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
            // Byte by byte as unsigned values, like memcmp, over the raw reply bytes.
            int c = std::memcmp(data, ProtocolGeneration, 4);
            identity.versionCompare = (c > 0) - (c < 0);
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
