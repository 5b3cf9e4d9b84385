#pragma once
// Radio information (image 16..119): the radio's identity and the last programming time.
//   0-11 model name (NUL-padded)     12 bit 7 U/V band flag, bits 0-6 frequency range id
//   14 signalling type               15 language
//   16-23 last programmed: second, minute, hour, day, month, year % 100, century, 0
//   24-27 lower range limit, 28-31 upper limit (frequency words of MHz x 100000)
//   56-71 serial number              92-103 model identifier (written by the factory dialog)

#include "store/ParamBlock.h"

#include <string>

namespace zev {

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
};

class CRadioInfoBlock : public CParamBlock {
public:
    CRadioInfoBlock() : CParamBlock(static_cast<std::size_t>(area::RadioInfo.size)) {}
    void Reset(const DefaultsContext& ctx) override;

    std::string Text(std::size_t offset, std::size_t width) const; // up to the first NUL
    void SetText(std::size_t offset, std::size_t width, const std::string& text);
};

} // namespace zev
