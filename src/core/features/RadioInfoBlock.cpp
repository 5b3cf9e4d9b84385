#include "features/RadioInfoBlock.h"

#include <algorithm>

namespace zev {

std::string CRadioInfoBlock::Text(std::size_t offset, std::size_t width) const {
    const auto* p = reinterpret_cast<const char*>(Buffer() + offset);
    std::size_t n = 0;
    while (n < width && p[n] != '\0')
        ++n;
    return std::string(p, n);
}

void CRadioInfoBlock::SetText(std::size_t offset, std::size_t width, const std::string& text) {
    std::uint8_t* p = Buffer() + offset;
    std::fill(p, p + width, 0);
    std::copy_n(text.begin(), std::min(width, text.size()), p);
}

void CRadioInfoBlock::Reset(const DefaultsContext& ctx) {
    Erase();
    auto& b = m_buf;
    SetText(RadioInfoRecord::ModelName, RadioInfoRecord::ModelNameWidth, ctx.modelName);
    b[RadioInfoRecord::RangeFlags] = static_cast<std::uint8_t>(ctx.rangeFlags);
    b[RadioInfoRecord::Signal] = static_cast<std::uint8_t>(ctx.signal);
    b[RadioInfoRecord::Language] = 0;
    std::copy(ctx.stamp.begin(), ctx.stamp.end(), b.begin() + RadioInfoRecord::Stamp);
    PutU32(Buffer() + RadioInfoRecord::LowLimit,
           EncodeFreq(static_cast<std::uint32_t>(ctx.lowMHz) * UnitsPerMHz));
    PutU32(Buffer() + RadioInfoRecord::HighLimit,
           EncodeFreq(static_cast<std::uint32_t>(ctx.highMHz) * UnitsPerMHz));
    std::fill_n(b.begin() + RadioInfoRecord::Serial, RadioInfoRecord::SerialWidth, '-');
}

} // namespace zev
