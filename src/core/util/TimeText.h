#pragma once
// Local times as text, in the two forms the program writes: a clock text people read (the
// same in every language, and sorted as text) and a stamp for file names.

#include <ctime>
#include <string>

namespace zev {

std::tm LocalTime(std::time_t when);
// "2026-03-07 09:05:03" (ISO 8601).
std::string ClockText(const std::tm& local);
// "20260307-090503": no blank, no colon, sorted as text.
std::string DateStamp(const std::tm& local);

} // namespace zev
