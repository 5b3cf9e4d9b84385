/*
 * Gives bit-field access to one byte of the buffer; at() throws std::out_of_range for an index
 * past its end.
 */
#include "core/store/ParamBlock.h"

namespace zev {

void CParamBlock::SetBits(std::size_t index, int first, int count, int value) {
    // first 2, count 3 gives mask 0x1C.
    unsigned mask = ((1u << count) - 1u) << first;
    unsigned b = m_buf.at(index);
    b = (b & ~mask) | ((static_cast<unsigned>(value) << first) & mask);
    m_buf[index] = static_cast<std::uint8_t>(b);
}

int CParamBlock::Bits(std::size_t index, int first, int count) const {
    return (m_buf.at(index) >> first) & ((1 << count) - 1);
}

} // namespace zev
