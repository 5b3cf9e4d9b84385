#pragma once
// The subcommands of `zev`. Each one lives in a file of its own (CmdSim.cpp, ...) and is
// listed in the table of main.cpp.

#include "core/language/ProgramDir.h"

#include <string>
#include <vector>

namespace zev::cli {

struct CliContext {
    ProgramPaths paths;            // data files, settings, backups and traces
    std::vector<std::string> args; // the arguments after the subcommand's name
};

using CommandFn = int (*)(CliContext&);

struct CommandInfo {
    const char* name;
    const char* summary;
    CommandFn run;
    const char* usage; // what `zev help NAME` prints
};

int CmdSim(CliContext& context);
int CmdRead(CliContext& context);
int CmdWrite(CliContext& context);
int CmdInfo(CliContext& context);
int CmdDiff(CliContext& context);
int CmdPorts(CliContext& context);
int CmdDefaultSet(CliContext& context);
int CmdReport(CliContext& context);
int CmdCsv(CliContext& context);

// Prints "zev <command>: <message>" to stderr and returns the exit code 2 (bad usage).
int UsageError(const char* command, const std::string& message);

// Reads a whole decimal or 0x-prefixed number; false when the text is not one.
bool ParseNumber(const std::string& text, long long& value);

} // namespace zev::cli
