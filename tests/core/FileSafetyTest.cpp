// Ways a file could be lost, damaged or waited on for ever, each with its table: a trace over
// an existing file, a comment that claims more than a person types, a pipe named as an input,
// the settings written key by key, model identifiers that would become paths, and a stale
// port map entry that leads into another program's terminal.

#include "FileFaults.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/document/FileInfo.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/link/FrameTrace.h"
#include "core/link/PortMap.h"
#include "core/link/SerialPort.h"
#include "core/store/MemoryMap.h"
#include "core/store/ModelCatalog.h"
#include "core/util/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace zev;
using zevtest::FaultGuard;
using zevtest::TestHome;

namespace {

// ---- the serial trace ----

TEST(TraceFile, NeverTruncatesWhatThePathHeldAndAFailedTraceIsReported) {
    struct Case {
        const char* name;
        bool failWrites;
    } const cases[] = {{"written", false}, {"disk full", true}};
    // Any one frame serves: the checks only count it as one frame or none.
    const std::uint8_t frame[] = {0x02, 0x45, 0x62, 0x00, 0x04, 0x00, 0x00, 0x10, 0x00, 0x03};
    const std::string port = "/dev/ttyUSB0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home(false);
        home.WriteFile("v.zev", "a configuration the trace must not eat");
        std::unique_ptr<FaultGuard> faults;
        // The disk fills up after the trace's first line.
        int writes = 0;
        // Without this hook, the "written" case runs every file step normally.
        if (c.failWrites)
            faults = std::make_unique<FaultGuard>([&writes](FileStep step) {
                // The hook passes every step but Write, and lets the first Write through: writes
                // becomes 1, 1 > 1 is false, so 0 is returned; the second Write returns ENOSPC.
                return step == FileStep::Write && ++writes > 1 ? ENOSPC : 0;
            });
        // The trace is pointed at a path that already holds a configuration.
        CSerialTrace trace(home.Path("v.zev"));
        ASSERT_TRUE(trace.IsOpen());
        trace.OnFrame(FrameEvent{FrameDirection::ToRadio, frame, sizeof frame, 0, &port});
        // While the trace runs, the file there is as it was.
        EXPECT_EQ(home.ReadFile("v.zev"), "a configuration the trace must not eat");
        // Finish returns false exactly when a write failed.
        EXPECT_EQ(trace.Finish(), !c.failWrites);
        if (c.failWrites) {
            // A failed trace counts no frames, its error carries the system's text for ENOSPC, and
            // the configuration is still there.
            EXPECT_EQ(trace.Frames(), 0);
            EXPECT_NE(trace.Error().find("No space left"), std::string::npos) << trace.Error();
            EXPECT_EQ(home.ReadFile("v.zev"), "a configuration the trace must not eat");
        } else {
            EXPECT_EQ(trace.Frames(), 1);
            // rfind with position 0 tests for a prefix: the replaced file begins with the trace's
            // heading.
            EXPECT_EQ(home.ReadFile("v.zev").rfind("# zev serial trace", 0), 0u);
        }
    }
}

TEST(TraceFile, ANewTraceIsForItsOwnerOnly) {
    TestHome home(false);
    {
        CSerialTrace trace(home.Path("t.txt"));
        ASSERT_TRUE(trace.Finish());
    }
    struct stat st {};
    ASSERT_EQ(stat(home.Path("t.txt").c_str(), &st), 0);
    // Masking with 07777 keeps only the permission bits: read and write for the owner, nothing for
    // anyone else.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// ---- the comment block ----

// A file of `comment` whose comment block claims `claimed` bytes (the real length when 0).
std::string ConfigWithComment(const TestHome& home, const std::string& comment,
                              std::uint64_t claimed, bool sparse) {
    const std::string path = home.Path("c.zev");
    CConfigFile file;
    file.SetHeader(BuildHeader("ZX446A", "Zevra P4", "446-446", 1, 0, "1.01.05"));
    std::vector<std::uint8_t> image(ImageSize, 0xFF);
    EXPECT_TRUE(file.Write(path, nullptr, 0, image.data(), ImageSize, "x"));
    std::string bytes = home.ReadFile("c.zev");
    // Rebuild with the comment in place of "x", then claim another length if asked.
    std::string head = bytes.substr(0, ConfigFirstBlock + 8);
    std::string rest = bytes.substr(ConfigFirstBlock + 8 + 1);
    const std::uint64_t length = claimed ? claimed : comment.size();
    // The claimed length is stored little-endian in 4 bytes: 20 becomes 0x14 0x00 0x00 0x00, and
    // 512 MiB (0x20000000) becomes 0x00 0x00 0x00 0x20.
    for (int i = 0; i < 4; ++i)
        head[ConfigFirstBlock + 4 + static_cast<std::size_t>(i)] =
            static_cast<char>((length >> (8 * i)) & 0xFF);
    home.WriteFile("c.zev", head + comment + rest);
    // truncate lengthens the file with a hole, so the file really is as long as the claim plus
    // 2100 bytes; the file's size alone then cannot show the claim is false.
    if (sparse) {
        EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(ConfigFirstBlock + 8 + length + 2100)),
                  0);
    }
    return path;
}

TEST(CommentCap, ACommentLongerThanAPersonWritesIsRefusedBeforeAnythingIsAllocated) {
    struct Case {
        const char* name;
        std::size_t size;
        std::uint64_t claimed;
        bool sparse;
        bool readable;
    } const cases[] = {
        {"a line", 20, 0, false, true},
        {"exactly the cap", MaxCommentSize, 0, false, true},
        {"one byte over the cap", MaxCommentSize + 1, 0, false, false},
        {"sparse file claiming 512 MiB", 8, 512u * 1024 * 1024, true, false},
        {"claim past the end of the file", 8, 4000000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home(false);
        const std::string path =
            ConfigWithComment(home, std::string(c.size, 'c'), c.claimed, c.sparse);
        std::string comment;
        const auto start = std::chrono::steady_clock::now();
        // ReadComment, ReadImage and the FileInfo preview must all agree on each case: all read
        // the file or all refuse it.
        EXPECT_EQ(CConfigFile::ReadComment(path, comment), c.readable);
        std::vector<std::uint8_t> image(ImageSize);
        EXPECT_EQ(
            CConfigFile::ReadImage(path, nullptr, 0, nullptr, image.data(), ImageSize, nullptr),
            c.readable);
        // The Open dialog's preview reads the same file.
        EXPECT_EQ(FileInfo(path).comment.empty(), !c.readable);
        if (c.readable) {
            // A refused comment is not checked for size, only for refusal.
            EXPECT_EQ(comment.size(), c.size);
        }
        // Not a timing assert: a refused claim reads nothing of it, so no minute passes.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    }
}

// The writer applies the same cap as the readers, so it never makes a file they would refuse.
TEST(CommentCap, AFileIsNeverWrittenWithACommentNoReaderTakes) {
    TestHome home(false);
    CConfigFile file;
    file.SetHeader(BuildHeader("ZX446A", "Zevra P4", "446-446", 1, 0, "1.01.05"));
    std::vector<std::uint8_t> image(ImageSize, 0xFF);
    EXPECT_TRUE(file.Write(home.Path("ok.zev"), nullptr, 0, image.data(), ImageSize,
                           std::string(MaxCommentSize, 'c')));
    EXPECT_FALSE(file.Write(home.Path("big.zev"), nullptr, 0, image.data(), ImageSize,
                            std::string(MaxCommentSize + 1, 'c')));
    // A refused write leaves no file behind under the name.
    EXPECT_FALSE(FileExists(home.Path("big.zev")));
}

// ---- a pipe as an input ----

TEST(PipeInput, EveryReaderRefusesAPipeWithoutWaiting) {
    TestHome home(false);
    const std::string fifo = home.Path("pipe");
    // Nothing ever opens this FIFO for writing, so a plain open for reading blocks until a writer
    // appears; a reader that does not check for a pipe hangs here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::function<bool()> read; // true when the reader took the pipe as a file
    } const cases[] = {
        {"header",
         [&] {
             ConfigHeader h;
             return CConfigFile::ReadHeader(fifo, h);
         }},
        {"comment",
         [&] {
             std::string t;
             return CConfigFile::ReadComment(fifo, t);
         }},
        {"image",
         [&] {
             std::vector<std::uint8_t> image(ImageSize);
             return CConfigFile::ReadImage(fifo, nullptr, 0, nullptr, image.data(), ImageSize,
                                           nullptr);
         }},
        {"open preview", [&] { return !FileInfo(fifo).modelName.empty(); }},
        {"csv and data files",
         [&] {
             std::string t;
             // Only NotRegular counts as refusing the pipe; any other result means it was taken as
             // a file.
             return ReadFileCapped(fifo, t) != FileReadResult::NotRegular;
         }},
        {"ini files", [&] { return !LoadIni(fifo)->sections.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each reader runs on its own thread, so a hang shows up as a timeout rather than a stuck
        // test.
        auto result = std::async(std::launch::async, c.read);
        if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the blocked reader go before failing.
            int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
            ADD_FAILURE() << "the reader waited on the pipe";
        }
        // get() also waits for the thread to finish; every reader must report false.
        EXPECT_FALSE(result.get());
    }
}

// ---- Settings.ini in one write ----

TEST(SettingsWrite, AllKeysInOneReplacementOrNone) {
    struct Case {
        const char* name;
        bool failRename;
    } const cases[] = {{"saved", false}, {"rename fails", true}};
    const std::string before = "[Setting]\nSignal=1\nModelID=OLDID\nModelName=Old Name\n"
                               "ComPort=2\nFreqRange=400-470\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        home.WriteFile("Settings.ini", before);
        CLanguage lang(home.Dir(), '.');
        // The expected lines below show the identity's 3 stored as Signal, and its id, name and
        // range under their own keys.
        lang.ChangeModel(ModelIdentity{"ZX446A", "Zevra P4", "446-446", 3, "1.01.05"},
                         ModelSource::CommandLine);
        lang.Settings().SetComPort(5);
        int renames = 0;
        // Only renames are counted; in the failing case each rename returns EIO, while every other
        // step passes.
        FaultGuard faults([&](FileStep step) {
            if (step != FileStep::Rename)
                return 0;
            ++renames;
            return c.failRename ? EIO : 0;
        });
        EXPECT_EQ(lang.SaveSettings(), !c.failRename);
        // All five keys change through a single rename of a whole new file, not one write per key.
        EXPECT_EQ(renames, 1); // one replacement: a kill can never leave half of each
        const std::string after = home.ReadFile("Settings.ini");
        if (c.failRename) {
            // A failed rename leaves the file byte for byte as it was.
            EXPECT_EQ(after, before);
        } else {
            for (const char* line : {"Signal=3", "ModelID=ZX446A", "ModelName=Zevra P4",
                                     "ComPort=5", "FreqRange=446-446"})
                EXPECT_NE(after.find(line), std::string::npos) << line;
        }
    }
}

// ---- model identifiers ----

TEST(ModelIds, OnlyLettersDigitsDashAndUnderscoreMakeAnIdentifier) {
    struct Case {
        const char* id;
        bool ok;
    } const cases[] = {
        {"ZX446A", true},      {"zx-446_a", true},     {"", false},
        {"../../evil", false}, {"ZX446A/..", false},   {"a b", false},
        {"ZX.446", false},     {"/etc/passwd", false}, {"\xC3\xA9t\xC3\xA9", false},
        {"ZX446A\\x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsModelIdText(c.id), c.ok) << c.id;

    // The ModelID list is split at commas; accepted ids keep their order, and the refused ones are
    // listed separately rather than dropped silently.
    CModelFile file(std::make_shared<const IniData>(IniData::Parse(
                        "[Setting]\nModelID=ZX446A,../../../../elsewhere/evil,ZB_5-1,a/b\n")),
                    "");
    EXPECT_EQ(file.ModelIds(), (std::vector<std::string>{"ZX446A", "ZB_5-1"}));
    EXPECT_EQ(file.RefusedModelIds(),
              (std::vector<std::string>{"../../../../elsewhere/evil", "a/b"}));
}

// ---- the port map and the terminal of a port ----

int DeadPid() {
    // The child exits at once and the parent reaps it with waitpid, so no zombie keeps the pid
    // entry alive.
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<int>(child);
}

TEST(PortMapOwner, AnEntryOfAProcessThatIsGoneIsNoLongerFollowed) {
    struct Case {
        const char* name;
        // An empty pid means no COM3Pid key is written at all.
        std::string pid; // COM3Pid; empty: no key
        bool followed;
    } const cases[] = {
        {"no owner (a user's own entry)", "", true},
        {"owner running", std::to_string(getpid()), true},
        {"owner gone", std::to_string(DeadPid()), false},
        {"owner not a number", "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home(false);
        std::string ini = "[Ports]\nCOM3=/dev/pts/77\n";
        if (!c.pid.empty())
            ini += "COM3Pid=" + c.pid + "\n";
        home.WriteFile("Settings.ini", ini);
        CPortMap ports(home.Path("Settings.ini"));
        // An entry that is not followed falls back to DefaultDevice(3), and Resolve("COM3") must
        // give the same device as DevicePath(3).
        EXPECT_EQ(ports.DevicePath(3), c.followed ? "/dev/pts/77" : CPortMap::DefaultDevice(3));
        EXPECT_EQ(ports.Resolve("COM3"), ports.DevicePath(3));
    }
}

TEST(SerialPortClose, TheTerminalGetsBackTheSettingsItHad) {
    struct Case {
        const char* name;
        speed_t speed;
        bool canonical;
    } const cases[] = {{"a shell's terminal", B38400, true}, {"a raw fast line", B115200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pseudo-terminal gives a terminal whose settings the test can set and read back without
        // any hardware.
        int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        const std::string slave = ptsname(master);
        // A second descriptor on the same terminal, through which its settings are read before,
        // during and after the port holds it.
        int keep = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(keep, 0);
        termios before{};
        ASSERT_EQ(tcgetattr(keep, &before), 0);
        if (c.canonical)
            before.c_lflag |= ICANON | ECHO;
        else
            cfmakeraw(&before);
        cfsetispeed(&before, c.speed);
        cfsetospeed(&before, c.speed);
        ASSERT_EQ(tcsetattr(keep, TCSANOW, &before), 0);
        // Settings are read back because tcsetattr can succeed after applying only part of a
        // request; the comparisons then use what the terminal really holds.
        ASSERT_EQ(tcgetattr(keep, &before), 0);
        {
            CSerialPort port;
            ASSERT_TRUE(port.Open(slave).Ok());
            ASSERT_TRUE(port.Configure(LineSettings{9600, 8, 0, 2}).Ok());
            termios during{};
            ASSERT_EQ(tcgetattr(keep, &during), 0);
            // Configure does change the terminal, so the checks after Close test a real restoring.
            EXPECT_EQ(cfgetospeed(&during), static_cast<speed_t>(B9600));
            port.Close();
        }
        termios after{};
        ASSERT_EQ(tcgetattr(keep, &after), 0);
        // Close gives back the speed and all four flag words, whether the terminal was canonical
        // or raw.
        EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        close(keep);
        close(master);
    }
}

} // namespace
