#pragma once
// Two memory images compared byte by byte, each difference named so that a dealer can read
// it: a field by its label (the data watch's `ByteOwnerText`), the programming stamp and the
// bytes that only saving sets (the layout byte, the channel records' links, the unused bytes
// of the written ranges) by what they are. `zev diff` and the verify after a write use it.

#include "core/store/MemoryMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

// What kind of byte an address holds, for a reader of a difference.
enum class ByteKind {
    Field,   // a form edits it (or an area no form shows: tune data, radio information)
    Stamp,   // the programming stamp, 32..39: every write sets it
    PackSet, // set by packing (saving, writing), never by a form
};
ByteKind KindOfByte(int address);

// The owner of a differing byte: "Programming stamp (set by every write)", "Layout byte (set
// by every save)", "Channel 3: Record links (set by every save)", else `ByteOwnerText`.
std::string DifferenceOwnerText(int address, std::uint8_t changedBits, const CLanguage& lang);

struct ByteDifference {
    int address = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    ByteKind kind = ByteKind::Field;
    std::string owner; // DifferenceOwnerText
};

// Every address at which `a` and `b` differ, in address order; without the stamp's bytes
// when `ignoreStamp`.
std::vector<ByteDifference> DiffImages(const MemoryImage& a, const MemoryImage& b,
                                       const CLanguage& lang, bool ignoreStamp = false);

} // namespace zev
