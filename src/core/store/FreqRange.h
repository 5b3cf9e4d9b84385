#pragma once
// Frequency ranges of the radios: the catalogue's range records, the range a radio reports,
// and the texts a range is written as.

#include <cstdint>
#include <string>

namespace zev {

struct FreqRangeEntry {
    int lowMHz = 0;
    int highMHz = 0;
    int limitA = 0;
    int limitB = 0;
    int flags = 0; // only the low byte counts: bit 7 the U/V band flag, bits 0-6 a range id
    bool operator==(const FreqRangeEntry&) const = default;
};

// The entry used for a range key that is missing.
constexpr FreqRangeEntry FallbackRange{136, 174, 136, 174, 0x80};

// Range texts: "%d-%d" everywhere, "PMR%d" on the status bar, "%d - %dMHz" in information
// displays.
std::string RangeText(int low, int high);
std::string BandLabel(int low);
std::string SpacedRangeText(int low, int high);
// Splits a range text "%d-%d"; a missing number, or one that is not a 16-bit value, reads as 0.
void SplitRangeText(const std::string& text, int& low, int& high);

// A fixed band: a range whose low limit is 433, 446 or 448 MHz. Its channels are the band's
// own, chosen from a list rather than typed. The catalogue, the channel pages and the channel
// grid all ask here.
bool IsFixedBandLow(int lowMHz);
// The same for a range text "%d-%d".
bool IsFixedBandRange(const std::string& rangeText);

// The range record a radio reports: one flags byte, then the low and the high limit as
// frequency words (little-endian). Empty limits give 136-174.
FreqRangeEntry DecodeRadioRange(const std::uint8_t record[9]);

} // namespace zev
