#pragma once
// Frequencies. Arithmetic is in whole units of 10 Hz (MHz x 100000). In the memory image a
// frequency is a packed-decimal word: eight digits, one per nibble, most significant digit
// in bits 31-28, stored little-endian; 0xFFFFFFFF means no frequency. Digit order equals
// nibble order, so two words compare like the frequencies they hold.

#include <cstdint>
#include <string>
#include <string_view>

namespace zev {

class CLanguage;
class ModelContext;

constexpr std::uint32_t NoFreq = 0xFFFFFFFFu;
constexpr std::uint32_t UnitsPerMHz = 100000;
constexpr std::uint32_t MaxFreqUnits = 99999999;

// Frequency step codes stored beside a frequency.
constexpr int Step5k = 2;
constexpr int Step6k25 = 3;
constexpr int Step12k5 = 6;
constexpr int Step10k = 7;
constexpr int StepNone = 255; // an empty frequency edit

// Which step rule applies: it depends on the model family of the current model.
enum class StepFamily { Family300, Family310, Other };
StepFamily StepFamilyOf(const ModelContext& model);
StepFamily StepFamilyOf(const CLanguage& lang);

std::uint32_t EncodeFreq(std::uint32_t units);
std::uint32_t DecodeFreq(std::uint32_t word);

// "%.5f" MHz of a word; NoFreq gives "None" in choice lists and "" in edit boxes.
std::string FormatFreq(std::uint32_t word, bool choiceList);
// "%.5f" MHz of a value in units.
std::string FormatUnits(std::uint32_t units);

// Reads a MHz text (as atof reads it: leading blanks, digits, one separator, stops at the first
// other character) into units. The text is read exactly in decimal, so "446.00625" is always
// 44600625 units. roundHalf adds half a unit before cutting (edit controls and grid cells);
// the fixed choice lists cut without it. `separator` is the decimal separator the edit admits,
// besides '.'. Negative texts read as 0; values above 999.99999 MHz read as MaxFreqUnits.
std::uint32_t ParseFreq(std::string_view text, bool roundHalf, char separator = '.');

// The step rule: returns the step code and may lower `units` onto the raster.
int FreqStepCode(std::uint32_t& units, StepFamily family);

// Little-endian access to image bytes.
inline std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void PutU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}
inline std::uint16_t GetU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline void PutU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

} // namespace zev
