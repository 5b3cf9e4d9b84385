#include "gui/print/ReportPainter.h"

#include "core/language/Language.h"
#include "gui/base/MessageBox.h"

#include "core/util/AtomicFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <ctime>

namespace zev::gui {

namespace {

// Font heights in 0.1 mm by use; the platform's sans-serif stands for the one the layout
// was drawn with.
QFont ReportFont(int height, bool bold) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(height);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting); // the painter is scaled; keep the shapes
    // No ligatures: "Off" stays three letters that a PDF reader can find and copy. Qt shapes
    // without them when the letter spacing is not zero; this one is 0.002 mm.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return f;
}

QFont StyleFont(int style) {
    switch (style) {
    case pstyle::Title:
        return ReportFont(50, true);
    case pstyle::Group:
        return ReportFont(40, true);
    case pstyle::TableHead:
        return ReportFont(26, true);
    case pstyle::TableRow:
        return ReportFont(26, false);
    default:
        return ReportFont(35, false);
    }
}

constexpr int HeaderLineY = PageMetrics::TopMargin - 30; // 12 mm from the top
constexpr int FooterGap = 100; // the footer line 10 mm above the bottom margin

void DrawHeader(QPainter& p, const PageMetrics& m, const QString& text, const QString& shortText) {
    const int left = PageMetrics::SideMargin;
    const int right = m.paperWidth - PageMetrics::SideMargin;
    p.setFont(ReportFont(30, true));
    p.drawLine(left, HeaderLineY, right, HeaderLineY);
    const QRect box(left, HeaderLineY - 55, right - left, 50);
    // The whole path where it fits; else the file name, which says which file this is.
    const QFontMetricsF fm(p.font());
    const QString& chosen =
        fm.horizontalAdvance(text) <= box.width() || shortText.isEmpty() ? text : shortText;
    const QString shown = fm.elidedText(chosen, Qt::ElideMiddle, box.width());
    p.drawText(box, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, shown);
}

void DrawFooter(QPainter& p, const PageMetrics& m, const QString& page, const QString& when) {
    const int left = PageMetrics::SideMargin;
    const int right = m.paperWidth - PageMetrics::SideMargin;
    const int y = m.paperHeight - PageMetrics::TopMargin - FooterGap;
    p.setFont(ReportFont(30, false));
    p.drawLine(left, y, right, y);
    const QRect box(left, y + 5, right - left, 50);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, page);
    p.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, when);
}

void DrawLine(QPainter& p, const PageMetrics& m, const PrintLine& line, int top) {
    if (line.IsEmpty())
        return;
    p.setFont(StyleFont(line.style));
    const QFontMetricsF fm(p.font());
    const std::vector<int> edges = m.CellEdges(line.widths);
    const bool heading = line.style == pstyle::TableHead;
    for (std::size_t c = 0; c < line.cells.size() && c + 1 < edges.size(); ++c) {
        const QRect cell(edges[c], top, edges[c + 1] - edges[c], PageMetrics::LineHeight);
        const QString full = ToQ(line.cells[c]);
        if (heading && fm.horizontalAdvance(full) > cell.width() - 10) {
            // A column heading wider than its column takes two lines, in a font small enough
            // that each word fits.
            const QRect box = cell.adjusted(0, 0, -10, 0);
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
            p.save();
            for (int height = 24; height >= 12; height -= 2) {
                p.setFont(ReportFont(height, true));
                const QRectF need = QFontMetricsF(p.font()).boundingRect(box, flags, full);
                if (need.width() <= box.width() && need.height() <= box.height())
                    break;
            }
            p.drawText(box, flags, full);
            p.restore();
            continue;
        }
        const QString text = fm.elidedText(full, Qt::ElideRight, cell.width() - 10);
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

} // namespace

PageMetrics MetricsOf(const QPageLayout& layout) {
    const QRectF mm = layout.fullRect(QPageLayout::Millimeter); // turned with the orientation
    PageMetrics m;
    m.paperWidth = qRound(mm.width() * 10);
    m.paperHeight = qRound(mm.height() * 10);
    return m;
}

QPageLayout ReportPageLayout(const QPageSize& size, QPageLayout::Orientation orientation) {
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

int PaintReport(QPagedPaintDevice& device, const ReportPages& report, const CLanguage& lang) {
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const PageMetrics m = MetricsOf(device.pageLayout());
    const PageLayout layout = LayOutPages(report.lines, m.LinesPerPage());
    if (layout.pageCount == 0)
        return 0;
    QPainter p;
    if (!p.begin(&device))
        return 0;
    // 0.1 mm units: 254 of them to the inch.
    p.scale(device.logicalDpiX() / 254.0, device.logicalDpiY() / 254.0);
    QPen pen(Qt::black);
    pen.setWidth(3);
    p.setPen(pen);
    const QDateTime when = report.printed.isValid() ? report.printed : QDateTime::currentDateTime();
    std::tm local{};
    const QDate d = when.date();
    const QTime t = when.time();
    local.tm_year = d.year() - 1900;
    local.tm_mon = d.month() - 1;
    local.tm_mday = d.day();
    local.tm_hour = t.hour();
    local.tm_min = t.minute();
    local.tm_sec = t.second();
    const QString whenText = ToQ(PrintTimeText(local));
    for (int page = 1; page <= layout.pageCount; ++page) {
        if (page > 1)
            device.newPage();
        DrawHeader(p, m, report.header, report.headerShort);
        const std::size_t first = layout.FirstLine(page);
        for (std::size_t i = 0; i < layout.LineCount(page); ++i)
            DrawLine(p, m, layout.lines[first + i], m.LineTop(static_cast<int>(i)));
        DrawFooter(p, m, ToQ(PrintPageText(lang, page, layout.pageCount)), whenText);
    }
    if (!p.end())
        return 0;
    return layout.pageCount;
}

bool WriteReportPdf(const QString& path, const ReportPages& report, const CLanguage& lang,
                    const QPageLayout& layout) {
    // The PDF is made in memory, where drawing cannot fail for want of disk space, and then
    // written as every file is: beside the target, renamed over it only when complete.
    QBuffer pdf;
    if (!pdf.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("zevcps"));
        writer.setTitle(report.header);
        if (PaintReport(writer, report, lang) == 0) {
            if (!report.lines.empty())
                return false; // the painter failed
            // An empty report still makes a valid file of one blank page.
            QPainter blank;
            if (!blank.begin(&writer))
                return false;
            if (!blank.end())
                return false;
        }
    }
    pdf.close();
    const QByteArray& bytes = pdf.data();
    if (bytes.isEmpty() || !bytes.startsWith("%PDF"))
        return false;
    return WriteFileAtomically(
        FromQ(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace zev::gui
