// zev read and zev write against `zev sim` where the exchange itself is at stake: late replies
// on a line paced like the real one, firmware that keeps a setting elsewhere, and a transfer
// stopped by Ctrl+C or SIGTERM.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"
#include "core/util/TextFormat.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace zev;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

constexpr const char* Model = "ZX446A"; // family 300 of the shipped language files
constexpr const char* ModelName = "Zevra P4";
constexpr int MiscByte5 = 281 + 5; // the battery save delay in the configuration
constexpr int MiscByte7 = 281 + 7; // where a radio older than x.x.15 keeps it

struct Bench {
    TestHome home;
    Bench() {
        home.WriteFile("Settings.ini", std::string("[Setting]\nModelID=") + Model + "\nModelName=" +
                                           ModelName + "\nFreqRange=446-446\nComPort=1\n");
    }
    std::string Msg(int id) const { return CLanguage(home.Dir(), '.').MessageText(id); }
    ZevRun Zev(std::vector<std::string> args) const {
        return zevtest::RunZevIn(home.Dir(), std::move(args));
    }
    // A radio of the bench's model, paced like the real line unless `fast`.
    std::vector<std::string> Radio(const std::string& name, const std::string& version, bool fast,
                                   std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--home",        home.Dir(),
                                         "--link",        home.Path(name),
                                         "--log",         home.Path(name + ".log"),
                                         "--save",        home.Path(name + ".saved"),
                                         "--model-id",    Model,
                                         "--model-name",  ModelName,
                                         "--version",     version,
                                         "--range",       "446-446",
                                         "--range-flags", "1"};
        if (fast)
            args.push_back("--fast");
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // A configuration file of the model: its default set with `patch` applied.
    std::string Configuration(const std::string& name,
                              const std::vector<std::pair<int, std::uint8_t>>& patch) const {
        const std::string defaults = home.Path(std::string(Model) + "446-446DefaultSet.dat");
        std::vector<std::uint8_t> image(ImageSize);
        std::uint32_t length = 0;
        ConfigHeader header;
        EXPECT_TRUE(CConfigFile::ReadImage(defaults, nullptr, 0, nullptr, image.data(), ImageSize,
                                           &length));
        EXPECT_TRUE(CConfigFile::ReadHeader(defaults, header));
        for (const auto& [address, value] : patch)
            image[static_cast<std::size_t>(address)] = value;
        CConfigFile file;
        EXPECT_TRUE(file.SetHeader(header));
        EXPECT_TRUE(file.Write(home.Path(name), nullptr, 0, image.data(), ImageSize, ""));
        return home.Path(name);
    }
};

std::string ImageOf(const std::string& path) {
    std::string image(ImageSize, '\0');
    std::uint32_t length = 0;
    if (!CConfigFile::ReadImage(path, nullptr, 0, nullptr,
                                reinterpret_cast<std::uint8_t*>(image.data()), ImageSize, &length))
        return {};
    return image;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The addresses of the memory writes in a simulator's log, in order.
std::vector<int> WriteAddresses(const std::string& log) {
    std::vector<int> out;
    for (const std::string& line : Lines(log))
        if (line.rfind("Ea addr=", 0) == 0)
            out.push_back(std::stoi(line.substr(8)));
    return out;
}

// A memory whose every byte tells its address, as a raw image file.
std::string PatternMemory(const Bench& b, const std::string& name) {
    std::string memory(ImageSize, '\0');
    for (int i = 0; i < ImageSize; ++i)
        memory[static_cast<std::size_t>(i)] = static_cast<char>((i * 31 + 7) & 0xFF);
    b.home.WriteFile(name, memory);
    return b.home.Path(name);
}

} // namespace

// ---- Late replies on a paced line ----

// The radio answers one read 120 ms late and, as radios do, the retry as well: every reply
// after it would be one request behind if nothing compared the echoed address.
class LateReply : public testing::TestWithParam<int> {};

TEST_P(LateReply, EndsInAnExactRead) {
    const int address = GetParam();
    Bench b;
    const std::string memory = PatternMemory(b, "radio.img");
    SimProcess sim(
        b.Radio("radio", "1.01.20", false,
                {"--memory", memory, "--fault", "late:Eb@" + std::to_string(address) + "=120*1"}));
    ASSERT_FALSE(sim.FirstLine().empty());
    ZevRun run = b.Zev({"read", "--port", b.home.Path("radio"), "-o", b.home.Path("out.dat")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(sim.Stop(), 0);
    const std::string read = ImageOf(b.home.Path("out.dat"));
    const std::string radio = b.home.ReadFile("radio.img");
    ASSERT_EQ(read.size(), radio.size());
    for (int a = 0; a < ImageSize; ++a)
        ASSERT_EQ(read[static_cast<std::size_t>(a)], radio[static_cast<std::size_t>(a)])
            << "address " << a;
    // The late block was asked for more than once: the fault did hit.
    int asked = 0;
    for (const std::string& line : Lines(b.home.ReadFile("radio.log")))
        asked += line.rfind("Eb addr=" + std::to_string(address) + " ", 0) == 0;
    EXPECT_GE(asked, 2);
}

INSTANTIATE_TEST_SUITE_P(Addresses, LateReply, testing::Values(32, 624, 1024, 1408, 1984, 2032));

// ---- Old firmware ----

// A radio older than x.x.15 keeps the battery save delay in miscellaneous byte 7: the write
// moves it there and the read brings it back, so a write and a read-back keep the setting.
TEST(ZevFirmware, BatterySaveDelayRoundTrips) {
    struct Case {
        const char* version;
        bool old;
    };
    const Case cases[] = {
        {"1.01.00", true}, {"1.01.14", true}, {"1.01.15", false}, {"1.01.20", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bench b;
        const std::string file = b.Configuration("set.dat", {{MiscByte5, 6}, {MiscByte7, 0}});
        {
            SimProcess radio(b.Radio("radio", c.version, true));
            ASSERT_FALSE(radio.FirstLine().empty());
            ZevRun run = b.Zev({"write", "--port", b.home.Path("radio"), file});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            ASSERT_EQ(radio.Stop(), 0);
        }
        const std::string held = b.home.ReadFile("radio.saved");
        ASSERT_EQ(held.size(), static_cast<std::size_t>(ImageSize));
        EXPECT_EQ(held[MiscByte5], c.old ? 0 : 6);
        EXPECT_EQ(held[MiscByte7], c.old ? 6 : 0);
        b.home.WriteFile("held.img", held);
        {
            SimProcess radio(
                b.Radio("again", c.version, true, {"--memory", b.home.Path("held.img")}));
            ASSERT_FALSE(radio.FirstLine().empty());
            ZevRun run =
                b.Zev({"read", "--port", b.home.Path("again"), "-o", b.home.Path("b.dat")});
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        const std::string read = ImageOf(b.home.Path("b.dat"));
        ASSERT_EQ(read.size(), static_cast<std::size_t>(ImageSize));
        EXPECT_EQ(read[MiscByte5], 6);
    }
}

// ---- Stopped transfers ----

namespace {

// `zev` in the background, its standard error in a file.
class ZevProcess {
public:
    ZevProcess(const Bench& b, std::vector<std::string> args) : m_err(b.home.Path("zev.err")) {
        args.insert(args.begin(), {std::string(ZEV_TEST_BIN_DIR) + "/zev", "--home", b.home.Dir()});
        m_pid = fork();
        if (m_pid == 0) {
            int fd = open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~ZevProcess() {
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }
    void Signal(int signal) { kill(m_pid, signal); }
    // The exit code, or 1000 + the signal that ended it.
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_done = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    std::string Err() const {
        std::ifstream in(m_err);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_err;
    pid_t m_pid = -1;
    bool m_done = false;
};

// Waits until the simulator's log holds `count` frames starting with `prefix`.
bool WaitForFrames(const std::string& logPath, const std::string& prefix, int count) {
    for (int i = 0; i < 3000; ++i) {
        std::ifstream in(logPath);
        int seen = 0;
        for (std::string line; std::getline(in, line);)
            seen += line.rfind(prefix, 0) == 0;
        if (seen >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The write order of the blocks at user level 0: 120..783 and 1408..2047, then the stamp.
std::vector<int> WriteOrder() {
    std::vector<int> order;
    for (int a = 120; a <= 783; a += 16)
        order.push_back(a);
    for (int a = 1408; a <= 2047; a += 16)
        order.push_back(a);
    order.push_back(32);
    return order;
}

// The radio took the blocks before `from` in the write order and none from `from` on.
void ExpectWrittenUpTo(const std::vector<int>& written, int from) {
    const std::vector<int> order = WriteOrder();
    auto stop = std::find(order.begin(), order.end(), from);
    ASSERT_NE(stop, order.end()) << from;
    std::vector<int> distinct;
    for (int a : written)
        if (distinct.empty() || distinct.back() != a)
            distinct.push_back(a);
    EXPECT_EQ(distinct, std::vector<int>(order.begin(), stop));
}

int AddressNamed(const std::string& err, const std::string& device) {
    const std::string marker = device;
    auto at = err.find(marker);
    if (at == std::string::npos)
        return -1;
    at = err.find_first_of("0123456789", at + marker.size());
    return at == std::string::npos ? -1 : std::stoi(err.substr(at));
}

} // namespace

TEST(ZevStop, WriteStopsAfterTheFrameInFlightAndNamesTheRadioAndAddress) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        Bench b;
        const std::string file = b.Configuration("set.dat", {});
        SimProcess radio(b.Radio("radio", "1.01.20", false));
        const std::string device = radio.FirstLine();
        ASSERT_FALSE(device.empty());
        ZevProcess zev(b, {"write", "--port", b.home.Path("radio"), file});
        ASSERT_TRUE(WaitForFrames(b.home.Path("radio.log"), "Ea ", 10));
        zev.Signal(signal);
        EXPECT_EQ(zev.Wait(), 128 + signal);
        ASSERT_EQ(radio.Stop(), 0);
        const std::string err = zev.Err();
        // "... the radio on DEVICE may hold a partly written configuration from address N"
        const int from = AddressNamed(err, b.home.Path("radio"));
        ASSERT_GE(from, 0) << err;
        ExpectWrittenUpTo(WriteAddresses(b.home.ReadFile("radio.log")), from);
        // Nothing was sent after the frame in flight: no mode 1 either.
        const auto log = Lines(b.home.ReadFile("radio.log"));
        EXPECT_EQ(log.back().rfind("Ea ", 0), 0u) << log.back();
    }
}

TEST(ZevStop, FleetWriteNamesEveryRadio) {
    Bench b;
    const std::string file = b.Configuration("set.dat", {});
    SimProcess a(b.Radio("radioA", "1.01.20", false));
    SimProcess c(b.Radio("radioC", "1.01.20", false));
    ASSERT_FALSE(a.FirstLine().empty());
    ASSERT_FALSE(c.FirstLine().empty());
    ZevProcess zev(
        b, {"write", "--port", b.home.Path("radioA"), "--port", b.home.Path("radioC"), file});
    ASSERT_TRUE(WaitForFrames(b.home.Path("radioA.log"), "Ea ", 10));
    ASSERT_TRUE(WaitForFrames(b.home.Path("radioC.log"), "Ea ", 10));
    zev.Signal(SIGINT);
    EXPECT_EQ(zev.Wait(), 128 + SIGINT);
    ASSERT_EQ(a.Stop(), 0);
    ASSERT_EQ(c.Stop(), 0);
    const std::string err = zev.Err();
    for (const char* name : {"radioA", "radioC"}) {
        SCOPED_TRACE(name);
        const int from = AddressNamed(err, b.home.Path(name) + " may");
        ASSERT_GE(from, 0) << err;
        ExpectWrittenUpTo(WriteAddresses(b.home.ReadFile(std::string(name) + ".log")), from);
    }
}

TEST(ZevStop, ReadLeavesNoFile) {
    Bench b;
    SimProcess radio(b.Radio("radio", "1.01.20", false));
    ASSERT_FALSE(radio.FirstLine().empty());
    ZevProcess zev(b, {"read", "--port", b.home.Path("radio"), "-o", b.home.Path("out.dat")});
    ASSERT_TRUE(WaitForFrames(b.home.Path("radio.log"), "Eb ", 20));
    zev.Signal(SIGINT);
    EXPECT_EQ(zev.Wait(), 128 + SIGINT);
    EXPECT_FALSE(std::filesystem::exists(b.home.Path("out.dat")));
    EXPECT_NE(zev.Err().find(b.Msg(msg::ReadStopped)), std::string::npos) << zev.Err();
}

TEST(ZevStop, FleetReadLeavesNoFile) {
    Bench b;
    SimProcess a(b.Radio("radioA", "1.01.20", false));
    SimProcess c(b.Radio("radioC", "1.01.20", false));
    ASSERT_FALSE(a.FirstLine().empty());
    ASSERT_FALSE(c.FirstLine().empty());
    const std::string dir = b.home.Path("reads");
    ZevProcess zev(
        b, {"read", "--port", b.home.Path("radioA"), "--port", b.home.Path("radioC"), "-o", dir});
    ASSERT_TRUE(WaitForFrames(b.home.Path("radioA.log"), "Eb ", 20));
    ASSERT_TRUE(WaitForFrames(b.home.Path("radioC.log"), "Eb ", 20));
    zev.Signal(SIGTERM);
    EXPECT_EQ(zev.Wait(), 128 + SIGTERM);
    // The directory is made before the radios are read; it stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_NE(zev.Err().find(b.Msg(msg::ReadStopped)), std::string::npos) << zev.Err();
}
