#pragma once
// Radio information (image 16..119): the radio's identity and the last programming time.
//   0-11 model name (NUL-padded)     12 bit 7 U/V band flag, bits 0-6 frequency range id
//   14 signalling type               15 language
//   16-23 last programmed: second, minute, hour, day, month, year % 100, century, 0
//   24-27 lower range limit, 28-31 upper limit (frequency words of MHz x 100000)
//   56-71 serial number              92-103 model identifier (written by the factory dialog)

#include "core/store/ParamBlock.h"

#include <string>

namespace zev {

class CLanguage;

// The six read-only texts of the radio information view.
struct RadioInfoView {
    std::string modelName, freqRange, serial, firmware, signalling, lastProgrammed;
};

// The fields the factory dialog edits.
struct FactoryRecord {
    std::string modelName; // trimmed on both sides
    std::string uvBand;    // list 4850
    int rangeId = 0;       // bits 0-6 of byte 12
    std::uint32_t lowWord = 0, highWord = 0;
    std::string signalling; // list 4848
    std::string serial;     // trimmed on the right
    std::string language;   // list 4856
};

// "%Y-%m-%d %H:%M:%S" of a programming stamp; a value out of its range shows as its largest
// (year 2037, month 12, day 31, minute and second 59) except the hour, which shows as 0.
std::string ProgrammedDateText(const std::uint8_t* stamp);

struct RadioInfoRecord {
    static constexpr std::size_t ModelName = 0;
    static constexpr std::size_t ModelNameWidth = 12;
    static constexpr std::size_t RangeFlags = 12;
    static constexpr std::size_t Signal = 14;
    static constexpr std::size_t Language = 15;
    static constexpr std::size_t Stamp = 16;
    static constexpr std::size_t LowLimit = 24;
    static constexpr std::size_t HighLimit = 28;
    static constexpr std::size_t Serial = 56;
    static constexpr std::size_t SerialWidth = 16;
    static constexpr std::size_t ModelId = 92;
    static constexpr std::size_t ModelIdWidth = 12;
    static constexpr int UvBandBit = 7;
    static constexpr int RangeIdBits = 7;
    static constexpr std::size_t FirmwareShown = 7; // characters of the version text
};

class CRadioInfoBlock : public CParamBlock {
public:
    CRadioInfoBlock() : CParamBlock(static_cast<std::size_t>(area::RadioInfo.size)) {}
    void Reset(const DefaultsContext& ctx) override;

    std::string Text(std::size_t offset, std::size_t width) const; // up to the first NUL
    void SetText(std::size_t offset, std::size_t width, const std::string& text);

    // The view: model name and range come from the current settings, the firmware version
    // from the last identification of a radio.
    RadioInfoView LoadView(const CLanguage& lang, const std::string& firmwareVersion) const;
    FactoryRecord LoadFactory(const CLanguage& lang) const;
    // Also writes the current model identifier into bytes 92-103.
    void StoreFactory(const FactoryRecord& record, const CLanguage& lang);
};

} // namespace zev
