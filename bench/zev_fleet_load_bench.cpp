// Fleet transfers on a busy machine: four simulated radios pacing the line at 9600 bit/s, ten
// fleet reads and ten fleet writes through the `zev` program while other processes keep every
// core busy (one spinning process per core, at the same priority). The goal: no radio fails.
// Prints each run's wall time, exit code and failed ports, and the load average.
//
//   zev_fleet_load_bench [RUNS]      (default 10 reads and 10 writes)
//   zev_fleet_load_bench RUNS --verify   (the writes with --verify)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn, so each child gets this process's environment.
extern char** environ;

namespace {

const std::string Bin = ZEV_TEST_BIN_DIR;
constexpr int Radios = 4;

// Starts a program with stdout sent to outFd or to /dev/null, and stderr sent to errFile
// (truncated) or to /dev/null. Returns -1 if the start fails. argv[0] must be a full path, since
// posix_spawn does not search PATH.
pid_t Spawn(std::vector<std::string> args, int outFd, const std::string& errFile) {
    // argv points into the strings of args, which is taken by value, so they stay alive for the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The ports `zev` named as failed ("zev: failed: A B"), empty when none.
std::string FailedPorts(const std::string& err) {
    const std::string mark = "zev: failed:";
    auto at = err.find(mark);
    if (at == std::string::npos)
        return {};
    auto end = err.find('\n', at);
    // Keeps the text after the mark up to the end of its line: "zev: failed: A B\n" gives " A B",
    // leading space included.
    return err.substr(at + mark.size(),
                      end == std::string::npos ? std::string::npos : end - at - mark.size());
}

// Counts words separated by whitespace, so " A B" gives 2.
int CountWords(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    for (std::string w; in >> w;)
        ++n;
    return n;
}

struct Run {
    const char* kind;
    double seconds;
    int exitCode;
    std::string failed;
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // --verify is recognised only as the second argument, after RUNS.
    const bool verify = argc > 2 && std::strcmp(argv[2], "--verify") == 0;
    char templ[] = "/tmp/zevfleetload-XXXXXX";
    std::string home = std::string(mkdtemp(templ)) + "/";
    // Copies the language and model files into the home; the default set file used by the writes
    // is taken from this home.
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
        // Each simulator gets its own pipe as stdout.
        if (pipe(pipeFd) != 0)
            return 1;
        sims.push_back(Spawn({Bin + "/zev", "sim", "--home", home, "--link",
                              home + "radio" + std::to_string(k), "--model-id", "ZX446A",
                              "--version", "1.01.20", "--range", "446-446"},
                             pipeFd[1], ""));
        // The parent closes its write end, so the read below sees end of file if the simulator
        // exits.
        close(pipeFd[1]);
        char c;
        // Waits for the first line the simulator prints, or for end of file, before starting the
        // next one.
        while (read(pipeFd[0], &c, 1) == 1 && c != '\n') {
        }
        close(pipeFd[0]);
    }

    // The other work: one spinning process per core.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<pid_t> burners;
    for (unsigned i = 0; i < cores; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            // volatile keeps the endless loop from being optimised away; the child never leaves
            // it.
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        burners.push_back(pid);
    }
    // Lets the spinners run for 2 s before the load average is sampled.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string loadBefore = LoadAverage();

    std::vector<std::string> ports;
    for (int k = 0; k < Radios; ++k) {
        ports.push_back("--port");
        ports.push_back(home + "radio" + std::to_string(k));
    }
    const std::string file = home + "ZX446A446-446DefaultSet.dat";
    std::vector<Run> results;
    for (int r = 0; r < runs; ++r) {
        // Each run does a fleet read, then a fleet write, against all four ports.
        for (const char* kind : {"read", "write"}) {
            std::vector<std::string> args = {Bin + "/zev", "--home", home, kind};
            args.insert(args.end(), ports.begin(), ports.end());
            if (std::strcmp(kind, "read") == 0) {
                args.push_back("-o");
                args.push_back(home + "reads");
            } else {
                if (verify)
                    args.push_back("--verify");
                args.push_back(file);
            }
            // The same file is truncated on each spawn, so it holds only this run's errors.
            const std::string errFile = home + "err.txt";
            const auto start = std::chrono::steady_clock::now();
            pid_t pid = Spawn(args, -1, errFile);
            int status = 0;
            waitpid(pid, &status, 0);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // A process ended by a signal is recorded with exit code -1.
            results.push_back(Run{kind, seconds, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                                  FailedPorts(ReadAll(errFile))});
            // Removes the read output, so every read writes into an empty place.
            std::filesystem::remove_all(home + "reads");
        }
    }
    const std::string loadAfter = LoadAverage();
    // The spinners never exit by themselves, so they get SIGKILL; the simulators get SIGTERM.
    for (pid_t b : burners) {
        kill(b, SIGKILL);
        waitpid(b, nullptr, 0);
    }
    for (pid_t sim : sims) {
        kill(sim, SIGTERM);
        waitpid(sim, nullptr, 0);
    }
    std::filesystem::remove_all(home);

    std::printf("fleet under load: %d paced radios, %u spinning processes, %d reads and %d "
                "writes%s\n",
                Radios, cores, runs, runs, verify ? " (with --verify)" : "");
    std::printf("load average with the spinners: %s; at the end: %s\n", loadBefore.c_str(),
                loadAfter.c_str());
    int failedRadios = 0, failedRuns = 0;
    double longest[2] = {0, 0}, total[2] = {0, 0};
    for (const Run& r : results) {
        const int i = std::strcmp(r.kind, "read") == 0 ? 0 : 1;
        longest[i] = std::max(longest[i], r.seconds);
        total[i] += r.seconds;
        // A failed run counts the ports it names, and at least 1 when it names none. Exit 1 with "
        // radio0 radio2" counts 2.
        const int failed = r.exitCode == 0 ? 0 : std::max(1, CountWords(r.failed));
        failedRadios += failed;
        // Adds 1 for each run with at least one failed radio.
        failedRuns += failed > 0;
        std::printf("%-5s %6.1f s  exit %d%s%s\n", r.kind, r.seconds, r.exitCode,
                    r.failed.empty() ? "" : "  failed:", r.failed.c_str());
    }
    std::printf("reads: mean %.1f s, longest %.1f s; writes: mean %.1f s, longest %.1f s\n",
                total[0] / runs, longest[0], total[1] / runs, longest[1]);
    // Every run addresses every radio: 10 runs give 4 * 2 * 10 = 80 radio transfers.
    std::printf("failed radios: %d of %d (in %d of %d runs)\n", failedRadios, Radios * 2 * runs,
                failedRuns, 2 * runs);
    return failedRadios == 0 ? 0 : 1;
}
