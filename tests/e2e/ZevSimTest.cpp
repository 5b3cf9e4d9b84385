// `zev sim` as a separate program: the tool's link talks to it through the link it makes.

#include "TestHome.h"
#include "language/IniFile.h"
#include "link/PortMap.h"
#include "link/RadioLink.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

using namespace zev;
using zevtest::TestHome;

namespace {

// Runs `zev sim` with the given arguments; stops it with SIGTERM when destroyed.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args) {
        args.insert(args.begin(), {std::string(ZEV_TEST_BIN_DIR) + "/zev", "sim"});
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~SimProcess() {
        Stop();
        if (m_out >= 0)
            close(m_out);
    }

    // The first line the program printed (the device path), read within a few seconds.
    std::string FirstLine() {
        std::string line;
        while (line.empty() || line.back() != '\n') {
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0)
                return {};
            char c;
            if (read(m_out, &c, 1) != 1)
                return {};
            line.push_back(c);
        }
        line.pop_back();
        return line;
    }

    // SIGTERM, then the exit code (-1 when it did not exit normally).
    int Stop() {
        if (m_pid <= 0)
            return m_status;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_status;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = -1;
};

} // namespace

TEST(ZevSim, AnswersThroughItsLinkAndSavesTheMemoryOnSigterm) {
    TestHome home(false);
    home.WriteFile("start.img", std::string(2048, '\x11'));
    SimProcess sim({"--home", home.Dir(), "--fast", "--link", home.Path("radio"), "--memory",
                    home.Path("start.img"), "--save", home.Path("saved.img"), "--log",
                    home.Path("frames.log"), "--model-id", "QX310", "--version", "1.01.04",
                    "--port", "6"});
    std::string device = sim.FirstLine();
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    // --port 6 put the radio into the port map of the program directory.
    CPortMap map(home.Path("Settings.ini"));
    EXPECT_EQ(map.DevicePath(6), home.Path("radio"));

    CRadioLink link;
    ConnectResult found = link.Connect(map, 6);
    ASSERT_EQ(found.port, 6);
    RadioIdentity id;
    ASSERT_EQ(link.Identify(id), 1);
    EXPECT_EQ(id.modelId, "QX310");
    EXPECT_EQ(id.version, "1.01.04");
    std::uint8_t block[16];
    ASSERT_EQ(link.SetMode(2), 1);
    ASSERT_EQ(link.ReadBlock(0, 16, block), 1);
    EXPECT_EQ(block[15], 0x11);
    ASSERT_EQ(link.SetMode(3), 1);
    const std::uint8_t stamp[8] = {1, 2, 3, 4, 5, 6, 20, 0};
    ASSERT_EQ(link.WriteBlock(32, 8, stamp), 1);
    ASSERT_EQ(link.SetMode(1), 1);
    link.Close();

    EXPECT_EQ(sim.Stop(), 0);
    std::string saved = home.ReadFile("saved.img");
    ASSERT_EQ(saved.size(), 2048u);
    EXPECT_EQ(saved.substr(32, 8), std::string("\x01\x02\x03\x04\x05\x06\x14\x00", 8));
    EXPECT_EQ(saved[31], '\x11');
    EXPECT_EQ(saved[40], '\x11');
    // The link is gone and the port map entry is back to the default device.
    EXPECT_NE(access(home.Path("radio").c_str(), F_OK), 0);
    EXPECT_EQ(map.DevicePath(6), CPortMap::DefaultDevice(6));

    std::string log = home.ReadFile("frames.log");
    EXPECT_NE(log.find("Pa mode=1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Bb item=0x22"), std::string::npos) << log;
    EXPECT_NE(log.find("Ea addr=32 len=8 mode=3\n"), std::string::npos) << log;
}

TEST(ZevSim, RefusesBadOptionsAndAMemoryFileOfTheWrongSize) {
    TestHome home(false);
    home.WriteFile("short.img", std::string(100, '\0'));
    struct Row {
        std::vector<std::string> args;
        int exitCode;
    };
    for (const Row& row :
         {Row{{"--fault", "sometimes"}, 2}, Row{{"--range", "400"}, 2}, Row{{"--port", "17"}, 2},
          Row{{"--bogus", "1"}, 2}, Row{{"--memory", home.Path("short.img")}, 1}}) {
        SCOPED_TRACE(row.args.front());
        SimProcess sim(row.args);
        EXPECT_EQ(sim.FirstLine(), "");
        EXPECT_EQ(sim.Stop(), row.exitCode);
    }
}
