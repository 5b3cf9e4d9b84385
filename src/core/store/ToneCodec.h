#pragma once
// Sub-audio signalling of one direction of a channel, the 16-bit tone word:
//   bits 15-14  tone type: 0 none, 1 CTCSS, 2 and 3 CDCSS (item codes of the type lists)
//   bit 13      the entered tone was not found in its table (index then 255)
//   bit 12      carried unchanged
//   bits 11-0   one-based index into the CTCSS or CDCSS table (only the low 8 bits written)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

struct CtcssEntry {
    std::uint16_t tenths; // tone in tenths of a hertz
    bool hidden;          // offered only at the full service level
};
struct DcsEntry {
    std::uint16_t code; // three octal digits written as a decimal number (023 -> 23)
    bool hidden;
};

extern const std::array<CtcssEntry, 51> CtcssTable;
extern const std::array<DcsEntry, 107> DcsTable;

constexpr int ToneNone = 0;
constexpr int ToneCtcss = 1;
constexpr int ToneDcs = 2;
constexpr int ToneDcsInverted = 3;
constexpr int ToneNotFound = 255;

inline int ToneType(std::uint16_t word) {
    return word >> 14;
}
inline int ToneIndex(std::uint16_t word) {
    return word & 0x0FFF;
}

int CtcssIndexOf(int tenths); // 1-based, 255 when not in the table
int DcsIndexOf(int code);     // 1-based, 255 when not in the table
int ToneMissing(int value, bool dcsTable);

struct ToneTextPair {
    std::string ctcss;
    std::string dcs;
};
// Texts of a tone word for the CTCSS and CDCSS controls; repairs an index that is out of its
// table to 1 in place.
ToneTextPair ToneTexts(std::uint16_t& word);
// Sets index and not-found bit from the text of the active tone control; the type bits are
// already set. A word of type 0 is not changed.
void ToneFromText(std::uint16_t& word, std::string_view text);
// A tone word of the given type for a value from a table (tenths for CTCSS, code otherwise);
// bit 12 and the other bits of `base` above bit 13 are kept.
std::uint16_t MakeToneWord(std::uint16_t base, int type, int value);

std::string CtcssText(int index); // "%.1f" of the table entry (1-based)
std::string DcsText(int index);   // "%03d" of the table entry (1-based)
// The texts a tone choice list offers, in table order; hidden entries only when asked.
std::vector<std::string> ToneChoiceTexts(bool dcsTable, bool includeHidden);

// DTMF digits: 0-9, A-D = 10-13, '*' = 14, '#' = 15.
std::vector<std::uint8_t> DtmfTextToCodes(std::string_view text, std::size_t maxDigits);
std::string DtmfCodesToText(const std::uint8_t* codes, std::size_t count);

} // namespace zev
