#pragma once
// The six read-only texts of the radio information view (form 1109).

#include <cstdint>
#include <string>

namespace zev {

class CLanguage;
class CRadioInfoBlock;

struct RadioInfoTexts {
    std::string modelName;      // 1111: the current model name
    std::string freqRange;      // 1113: "PMR%d" of the current range's low limit
    std::string serial;         // 1115: bytes 56-71
    std::string firmware;       // 1117: "V" + the first 7 characters of the radio's version
    std::string signalling;     // 1119: item of list 1076 for the signalling setting
    std::string lastProgrammed; // 1121: the stamp as "%Y-%m-%d %H:%M:%S"
    bool operator==(const RadioInfoTexts&) const = default;
};

// A stamp byte out of its range shows as its largest value (year 2037, month 12, day 31,
// minute and second 59), except the hour, which shows as 0.
std::string StampDisplayText(const std::uint8_t* stamp);

RadioInfoTexts RadioInfoDisplay(const CRadioInfoBlock& block, const CLanguage& lang);

} // namespace zev
