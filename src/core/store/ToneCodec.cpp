/*
 * Maps CTCSS tones and CDCSS codes to and from the one-based table indexes a tone word carries,
 * and gives the texts the tone controls show. It also converts DTMF text to 4-bit digit codes.
 * Lookups scan two constant tables; a value not found gets index 255 and the not-found bit through
 * SetIndex. ToneTexts repairs a stored index before formatting it. ToneFromText and MakeToneWord
 * are the two ways a word is built from a value.
 */
#include "core/store/ToneCodec.h"

#include "core/util/NumText.h"

#include <algorithm>
#include <cmath>

namespace zev {

// Entry i is tone index i+1, so the order is part of the stored format; for example, index 2 is
// 670, shown as 67.0.
const std::array<CtcssEntry, 51> CtcssTable = {{
    {630, true},   {670, false},  {693, true},   {719, false},  {744, false},  {770, false},
    {797, false},  {825, false},  {854, false},  {885, false},  {915, false},  {948, false},
    {974, false},  {1000, false}, {1035, false}, {1072, false}, {1109, false}, {1148, false},
    {1188, false}, {1230, false}, {1273, false}, {1318, false}, {1365, false}, {1413, false},
    {1462, false}, {1514, false}, {1567, false}, {1598, true},  {1622, false}, {1655, true},
    {1679, false}, {1713, true},  {1738, false}, {1773, true},  {1799, false}, {1835, true},
    {1862, false}, {1899, true},  {1928, false}, {1966, true},  {1995, true},  {2035, false},
    {2065, true},  {2107, false}, {2181, false}, {2257, false}, {2291, true},  {2336, false},
    {2418, false}, {2503, false}, {2541, true},
}};

// Codes are octal digits read as decimal, so index 2 is code 23.
const std::array<DcsEntry, 107> DcsTable = {{
    {17, true},   {23, false},  {25, false},  {26, false},  {31, false},  {32, false},
    {36, false},  {43, false},  {47, false},  {50, false},  {51, false},  {53, false},
    {54, false},  {65, false},  {71, false},  {72, false},  {73, false},  {74, false},
    {114, false}, {115, false}, {116, false}, {122, false}, {125, false}, {131, false},
    {132, false}, {134, false}, {143, false}, {145, false}, {152, false}, {155, false},
    {156, false}, {162, false}, {165, false}, {172, false}, {174, false}, {205, false},
    {212, false}, {223, false}, {225, false}, {226, false}, {243, false}, {244, false},
    {245, false}, {246, false}, {251, false}, {252, false}, {255, false}, {261, false},
    {263, false}, {265, false}, {266, false}, {271, false}, {274, false}, {306, false},
    {311, false}, {315, false}, {325, false}, {331, false}, {332, false}, {343, false},
    {346, false}, {351, false}, {356, false}, {364, false}, {365, false}, {371, false},
    {411, false}, {412, false}, {413, false}, {423, false}, {431, false}, {432, false},
    {445, false}, {446, false}, {452, false}, {454, false}, {455, false}, {462, false},
    {464, false}, {465, false}, {466, false}, {503, false}, {506, false}, {516, false},
    {523, false}, {526, false}, {532, false}, {546, false}, {565, false}, {606, false},
    {612, false}, {624, false}, {627, false}, {631, false}, {632, false}, {645, false},
    {654, false}, {662, false}, {664, false}, {703, false}, {712, false}, {723, false},
    {731, false}, {732, false}, {734, false}, {743, false}, {754, false},
}};

// A linear scan where the first match gives the one-based index; for example, 670 sits at position
// 1 and returns 2.
int CtcssIndexOf(int tenths) {
    auto v = static_cast<std::uint16_t>(tenths);
    for (std::size_t i = 0; i < CtcssTable.size(); ++i)
        if (CtcssTable[i].tenths == v)
            return static_cast<int>(i) + 1;
    return ToneNotFound;
}

int DcsIndexOf(int code) {
    auto v = static_cast<std::uint16_t>(code);
    for (std::size_t i = 0; i < DcsTable.size(); ++i)
        if (DcsTable[i].code == v)
            return static_cast<int>(i) + 1;
    return ToneNotFound;
}

// Gives 1 when the value has no table entry, the flag SetIndex turns into bit 13.
int ToneMissing(int value, bool dcsTable) {
    return (dcsTable ? DcsIndexOf(value) : CtcssIndexOf(value)) == ToneNotFound ? 1 : 0;
}

std::string CtcssText(int index) {
    // at() throws for an index outside 1..51; for example, index 2 gives 670, formatted as 67, a
    // dot and 0.
    const auto& e = CtcssTable.at(static_cast<std::size_t>(index - 1));
    return FormatInt(e.tenths / 10) + "." + FormatInt(e.tenths % 10);
}

std::string DcsText(int index) {
    return FormatInt(DcsTable.at(static_cast<std::size_t>(index - 1)).code, 3, true);
}

namespace {
constexpr const char* CtcssPlaceholder = "67.0";
constexpr const char* DcsPlaceholder = "023";

// Index 0, or an index past the table, becomes 1, and the top four bits (type, not-found, bit 12)
// are kept. A stored 255 from a not-found value is repaired too, so its control shows the first
// entry.
void RepairIndex(std::uint16_t& word, int tableSize) {
    int index = ToneIndex(word);
    if (index == 0 || index > tableSize)
        word = static_cast<std::uint16_t>((word & 0xF000) | 0x0001);
}

void SetIndex(std::uint16_t& word, int index, int missing) {
    // Mask 0xD000 keeps the type bits and bit 12 and clears the old not-found bit and index. Only
    // the low 8 bits of the index are written, which is enough for 255.
    word = static_cast<std::uint16_t>((word & 0xD000) | (missing ? 0x2000 : 0) | (index & 0xFF));
}
} // namespace

ToneTextPair ToneTexts(std::uint16_t& word) {
    switch (ToneType(word)) {
    case ToneCtcss:
        RepairIndex(word, static_cast<int>(CtcssTable.size()));
        // The inactive control gets its placeholder, so both controls always receive a text.
        return {CtcssText(ToneIndex(word)), DcsPlaceholder};
    case ToneDcs:
    case ToneDcsInverted:
        RepairIndex(word, static_cast<int>(DcsTable.size()));
        return {CtcssPlaceholder, DcsText(ToneIndex(word))};
    default:
        return {CtcssPlaceholder, DcsPlaceholder};
    }
}

void ToneFromText(std::uint16_t& word, std::string_view text) {
    int type = ToneType(word);
    if (type == ToneCtcss) {
        // Clamped while still a double: a long number does not fit an int.
        double entered = std::clamp(AtoF(text) * 10 + 0.001, 400.0, 3000.0);
        int tenths = static_cast<int>(std::trunc(entered));
        SetIndex(word, CtcssIndexOf(tenths), ToneMissing(tenths, false));
    } else if (type == ToneDcs || type == ToneDcsInverted) {
        int code = std::clamp(AtoI(text), 0, 777); // AtoI saturates long numbers
        SetIndex(word, DcsIndexOf(code), ToneMissing(code, true));
    }
}

std::uint16_t MakeToneWord(std::uint16_t base, int type, int value) {
    // Any type other than CTCSS, type 0 included, looks the value up in the CDCSS table; of base,
    // only bit 12 is kept.
    bool dcs = type != ToneCtcss;
    int index = dcs ? DcsIndexOf(value) : CtcssIndexOf(value);
    auto word = static_cast<std::uint16_t>(((type & 3) << 14) | (base & 0x1000));
    SetIndex(word, index, ToneMissing(value, dcs));
    return word;
}

std::vector<std::string> ToneChoiceTexts(bool dcsTable, bool includeHidden) {
    std::vector<std::string> out;
    if (dcsTable) {
        // The texts use the same formatting as ToneTexts, so a list item matches what the control
        // shows for that entry.
        for (std::size_t i = 0; i < DcsTable.size(); ++i)
            if (includeHidden || !DcsTable[i].hidden)
                out.push_back(DcsText(static_cast<int>(i) + 1));
    } else {
        for (std::size_t i = 0; i < CtcssTable.size(); ++i)
            if (includeHidden || !CtcssTable[i].hidden)
                out.push_back(CtcssText(static_cast<int>(i) + 1));
    }
    return out;
}

// Unknown characters are skipped and do not count toward maxDigits. E and e map to 14 and F and f
// to 15, the same codes as * and #.
std::vector<std::uint8_t> DtmfTextToCodes(std::string_view text, std::size_t maxDigits) {
    std::vector<std::uint8_t> codes;
    for (char c : text) {
        if (codes.size() >= maxDigits)
            break;
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c == '*')
            v = 14;
        else if (c == '#')
            v = 15;
        if (v >= 0)
            codes.push_back(static_cast<std::uint8_t>(v));
    }
    return codes;
}

std::string DtmfCodesToText(const std::uint8_t* codes, std::size_t count) {
    // Only the low four bits pick the character, so 14 reads back as * and a code above 15 wraps.
    static const char digits[] = "0123456789ABCD*#";
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(digits[codes[i] & 0xF]);
    return out;
}

} // namespace zev
