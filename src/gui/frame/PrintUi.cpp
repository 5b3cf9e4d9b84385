/*
 * Provides the frame's printing commands, which share one QPrinter created on first use and then
 * keep its settings. Each command first commits the focused edit so that it appears in the report.
 * The section choice is stored as selected flags on the store's print pages, and SelectedReport
 * builds the report from those flags. Every dialog runs through Run, where the runDialog hook can
 * stand in for a modal exec, and choosePdfPath can stand in for the file dialog. Once Print Setup
 * has been accepted, PDF export follows its page size and orientation.
 */
#include "gui/frame/PrintUi.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/util/TextFormat.h"
#include "gui/base/MessageBox.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ViewManager.h"
#include "gui/frame/ZevApp.h"
#include "gui/print/PrintTreeDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>

namespace zev::gui {

// The frame is the QObject parent, so the frame deletes this object when it is destroyed.
CPrintUi::CPrintUi(CZevApp& app, CMainFrame& frame) : QObject(&frame), m_app(app), m_frame(frame) {}

CPrintUi::~CPrintUi() = default;

QPrinter& CPrintUi::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setFullPage(true); // the report places its own margins
        m_printer->setDocName(QStringLiteral("zev"));
    }
    return *m_printer;
}

// A hook, when set, decides the result; without a hook, a widget that is not a QDialog counts as
// Cancel.
bool CPrintUi::Run(QWidget* dialog) {
    if (runDialog)
        return runDialog(dialog);
    auto* d = qobject_cast<QDialog*>(dialog);
    return d && d->exec() == QDialog::Accepted;
}

ReportPages CPrintUi::SelectedReport() const {
    ReportPages r;
    const std::string path = m_app.doc ? m_app.doc->currentPath : std::string();
    r.lines = WithFileComment(BuildReport(m_app.store, m_app.lang), path, m_app.lang);
    r.header = ToQ(PrintHeaderText(path, m_app.lang));
    r.headerShort = ToQ(PrintHeaderShortText(path, m_app.lang));
    r.printed = QDateTime::currentDateTime();
    return r;
}

QPageLayout CPrintUi::PdfPageLayout() const {
    // Until a setup dialog has been accepted, the default report layout is used even if the
    // printer already exists.
    if (!m_setupChosen || !m_printer)
        return ReportPageLayout();
    const QPageLayout chosen = m_printer->pageLayout();
    return ReportPageLayout(chosen.pageSize(), chosen.orientation());
}

bool CPrintUi::ChooseSections() {
    std::set<int> ticked;
    for (const PrintPage& p : m_app.store.PrintPages())
        if (p.selected)
            ticked.insert(p.command);
    // The dialog opens with the stored selection already ticked; its setup button runs PrintSetup.
    // Cancelling leaves the stored flags as they were.
    CPrintTreeDlg dlg(
        m_app.lang, static_cast<int>(m_app.store.Channels().size()),
        static_cast<int>(m_app.store.Personalities().size()), ticked, [this] { PrintSetup(); },
        &m_frame);
    if (!Run(&dlg))
        return false;
    SelectPrintPages(m_app.store, dlg.TickedCommands());
    return true;
}

void CPrintUi::PrintSelected(bool showPrintDialog) {
    const ReportPages report = SelectedReport();
    // An empty selection returns before any printer dialog appears.
    if (LayOutPages(report.lines, 1).pageCount == 0)
        return; // nothing ticked: no page
    QPrinter& printer = Printer();
    if (showPrintDialog) {
        QPrintDialog dlg(&printer, &m_frame);
        if (!Run(&dlg))
            return;
    }
    PaintReport(printer, report, m_app.lang);
}

void CPrintUi::Print() {
    m_frame.ViewManager().CommitFocus(); // an edit in progress is in the report
    if (!ChooseSections())
        return;
    PrintSelected(true);
}

void CPrintUi::PrintForm(int formTemplate) {
    m_frame.ViewManager().CommitFocus();
    // Only forms with a row of the page table print; the flags of the others are cleared.
    bool known = false;
    for (PrintPage& p : m_app.store.PrintPages()) {
        // Every page's flag is overwritten, so this also replaces the selection that later Print
        // Preview and Export use; when no page matches, all flags end up cleared.
        p.selected = p.formTemplate == formTemplate;
        known |= p.selected;
    }
    if (known)
        PrintSelected(true);
}

void CPrintUi::PrintPreview() {
    m_frame.ViewManager().CommitFocus();
    QPrinter& printer = Printer();
    QPrintPreviewDialog dlg(&printer, &m_frame);
    // The '&' mnemonic marker is removed from the menu text before it is used as the window title.
    dlg.setWindowTitle(ToQ(m_app.lang.ControlText(cmd::PrintPreview)).remove(QLatin1Char('&')));
    // The preview asks for painting on every refresh, and each request builds the report again.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PaintReport(*p, SelectedReport(), m_app.lang); });
    // Closing the main window while the preview is open asks nothing.
    m_frame.printPreviewActive = true;
    Run(&dlg);
    m_frame.printPreviewActive = false;
}

void CPrintUi::PrintSetup() {
    // An accepted setup sets m_setupChosen, and it stays set for the rest of the object's life.
    QPageSetupDialog dlg(&Printer(), &m_frame);
    if (Run(&dlg))
        m_setupChosen = true;
}

void CPrintUi::ExportPdf() {
    m_frame.ViewManager().CommitFocus();
    if (!ChooseSections())
        return;
    const ReportPages report = SelectedReport();
    if (LayOutPages(report.lines, 1).pageCount == 0)
        return;
    QString path;
    if (choosePdfPath) {
        path = choosePdfPath();
    } else {
        QString suggestion = m_app.doc && !m_app.doc->currentPath.empty()
                                 ? ToQ(m_app.doc->currentPath)
                                 : QStringLiteral("report");
        // The extension is dropped only when the last dot comes after the last slash. Example:
        // "/d/conf.zev" becomes "/d/conf", but "/d/a.b/conf" keeps its name because its dot at
        // index 4 comes before the slash at index 6.
        const int dot = suggestion.lastIndexOf(QLatin1Char('.'));
        if (dot > suggestion.lastIndexOf(QLatin1Char('/')))
            suggestion.truncate(dot);
        // In the folder used last, under the configuration's name.
        if (const QString folder = m_app.LastFolder(); !folder.isEmpty())
            suggestion = QDir(folder).filePath(QFileInfo(suggestion).fileName());
        path = QFileDialog::getSaveFileName(
            &m_frame, ToQ(m_app.lang.ControlText(cmd::ExportPdf)).remove(QLatin1Char('&')),
            suggestion + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    }
    if (path.isEmpty())
        return;
    // Only a path chosen in the file dialog is remembered as the last folder; a path from the hook
    // is not.
    if (!choosePdfPath)
        m_app.RememberFolder(path);
    // Example: "out" becomes "out.pdf", while "X.PDF" is kept as it is because the check ignores
    // case.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!WriteReportPdf(path, report, m_app.lang, PdfPageLayout())) {
        ShowWriteFailed(&m_frame, m_app.lang, msg::PdfWriteFailed);
        return;
    }
    // The file dialog may have put it elsewhere than the user thinks: say where it went.
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // The message stays in the status bar for 20000 ms, which is 20 seconds.
    m_frame.statusBar()->showMessage(
        ToQ(FormatText(m_app.lang.MessageText(msg::PdfWritten), {FromQ(where)})), 20000);
}

} // namespace zev::gui
