// `zev sim` as a separate program: the tool's link talks to it through the link it makes.

#include "Processes.h"
#include "TestHome.h"
#include "core/language/IniFile.h"
#include "core/link/PortMap.h"
#include "core/link/RadioLink.h"
#include "core/service/AdjustSession.h"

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
using zevtest::SimProcess;
using zevtest::TestHome;

// The memory file is 2048 bytes of 0x11, so bytes 31 and 40, just outside the 8-byte write at 32,
// show the write touched nothing else; the save file gets the memory when Stop ends the simulator.
TEST(ZevSim, AnswersThroughItsLinkAndSavesTheMemoryOnSigterm) {
    TestHome home(false);
    home.WriteFile("start.img", std::string(2048, '\x11'));
    SimProcess sim({"--home", home.Dir(), "--fast", "--link", home.Path("radio"), "--memory",
                    home.Path("start.img"), "--save", home.Path("saved.img"), "--log",
                    home.Path("frames.log"), "--model-id", "QX310", "--version", "1.01.04",
                    "--port", "6"});
    // The simulator's first output line is the pseudo-terminal it opened; it stays empty when the
    // simulator refuses its options.
    std::string device = sim.FirstLine();
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    // --port 6 put the radio into the port map of the program directory.
    CPortMap map(home.Path("Settings.ini"));
    EXPECT_EQ(map.DevicePath(6), home.Path("radio"));

    CRadioLink link;
    // Connect looks the port up in the same map, so reaching port 6 shows the simulator's entry is
    // what the tool reads.
    ConnectResult found = link.Connect(map, 6);
    ASSERT_EQ(found.port, 6);
    RadioIdentity id;
    ASSERT_EQ(link.Identify(id), 1);
    EXPECT_EQ(id.modelId, "QX310");
    EXPECT_EQ(id.version, "1.01.04");
    std::uint8_t block[16];
    // Mode 2 comes before block reads and mode 3 before block writes; the log checks below expect
    // the write frame with mode=3 and the handshake in mode 1.
    ASSERT_EQ(link.SetMode(2), 1);
    ASSERT_EQ(link.ReadBlock(0, 16, block), 1);
    EXPECT_EQ(block[15], 0x11);
    ASSERT_EQ(link.SetMode(3), 1);
    // Byte 20 is 0x14, the value the saved image is compared with at addresses 38.
    const std::uint8_t stamp[8] = {1, 2, 3, 4, 5, 6, 20, 0};
    ASSERT_EQ(link.WriteBlock(32, 8, stamp), 1);
    ASSERT_EQ(link.SetMode(1), 1);
    link.Close();

    // Exit code 0 means the simulator stopped normally and wrote the save file read next.
    EXPECT_EQ(sim.Stop(), 0);
    std::string saved = home.ReadFile("saved.img");
    ASSERT_EQ(saved.size(), 2048u);
    EXPECT_EQ(saved.substr(32, 8), std::string("\x01\x02\x03\x04\x05\x06\x14\x00", 8));
    EXPECT_EQ(saved[31], '\x11');
    EXPECT_EQ(saved[40], '\x11');
    // The link is gone and the port map entry is back to the default device.
    EXPECT_NE(access(home.Path("radio").c_str(), F_OK), 0);
    // The map object is asked again after Stop, so it sees the entry the simulator restored.
    EXPECT_EQ(map.DevicePath(6), CPortMap::DefaultDevice(6));

    std::string log = home.ReadFile("frames.log");
    EXPECT_NE(log.find("Pa mode=1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Bb item=0x22"), std::string::npos) << log;
    EXPECT_NE(log.find("Ea addr=32 len=8 mode=3\n"), std::string::npos) << log;
}

// Option errors end with exit code 2 and the 100-byte memory file, which is not the 2048 bytes a
// radio holds, with exit code 1.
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

// A radio that loses the frames of its first round of the off command while it transmits: the
// adjustment session sends the off command again, and the frame log shows the transmitter.
TEST(ZevSim, FallsSilentWhileTransmittingAndLogsTheTransmitter) {
    TestHome home(false);
    SimProcess sim({"--home", home.Dir(), "--fast", "--link", home.Path("radio"), "--log",
                    home.Path("frames.log"), "--fault", "no-answer+tx*3"});
    ASSERT_FALSE(sim.FirstLine().empty());
    CRadioLink link;
    ASSERT_EQ(link.Open(home.Path("radio")), 1);
    link.Configure(9600, 8, 0, 2);
    link.SetDeadline(70);
    {
        // The session is scoped so it is gone before the link it borrows is closed.
        CAdjustSession adjust(link);
        ASSERT_TRUE(adjust.TransmitOn('a').ok);
        TransmitResult off = adjust.TransmitOff();
        EXPECT_TRUE(off.ok);
        // Two attempts: the first round of the off command got no answer, the second did.
        EXPECT_EQ(off.offAttempts, 2);
    }
    link.Close();
    EXPECT_EQ(sim.Stop(), 0);
    const std::string log = home.ReadFile("frames.log");
    // Code 0x61 is the character 'a' passed to TransmitOn.
    EXPECT_NE(log.find("O code=0x61 mode=1 (transmit on (a))"), std::string::npos) << log;
    EXPECT_NE(log.find("(fault: no answer)"), std::string::npos) << log;
    EXPECT_NE(log.find("(transmit off)"), std::string::npos) << log;
}
