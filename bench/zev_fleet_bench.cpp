// Many radios at once and the serial trace, through the `zev` program against simulated
// radios pacing the line at 9600 bit/s:
//   - a write to four radios at once against a write to one: the wall time should stay within
//     10 % (the line's pace is the limit, not the tool), with the zev process's processor time
//     under 3 % of the wall time;
//   - a read with --trace against one without: the trace should cost under 1 %.
// Each run is taken twice and the faster one counts. Run: build/bin/zev_fleet_bench

#include <algorithm>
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

extern char** environ;

namespace {

const std::string Bin = ZEV_TEST_BIN_DIR;
constexpr int Radios = 4;

pid_t Spawn(std::vector<std::string> args, int outFd) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else // the tables of the fleet runs are not the bench's output
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /*O_WRONLY*/, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1 /*O_WRONLY*/, 0);
    pid_t pid = -1;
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
    m.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

Measured Best(const std::vector<std::string>& args) {
    Measured a = RunZev(args);
    Measured b = RunZev(args);
    return a.wallMs <= b.wallMs ? a : b;
}

void Report(const char* what, const Measured& m) {
    std::printf("%-22s wall %7.1f ms  cpu %6.1f ms = %5.2f %% of wall  (exit %d)\n", what, m.wallMs,
                m.cpuMs, m.cpuMs / m.wallMs * 100.0, m.exitCode);
}

} // namespace

int main() {
    char templ[] = "/tmp/zevfleet-XXXXXX";
    std::string home = std::string(mkdtemp(templ)) + "/";
    for (const auto& e : std::filesystem::directory_iterator(Bin)) {
        auto ext = e.path().extension().string();
        if (ext == ".lng" || ext == ".dat")
            std::filesystem::copy_file(e.path(), home + e.path().filename().string());
    }
    std::ofstream(home + "Settings.ini")
        << "[Setting]\nModelID=ZX446A\nModelName=Zevra P4\nFreqRange=446-446\n";

    std::vector<pid_t> sims;
    for (int k = 0; k < Radios; ++k) {
        int pipeFd[2];
        if (pipe(pipeFd) != 0)
            return 1;
        sims.push_back(Spawn({Bin + "/zev", "sim", "--home", home, "--link",
                              home + "radio" + std::to_string(k), "--model-id", "ZX446A",
                              "--version", "1.01.20", "--range", "446-446"},
                             pipeFd[1]));
        close(pipeFd[1]);
        char c;
        while (read(pipeFd[0], &c, 1) == 1 && c != '\n') {
        }
        close(pipeFd[0]);
    }
    const std::string file = home + "ZX446A446-446DefaultSet.dat";
    std::vector<std::string> all = {"--home", home, "write"};
    for (int k = 0; k < Radios; ++k) {
        all.push_back("--port");
        all.push_back(home + "radio" + std::to_string(k));
    }
    all.push_back(file);

    Measured one = Best({"--home", home, "write", "--port", home + "radio0", file});
    Measured four = Best(all);
    Measured plain =
        Best({"--home", home, "read", "--port", home + "radio1", "-o", home + "a.dat"});
    Measured traced = Best({"--home", home, "read", "--port", home + "radio1", "--trace",
                            home + "trace.txt", "-o", home + "b.dat"});
    for (pid_t sim : sims) {
        kill(sim, SIGTERM);
        waitpid(sim, nullptr, 0);
    }
    Report("write, one radio", one);
    Report("write, four at once", four);
    std::printf("four against one: %+5.2f %% wall time\n",
                (four.wallMs / one.wallMs - 1.0) * 100.0);
    Report("read", plain);
    Report("read with --trace", traced);
    std::printf("trace: %+5.2f %% wall time\n", (traced.wallMs / plain.wallMs - 1.0) * 100.0);
    std::filesystem::remove_all(home);
    return one.exitCode == 0 && four.exitCode == 0 && plain.exitCode == 0 && traced.exitCode == 0
               ? 0
               : 1;
}
