#pragma once
// Who a connected radio says it is.

#include <array>
#include <cstdint>
#include <string>

namespace zev {

struct RadioIdentity {
    std::string modelName;                     // item 0x03
    std::array<std::uint8_t, 9> rangeRecord{}; // item 0x05: flags, low and high frequency
    int signal = 0;                            // item 0x07
    std::string version;                       // item 0x21
    std::string modelId;                       // item 0x22
    // The version against the tool's (`CompareVersion`): -1 radio lower, 0 equal, +1 higher.
    int versionCompare = 0;
    int itemsRead = 0; // how many of the five items came back
};

} // namespace zev
