#pragma once
// The one writer of every file the programs make. A file replaces an older one only when it is
// complete: the content goes to a temporary file created exclusively, under an unpredictable
// name, in the same folder; it is flushed to disk and renamed over the target, and the folder
// is flushed too. A failure at any step leaves the old file byte for byte as it was and removes
// the temporary one.
//
// The target is followed through symbolic links (the link stays and its target is updated,
// a dangling link gets its target created); an existing file keeps its permissions and, where
// the process may set it, its owner. A device node, a pipe, a socket or a folder is refused
// untouched: "-o /dev/null" must never replace the system's node with a file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zev {

enum class FileAccess {
    Default,   // a new file gets what the umask leaves of 0666
    OwnerOnly, // a new file gets 0600: it holds the radio's access password, or a trace
};

enum class FileReplace {
    Allowed, // the new file replaces one of that name
    Never,   // a file that appeared under that name meanwhile is kept; the write fails
};

class CAtomicFile {
public:
    explicit CAtomicFile(std::string path, FileAccess access = FileAccess::Default,
                         FileReplace replace = FileReplace::Allowed);
    ~CAtomicFile(); // discards the temporary file unless Commit succeeded
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, std::size_t count);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Flushes, closes and renames over the target. False leaves the target untouched (unless
    // only the folder's flush after the rename failed).
    bool Commit();
    // The path written in the end: the given one, or the file its links lead to.
    const std::string& Target() const { return m_target; }
    // Why the file could not be made or written, naming the path; empty while all is well.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what, int error);

    std::string m_path;
    std::string m_target;
    std::string m_tempPath;
    std::string m_error;
    int m_fd = -1;
    bool m_failed = false;
    FileReplace m_replace = FileReplace::Allowed;
};

// Writes a whole file through CAtomicFile; `error` (when given) says why it failed.
bool WriteFileAtomically(const std::string& path, std::string_view content,
                         FileAccess access = FileAccess::Default, std::string* error = nullptr);

// The reason the last WriteFileAtomically or CAtomicFile of this thread failed, naming the
// path; empty after a success. Callers that only learn "the write failed" from a layer in
// between (a configuration save, the settings) show it beside their own message.
std::string LastWriteError();

// Where `path` leads: the file at the end of its symbolic links. Sets `error` and returns
// false when the links loop or the end is not a regular file or a missing one; `exists` says
// whether a regular file is there.
bool ResolveWriteTarget(const std::string& path, std::string& target, bool& exists,
                        std::string& error);
// True when both paths name the same file: the same existing file (through links, other
// names, hard links), or the same name in the same folder for a file not made yet.
bool SameFile(const std::string& a, const std::string& b);
// Whether a file could be written at `path` now: its links lead to a regular file or to
// nothing, in a folder that exists and takes new files. Checked before long work (reading a
// radio) whose result would otherwise be lost; `error` says why not.
bool CheckWritable(const std::string& path, std::string& error);

// The steps of a write a test can fail, as a full or failing disk would.
enum class FileStep { Create, Write, Sync, Close, Rename, SyncFolder };
// Test seam: the hook returns an errno value to fail that step with, or 0 to let it run.
// An empty hook (the default) fails nothing.
using FileFaultHook = std::function<int(FileStep)>;
void SetFileFaultHook(FileFaultHook hook);

// Data files the user may edit or receive (settings, language files, the model catalogue)
// are read whole; none comes near this size, so anything larger is refused unread.
constexpr std::size_t MaxTextFileSize = 4 * 1024 * 1024;

enum class FileReadResult { Ok, Failed, TooLarge, NotRegular };

// Opens a file to read without ever blocking on a pipe or a device: the descriptor, or -1
// with errno set (EINVAL for anything that is not a regular file).
int OpenRegularForReading(const std::string& path);

// Reads a whole regular file of at most `maxBytes`; `content` changes only on success.
FileReadResult ReadFileCapped(const std::string& path, std::string& content,
                              std::size_t maxBytes = MaxTextFileSize);
// Reads a whole file (of at most MaxTextFileSize); false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

bool FileExists(const std::string& path);

} // namespace zev
