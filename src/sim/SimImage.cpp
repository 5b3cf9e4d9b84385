/*
 * Reads and writes the simulated radio's memory as a raw file of exactly SimMemorySize bytes.
 * Loading checks the size before touching memory; saving writes a temporary file in the same
 * directory and renames it over the target only after a full write, fsync and close.
 */
#include "sim/SimImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace zev::sim {

bool LoadSimImage(const std::string& path, SimMemory& memory, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // Reading the whole file lets a longer file fail the size check instead of being cut.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // On any failure memory is left untouched.
    if (bytes.size() != SimMemorySize) {
        error = path + " holds " + std::to_string(bytes.size()) + " bytes, not a " +
                std::to_string(SimMemorySize) + "-byte memory image";
        return false;
    }
    for (std::size_t i = 0; i < SimMemorySize; ++i)
        memory[i] = static_cast<std::uint8_t>(bytes[i]);
    return true;
}

bool SaveSimImage(const std::string& path, const SimMemory& memory, std::string& error) {
    // mkstemp replaces the six X's in place, so the name must be a writable, null-terminated
    // buffer.
    std::string temp = path + ".tmp-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot write beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file readable by its owner only; this gives the image ordinary
    // permissions.
    fchmod(fd, 0644);
    std::size_t done = 0;
    bool ok = true;
    while (done < memory.size()) {
        ssize_t n = ::write(fd, memory.data() + done, memory.size() - done);
        // An interrupted write is retried; a short write goes on from done.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    // The descriptor is closed even after a failed write, and a failed close also fails the save.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(name.data(), path.c_str()) == 0)
        return true;
    // errno is that of the last call that failed.
    error = "cannot write " + path + ": " + std::strerror(errno);
    ::unlink(name.data());
    return false;
}

} // namespace zev::sim
