#pragma once
// The frame's printing commands: Print (the selection dialog, then the printer's dialog and
// the job), Print Preview of the rows already selected, Print Setup, the print of one form
// from its record bar or tab, and the report as a PDF file.

#include "gui/print/ReportPainter.h"

#include <QObject>
#include <QPageSize>

#include <functional>
#include <memory>
#include <set>

class QPrinter;
class QWidget;

namespace zev::gui {

class CMainFrame;
class CZevApp;

class CPrintUi : public QObject {
    Q_OBJECT
public:
    CPrintUi(CZevApp& app, CMainFrame& frame);
    ~CPrintUi() override;

    void Print();                     // 57607
    void PrintPreview();              // 57609
    void PrintSetup();                // 57606
    void PrintForm(int formTemplate); // the record bar's Print, the tab menu's Print
    void ExportPdf();                 // File: Export as PDF
    // The report of the selected rows, with the header and the time of now.
    ReportPages SelectedReport() const;
    // The page a PDF gets: A4 portrait unless a page was chosen in the print setup.
    QPageLayout PdfPageLayout() const;

    // The dialogs run modal; tests and screenshots reach them through these hooks. A hook
    // that returns false stands for Cancel.
    std::function<bool(QWidget* dialog)> runDialog;
    // The path Export as PDF writes; empty stands for Cancel. Without it a file dialog asks.
    std::function<QString()> choosePdfPath;

    // The printer the jobs, the preview and the setup share (made on first use).
    QPrinter& Printer();

private:
    bool Run(QWidget* dialog);
    // The selection dialog; false when it was cancelled.
    bool ChooseSections();
    void PrintSelected(bool showPrintDialog);

    CZevApp& m_app;
    CMainFrame& m_frame;
    std::unique_ptr<QPrinter> m_printer;
    bool m_setupChosen = false;
};

} // namespace zev::gui
