/*
 * Writes files by filling a temporary file beside the target and then putting it in place, and
 * reads regular files with a size limit. The CAtomicFile constructor follows symbolic links to the
 * real target, creates the temporary file exclusively and gives it the old file's permissions or
 * new ones. Write then appends, and Commit syncs, closes, renames over the target (or only where
 * no file is) and syncs the folder. Every failure goes through Fail, which keeps the first message
 * in the object and in a per-thread last error and removes the temporary file. A settable hook can
 * make any step fail with a chosen errno.
 */
#include "core/util/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace zev {

namespace {

// A function-local static shared by every thread, replaced by SetFileFaultHook.
FileFaultHook& FaultHook() {
    static FileFaultHook hook;
    return hook;
}

// The errno a test asks this step to fail with, or 0.
int InjectedFault(FileStep step) {
    const FileFaultHook& hook = FaultHook();
    return hook ? hook(step) : 0;
}

// Per thread, so LastWriteError reports the calling thread's most recent failure.
thread_local std::string t_lastWriteError;

// "a.txt" gives ".", "/a" gives "/", and "x/y/z" gives "x/y".
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a pipe (FIFO)";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

bool SyncFolder(const std::string& folder) {
    if (int e = InjectedFault(FileStep::SyncFolder)) {
        errno = e;
        return false;
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc = fsync(fd);
    int saved = errno;
    close(fd);
    // Some file systems cannot flush a folder; the rename is then as durable as they allow.
    if (rc != 0 && (saved == EINVAL || saved == ENOTSUP))
        return true;
    // errno is restored after close so the caller reports the fsync error, not one from close.
    errno = saved;
    return rc == 0;
}

// Renames the finished file over the target, or (FileReplace::Never) only where no file is.
bool PutInPlace(const std::string& from, const std::string& to, FileReplace replace) {
    if (replace == FileReplace::Allowed)
        return rename(from.c_str(), to.c_str()) == 0;
    // RENAME_NOREPLACE fails with EEXIST when the target exists, and that returns false below.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL and ENOSYS, which mean the flag is unsupported, fall back to link.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link is made only where no name is.
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

} // namespace

void SetFileFaultHook(FileFaultHook hook) {
    FaultHook() = std::move(hook);
}

std::string LastWriteError() {
    return t_lastWriteError;
}

// Follows symbolic links one at a time, up to 40 hops, resolving a relative link against the
// folder of the link itself. A missing name returns true with exists false, and anything other
// than a regular file is an error.
bool ResolveWriteTarget(const std::string& path, std::string& target, bool& exists,
                        std::string& error) {
    std::string at = path;
    exists = false;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                target = at; // a new file, or the missing end of a dangling link
                return true;
            }
            error = at + ": " + std::strerror(errno);
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            if (hops >= 40) {
                error = path + ": too many symbolic links";
                return false;
            }
            // readlink does not terminate the text, so only the returned length n is used.
            std::vector<char> buf(PATH_MAX + 1);
            ssize_t n = readlink(at.c_str(), buf.data(), PATH_MAX);
            if (n < 0) {
                error = at + ": " + std::strerror(errno);
                return false;
            }
            std::string next(buf.data(), static_cast<std::size_t>(n));
            // A link /d/a pointing to "b" continues at /d/b, while an absolute target is taken as
            // it is.
            at = next.front() == '/' ? next : FolderOf(at) + "/" + next;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            error = at + " is " + KindOf(st.st_mode) + ", not a file: it was left untouched";
            return false;
        }
        target = at;
        exists = true;
        return true;
    }
}

// When both paths exist, they are the same file if device and inode match. Otherwise both must
// resolve to names that do not exist yet, with the same real folder and the same last name; one
// existing and one not gives false.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Not both there yet: the same name in the same folder, wherever the links lead.
    std::string ta, tb, error;
    bool ea = false, eb = false;
    if (!ResolveWriteTarget(a, ta, ea, error) || !ResolveWriteTarget(b, tb, eb, error) || ea || eb)
        return false;
    auto nameOf = [](const std::string& p) {
        auto slash = p.rfind('/');
        return slash == std::string::npos ? p : p.substr(slash + 1);
    };
    char* fa = realpath(FolderOf(ta).c_str(), nullptr);
    char* fb = realpath(FolderOf(tb).c_str(), nullptr);
    const bool same = fa && fb && std::strcmp(fa, fb) == 0 && nameOf(ta) == nameOf(tb);
    std::free(fa);
    std::free(fb);
    return same;
}

bool CheckWritable(const std::string& path, std::string& error) {
    std::string target;
    bool exists = false;
    if (!ResolveWriteTarget(path, target, exists, error))
        return false;
    const std::string folder = FolderOf(target);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "the folder " + folder + " does not exist";
        return false;
    }
    // The temporary file is made in that folder, so the folder itself must take new files.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

CAtomicFile::CAtomicFile(std::string path, FileAccess access, FileReplace replace)
    : m_path(std::move(path)), m_replace(replace) {
    // Cleared at each construction, so LastWriteError reflects this object's attempt.
    t_lastWriteError.clear();
    if (m_path.empty()) {
        Fail("no file name", 0);
        return;
    }
    bool exists = false;
    std::string error;
    if (!ResolveWriteTarget(m_path, m_target, exists, error)) {
        m_failed = true;
        m_error = error;
        t_lastWriteError = m_error;
        return;
    }
    struct stat old {};
    // If the resolved target cannot be stat'ed, it is treated as new and gets new-file
    // permissions.
    if (exists && stat(m_target.c_str(), &old) != 0)
        exists = false;

    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system.
    std::string templ = m_target + ".tmp-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (int e = InjectedFault(FileStep::Create)) {
        Fail("cannot be created", e);
        return;
    }
    // mkostemp creates the name exclusively (O_EXCL): nothing planted there is followed.
    m_fd = mkostemp(buf.data(), O_CLOEXEC);
    if (m_fd < 0) {
        Fail("cannot be created", errno);
        return;
    }
    m_tempPath = buf.data();
    if (exists) {
        // The file keeps what it was: its permissions, and its owner where we may set it.
        if (old.st_uid != geteuid() || old.st_gid != getegid())
            (void)fchown(m_fd, old.st_uid, old.st_gid);
        // 07777 keeps the setuid, setgid and sticky bits along with the permissions.
        fchmod(m_fd, old.st_mode & 07777);
    } else if (access == FileAccess::OwnerOnly) {
        fchmod(m_fd, 0600);
    } else {
        // umask can only be read by setting it, so it is set to 0 and restored straight away. A
        // umask of 022 gives 0644.
        mode_t mask = umask(0);
        umask(mask);
        fchmod(m_fd, 0666 & ~mask);
    }
}

// After a successful Commit m_tempPath is empty, so nothing is unlinked here.
CAtomicFile::~CAtomicFile() {
    if (m_fd >= 0)
        close(m_fd);
    if (!m_tempPath.empty())
        unlink(m_tempPath.c_str());
}

bool CAtomicFile::Fail(const std::string& what, int error) {
    m_failed = true;
    // Only the first failure's text is kept; later calls reuse it.
    if (m_error.empty()) {
        m_error = (m_target.empty() ? m_path : m_target) + ": " + what;
        if (error != 0)
            m_error += std::string(" (") + std::strerror(error) + ")";
    }
    t_lastWriteError = m_error;
    // Nothing of a failed write stays behind, not even until this object goes.
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        unlink(m_tempPath.c_str());
    m_tempPath.clear();
    return false;
}

bool CAtomicFile::Write(const void* data, std::size_t count) {
    // Once failed, Write and Commit both return false without touching anything.
    if (m_fd < 0 || m_failed)
        return false;
    auto p = static_cast<const char*>(data);
    while (count > 0) {
        if (int e = InjectedFault(FileStep::Write))
            return Fail("cannot be written", e);
        ssize_t n = ::write(m_fd, p, count);
        if (n < 0) {
            // An interrupted write is retried, and a short write continues from where it stopped.
            if (errno == EINTR)
                continue;
            return Fail("cannot be written", errno);
        }
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CAtomicFile::Commit() {
    if (m_fd < 0 || m_failed)
        return false;
    int e = InjectedFault(FileStep::Sync);
    // An injected fault skips the real fsync.
    if (e == 0 && fsync(m_fd) != 0)
        e = errno;
    if (e != 0)
        return Fail("cannot be written to disk", e);
    e = InjectedFault(FileStep::Close);
    int rc = close(m_fd);
    // m_fd is cleared even when close fails, so the descriptor is never closed twice.
    m_fd = -1;
    if (e == 0 && rc != 0)
        e = errno;
    if (e != 0)
        return Fail("cannot be written to disk", e);
    e = InjectedFault(FileStep::Rename);
    if (e == 0 && !PutInPlace(m_tempPath, m_target, m_replace))
        e = errno;
    if (e != 0)
        return Fail("cannot be put in place", e);
    // Cleared after the rename, so neither Fail nor the destructor unlinks the name that is now in
    // place.
    m_tempPath.clear();
    if (!SyncFolder(FolderOf(m_target)))
        return Fail("was written, but its folder cannot be flushed to disk", errno);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view content, FileAccess access,
                         std::string* error) {
    CAtomicFile file(path, access);
    // Commit runs only when Write succeeded.
    bool ok = file.Write(content) && file.Commit();
    if (!ok && error)
        *error = file.Error();
    return ok;
}

int OpenRegularForReading(const std::string& path) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    // EINVAL marks a file that opened but is not regular, and ReadFileCapped maps it to
    // NotRegular.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    // A regular file reads the same either way; clear the flag for plain reads.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FileReadResult ReadFileCapped(const std::string& path, std::string& content, std::size_t maxBytes) {
    int fd = OpenRegularForReading(path);
    if (fd < 0)
        return errno == EINVAL ? FileReadResult::NotRegular : FileReadResult::Failed;
    struct stat st {};
    // If fstat fails, the read goes ahead and relies on the check inside the loop.
    if (fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        close(fd);
        return FileReadResult::TooLarge;
    }
    // The size is checked again while reading: the file may grow.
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
        // With maxBytes 100, reading 80 bytes and then 30 more gives 110, which is TooLarge.
        // `content` is left untouched on every failure.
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
    // Uses ReadFileCapped's default limit and drops the reason for a failure.
    return ReadFileCapped(path, content) == FileReadResult::Ok;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts, while a folder or device does not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace zev
