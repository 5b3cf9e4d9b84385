// zev never destroys a file, never reports a failed write as done, and never waits on a pipe:
// output files of every kind of target, standard output on a full disk, traces that would
// replace the command's own file, fleet files of radios with one serial number, identifiers of
// Model.dat that would be paths, and messages that name what went wrong.

#include "Processes.h"
#include "TestHome.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sstream>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zev;
using zevtest::RunProgram;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

// The model is named in Settings.ini, in the default set's file name and on every simulator's
// command line, so zev, the catalogue and the radios all agree on it.
constexpr const char* Model = "ZX446A";

// A temporary home with a Settings.ini for the model; the simulators started through Start are
// held here and live exactly as long as the bench.
struct Bench {
    TestHome home;
    // Each SimProcess sits behind a unique_ptr, so it keeps its address when the vector grows. A
    // radio's index in this vector also names its image and log, so the first radio started logs
    // to 0.log.
    std::vector<std::unique_ptr<SimProcess>> radios;

    Bench() {
        home.WriteFile("Settings.ini", std::string("[Setting]\nModelID=") + Model +
                                           "\nModelName=Zevra P4\nFreqRange=446-446\nComPort=1\n");
    }
    // Expected texts come from the home's language files by message id, so the tests follow the
    // shipped wording rather than repeating it.
    std::string Msg(int id) const { return CLanguage(home.Dir(), '.').MessageText(id); }
    ZevRun Zev(std::vector<std::string> args) const {
        return zevtest::RunZevIn(home.Dir(), std::move(args));
    }
    // The shipped default set of the model: a configuration file to work on.
    std::string Config(const std::string& name) const {
        // The default set is copied byte for byte under a new name, so each test changes its own
        // copy and never the shipped file.
        home.WriteFile(name, home.ReadFile(std::string(Model) + "446-446DefaultSet.dat"));
        return home.Path(name);
    }
    // A fast simulated radio linked at `link` (a path in the home) with `serial`.
    bool Start(const std::string& link, const std::string& serial) {
        // The image is ImageSize bytes of 0x11. The serial is written at address 72, padded with
        // spaces to 16 bytes, and the 8 bytes at 1024 are set; "SN-1", for example, becomes "SN-1"
        // followed by 12 spaces. Every replace keeps its length, so the image size never changes.
        std::string memory(ImageSize, '\x11');
        std::string padded = serial;
        padded.resize(16, ' ');
        memory.replace(72, 16, padded);
        memory.replace(1024, 8, "PASSWORD");
        // The index is taken before the push, so the radios are numbered 0, 1, … in the order they
        // are started.
        const std::string name = std::to_string(radios.size());
        home.WriteFile(name + ".img", memory);
        radios.push_back(std::make_unique<SimProcess>(std::vector<std::string>{
            "--home", home.Dir(), "--fast", "--link", home.Path(link), "--log",
            home.Path(name + ".log"), "--memory", home.Path(name + ".img"), "--model-id", Model,
            "--model-name", "Zevra P4", "--version", "1.01.05", "--range", "446-446",
            "--range-flags", "1"}));
        // Callers assert on this result: an empty first line is taken as a simulator that never
        // came up.
        return !radios.back()->FirstLine().empty();
    }
};

bool Has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

// A path that cannot be stat'ed gives 0, which callers treat as "nothing there". With follow
// false, lstat reports a symbolic link itself rather than the file it points to.
mode_t ModeOf(const std::string& path, bool follow = true) {
    struct stat st {};
    if ((follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0)
        return 0;
    return st.st_mode;
}

// The whole string goes inside single quotes, and each quote in it closes, escapes and reopens
// them: it's becomes 'it'\''s'. Paths with spaces or quotes therefore reach sh -c as a single
// word.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

// Every command that prints fails when its standard output cannot take it.
TEST(ZevFileSafety, StandardOutputOnAFullDiskFailsTheCommand) {
    Bench b;
    const std::string file = b.Config("a.zev");
    const std::vector<std::vector<std::string>> commands = {
        {"csv", "export", file},
        {"csv", "export", file, "-o", "-"},
        {"report", file},
        {"info", file},
        {"ports"},
        {"--version"},
        {"help"},
    };
    for (const auto& command : commands) {
        // exec makes the shell replace itself with zev, so the redirection applies to zev's own
        // standard output and the exit code seen is zev's.
        std::string line = "exec " + ShellQuote(std::string(ZEV_TEST_BIN_DIR) + "/zev") +
                           " --home " + ShellQuote(b.home.Dir());
        for (const std::string& a : command)
            line += " " + ShellQuote(a);
        SCOPED_TRACE(line);
        // Every write to /dev/full fails with "no space left on device", so a command that ignores
        // write errors would still exit 0 here.
        ZevRun full = RunProgram({"sh", "-c", line + " > /dev/full"});
        EXPECT_NE(full.exitCode, 0) << full.err;
        EXPECT_TRUE(Has(full.err, "standard output")) << full.err;
        // The same command with somewhere to write succeeds.
        ZevRun fine = RunProgram({"sh", "-c", line + " > /dev/null"});
        EXPECT_EQ(fine.exitCode, 0) << fine.err;
    }
}

TEST(ZevFileSafety, DashIsStandardOutputForCsvExport) {
    Bench b;
    const std::string file = b.Config("a.zev");
    ZevRun plain = b.Zev({"csv", "export", file});
    ZevRun dash = b.Zev({"csv", "export", file, "-o", "-"});
    EXPECT_EQ(dash.exitCode, 0) << dash.err;
    EXPECT_EQ(dash.out, plain.out);
    EXPECT_TRUE(Has(dash.out, "Location,Name,Frequency"));
    // "-" must mean standard output, never a file named "-" in the current folder.
    EXPECT_FALSE(std::filesystem::exists(b.home.Path("-")));
}

// The writer's rules through the command line: the output of csv export and csv import over
// each kind of target.
TEST(ZevFileSafety, OutputTargetsOfEveryKind) {
    // written says whether the command is expected to succeed; says is the reason a refusal must
    // give on standard error.
    enum Kind { Regular0600, Link, Dangling, Device, Fifo, Folder, MissingFolder };
    struct Case {
        const char* name;
        Kind kind;
        bool written;
        const char* says;
    } const cases[] = {
        {"0600 file keeps 0600", Regular0600, true, ""},
        {"symbolic link stays, its file is updated", Link, true, ""},
        {"dangling link gets its file", Dangling, true, ""},
        {"character device untouched", Device, false, "is a device"},
        {"FIFO untouched, not waited on", Fifo, false, "is a pipe"},
        {"folder untouched", Folder, false, "is a folder"},
        {"missing folder", MissingFolder, false, "No such file"},
    };
    // Both commands run against the same seven kinds of target, since each of them writes a file
    // through -o.
    for (bool import : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (import ? " (csv import)" : " (csv export)"));
            // A fresh bench per case, so a link, FIFO or folder left by one case cannot change the
            // next one.
            Bench b;
            const std::string file = b.Config("a.zev");
            ZevRun csv = b.Zev({"csv", "export", file, "-o", b.home.Path("list.csv")});
            ASSERT_EQ(csv.exitCode, 0) << csv.err;
            std::string out = b.home.Path("out");
            // real is the file that should receive the content; it differs from out only for the
            // two link cases.
            std::string real = out;
            switch (c.kind) {
            case Regular0600:
                b.home.WriteFile("out", "old");
                chmod(out.c_str(), 0600);
                break;
            case Link:
                b.home.WriteFile("real", "old");
                chmod(b.home.Path("real").c_str(), 0640);
                // The link target is relative, so it resolves inside the home. The 0640 mode on
                // the target is checked after the write to show that writing through the link
                // keeps the target's permissions.
                ASSERT_EQ(symlink("real", out.c_str()), 0);
                real = b.home.Path("real");
                break;
            case Dangling:
                // The link points at a name that does not exist yet; a successful write has to
                // create "later" and leave the link in place.
                ASSERT_EQ(symlink("later", out.c_str()), 0);
                real = b.home.Path("later");
                break;
            case Device:
                // Making a device node needs privilege, so without it the case is skipped rather
                // than failed.
                if (mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    GTEST_SKIP() << "no permission to make a device node here";
                break;
            case Fifo:
                ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
                break;
            case Folder:
                ASSERT_EQ(mkdir(out.c_str(), 0700), 0);
                break;
            case MissingFolder:
                // Both names point into a folder that does not exist, so there is nothing to
                // create the file in.
                out = real = b.home.Path("missing/out");
                break;
            }
            // The type of out itself, seen through lstat, is recorded so the check below can show
            // that a link, device, FIFO or folder is still the same kind of thing afterwards.
            const mode_t before = ModeOf(out, false);
            const mode_t realBefore = ModeOf(real);
            ZevRun run = import ? b.Zev({"csv", "import", file, b.home.Path("list.csv"), "-o", out})
                                : b.Zev({"csv", "export", file, "-o", out});
            EXPECT_EQ(run.exitCode == 0, c.written) << run.err;
            if (c.kind != Regular0600 && c.kind != MissingFolder) {
                EXPECT_EQ(ModeOf(out, false) & S_IFMT, before & S_IFMT);
            }
            if (c.written) {
                // Cutting the home directory off the front of real gives the name ReadFile
                // expects; content other than "old" shows that the write reached the real file.
                EXPECT_NE(b.home.ReadFile(real.substr(b.home.Dir().size())), "old");
                // realBefore is 0 when the target did not exist, as with the dangling link, so
                // there are no earlier permissions to compare; 07777 keeps only the permission
                // bits.
                if (realBefore != 0) {
                    EXPECT_EQ(ModeOf(real) & 07777, realBefore & 07777);
                }
            } else {
                // A refusal has to give both the reason and the path that was refused.
                EXPECT_TRUE(Has(run.err, c.says)) << run.err;
                EXPECT_TRUE(Has(run.err, real)) << run.err;
            }
        }
    }
}

// A trace that names the command's own file is refused before anything happens.
TEST(ZevFileSafety, TraceThatWouldReplaceTheCommandsFileIsRefused) {
    Bench b;
    const std::string file = b.Config("v.zev");
    // The link gives v.zev a second name, so the refusal cannot rest on comparing the path strings
    // alone.
    ASSERT_EQ(symlink("v.zev", b.home.Path("v-link").c_str()), 0);
    // This snapshot shows that no case changed v.zev, even by one byte.
    const std::string before = b.home.ReadFile("v.zev");
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } const cases[] = {
        {"write: the file written", {"write", "--port", "/dev/null", "--trace", file, file}},
        {"write: through a link",
         {"write", "--port", "/dev/null", "--trace", b.home.Path("v-link"), file}},
        {"read: the output", {"read", "--port", "/dev/null", "--trace", file, "-o", file}},
        {"read: a new output under another name",
         {"read", "--port", "/dev/null", "--trace", b.home.Path("n.zev"), "-o",
          b.home.Path("./n.zev")}},
    };
    // The port is /dev/null, so an exit code of 1 with "would replace" shows that the trace is
    // checked before any transfer starts. In the last case "./n.zev" names the same file as n.zev,
    // and the refusal has to come before that file is created.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZevRun run = b.Zev(c.args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_TRUE(Has(run.err, "would replace")) << run.err;
        EXPECT_EQ(b.home.ReadFile("v.zev"), before);
        EXPECT_FALSE(std::filesystem::exists(b.home.Path("n.zev")));
    }
}

// Two radios of one serial number on two links of one name, read in the same second: a file
// each, for their owner only, and nothing replaced.
TEST(ZevFileSafety, FleetReadKeepsAFileForEveryRadio) {
    Bench b;
    // Two folders, so both links can be called "radio" while still being different paths.
    std::filesystem::create_directories(b.home.Path("a"));
    std::filesystem::create_directories(b.home.Path("b"));
    // Both radios carry the same serial number, so their output files cannot be told apart by
    // serial alone.
    ASSERT_TRUE(b.Start("a/radio", "SN-SAME"));
    ASSERT_TRUE(b.Start("b/radio", "SN-SAME"));
    const std::string dir = b.home.Path("reads");
    ZevRun run = b.Zev(
        {"read", "--port", b.home.Path("a/radio"), "--port", b.home.Path("b/radio"), "-o", dir});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    std::vector<std::string> names;
    // Every file that was read must be readable by its owner only (mode 0600), and exactly two
    // must exist.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
        EXPECT_EQ(ModeOf(e.path().string()) & 07777, 0600u) << e.path();
    }
    EXPECT_EQ(names.size(), 2u) << run.out;
    // A third run into the same folder adds files and keeps the two.
    ZevRun again = b.Zev(
        {"read", "--port", b.home.Path("a/radio"), "--port", b.home.Path("b/radio"), "-o", dir});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // Four entries: the second run adds two new files and keeps the first run's two unchanged.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 4);
}

// A busy port in a fleet says that it is in use, not that no radio answered.
TEST(ZevFileSafety, FleetNamesABusyPort) {
    Bench b;
    ASSERT_TRUE(b.Start("r1", "SN-1"));
    ASSERT_TRUE(b.Start("r2", "SN-2"));
    // An exclusive, non-blocking flock on r2's link stands in for another program holding the
    // port. O_CLOEXEC keeps the descriptor from being inherited across exec.
    int held = ::open(b.home.Path("r2").c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    ZevRun run = b.Zev({"read", "--port", b.home.Path("r1"), "--port", b.home.Path("r2"), "-o",
                        b.home.Path("reads")});
    // The lock is released only after zev has finished, so the whole fleet read sees r2 as busy.
    close(held);
    EXPECT_EQ(run.exitCode, 1);
    std::string row;
    std::istringstream lines(run.out);
    // r2's row is the output line that starts with its path; if several lines match, the last one
    // is kept.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(b.home.Path("r2"), 0) == 0)
            row = line;
    EXPECT_TRUE(Has(row, "in use")) << run.out;
    // Only the first 15 characters of the no-radio message are looked for in the row.
    EXPECT_FALSE(Has(row, b.Msg(msg::NoRadio).substr(0, 15))) << row;
}

// The output is checked before the radio is read, and a read that could not keep its settings
// does not say it went well.
TEST(ZevFileSafety, ReadChecksItsOutputFirstAndReportsUnsavedSettings) {
    Bench b;
    ASSERT_TRUE(b.Start("r1", "SN-1"));
    // Neither folder exists; the error has to name the missing folder, not just the file.
    ZevRun missing =
        b.Zev({"read", "--port", b.home.Path("r1"), "-o", b.home.Path("missing/dir/x.zev")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Has(missing.err, b.home.Path("missing/dir"))) << missing.err;
    // 0.log belongs to r1, the first radio started; an empty log shows that zev refused before
    // sending any frame.
    EXPECT_EQ(b.home.ReadFile("0.log"), ""); // not a frame went to the radio

    ZevRun good = b.Zev({"read", "--port", b.home.Path("r1"), "-o", b.home.Path("x.zev")});
    ASSERT_EQ(good.exitCode, 0) << good.err;
    EXPECT_EQ(ModeOf(b.home.Path("x.zev")) & 07777, 0600u); // it holds the password

    // Settings.ini that can be read but not replaced: a link into a read-only file system.
    const std::string ro = b.home.Path("ro");
    std::filesystem::create_directories(ro);
    // Mounting needs privilege; without it the rest of the test is skipped.
    if (mount("tmpfs", ro.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no permission to mount a read-only file system here";
    std::filesystem::copy_file(b.home.Path("Settings.ini"), ro + "/Settings.ini");
    // The file system is remounted read-only only after the copy, so Settings.ini can still be
    // read there but not replaced.
    const bool readOnly =
        mount("tmpfs", ro.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    // Settings.ini in the home becomes a link into the read-only mount, so saving the settings
    // fails while loading them still works.
    std::filesystem::remove(b.home.Path("Settings.ini"));
    std::filesystem::create_symlink(ro + "/Settings.ini", b.home.Path("Settings.ini"));
    ZevRun unsaved = b.Zev({"read", "--port", b.home.Path("r1"), "-o", b.home.Path("y.zev")});
    // The mount is detached before the assertions, so a failing ASSERT cannot leave it mounted
    // under the home.
    umount2(ro.c_str(), MNT_DETACH);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(unsaved.exitCode, 1) << unsaved.err;
    EXPECT_TRUE(Has(unsaved.err, "settings could not be saved")) << unsaved.err;
    EXPECT_TRUE(Has(unsaved.err, "Read-only file system")) << unsaved.err;
    // Even though the command exits 1, the configuration that was read is still kept.
    EXPECT_TRUE(std::filesystem::exists(b.home.Path("y.zev"))); // the read itself is kept
}

// Messages that point the right way.
TEST(ZevFileSafety, MessagesNameThePathAndTheReason) {
    Bench b;
    const std::string file = b.Config("a.zev");
    // Nothing writes to this FIFO, so a program that opened it for reading would block; the cases
    // show that zev refuses it without waiting.
    ASSERT_EQ(mkfifo(b.home.Path("pipe").c_str(), 0600), 0);
    // 5 MiB of 'x' for the case that is expected to be refused as "larger than" the limit.
    b.home.WriteFile("big.csv", std::string(5 * 1024 * 1024, 'x'));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> says;
        std::string never;
    } const cases[] = {
        {"missing file",
         {"info", b.home.Path("nothing.zev")},
         {b.home.Path("nothing.zev"), "No such file"},
         ""},
        {"missing file to write", {"write", b.home.Path("nothing.zev")}, {"No such file"}, ""},
        {"pipe as input (not waited on)",
         {"info", b.home.Path("pipe")},
         {"not a regular file"},
         ""},
        {"pipe as csv",
         {"csv", "import", file, b.home.Path("pipe"), "-o", b.home.Path("o.zev")},
         {"not a regular file"},
         ""},
        {"csv over the size limit",
         {"csv", "import", file, b.home.Path("big.csv"), "-o", b.home.Path("o.zev")},
         {b.home.Path("big.csv"), "larger than"},
         ""},
        {"device path that does not exist",
         {"read", "--port", "/dev/zev-no-such-port", "-o", b.home.Path("o.zev")},
         {"There is no serial port /dev/zev-no-such-port"},
         b.Msg(msg::NoRadio)},
        {"model not in the catalogue",
         {"default-set", "--model", "NOPE", "--range", "446-446", "-o", b.home.Path("o.zev")},
         {"NOPE", "not in the catalogue"},
         ""},
    };
    // Every case must fail, must print each listed text, and must never leave o.zev behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZevRun run = b.Zev(c.args);
        EXPECT_NE(run.exitCode, 0);
        for (const std::string& s : c.says)
            EXPECT_TRUE(Has(run.err, s)) << run.err;
        // An empty never means there is no forbidden text. The only case that sets one requires a
        // missing device not to be reported as "no radio answered".
        if (!c.never.empty()) {
            EXPECT_FALSE(Has(run.err, c.never)) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(b.home.Path("o.zev")));
    }
}

// An identifier of Model.dat that is a path never steers where default sets go.
TEST(ZevFileSafety, ModelIdentifiersAreNoPaths) {
    Bench b;
    std::string catalog = b.home.ReadFile("Model.dat");
    const std::string key = "ModelID=ZX446A";
    const auto at = catalog.find(key);
    ASSERT_NE(at, std::string::npos);
    // ",../../escaped/evil" is inserted right after ZX446A on that line, and the section added
    // below gives that name one frequency entry, so it looks like a fully defined model.
    catalog.insert(at + key.size(), ",../../escaped/evil");
    catalog += "\n[../../escaped/evil]\nNumber=1\nFreq0=446, 446, 446, 446, 1\n";
    b.home.WriteFile("Model.dat", catalog);
    // The folder sits two levels deep, so "../../escaped/evil" from it would land inside the home,
    // where the scan below looks.
    const std::string dir = b.home.Path("sets/inner");
    std::filesystem::create_directories(dir);
    ZevRun run = b.Zev({"default-set", "--all", "--dir", dir});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "../../escaped/evil")) << run.err; // named as refused
    // The whole home is scanned, so any path containing "evil" at any depth fails the test.
    for (const auto& e : std::filesystem::recursive_directory_iterator(b.home.Dir()))
        EXPECT_FALSE(Has(e.path().string(), "evil")) << e.path();
}

// Without its language file (or with an emptied one) a refusal still says what went wrong.
TEST(ZevFileSafety, RefusalsKeepTheirEnglishTextWithoutALanguageFile) {
    // A missing language file and an empty one are both covered, each on a fresh bench.
    for (const char* how : {"removed", "emptied"}) {
        SCOPED_TRACE(how);
        Bench b;
        // The expected text is read while the language files are still intact; the refusal must
        // then show the same wording without them.
        const std::string english = b.Msg(msg::FileUnreadable);
        ASSERT_FALSE(english.empty());
        // Both language files are changed, so the text cannot come from either of them.
        for (const char* file : {"ZEV_E.lng", "ZEV_S.lng"}) {
            if (std::string(how) == "removed")
                std::filesystem::remove(b.home.Path(file));
            else
                b.home.WriteFile(file, "");
        }
        // Content that is not a configuration makes info refuse the file as unreadable.
        b.home.WriteFile("junk.zev", "not a configuration");
        ZevRun run = b.Zev({"info", b.home.Path("junk.zev")});
        EXPECT_EQ(run.exitCode, 1);
        // Only the message's first line is compared.
        EXPECT_TRUE(Has(run.err, english.substr(0, english.find('\n')))) << run.err;
    }
}
