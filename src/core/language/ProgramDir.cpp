#include "language/ProgramDir.h"

#include <cstdlib>
#include <unistd.h>

#include <vector>

namespace zev {

std::string WithSlash(std::string dir) {
    if (dir.empty())
        return "./";
    if (dir.back() != '/')
        dir.push_back('/');
    return dir;
}

std::string ProgramDirectory(const std::string& home) {
    if (!home.empty())
        return WithSlash(home);
    if (const char* env = std::getenv("ZEV_HOME"); env && *env)
        return WithSlash(env);
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return "./";
    std::string exe(buf.data(), static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

} // namespace zev
