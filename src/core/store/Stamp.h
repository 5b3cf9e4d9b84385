#pragma once
// The programming stamp: 8 plain (not BCD) numbers of the local time — seconds, minutes,
// hours, day of month, month, year modulo 100, century, 0. Written at image 32..39 by every
// write and every default-set load, and used as the radio-information default.

#include <array>
#include <cstdint>
#include <ctime>

namespace zev {

using ProgrammingStamp = std::array<std::uint8_t, 8>;

ProgrammingStamp MakeStamp(std::time_t when);
inline ProgrammingStamp StampNow() {
    return MakeStamp(std::time(nullptr));
}

} // namespace zev
