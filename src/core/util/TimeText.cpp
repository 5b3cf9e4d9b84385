/*
 * Converts a time_t to local broken-down time with localtime_r and renders it through strftime in
 * two fixed patterns.
 */
#include "core/util/TimeText.h"

namespace zev {

namespace {
std::string Formatted(const char* format, const std::tm& local) {
    // The zeroed 32 bytes hold the 19-character clock text.
    char buf[32] = {};
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}
} // namespace

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

std::string ClockText(const std::tm& local) {
    return Formatted("%Y-%m-%d %H:%M:%S", local);
}

std::string DateStamp(const std::tm& local) {
    return Formatted("%Y%m%d-%H%M%S", local);
}

} // namespace zev
