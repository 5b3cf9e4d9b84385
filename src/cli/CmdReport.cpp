// zev report: the printed report of a configuration file as plain text, for scripts and for
// comparing two configurations in a review.

#include "CliSession.h"
#include "Commands.h"
#include "core/shell/PrintReport.h"
#include "core/util/SafeText.h"

#include <cstdio>
#include <set>

namespace zev::cli {

namespace {

std::string ReportUsage() {
    std::string usage = "usage: zev report FILE [--section NAME ...]\n"
                        "sections (all that the print selection offers when none is given):";
    for (int form : PrintSectionTemplates())
        usage += std::string(" ") + PrintSectionName(form);
    return usage;
}

} // namespace

int CmdReport(CliContext& context) {
    std::string file;
    std::set<int> sections;
    const auto& args = context.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--section") {
            if (i + 1 >= args.size())
                return UsageError("report", "--section needs a name\n" + ReportUsage());
            const int form = PrintSectionByName(args[++i]);
            if (form == 0)
                return UsageError("report", "unknown section '" + EscapeForTerminal(args[i]) +
                                                "'\n" + ReportUsage());
            sections.insert(form);
            continue;
        }
        if (!file.empty() || args[i].rfind("--", 0) == 0)
            return UsageError("report", "unexpected argument '" + EscapeForTerminal(args[i]) +
                                            "'\n" + ReportUsage());
        file = args[i];
    }
    if (file.empty())
        return UsageError("report", "a configuration file is needed\n" + ReportUsage());

    CliSession s(context.paths);
    // Opened as the desktop program opens it: the file's model decides lists and sections.
    if (!s.OpenPath(file))
        return 1;
    if (sections.empty())
        sections = OfferedSections(s.lang);
    const std::string text =
        ReportText(WithFileComment(BuildReport(s.store, s.lang, sections), s.opened, s.lang));
    std::fputs(EscapeForTerminal(text, true).c_str(), stdout);
    return 0;
}

} // namespace zev::cli
