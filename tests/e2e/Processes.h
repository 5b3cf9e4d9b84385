#pragma once
// The programs under test as separate processes: `zev sim` running in the background, and
// one-shot `zev` commands with their output and exit code.

#include <string>
#include <sys/types.h>
#include <vector>

namespace zevtest {

// Runs `zev sim` with the given arguments; stops it with SIGTERM when destroyed.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The first line the program printed (the device path), read within a few seconds.
    std::string FirstLine();
    // SIGTERM, then the exit code (-1 when it did not exit normally).
    int Stop();

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = -1;
};

struct ZevRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `zev` with the arguments to its end (no standard input).
ZevRun RunZev(const std::vector<std::string>& args);
// zev with `--home` of a test's program directory before the other arguments.
ZevRun RunZevIn(const std::string& home, std::vector<std::string> args);
// Any program (looked up in PATH when the name has no '/'), its arguments after it.
ZevRun RunProgram(std::vector<std::string> programAndArgs);

} // namespace zevtest
