/*
 * Builds the 8-byte programming stamp from a time, using local calendar fields.
 */
#include "core/store/Stamp.h"

namespace zev {

ProgrammingStamp MakeStamp(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    // tm_year counts from 1900 and tm_mon from 0; the year goes out as its last two digits and its
    // century.
    int year = t.tm_year + 1900;
    return {static_cast<std::uint8_t>(t.tm_sec),     static_cast<std::uint8_t>(t.tm_min),
            static_cast<std::uint8_t>(t.tm_hour),    static_cast<std::uint8_t>(t.tm_mday),
            static_cast<std::uint8_t>(t.tm_mon + 1), static_cast<std::uint8_t>(year % 100),
            static_cast<std::uint8_t>(year / 100),   0};
}

} // namespace zev
