/*
 * Converts between frequencies in 10 Hz units, their packed-decimal image words and MHz text, and
 * picks the step code of a frequency. Units are the common form: EncodeFreq and DecodeFreq go to
 * and from the word, FormatUnits and ParseFreq go to and from text, and FreqStepCode snaps units
 * onto the raster of the family that StepFamilyOf takes from the model. A commit parses, applies
 * the step rule, then encodes, so the stored word already lies on the raster.
 */
#include "core/store/FreqCodec.h"

#include "core/language/Language.h"
#include "core/util/NumText.h"

namespace zev {

StepFamily StepFamilyOf(const ModelContext& model) {
    if (model.IsFamily(300))
        return StepFamily::Family300;
    if (model.IsFamily(310))
        return StepFamily::Family310;
    return StepFamily::Other;
}

StepFamily StepFamilyOf(const CLanguage& lang) {
    return StepFamilyOf(lang.Context());
}

std::uint32_t EncodeFreq(std::uint32_t units) {
    // Clamping keeps the value within eight decimal digits.
    if (units > MaxFreqUnits)
        units = MaxFreqUnits;
    std::uint32_t word = 0;
    std::uint32_t scale = 10000000;
    // 44600625 units give the digits 4,4,6,0,0,6,2,5, one per nibble: the word 0x44600625.
    for (int i = 0; i < 8; ++i) {
        word = (word << 4) | ((units / scale) % 10);
        scale /= 10;
    }
    return word;
}

std::uint32_t DecodeFreq(std::uint32_t word) {
    // The word's hexadecimal text read as a decimal number: reading stops at the first nibble
    // that is not a decimal digit.
    std::uint32_t units = 0;
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        std::uint32_t nibble = (word >> shift) & 0xF;
        // The last nibble is always read, so an all-zero word gives 0.
        if (!started && nibble == 0 && shift > 0)
            continue; // "%X" writes no leading zeros
        started = true;
        // Reading stops at the first non-decimal nibble: 0x446A0000 reads 446 units.
        if (nibble > 9)
            break;
        units = units * 10 + nibble;
    }
    return units;
}

std::string FormatUnits(std::uint32_t units) {
    // 44600625 units give "446" and "00625", i.e. "446.00625".
    return FormatInt(units / UnitsPerMHz) + "." + FormatInt(units % UnitsPerMHz, 5, true);
}

std::string FormatFreq(std::uint32_t word, bool choiceList) {
    if (word == NoFreq)
        return choiceList ? "None" : "";
    return FormatUnits(DecodeFreq(word));
}

std::uint32_t ParseFreq(std::string_view text, bool roundHalf, char separator) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned long long whole = 0;
    bool big = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
        // The whole part stops at 1000 with `big` set, so a long run of digits cannot overflow and
        // still ends at MaxFreqUnits.
        if (whole > 1000) {
            big = true;
            whole = 1000;
        }
        ++i;
    }
    unsigned long long fraction = 0; // five decimals in units
    int roundDigit = 0;
    if (i < text.size() && (text[i] == '.' || text[i] == separator)) {
        ++i;
        int n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Only five decimals are kept, and the sixth serves as the rounding digit;
            // "446.0062549" has the sixth digit 4, so it does not round up.
            if (n < 5)
                fraction = fraction * 10 + static_cast<unsigned>(text[i] - '0');
            else if (n == 5)
                roundDigit = text[i] - '0';
            ++n;
            ++i;
        }
        // A short fraction is padded: ".5" gives 50000 units.
        for (; n < 5; ++n)
            fraction *= 10;
    }
    // The sign is tested only after the digits have been read, so "-446" gives 0.
    if (negative)
        return 0;
    unsigned long long units = whole * UnitsPerMHz + fraction;
    if (roundHalf && roundDigit >= 5)
        ++units;
    // "999.999995" with rounding makes 99999999 + 1, which is above the limit, so it reads as
    // MaxFreqUnits.
    if (big || units > MaxFreqUnits)
        return MaxFreqUnits;
    return static_cast<std::uint32_t>(units);
}

int FreqStepCode(std::uint32_t& units, StepFamily family) {
    if (family != StepFamily::Other) {
        // The PMR families prefer the 12.5 kHz raster; only family 310 keeps 5 kHz steps.
        if (units % 1250 == 0)
            return Step12k5;
        // Family 300, 44600625 units: the remainder by 1250 is 625 and by 1000 is 625, but by 625
        // it is 0, so the code is Step6k25.
        if (units % 1000 == 0)
            return Step10k;
        if (units % 625 == 0)
            return Step6k25;
        if (family == StepFamily::Family310 && units % 500 == 0)
            return Step5k;
        // 44600300 units lose the remainder 300 and become 44600000.
        units -= units % 1250;
        return Step12k5;
    }
    // Other models try 6.25 kHz, then 5 kHz, and otherwise lower onto 6.25 kHz.
    if (units % 625 == 0)
        return Step6k25;
    if (units % 500 == 0)
        return Step5k;
    units -= units % 625;
    return Step6k25;
}

} // namespace zev
