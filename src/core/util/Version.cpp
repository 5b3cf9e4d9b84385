/*
 * Compares a version's first four bytes with ours, unsigned, where missing bytes count 0: "1.0"
 * against "1.01" gives -1.
 */
#include "core/util/Version.h"

#include <cstddef>

namespace zev {

int CompareVersion(std::string_view version) {
    const std::string_view ours = ToolVersion;
    for (std::size_t i = 0; i < 4; ++i) {
        unsigned a = i < version.size() ? static_cast<unsigned char>(version[i]) : 0u;
        unsigned b = static_cast<unsigned char>(ours[i]);
        if (a != b)
            return a > b ? 1 : -1;
    }
    return 0;
}

} // namespace zev
