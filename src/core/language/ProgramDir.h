#pragma once
#include <string>

namespace zev {

// The program directory: `home` when given (the --home option), else $ZEV_HOME, else the
// directory of the running executable. Always ends in '/'.
std::string ProgramDirectory(const std::string& home = {});

// A directory path ending in '/' ("./" for an empty one).
std::string WithSlash(std::string dir);

} // namespace zev
