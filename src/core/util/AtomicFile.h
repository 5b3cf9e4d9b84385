#pragma once
// Files that replace an older one only when they are complete: the content goes to a
// temporary file in the same folder, is flushed to disk, then renamed over the target.
// A failure midway leaves the old file as it was and removes the temporary one.

#include <cstdint>
#include <string>
#include <string_view>

namespace zev {

class CAtomicFile {
public:
    explicit CAtomicFile(std::string path);
    ~CAtomicFile(); // discards the temporary file unless Commit succeeded
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, std::size_t count);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Flushes, closes and renames over the target. False leaves the target untouched.
    bool Commit();

private:
    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_failed = false;
};

bool WriteFileAtomically(const std::string& path, std::string_view content);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

bool FileExists(const std::string& path);

} // namespace zev
