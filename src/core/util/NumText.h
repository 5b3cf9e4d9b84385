#pragma once
// Locale-independent number <-> text helpers. The desktop toolkit switches the C library
// to the user's locale, so nothing here may use strtod, atof or printf-style "%f".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zev {

// The text without the white space (' ', '\t', '\n', '\v', '\f', '\r') at either end.
std::string TrimSpace(std::string_view text);

// How many bytes of the UTF-8 `text` fit in `maxBytes` without cutting a character in two.
std::size_t Utf8Fit(std::string_view text, std::size_t maxBytes);

// atoi semantics: leading blanks, optional sign, decimal digits up to the first other
// character; no digits gives 0. Saturates instead of overflowing.
int AtoI(std::string_view text);

// atof semantics for plain decimal texts: leading blanks, optional sign, digits with one
// '.' (or the given extra separator). Returns 0 when nothing can be read; `ok` tells whether
// any digit was read.
double AtoF(std::string_view text, char separator = '.', bool* ok = nullptr);

// "%.Nf" in the C locale.
std::string FormatFixed(double value, int decimals);

// "%0Nd"-like with an optional minimum width and zero padding.
std::string FormatInt(long long value, int width = 0, bool zeroPad = false);
std::string FormatHex(unsigned long long value, int width = 0, bool upper = true);

} // namespace zev
