/*
 * Writes the report as a PDF file without showing any window. A message hook sends every message
 * to stderr, and the application is started without the files it was given. Those files are then
 * opened one by one after start-up, and the report of all offered sections is built with its file
 * comment and page headers. The function returns exit code 0 on success and 1 when start-up,
 * opening a file or writing the PDF fails.
 */
#include "gui/frame/PrintToPdf.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/util/AtomicFile.h"
#include "core/util/SafeText.h"
#include "gui/base/MessageBox.h"
#include "gui/print/ReportPainter.h"

#include <cstdio>

namespace zev::gui {

int PrintToPdf(AppOptions options) {
    SetMessageHook([](const MessageRequest& r) {
        std::fprintf(stderr, "zevcps: %s\n", EscapeForTerminal(FromQ(r.text), true).c_str());
        // Any box that offers No is answered No, so every question gets the cautious answer; all
        // other boxes count as Ok.
        return r.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
    // The files are moved out of the options so that start-up runs without them; they are opened
    // below, and the first one that fails stops the run.
    const std::vector<std::string> files = std::move(options.files);
    options.files.clear();
    const std::string out = options.printToPdf;
    CZevApp app(std::move(options));
    if (!app.StartUp())
        return 1;
    for (const std::string& file : files)
        if (!app.doc->OpenPath(file))
            return 1;
    ReportPages report;
    // OfferedSections takes every section that can be offered, not the selection stored in the
    // configuration.
    report.lines = WithFileComment(BuildReport(app.store, app.lang, OfferedSections(app.lang)),
                                   app.doc->currentPath, app.lang);
    report.header = ToQ(PrintHeaderText(app.doc->currentPath, app.lang));
    report.headerShort = ToQ(PrintHeaderShortText(app.doc->currentPath, app.lang));
    report.printed = QDateTime::currentDateTime();
    if (!WriteReportPdf(ToQ(out), report, app.lang)) {
        // The failure message goes through the hook to stderr, followed by the last write error
        // when there is one.
        ShowMessageId(nullptr, app.lang, msg::PdfWriteFailed);
        if (!LastWriteError().empty())
            std::fprintf(stderr, "zevcps: %s\n", EscapeForTerminal(LastWriteError()).c_str());
        return 1;
    }
    return 0;
}

} // namespace zev::gui
