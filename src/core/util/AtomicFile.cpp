#include "util/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace zev {

CAtomicFile::CAtomicFile(std::string path) : m_path(std::move(path)) {
    if (m_path.empty())
        return;
    std::string templ = m_path + ".tmp-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    m_fd = mkostemp(buf.data(), O_CLOEXEC);
    if (m_fd >= 0) {
        m_tempPath = buf.data();
        // Keep the permissions an ordinary new file would get.
        mode_t mask = umask(0);
        umask(mask);
        fchmod(m_fd, 0666 & ~mask);
    }
}

CAtomicFile::~CAtomicFile() {
    if (m_fd >= 0)
        close(m_fd);
    if (!m_tempPath.empty())
        unlink(m_tempPath.c_str());
}

bool CAtomicFile::Write(const void* data, std::size_t count) {
    if (m_fd < 0 || m_failed)
        return false;
    auto p = static_cast<const char*>(data);
    while (count > 0) {
        ssize_t n = ::write(m_fd, p, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_failed = true;
            return false;
        }
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CAtomicFile::Commit() {
    if (m_fd < 0 || m_failed)
        return false;
    bool ok = fsync(m_fd) == 0;
    ok = (close(m_fd) == 0) && ok;
    m_fd = -1;
    if (!ok)
        return false;
    if (rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        return false;
    m_tempPath.clear();
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    CAtomicFile file(path);
    return file.Write(content) && file.Commit();
}

FileReadResult ReadFileCapped(const std::string& path, std::string& content, std::size_t maxBytes) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileReadResult::Failed;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        close(fd);
        return FileReadResult::TooLarge;
    }
    // The size is checked again while reading: the file may grow, or not be a regular file.
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            return FileReadResult::Failed;
        }
        if (n == 0)
            break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            close(fd);
            return FileReadResult::TooLarge;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    content = std::move(out);
    return FileReadResult::Ok;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    return ReadFileCapped(path, content) == FileReadResult::Ok;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace zev
