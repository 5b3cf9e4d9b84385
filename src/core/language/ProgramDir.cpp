/*
 * Works out the program's folders: data files, settings and user data. The order is the --home
 * argument, then $ZEV_HOME, then the executable's own directory when it holds the English language
 * file, and otherwise an installed layout below the executable's prefix with XDG folders for
 * settings and user data. MakeDirectories creates folders on demand.
 */
#include "core/language/ProgramDir.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace zev {

namespace {

std::string ExecutableDirectory() {
    std::vector<char> buf(4096);
    // readlink does not add a terminator, so only the n bytes it returns are used. Any failure
    // falls back to "./".
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return "./";
    std::string exe(buf.data(), static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    // The trailing '/' is kept, so "/opt/x/zev" gives "/opt/x/".
    return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An XDG base directory: the variable when it holds an absolute path (the only kind the
// standard allows), else $HOME with the default below it.
std::string XdgDirectory(const char* variable, const char* underHome) {
    if (const char* v = std::getenv(variable); v && v[0] == '/')
        return WithSlash(v);
    const char* home = std::getenv("HOME");
    // An unset or relative HOME falls back to "/tmp".
    return WithSlash(std::string(home && home[0] == '/' ? home : "/tmp") + "/" + underHome);
}

} // namespace

std::string WithSlash(std::string dir) {
    if (dir.empty())
        return "./";
    if (dir.back() != '/')
        dir.push_back('/');
    return dir;
}

std::string HelpPagePath(const std::string& dataDir, int languageIndex) {
    return dataDir + (languageIndex == 1 ? "help/zevcps_S.html" : "help/zevcps_E.html");
}

std::string ProgramDirectory(const std::string& home) {
    if (!home.empty())
        return WithSlash(home);
    if (const char* env = std::getenv("ZEV_HOME"); env && *env)
        return WithSlash(env);
    return ExecutableDirectory();
}

ProgramPaths SingleDirectory(const std::string& dir) {
    std::string d = WithSlash(dir);
    return ProgramPaths{d, d, d, false};
}

ProgramPaths ResolveProgramPaths(const std::string& home) {
    return ResolveProgramPathsFor(home, ExecutableDirectory());
}

ProgramPaths ResolveProgramPathsFor(const std::string& home, const std::string& exeDir) {
    const char* env = std::getenv("ZEV_HOME");
    // Either override gives one directory for all three; ProgramDirectory prefers `home` over
    // $ZEV_HOME.
    if (!home.empty() || (env && *env))
        return SingleDirectory(ProgramDirectory(home));
    // The English language file is the one data file every run needs.
    if (IsFile(exeDir + "ZEV_E.lng"))
        return SingleDirectory(exeDir);
    ProgramPaths p;
    p.installed = true;
    // An exeDir of "/usr/bin/" gives "/usr/bin/../share/zev/".
    p.dataDir = exeDir + "../share/zev/";
    p.configDir = XdgDirectory("XDG_CONFIG_HOME", ".config") + "zev/";
    p.userDataDir = XdgDirectory("XDG_DATA_HOME", ".local/share") + "zev/";
    return p;
}

bool MakeDirectories(const std::string& dir) {
    std::string path;
    // Creates each prefix in turn at every '/': "/a/b" makes "/a", then "/a/b". The empty prefix
    // before a leading '/' is skipped, and existing directories are passed over through EEXIST.
    for (std::size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!path.empty() && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
        if (i < dir.size())
            path.push_back(dir[i]);
    }
    struct stat st {};
    // EEXIST is also returned when a plain file has the name, so the final stat checks that a
    // directory really exists.
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace zev
