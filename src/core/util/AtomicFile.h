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

// Data files the user may edit or receive (settings, language files, the model catalogue)
// are read whole; none comes near this size, so anything larger is refused unread.
constexpr std::size_t MaxTextFileSize = 4 * 1024 * 1024;

enum class FileReadResult { Ok, Failed, TooLarge };

// Reads a whole file of at most `maxBytes`; `content` changes only on success.
FileReadResult ReadFileCapped(const std::string& path, std::string& content,
                              std::size_t maxBytes = MaxTextFileSize);
// Reads a whole file (of at most MaxTextFileSize); false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

bool FileExists(const std::string& path);

} // namespace zev
