/*
 * Builds and parses band-range texts, and decodes a radio's nine-byte range record into limits in
 * whole MHz. Range words go through the packed-decimal decoder and are cut to whole MHz. Parsing
 * follows "%d-%d", so a number that is missing or outside 16 bits becomes 0. A band counts as
 * fixed by its low end alone.
 */
#include "core/store/FreqRange.h"

#include "core/store/FreqCodec.h"
#include "core/util/NumText.h"

namespace zev {

namespace {

int RangeMHzOf(const std::uint8_t* p) {
    std::uint32_t word = GetU32(p);
    // An empty word gives 0, which DecodeRadioRange then replaces with its floor.
    if (word == NoFreq)
        return 0;
    return static_cast<int>(DecodeFreq(word) / UnitsPerMHz);
}

// A number that is not a 16-bit value (AtoI saturates long ones) reads as a missing one.
int Mhz16(int v) {
    return v >= 0 && v <= 0xFFFF ? v : 0;
}

} // namespace

std::string RangeText(int low, int high) {
    return FormatInt(low) + "-" + FormatInt(high);
}
std::string BandLabel(int low) {
    return "PMR" + FormatInt(low);
}
std::string SpacedRangeText(int low, int high) {
    return FormatInt(low) + " - " + FormatInt(high) + "MHz";
}

void SplitRangeText(const std::string& text, int& low, int& high) {
    // "%d-%d": the second number is read only when the first one and the dash are there.
    low = 0;
    high = 0;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits)
        return;
    // The sign is part of the text handed to AtoI, so "-5-10" gives Mhz16(-5), that is, 0.
    low = Mhz16(AtoI(text.substr(start, i - start)));
    if (i >= text.size() || text[i] != '-')
        return;
    ++i;
    std::size_t rest = i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // The high end is read only when a digit follows the blanks and sign; "433-" leaves it at 0.
    if (i < text.size() && text[i] >= '0' && text[i] <= '9')
        high = Mhz16(AtoI(text.substr(rest)));
}

bool IsFixedBandLow(int lowMHz) {
    return lowMHz == 433 || lowMHz == 446 || lowMHz == 448;
}

bool IsFixedBandRange(const std::string& rangeText) {
    int low = 0, high = 0;
    SplitRangeText(rangeText, low, high);
    return IsFixedBandLow(low);
}

FreqRangeEntry DecodeRadioRange(const std::uint8_t record[9]) {
    FreqRangeEntry e;
    // One flags byte comes first, followed by two 4-byte words at offsets 1 and 5.
    e.flags = record[0];
    e.lowMHz = RangeMHzOf(record + 1);
    e.highMHz = RangeMHzOf(record + 5);
    // An erased record decodes to 0 and 0, so both floors apply and the result is 136 to 174.
    if (e.lowMHz < 136)
        e.lowMHz = 136;
    if (e.highMHz <= 135)
        e.highMHz = 174;
    e.limitA = e.lowMHz;
    e.limitB = e.highMHz;
    return e;
}

} // namespace zev
