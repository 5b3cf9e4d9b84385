// zev: the command line of the radio programming tool.

#include "CliSession.h"
#include "Commands.h"
#include "core/language/ProgramDir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace zev::cli {

namespace {

// Help lists the entries in table order, and main runs the first entry whose name matches. An
// entry with a null usage, such as sim, prints its own usage when HelpOn runs it with "--help".
constexpr CommandInfo Commands[] = {
    {"read", "read the radio and save it as a configuration file", CmdRead,
     "zev read [--port DEV|N] [--level N] [--trace FILE] -o FILE [--comment TEXT]\n"
     "zev read --port A --port B ... [--trace FILE] -o DIR [--comment TEXT]\n\n"
     "Reads the radio's whole memory into a configuration file. Without --port the port\n"
     "search runs over the port map, the remembered port first. With several --port options\n"
     "every radio is read at once, each into its own dated file in DIR named after its port\n"
     "and serial number, and a table of the results ends the run.\n"
     "--trace FILE records every frame in both directions (the access password masked).\n"},
    {"write", "open a configuration file and write it to the radio", CmdWrite,
     "zev write [--port DEV|N ...] [--level N] [--trace FILE] [--verify] FILE\n\n"
     "Checks the file as the desktop program's Open does, then writes it to the radio. With\n"
     "several --port options the file is written to every radio at once, each identified and\n"
     "checked on its own; a table of port, model, serial number, result and seconds ends the\n"
     "run, and the exit code is 1 when any radio failed (the failed ports are named).\n"
     "--level 5 includes the service range. --trace FILE records every frame.\n"
     "--verify reads the written ranges back and compares them with what was sent (the\n"
     "programming stamp too): \"verified\", or the first differing address and its field;\n"
     "a radio that does not verify fails (exit code 1).\n"},
    {"info", "header, comment, model, range, version and channels of a file", CmdInfo,
     "zev info FILE\n"},
    {"diff", "image bytes that differ between two files, with their owners", CmdDiff,
     "zev diff [--ignore-stamp] FILE_A FILE_B\n\n"
     "Every field by its label; the programming stamp (set by every write) and the bytes\n"
     "that only saving sets are named as such. --ignore-stamp leaves the stamp out.\n"},
    {"ports", "the port map and which ports can be opened now", CmdPorts, "zev ports\n"},
    {"default-set", "a default set from the defaults of a model and range", CmdDefaultSet,
     "zev default-set --model ID --range LOW-HIGH -o FILE\n"
     "zev default-set --all [--dir DIR]\n"},
    {"report", "the printed report of a configuration file as plain text", CmdReport,
     "zev report FILE [--section NAME ...]\n\n"
     "Prints the report of the desktop program's Print as plain text, one line per report\n"
     "line, cells padded to their widths at 100 columns. --section names a section to print\n"
     "(repeatable); without it every section of the file's model is printed.\n"},
    {"csv", "the channels of a file as a CSV channel list, and back", CmdCsv,
     "zev csv export FILE [-o OUT.csv|-]\n"
     "zev csv import FILE IN.csv [--rows LIST] -o OUT\n\n"
     "export writes the channels of FILE as CSV (standard output without -o or with -o -),\n"
     "one row per channel in the usual column set (Location, Name, Frequency, Duplex, Offset,\n"
     "Tone, ...).\n"
     "import takes the rows of IN.csv in file order as the channels of FILE and writes the\n"
     "result to OUT; everything else of FILE is kept. The radio holds 16 channels: a file\n"
     "with more rows needs --rows, as --rows 1-16 or --rows 1,17,33 (rows counted from 1\n"
     "after the header). A chosen row the radio cannot hold refuses the whole import, with\n"
     "one line per bad cell, and nothing is written. The README lists the column mapping.\n"},
    {"sim", "run a simulated radio on a pseudo-terminal", CmdSim, nullptr},
};

// Always returns 0; main's FinishOutput decides whether the printed text counts as delivered.
int Help() {
    std::printf("usage: zev [--home DIR] <command> [options]\n"
                "       zev help COMMAND | zev --version\n\ncommands:\n");
    for (const CommandInfo& c : Commands)
        std::printf("  %-12s %s\n", c.name, c.summary);
    std::printf("\n--home DIR names the program directory (data files and Settings.ini);\n"
                "without it $ZEV_HOME or the directory of the program is used, and an\n"
                "installed zev keeps its settings in $XDG_CONFIG_HOME/zev.\n");
    return 0;
}

// What a command printed must have reached its standard output: a full disk or a closed pipe
// behind it ("> /dev/full") fails the command, whatever it printed before.
int FinishOutput(int code) {
    // errno is cleared first so that a value left by earlier work is not given as the reason. A
    // failure that sets no errno prints the message without a reason.
    errno = 0;
    // ferror also catches an earlier printf whose buffered write failed, even when this flush
    // itself succeeds.
    const bool lost = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!lost)
        return code;
    // Saved before the fprintf to stderr, which may change errno.
    const int error = errno;
    std::fprintf(stderr, "zev: standard output could not be written%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    // A failing code is kept as it is; only success becomes 1.
    return code == 0 ? 1 : code;
}

int HelpOn(const std::string& name, const ProgramPaths& paths) {
    for (const CommandInfo& c : Commands) {
        if (name != c.name)
            continue;
        if (!c.usage) {
            // The command gets the resolved paths and the single argument "--help", and its exit
            // code is returned.
            CliContext context{paths, {"--help"}};
            return c.run(context);
        }
        std::printf("usage: %s", c.usage);
        return 0;
    }
    std::fprintf(stderr, "zev: unknown command '%s' (zev help lists them)\n", Shown(name).c_str());
    return 2;
}

} // namespace

int UsageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "zev %s: %s\n", command, ShownMessage(message).c_str());
    return 2;
}

// With base 0, strtoll takes decimal, a 0x prefix as hex, and a leading 0 as octal, so "010" gives
// 8. An overflow sets errno, and trailing text such as "12abc" leaves end on 'a'; both return
// false.
bool ParseNumber(const std::string& text, long long& value) {
    // The check is needed: on an empty text strtoll parses nothing, end stays on the terminator,
    // and the test below would pass.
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
    // i does not move after an erase, because the next argument shifts into position i. With
    // "--home a --home b", the last one wins.
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--home") {
            if (i + 1 >= args.size())
                return UsageError("", "--home needs a directory");
            home = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
        } else if (args[i].rfind("--home=", 0) == 0) {
            // Seven is the length of "--home=".
            home = args[i].substr(7);
            args.erase(args.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Checked only after every --home is removed, so "--home DIR --version" still prints the
    // version.
    if (!args.empty() && args[0] == "--version") {
        std::printf("zev %s\n", ZEV_VERSION);
        return FinishOutput(0);
    }
    // Arguments after the command's name are ignored; paths are resolved only to pass them to a
    // command that prints its own help.
    if (args.size() >= 2 && args[0] == "help")
        return FinishOutput(HelpOn(args[1], zev::ResolveProgramPaths(home)));
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h")
        return FinishOutput(Help());
    for (const CommandInfo& c : Commands) {
        if (args[0] == c.name) {
            // The command's arguments start after its name; the --home options were already taken
            // out.
            CliContext context{zev::ResolveProgramPaths(home), {args.begin() + 1, args.end()}};
            return FinishOutput(c.run(context));
        }
    }
    // An unknown command exits with 2, as a usage error does, without going through FinishOutput.
    std::fprintf(stderr, "zev: unknown command '%s' (zev help lists them)\n",
                 Shown(args[0]).c_str());
    return 2;
}
