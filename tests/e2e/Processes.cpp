/*
 * Runs the zev binary of the build directory, or any program, as child processes through
 * posix_spawn and collects what they print. SimProcess keeps a `zev sim` child running with its
 * standard output on a pipe and stops it with SIGTERM on request or when destroyed. RunZevIn and
 * RunZev put `--home` and the binary's path in front of the arguments, and RunProgram runs the
 * child to its end and returns its standard output, standard error and exit code.
 */
#include "Processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zevtest {

namespace {
std::string ZevPath() {
    return std::string(ZEV_TEST_BIN_DIR) + "/zev";
}
} // namespace

SimProcess::SimProcess(std::vector<std::string> args) {
    // The binary's path becomes argv[0] and is also the path posix_spawn runs, with no PATH
    // lookup.
    args.insert(args.begin(), {ZevPath(), "sim"});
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
    // Closing the parent's copy of the write end lets reads see end of file once the child exits.
    close(out[1]);
    m_out = out[0];
}

SimProcess::~SimProcess() {
    Stop();
    if (m_out >= 0)
        close(m_out);
}

std::string SimProcess::FirstLine() {
    std::string line;
    // One byte per read takes nothing past the newline; five seconds of silence, end of file or a
    // read error gives an empty string.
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

int SimProcess::Stop() {
    // Already stopped or never started: the stored status, so the destructor after an explicit
    // Stop sends no second signal.
    if (m_pid <= 0)
        return m_status;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m_status;
}

ZevRun RunZevIn(const std::string& home, std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home});
    return RunZev(args);
}

ZevRun RunZev(const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    all.insert(all.begin(), ZevPath());
    return RunProgram(all);
}

ZevRun RunProgram(std::vector<std::string> all) {
    ZevRun run;
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        return run;
    }
    // Drain both pipes until the program closes them.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    // Reading both pipes as data comes keeps a child that fills one pipe from blocking; a read of
    // 0 after POLLHUP closes that pipe, and its fd of -1 makes poll skip it.
    while (open > 0) {
        if (poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace zevtest
