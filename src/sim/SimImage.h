#pragma once
// The simulated radio's memory file: a raw image of the radio's 2048 bytes, address 0 first,
// nothing before or after it (the file is exactly 2048 bytes long).

#include <array>
#include <cstdint>
#include <string>

namespace zev::sim {

inline constexpr std::size_t SimMemorySize = 2048;
using SimMemory = std::array<std::uint8_t, SimMemorySize>;

// False with a reason when the file cannot be read or is not exactly 2048 bytes long.
bool LoadSimImage(const std::string& path, SimMemory& memory, std::string& error);
// Writes a temporary file beside `path` and renames it over, so a failure keeps the old one.
bool SaveSimImage(const std::string& path, const SimMemory& memory, std::string& error);

} // namespace zev::sim
