// zev: the command line of the radio programming tool.

#include "CliSession.h"
#include "Commands.h"
#include "language/ProgramDir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace zev::cli {

namespace {

constexpr CommandInfo Commands[] = {
    {"read", "read the radio and save it as a configuration file", CmdRead},
    {"write", "open a configuration file and write it to the radio", CmdWrite},
    {"info", "header, comment, model, range, version and channels of a file", CmdInfo},
    {"diff", "image bytes that differ between two files, with their owners", CmdDiff},
    {"ports", "the port map and which ports can be opened now", CmdPorts},
    {"default-set", "a default set from the defaults of a model and range", CmdDefaultSet},
    {"report", "the printed report of a configuration file as plain text", CmdReport},
    {"sim", "run a simulated radio on a pseudo-terminal", CmdSim},
};

int Help() {
    std::printf("usage: zev [--home DIR] <command> [options]\n\ncommands:\n");
    for (const CommandInfo& c : Commands)
        std::printf("  %-12s %s\n", c.name, c.summary);
    std::printf("\n--home DIR names the program directory (data files and Settings.ini);\n"
                "without it $ZEV_HOME or the directory of the program is used.\n");
    return 0;
}

} // namespace

int UsageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "zev %s: %s\n", command, ShownMessage(message).c_str());
    return 2;
}

bool ParseNumber(const std::string& text, long long& value) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 0);
    return errno == 0 && end && *end == '\0';
}

} // namespace zev::cli

int main(int argc, char** argv) {
    using namespace zev::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    // --home is taken wherever it stands, before or after the command's name.
    std::string home;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--home") {
            if (i + 1 >= args.size())
                return UsageError("", "--home needs a directory");
            home = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
        } else if (args[i].rfind("--home=", 0) == 0) {
            home = args[i].substr(7);
            args.erase(args.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h")
        return Help();
    for (const CommandInfo& c : Commands) {
        if (args[0] == c.name) {
            CliContext context{zev::ProgramDirectory(home), {args.begin() + 1, args.end()}};
            return c.run(context);
        }
    }
    std::fprintf(stderr, "zev: unknown command '%s' (zev help lists them)\n",
                 Shown(args[0]).c_str());
    return 2;
}
