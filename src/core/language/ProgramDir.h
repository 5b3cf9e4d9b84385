#pragma once
#include <string>

namespace zev {

// The program directory: `home` when given (the --home option), else $ZEV_HOME, else the
// directory of the running executable. Always ends in '/'.
std::string ProgramDirectory(const std::string& home = {});

// A directory path ending in '/' ("./" for an empty one).
std::string WithSlash(std::string dir);

// Where the program reads its data files and keeps what it writes. Every path ends in '/'.
//   --home DIR or $ZEV_HOME: all three are that directory.
//   the executable's directory holds the data files (a build tree): all three are it.
//   otherwise (installed under a prefix P, the executable in P/bin): the data files are read
//   from P/share/zev; Settings.ini (with the port map), the recent files and the user's
//   additions to the model catalogue live in $XDG_CONFIG_HOME/zev; backups and serial traces
//   in $XDG_DATA_HOME/zev. An installed program never writes below P.
struct ProgramPaths {
    std::string dataDir;
    std::string configDir;
    std::string userDataDir;
    bool installed = false;
};
ProgramPaths ResolveProgramPaths(const std::string& home = {});
// The same for an executable in `exeDir` (ending in '/').
ProgramPaths ResolveProgramPathsFor(const std::string& home, const std::string& exeDir);
// All three in one directory.
ProgramPaths SingleDirectory(const std::string& dir);

// The help page of the desktop program in language `languageIndex` (1 Spanish, else English):
// help/zevcps_S.html or help/zevcps_E.html below the data files' directory `dataDir`.
std::string HelpPagePath(const std::string& dataDir, int languageIndex);

// Makes the directory and its parents (mode 0700 for the new ones); true when it exists.
bool MakeDirectories(const std::string& dir);

} // namespace zev
