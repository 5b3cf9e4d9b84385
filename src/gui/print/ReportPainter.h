#pragma once
// Draws the printed report on a paged device: a printer, the print preview or a PDF file.
// Every page gets the header (the file path, or its name where the path does not fit, or the
// caption, over a line), its lines in the font of their style, and the footer ("Page %d of %d"
// and the print time, under a line).
// Lengths are in 0.1 mm from the paper's corner; the painter is scaled to the device.

#include "core/shell/PrintReport.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace zev {
class CLanguage;
}

namespace zev::gui {

struct ReportPages {
    std::vector<PrintLine> lines; // the report as the section writers built it
    QString header;               // the file path or the caption text
    QString headerShort;          // the file name, shown when the path does not fit
    QDateTime printed;            // the time in the footer
};

// The page metrics of a page layout: its paper size in its orientation.
PageMetrics MetricsOf(const QPageLayout& layout);
// A page layout of this size and orientation without margins (the report places its own).
QPageLayout ReportPageLayout(const QPageSize& size = QPageSize(QPageSize::A4),
                             QPageLayout::Orientation orientation = QPageLayout::Portrait);

// Paints every page on `device` (its margins are set to 0 so the origin is the paper's
// corner). Returns the number of pages; with no lines nothing is drawn and 0 is returned, as
// it is when the painter fails.
int PaintReport(QPagedPaintDevice& device, const ReportPages& report, const CLanguage& lang);

// Writes the report as a PDF file of that page layout, through CAtomicFile: the file there is
// replaced only by a complete PDF. False when it cannot be written (LastWriteError() says why
// when the file was the reason).
bool WriteReportPdf(const QString& path, const ReportPages& report, const CLanguage& lang,
                    const QPageLayout& layout = ReportPageLayout());

} // namespace zev::gui
