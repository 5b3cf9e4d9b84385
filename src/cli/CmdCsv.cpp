// zev csv export and zev csv import: the channels of a configuration file as a CSV channel
// list, and the rows of such a list as the channels of a configuration file.

#include "CliSession.h"
#include "Commands.h"
#include "core/channels/ChannelCsv.h"
#include "core/document/ConfigFile.h"
#include "core/language/IniFile.h"
#include "core/shell/UnsetFields.h"
#include "core/store/InvalidLog.h"
#include "core/util/AtomicFile.h"
#include "core/util/SafeText.h"

#include <cstdio>
#include <set>

namespace zev::cli {

namespace {

// Appended to every usage error of the csv command.
constexpr const char* CsvUsage = "usage: zev csv export FILE [-o OUT.csv|-]\n"
                                 "       zev csv import FILE IN.csv [--rows LIST] -o OUT";

// args[0] is "export", so the scan starts at 1. A second -o, a second file, or an argument
// starting with "-" is an error. A trailing -o with no value also falls to the error branch, since
// it starts with "-".
int Export(CliContext& context) {
    const auto& args = context.args;
    std::string file, out;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && out.empty()) {
            out = args[++i];
        } else if (file.empty() && args[i].rfind("-", 0) != 0) {
            file = args[i];
        } else {
            return UsageError("csv", "unexpected argument '" + EscapeForTerminal(args[i]) + "'\n" +
                                         CsvUsage);
        }
    }
    if (file.empty())
        return UsageError("csv", std::string("a configuration file is needed\n") + CsvUsage);
    CliSession s(context.paths);
    // Opened as the desktop program opens it: the file's model decides its channels.
    if (!s.OpenPath(file))
        return 1;
    // The list is built from the store that OpenPath filled, so the channels follow the file's own
    // model.
    const std::string csv = ExportChannelsCsv(s.store);
    // "-o -" is standard output, as no -o is; main() checks that it took every byte.
    if (out.empty() || out == "-") {
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        return 0;
    }
    std::string why;
    // The file is written whole or not at all. On failure `why` carries the system's reason,
    // printed after the language file's message.
    if (!WriteFileAtomically(out, csv, FileAccess::Default, &why)) {
        s.PrintMessage(msg::CsvWriteFailed);
        std::fprintf(stderr, "zev: %s\n", Shown(why).c_str());
        return 1;
    }
    return 0;
}

void PrintIssues(const CliSession& s, const std::vector<CsvIssue>& issues) {
    for (const CsvIssue& e : issues)
        std::fprintf(stderr, "%s\n", Shown(IssueText(e, s.lang)).c_str());
}

// The first two positional arguments are the configuration file and then the CSV file, in that
// order. A third positional argument, or a repeated -o or --rows, is an error.
int Import(CliContext& context) {
    const auto& args = context.args;
    std::string file, csvPath, out, rowList;
    bool rowsGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && out.empty()) {
            out = args[++i];
        } else if (args[i] == "--rows" && i + 1 < args.size() && !rowsGiven) {
            rowList = args[++i];
            rowsGiven = true;
        } else if (args[i].rfind("-", 0) != 0 && (file.empty() || csvPath.empty())) {
            (file.empty() ? file : csvPath) = args[i];
        } else {
            return UsageError("csv", "unexpected argument '" + EscapeForTerminal(args[i]) + "'\n" +
                                         CsvUsage);
        }
    }
    if (file.empty() || csvPath.empty() || out.empty())
        return UsageError("csv", std::string("a configuration file, a CSV file and -o OUT are "
                                             "needed\n") +
                                     CsvUsage);

    CliSession s(context.paths);
    if (!s.OpenPath(file))
        return 1;
    std::string text;
    // The size cap and the refusal of pipes and devices are checked before any parsing.
    const FileReadResult read = ReadFileCapped(csvPath, text);
    if (read != FileReadResult::Ok) {
        std::fprintf(stderr, "%s: ", Shown(csvPath).c_str());
        s.PrintMessage(msg::CsvReadFailed);
        // Why: a list over the size limit, a pipe or a device, or what the system said.
        const std::string why =
            read == FileReadResult::TooLarge ? TooLargeText(csvPath) : InputProblem(csvPath);
        // InputProblem is empty when the file can be opened after all, and then only the message
        // is shown.
        if (!why.empty())
            std::fprintf(stderr, "zev: %s\n", Shown(why).c_str());
        return 1;
    }
    CsvTable table;
    int badLine = 0;
    // On an unclosed quote, badLine holds the line it starts on, and that line is named in the
    // message.
    if (!ReadCsv(text, table, badLine)) {
        s.PrintMessage(msg::CsvUnclosedQuote, badLine);
        return 1;
    }
    // CheckCsvHeader returns a message id, and 0 when it accepts the header.
    if (int refusal = CheckCsvHeader(table)) {
        s.PrintMessage(refusal);
        return 1;
    }
    const int rowCount = static_cast<int>(table.rows.size());
    std::vector<int> rows;
    if (rowsGiven) {
        // A malformed row list exits with 2, like a usage error. The other refusals below exit
        // with 1.
        if (!ParseRowList(rowList, rowCount, rows)) {
            std::fprintf(stderr, "%s\n",
                         ShownMessage(FormatText(s.lang.MessageText(msg::CsvBadRowList),
                                                 {Shown(rowList), rowCount}))
                             .c_str());
            return 2;
        }
        if (static_cast<int>(rows.size()) > MaxChannels) {
            s.PrintMessage(msg::CsvTooManyChosen, static_cast<int>(rows.size()));
            return 1;
        }
    } else if (!DefaultRowSelection(rowCount, rows)) {
        s.PrintMessage(msg::CsvTooManyRows, rowCount);
        return 1;
    }
    // This refuses the import when the chosen rows end up empty.
    if (rows.empty()) {
        s.PrintMessage(msg::CsvNoRows);
        return 1;
    }

    // The plan is checked against the store's defaults before anything changes. Any error refuses
    // the whole import, and the store is left untouched.
    const ChannelImport plan = PlanChannelImport(table, rows, s.store.Defaults());
    if (!plan.errors.empty()) {
        std::set<int> badRows;
        // Issues are counted per row, not per issue: three issues on rows 2, 2 and 5 report 2 rows
        // refused.
        for (const CsvIssue& e : plan.errors)
            badRows.insert(e.row);
        s.PrintMessage(msg::CsvRefused, static_cast<int>(badRows.size()));
        PrintIssues(s, plan.errors);
        return 1;
    }
    PrintIssues(s, plan.warnings);
    const ChannelImportChanges changes = ApplyChannelImport(
        s.store, plan.records, [&s](int position) { return s.store.NewChannel(position); });
    // Saved as Save As saves: validated, packed, the file's comment kept, written whole. What
    // the validation finds (a scan list that names a channel no longer there) is listed.
    if (ValidateConfiguration(s.store, &s.ui) > 0) {
        // Each invalid entry is printed before the general message, so the user sees which places
        // to correct.
        for (const InvalidEntry& row : s.store.InvalidLog().Rows())
            std::fprintf(stderr, "%s %s: %s\n", Shown(row.location).c_str(),
                         Shown(row.label).c_str(), Shown(row.problem).c_str());
        s.PrintMessage(msg::InvalidData);
        return 1;
    }
    std::string comment;
    // The comment comes from the input configuration file, so the new file keeps it.
    CConfigFile::ReadComment(file, comment);
    // These fields are what the session's user interface answers when SaveAs asks for a path and a
    // comment, so they must be set before SaveAs is called.
    s.ui.savePath = out;
    s.ui.saveComment = comment;
    if (!s.doc.SaveAs())
        return 1;
    // The count is of the planned records, that is, the rows actually imported.
    std::printf("%s\n", ShownMessage(FormatText(s.lang.MessageText(msg::CsvImported),
                                                {static_cast<int>(plan.records.size())}))
                            .c_str());
    // What the import changed besides the channels: removed channels, references that named
    // them.
    for (const std::string& line : ImportChangeTexts(changes, s.lang))
        std::printf("%s\n", ShownMessage(line).c_str());
    return 0;
}

} // namespace

// args[0] chooses the subcommand, and each subcommand reads the rest of args itself.
int CmdCsv(CliContext& context) {
    const auto& args = context.args;
    if (args.empty())
        return UsageError("csv", CsvUsage);
    if (args[0] == "export")
        return Export(context);
    if (args[0] == "import")
        return Import(context);
    return UsageError("csv",
                      "unknown csv command '" + EscapeForTerminal(args[0]) + "'\n" + CsvUsage);
}

} // namespace zev::cli
