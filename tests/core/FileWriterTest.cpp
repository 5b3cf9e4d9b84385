// The one writer of every file: what it does with each kind of target, with every failing step,
// and the promise behind it: a failed write leaves the old file byte for byte as it was.

#include "FileFaults.h"
#include "TestHome.h"
#include "core/util/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zev;
using zevtest::FaultGuard;
using zevtest::TestHome;

namespace {

std::string Slurp(const std::string& path) {
    std::string text;
    // Reads are capped at 64 MiB; anything but Ok fails the test and names the path.
    EXPECT_EQ(ReadFileCapped(path, text, 64 * 1024 * 1024), FileReadResult::Ok) << path;
    return text;
}

mode_t ModeOf(const std::string& path, bool follow = true) {
    struct stat st {};
    // lstat reports a link itself, stat what it points to; a missing path gives mode 0, which
    // later checks take as "no file".
    if ((follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0)
        return 0;
    return st.st_mode;
}

// Names in a folder that look like the writer's temporary files.
std::vector<std::string> TempFilesIn(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name).find(".tmp-") != std::string::npos)
                out.push_back(e->d_name);
        closedir(d);
    }
    return out;
}

// A small tmpfs of its own where the process may mount one (root in CI); else nothing, and
// the full disk is played by the fault hook.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& dir) : m_dir(dir) {
        mkdir(dir.c_str(), 0755);
        // Mounting needs privilege; on failure m_mounted stays false, and the errors of mkdir and
        // mount are not reported.
        m_mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
    }
    ~SmallFileSystem() {
        // MNT_DETACH unmounts lazily, so the unmount succeeds even while something in it is still
        // open.
        if (m_mounted)
            umount2(m_dir.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Mounted() const { return m_mounted; }
    // Fills what is left of it.
    void Fill() const {
        int fd =
            ::open((m_dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        std::string block(4096, 'f');
        // Whole blocks are written until write returns 0 or -1, that is, until the filesystem has
        // no room left.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::write(fd, block.data(), 1); // the last bytes of a block
        close(fd);
    }

private:
    std::string m_dir;
    bool m_mounted = false;
};

// Each kind of thing a path can name; FullDisk is a regular file on a filesystem with no room
// left.
enum class Target { Regular0600, SymbolicLink, DanglingLink, CharDevice, Fifo, Folder, FullDisk };

struct TargetCase {
    const char* name;
    Target target;
    bool written;         // the write succeeds
    const char* errorHas; // part of the reason when refused
};

class WriterTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(WriterTargets, EachKindOfTargetGetsItsResultAndAFailureKeepsTheOldFile) {
    const TargetCase& c = GetParam();
    TestHome home(false);
    std::string dir = home.Dir();
    std::string path = home.Path("out.dat"); // what the command names
    std::string real = path;                 // where the bytes end up
    const std::string oldContent = "old content\n";
    // The new content must be refused for lack of room, while the old content was written before
    // the filesystem was filled.
    const std::string newContent(70000, 'n'); // larger than a full disk takes
    std::unique_ptr<SmallFileSystem> fs;
    std::unique_ptr<FaultGuard> faults;

    switch (c.target) {
    case Target::Regular0600:
        home.WriteFile("out.dat", oldContent);
        chmod(path.c_str(), 0600);
        break;
    case Target::SymbolicLink:
        home.WriteFile("real.dat", oldContent);
        // 0640 differs from what a new file would get, so the check at realBefore shows the mode
        // kept through the link.
        chmod(home.Path("real.dat").c_str(), 0640);
        ASSERT_EQ(symlink("real.dat", path.c_str()), 0);
        real = home.Path("real.dat");
        break;
    case Target::DanglingLink:
        // The link points at nothing; a successful write must create missing.dat through it.
        ASSERT_EQ(symlink("missing.dat", path.c_str()), 0);
        real = home.Path("missing.dat");
        break;
    case Target::CharDevice:
        // A node of its own with /dev/null's numbers: the test never risks the system's.
        if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "no permission to make a device node here";
        break;
    case Target::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Target::Folder:
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        break;
    case Target::FullDisk:
        fs = std::make_unique<SmallFileSystem>(home.Path("small"));
        // dir is moved into the small filesystem, so the check for temporary files looks where the
        // writer worked.
        dir = home.Path("small") + "/";
        path = real = dir + "out.dat";
        {
            // The old file is written with plain system calls, before Fill, so it exists and keeps
            // its content.
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, oldContent.data(), oldContent.size()),
                      static_cast<ssize_t>(oldContent.size()));
            close(fd);
        }
        // Either the full tmpfs or the hook gives ENOSPC on writing, so both give "No space left".
        if (fs->Mounted())
            fs->Fill();
        else
            faults = std::make_unique<FaultGuard>(
                [](FileStep step) { return step == FileStep::Write ? ENOSPC : 0; });
        break;
    }
    // before looks at the entry at the path itself, a link or node; realBefore follows links and
    // is 0 for the dangling link.
    const mode_t before = ModeOf(path, false);
    const mode_t realBefore = ModeOf(real);

    std::string error;
    const bool ok = WriteFileAtomically(path, newContent, FileAccess::Default, &error);
    // The hook is cleared before the checks, so nothing after the write runs under the fault.
    faults.reset();

    EXPECT_EQ(ok, c.written) << error;
    EXPECT_TRUE(TempFilesIn(dir).empty());
    // What the path was, it still is: a link stays a link, a node a node.
    if (c.target != Target::Regular0600 && c.target != Target::FullDisk) {
        // S_IFMT compares only the kind of entry, so a link written through stays a link and a
        // node is never replaced by a file.
        EXPECT_EQ(ModeOf(path, false) & S_IFMT, before & S_IFMT);
    }
    if (c.written) {
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(Slurp(real), newContent);
        // lstat shows the bytes ended up in a regular file, not in a link or node.
        EXPECT_TRUE(S_ISREG(ModeOf(real, false)));
        if (realBefore != 0) { // an existing file keeps its permissions
            EXPECT_EQ(ModeOf(real) & 07777, realBefore & 07777);
        }
    } else {
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        // The error names the resolved path; for every target but the links it is the path the
        // command named.
        EXPECT_NE(error.find(real), std::string::npos) << error;
        // Of the refused targets only the full disk held a regular file, so only there is the old
        // content checked.
        if (S_ISREG(before)) {
            EXPECT_EQ(Slurp(real), oldContent);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WriterTargets,
    testing::Values(TargetCase{"Regular0600", Target::Regular0600, true, ""},
                    TargetCase{"SymbolicLink", Target::SymbolicLink, true, ""},
                    TargetCase{"DanglingLink", Target::DanglingLink, true, ""},
                    TargetCase{"CharDevice", Target::CharDevice, false, "is a device"},
                    TargetCase{"Fifo", Target::Fifo, false, "is a pipe"},
                    TargetCase{"Folder", Target::Folder, false, "is a folder"},
                    TargetCase{"FullDisk", Target::FullDisk, false, "No space left"}),
    [](const testing::TestParamInfo<TargetCase>& row) { return std::string(row.param.name); });

struct StepCase {
    FileStep step;
    bool oldKept; // the folder's flush fails after the rename: the new file is in place
};

TEST(Writer, EveryFailingStepIsAFailureAndKeepsTheOldFile) {
    // SyncFolder comes after the rename, so a failure there is reported though the new file is
    // already in place.
    const StepCase cases[] = {{FileStep::Create, true}, {FileStep::Write, true},
                              {FileStep::Sync, true},   {FileStep::Close, true},
                              {FileStep::Rename, true}, {FileStep::SyncFolder, false}};
    for (const StepCase& c : cases) {
        // Steps are traced by their number.
        SCOPED_TRACE(static_cast<int>(c.step));
        TestHome home(false);
        home.WriteFile("a.zev", "the old file");
        FaultGuard faults([&c](FileStep step) { return step == c.step ? EIO : 0; });
        std::string error;
        EXPECT_FALSE(
            WriteFileAtomically(home.Path("a.zev"), "the new file", FileAccess::Default, &error));
        EXPECT_NE(error.find(home.Path("a.zev")), std::string::npos) << error;
        EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
        // LastWriteError repeats the error just returned.
        EXPECT_EQ(LastWriteError(), error);
        EXPECT_EQ(home.ReadFile("a.zev"), c.oldKept ? "the old file" : "the new file");
        EXPECT_TRUE(TempFilesIn(home.Dir()).empty());
    }
}

// Any schedule of faults, at any write of a file written in pieces of any size: the file is
// either the whole new content (success) or the whole old one (failure), and no temporary file
// stays behind.
TEST(Writer, RandomFaultSchedulesNeverLeaveAMixedFile) {
    // Fixed seeds make each of the 150 schedules reproducible.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        TestHome home(false);
        std::string oldContent(rng() % 5000, 'o');
        for (char& ch : oldContent)
            ch = static_cast<char>('a' + rng() % 26);
        // About a quarter of the seeds start with no file at all.
        const bool hadFile = rng() % 4 != 0;
        if (hadFile)
            home.WriteFile("f", oldContent);
        std::string newContent(rng() % 20000, 'x');
        for (char& ch : newContent)
            ch = static_cast<char>('A' + rng() % 26);
        // Fail the n-th call of one step (0: none), with one of the errors a disk gives.
        const auto failStep = static_cast<FileStep>(rng() % 5); // Create .. Rename
        // failAt 0 never matches, since ++calls is at least 1; a failAt beyond the calls the step
        // gets also never fires. So fired, not failAt, decides the result expected at 662.
        const int failAt = static_cast<int>(rng() % 4);
        const int errors[] = {ENOSPC, EIO, EDQUOT, EROFS};
        const int error = errors[rng() % 4];
        int calls = 0;
        bool fired = false;
        FaultGuard faults([&](FileStep step) {
            if (step != failStep || ++calls != failAt)
                return 0;
            fired = true;
            return error;
        });
        bool ok = true;
        {
            CAtomicFile file(home.Path("f"));
            for (std::size_t at = 0; ok && at < newContent.size();) {
                // Pieces of 1 to 3000 bytes, the last cut to what remains: for 5000 bytes that
                // might be 2999, 1500, then 501. Empty content makes no Write, only Commit.
                std::size_t n = std::min<std::size_t>(1 + rng() % 3000, newContent.size() - at);
                ok = file.Write(newContent.data() + at, n);
                at += n;
            }
            // Commit is skipped after a failed Write, and the file object is destroyed at the end
            // of the block, before the folder is checked for temporary files.
            ok = ok && file.Commit();
        }
        EXPECT_EQ(ok, !fired);
        std::string now;
        const bool exists = ReadFileCapped(home.Path("f"), now) == FileReadResult::Ok;
        if (ok) {
            EXPECT_EQ(now, newContent);
        } else if (hadFile) {
            EXPECT_EQ(now, oldContent);
        } else {
            // With no old file, a failure must leave nothing at the name.
            EXPECT_FALSE(exists);
        }
        EXPECT_TRUE(TempFilesIn(home.Dir()).empty());
    }
}

TEST(Writer, NewFilesGetTheirAccessAndOldFilesKeepTheirs) {
    struct Case {
        const char* name;
        int existingMode; // 0: no file yet
        FileAccess access;
        int expected;
    } const cases[] = {
        {"new, default", 0, FileAccess::Default, 0644},
        {"new, owner only", 0, FileAccess::OwnerOnly, 0600},
        {"0600 stays 0600", 0600, FileAccess::Default, 0600},
        {"0640 stays 0640 though owner-only was asked", 0640, FileAccess::OwnerOnly, 0640},
        {"0755 stays 0755", 0755, FileAccess::Default, 0755},
    };
    // A fixed umask of 022 makes "new, default" come out as 0644 whatever the runner's umask; the
    // old one is restored at the end.
    const mode_t mask = umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home(false);
        if (c.existingMode) {
            home.WriteFile("f", "old");
            chmod(home.Path("f").c_str(), static_cast<mode_t>(c.existingMode));
        }
        EXPECT_TRUE(WriteFileAtomically(home.Path("f"), "new", c.access));
        EXPECT_EQ(static_cast<int>(ModeOf(home.Path("f")) & 07777), c.expected);
    }
    umask(mask);
}

TEST(Writer, NeverReplaceKeepsAFileThatTookTheName) {
    struct Case {
        const char* name;
        bool taken;
    } const cases[] = {{"free name", false}, {"name taken", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home(false);
        if (c.taken)
            home.WriteFile("radio.dat", "another radio's read");
        // FileReplace::Never makes Commit fail rather than replace a file that holds the name.
        CAtomicFile file(home.Path("radio.dat"), FileAccess::OwnerOnly, FileReplace::Never);
        // The other file may appear only now, after the writer looked.
        EXPECT_TRUE(file.Write("this radio's read"));
        // Write succeeds either way; only Commit sees that the name is taken.
        EXPECT_EQ(file.Commit(), !c.taken);
        EXPECT_EQ(home.ReadFile("radio.dat"),
                  c.taken ? "another radio's read" : "this radio's read");
        EXPECT_TRUE(TempFilesIn(home.Dir()).empty());
    }
}

TEST(Writer, ATemporaryNamePlantedBesideTheTargetIsNeverFollowed) {
    TestHome home(false);
    home.WriteFile("victim", "not to be touched");
    // Links under every name a fixed scheme would use.
    for (const char* name : {"out.pdf.part", "out.pdf.tmp", "out.pdf.tmp-XXXXXX"})
        ASSERT_EQ(symlink(home.Path("victim").c_str(), home.Path(name).c_str()), 0);
    // The write succeeds and the victim is untouched, so none of these link names was used as the
    // temporary file.
    EXPECT_TRUE(WriteFileAtomically(home.Path("out.pdf"), "%PDF new"));
    EXPECT_EQ(home.ReadFile("victim"), "not to be touched");
    EXPECT_EQ(home.ReadFile("out.pdf"), "%PDF new");
}

TEST(Writer, CheckWritableAndSameFileLookThroughLinks) {
    TestHome home(false);
    home.WriteFile("a", "x");
    ASSERT_EQ(symlink("a", home.Path("link").c_str()), 0);
    ASSERT_EQ(symlink("new", home.Path("dangling").c_str()), 0);
    ASSERT_EQ(mkdir(home.Path("dir").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(home.Path("fifo").c_str(), 0600), 0);
    std::string error;
    struct Writable {
        std::string path;
        bool ok;
    } const writable[] = {
        {home.Path("a"), true},    {home.Path("link"), true},    {home.Path("dangling"), true},
        {home.Path("new"), true},  {home.Path("dir/new"), true}, {home.Path("missing/new"), false},
        {home.Path("dir"), false}, {home.Path("fifo"), false},
    };
    for (const Writable& w : writable)
        EXPECT_EQ(CheckWritable(w.path, error), w.ok) << w.path << " " << error;

    struct Same {
        std::string a, b;
        bool same;
    } const same[] = {
        {home.Path("a"), home.Path("a"), true},
        {home.Path("a"), home.Path("link"), true},
        {home.Path("a"), home.Path("dir/../a"), true},
        {home.Path("new"), home.Path("dangling"), true},
        {home.Path("new"), home.Path("dir/../new"), true},
        {home.Path("a"), home.Path("new"), false},
        {home.Path("new"), home.Path("other"), false},
    };
    for (const Same& s : same)
        EXPECT_EQ(SameFile(s.a, s.b), s.same) << s.a << " " << s.b;
}

} // namespace
