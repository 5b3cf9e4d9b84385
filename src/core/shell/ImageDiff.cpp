/*
 * Compares two memory images address by address and explains each difference. `KindOfByte` sorts
 * an address into the programming stamp, a byte only packing sets, or a form-edited field.
 * `DifferenceOwnerText` then names it, using the data watch's `ByteOwnerText` for fields and for a
 * channel's place. `DiffImages` walks every address once, skips equal bytes and optionally the
 * stamp, and passes the XOR of the two bytes as the changed bits.
 */
#include "core/shell/ImageDiff.h"

#include "core/channels/ChannelBlock.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/shell/DataWatch.h"

namespace zev {

namespace {

// The offset within a channel record is taken from the start of the channel area. Bytes before the
// receive frequency field hold the neighbouring records' addresses rather than a form value.
bool IsChannelLink(int address) {
    if (MapRowOf(address).owner != Owner::Channel)
        return false;
    const auto offset =
        static_cast<std::size_t>((address - area::Channels.first) % ChannelRecordSize);
    return offset < ChannelRecord::RxFreq; // the previous and next record's addresses
}

} // namespace

// Order matters: the stamp range is tested first, then the layout byte and channel links, then
// bytes no block owns. Only what remains counts as a field.
ByteKind KindOfByte(int address) {
    if (address >= area::Stamp.first && address <= area::Stamp.last())
        return ByteKind::Stamp;
    if (address == LayoutByte || IsChannelLink(address))
        return ByteKind::PackSet;
    // Bytes that no block owns: packing erases them (a service level keeps them).
    if (MapRowOf(address).owner == Owner::None)
        return ByteKind::PackSet;
    return ByteKind::Field;
}

std::string DifferenceOwnerText(int address, std::uint8_t changedBits, const CLanguage& lang) {
    switch (KindOfByte(address)) {
    case ByteKind::Stamp:
        return lang.ControlText(ctl::StampBytes);
    case ByteKind::PackSet:
        if (address == LayoutByte)
            return lang.ControlText(ctl::LayoutByteOwner);
        // A link byte is named by its channel place with changed bits 0, so no field is chosen by
        // bits, followed by the channel-links text.
        if (IsChannelLink(address))
            return ByteOwnerText(address, 0, lang) + ": " + lang.ControlText(ctl::ChannelLinks);
        return lang.ControlText(ctl::UnusedBytes);
    case ByteKind::Field:
        break;
    }
    return ByteOwnerText(address, changedBits, lang);
}

std::vector<ByteDifference> DiffImages(const MemoryImage& a, const MemoryImage& b,
                                       const CLanguage& lang, bool ignoreStamp) {
    std::vector<ByteDifference> out;
    for (int address = 0; address < ImageSize; ++address) {
        const auto i = static_cast<std::size_t>(address);
        // Equal bytes are skipped before kind is computed, so unchanged bytes never cost a lookup.
        if (a[i] == b[i])
            continue;
        const ByteKind kind = KindOfByte(address);
        if (ignoreStamp && kind == ByteKind::Stamp)
            continue;
        out.push_back(ByteDifference{
            address, a[i], b[i], kind,
            DifferenceOwnerText(address, static_cast<std::uint8_t>(a[i] ^ b[i]), lang)});
    }
    return out;
}

} // namespace zev
