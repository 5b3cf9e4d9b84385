// Full read and full write through the `zev` program against the simulated radio pacing the
// line at 9600 bit/s: wall time against the protocol's own minimum, and the processor time
// of the zev process against its wall time. Run: build/bin/zev_transfer_bench

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The environment of this process, handed unchanged to each spawned child so that zev and its
// simulator run with the same variables as the bench.
extern char** environ;

namespace {

// The build's binary directory, fixed at compile time: it holds the zev program and the .lng and
// .dat files that main() copies into the temporary home.
const std::string Bin = ZEV_TEST_BIN_DIR;
// Eleven bit times per byte at 9600 bit/s: 11 × 1000 / 9600 ≈ 1.146 ms per byte.
constexpr double ByteMs = 11.0 * 1000.0 / 9600.0; // one byte on the wire

// One exchange: the larger of the 30 ms pause and the wire time of request and reply.
double Exchange(int request, int reply) {
    // For example, Exchange(6, 6) gives 12 × 1.146 ≈ 13.8 ms, under the floor, so 30 ms.
    // Exchange(10, 27) gives 37 × 1.146 ≈ 42.4 ms, which is kept.
    double wire = (request + reply) * ByteMs;
    return wire > 30.0 ? wire : 30.0;
}

// Five exchanges, each with a 6-byte request. Replies of 21, 18 and 10 bytes fall to the 30 ms
// floor or near it, and the two of 25 bytes take about 35.5 ms each, about 162 ms in all.
double IdentifyMs() {
    return Exchange(6, 12 + 9) + Exchange(6, 9 + 9) + Exchange(6, 1 + 9) + Exchange(6, 16 + 9) +
           Exchange(6, 16 + 9);
}

double ReadMinimumMs() {
    // A 50 ms settle, then a handshake of 10 bytes (30 ms), the identification, and a 12-byte mode
    // exchange (30 ms).
    double t = 50.0 + Exchange(4, 6) + IdentifyMs() + Exchange(6, 6); // settle, handshake, mode
    // 128 blocks of 16 bytes (2048 bytes in all), each 37 bytes on the wire, about 42.4 ms each,
    // about 5427 ms in total.
    t += 128 * Exchange(10, 16 + 11);
    // One closing 12-byte exchange, at the 30 ms floor.
    return t + Exchange(6, 6);
}

double WriteMinimumMs() {
    // The same start as the read. Each block written adds 10 ms to its exchange: a 16-byte block
    // is 33 bytes with its reply, about 37.8 ms + 10. The 8-byte block and the 8-byte stamp are
    // each 25 bytes, at the 30 ms floor + 10.
    double t = 50.0 + Exchange(4, 6) + IdentifyMs() + Exchange(6, 6);
    // 120..783: 41 blocks of 16 and one of 8; 1408..2047: 40 of 16; then the 8-byte stamp.
    t += 81 * (10.0 + Exchange(16 + 11, 6)) + 2 * (10.0 + Exchange(8 + 11, 6));
    return t + Exchange(6, 6);
}

// The arguments are taken by value because argv needs non-const char pointers into strings that
// live until posix_spawn returns. The standard output goes to outFd only when outFd is 0 or more,
// and the result is -1 when the spawn fails.
pid_t Spawn(std::vector<std::string> args, int outFd) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    // The child's standard error is sent to /dev/null so its messages do not mix with the report
    // lines.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1 /*O_WRONLY*/, 0);
    pid_t pid = -1;
    // posix_spawn does no PATH search, so argv[0] must be a path to the program.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Measured {
    double wallMs = 0;
    double cpuMs = 0;
    int exitCode = -1;
};

// Wall time runs from just before the spawn until wait4 returns, so it includes the start of the
// process. The processor time comes from the rusage of this one child, user plus system.
Measured RunZev(const std::vector<std::string>& args) {
    std::vector<std::string> all = {Bin + "/zev"};
    all.insert(all.end(), args.begin(), args.end());
    auto start = std::chrono::steady_clock::now();
    pid_t pid = Spawn(all, -1);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Seconds and microseconds are summed separately. For example, utime 0.2 s + 300 µs and stime
    // 0.05 s give 250 ms + 0.3 ms = 250.3 ms.
    m.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    // A child ended by a signal has no exit status, so it reports -1, the same value a Measured
    // starts with.
    m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

// For example, a wall time of 6000 ms against a minimum of 5600 ms prints over +7.14 %, and 120 ms
// of processor time prints 2.00 % of wall.
void Report(const char* what, const Measured& m, double minimum) {
    std::printf("%-6s wall %7.1f ms  minimum %7.1f ms  over %+5.2f %%  cpu %6.1f ms = %5.2f %% "
                "of wall  (exit %d)\n",
                what, m.wallMs, minimum, (m.wallMs / minimum - 1.0) * 100.0, m.cpuMs,
                m.cpuMs / m.wallMs * 100.0, m.exitCode);
}

} // namespace

int main() {
    // mkdtemp replaces the XXXXXX and makes a fresh directory, which serves as the home of both
    // the simulator and the client.
    char templ[] = "/tmp/zevxfer-XXXXXX";
    std::string home = std::string(mkdtemp(templ)) + "/";
    // Only the language and data files are copied, so that the home has the texts and catalogue
    // that zev loads.
    for (const auto& e : std::filesystem::directory_iterator(Bin)) {
        auto ext = e.path().extension().string();
        if (ext == ".lng" || ext == ".dat")
            std::filesystem::copy_file(e.path(), home + e.path().filename().string());
    }
    // The model identifier and range here match the --model-id and --range given to the simulator.
    std::ofstream(home + "Settings.ini")
        << "[Setting]\nModelID=ZX446A\nModelName=Zevra P4\nFreqRange=446-446\n";

    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return 1;
    // The simulator's standard output is the write end of the pipe. Its link path is created
    // inside the home, and the client later uses it as --port.
    pid_t sim = Spawn({Bin + "/zev", "sim", "--home", home, "--link", home + "radio", "--model-id",
                       "ZX446A", "--version", "1.01.20", "--range", "446-446"},
                      pipeFd[1]);
    // The parent closes its copy of the write end, so the read below sees end of file if the
    // simulator exits without writing.
    close(pipeFd[1]);
    char c;
    // This waits for the simulator's first line, or for end of file, before any transfer starts.
    while (read(pipeFd[0], &c, 1) == 1 && c != '\n') {
    }

    // The read must come first: the write sends back the r.dat file that the read saved.
    Measured r = RunZev({"--home", home, "read", "--port", home + "radio", "-o", home + "r.dat"});
    Measured w = RunZev({"--home", home, "write", "--port", home + "radio", home + "r.dat"});
    // The simulator is stopped and reaped only after both runs.
    kill(sim, SIGTERM);
    waitpid(sim, nullptr, 0);
    Report("read", r, ReadMinimumMs());
    Report("write", w, WriteMinimumMs());
    std::filesystem::remove_all(home);
    // The exit code is 0 only when both the read and the write exited with 0.
    return r.exitCode == 0 && w.exitCode == 0 ? 0 : 1;
}
