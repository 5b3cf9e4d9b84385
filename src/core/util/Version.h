#pragma once
// The tool's version, and how another version (a radio's, a configuration file's) is compared
// with it: the first four characters, the protocol generation ("1.01"), decide.

#include <string_view>

namespace zev {

// The tool's protocol and data version.
inline constexpr const char* ToolVersion = "1.01.02.001";

// -1, 0 or +1: the first four characters of `version` against those of ours, byte for byte as
// unsigned values; a character missing from a shorter text counts as 0.
int CompareVersion(std::string_view version);

} // namespace zev
