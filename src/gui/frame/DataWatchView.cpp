/*
 * Shows a CDataWatch as a table model and a form. The model turns each grid cell into the text of
 * a snapshot byte and colours logged cells; the view pairs that grid with a list of change lines
 * and a detail box. InitialUpdate opens the watch on the store's image, and each
 * OnDataWatchRefresh appends only the new entries and selects the last one. Selecting a list line
 * makes its cell current in the grid, and making a cell current selects its entry; m_following
 * stops each side from echoing the change back. Clear empties the watch, the list and the detail
 * together.
 */
#include "gui/frame/DataWatchView.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

namespace zev::gui {

namespace {
// The vertical header's fixed width and each byte column's width, in pixels; both feed the grid's
// fixed width computed in the constructor.
constexpr int HeaderColumnWidth = 66;
constexpr int CellWidth = 26;
const QColor LoggedColour(0, 255, 0);
} // namespace

// The watch's GridRows and GridColumns are each one more than the model's counts, and model
// section s stands for watch row or column s + 1, as IndexOf, CellOf and headerData translate. A
// valid parent gets no rows, which keeps the model a flat table.
int CDataWatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CDataWatch::GridRows - 1;
}

int CDataWatchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CDataWatch::GridColumns - 1;
}

QVariant CDataWatchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Sixteen bytes to a row: model row 2, column 5 is address 2 * 16 + 5 = 37.
    const int address = index.row() * 16 + index.column();
    switch (role) {
    case Qt::DisplayRole:
        return ToQ(CDataWatch::CellTextAt(address, m_watch.SnapshotByte(address)));
    case Qt::BackgroundRole:
        // CellOf turns the index into the watch's 1-based cell before the logged check; an
        // unlogged cell returns no brush, so the view's default background shows.
        if (m_watch.IsLogged(CellOf(index)))
            return LoggedColour;
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant CDataWatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The watch is asked with the 1-based section, so model column 0 gets ColumnHeader(1).
    return ToQ(orientation == Qt::Horizontal ? CDataWatch::ColumnHeader(section + 1)
                                             : CDataWatch::RowHeader(section + 1));
}

void CDataWatchModel::Refresh() {
    // One dataChanged from (0,0) to the last cell makes the view re-read every cell's text and
    // background; the headers are not part of it.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

CDataWatchView::CDataWatchView(FormContext& context, QWidget* parent)
    : CFormView(context, ViewClass::DataWatch, ctl::DataWatchForm, parent),
      m_model(new CDataWatchModel(m_watch, this)), m_grid(new QTableView(this)),
      m_list(new QListWidget(this)), m_detail(new QPlainTextEdit(this)),
      m_clear(new QPushButton(QStringLiteral("Clear"), this)) {
    SetControlId(m_grid, ctl::DataWatchGrid);
    SetControlId(m_list, ctl::DataWatchList);
    SetControlId(m_detail, ctl::DataWatchDetail);
    SetControlId(m_clear, ctl::DataWatchClear);

    m_grid->setModel(m_model);
    // One cell at a time and no editing: the grid only shows the snapshot and marks a current
    // cell.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultSectionSize(CellWidth);
    m_grid->horizontalHeader()->setMinimumSectionSize(CellWidth);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setFixedWidth(HeaderColumnWidth);
    // Each row is one text line plus 4 pixels high.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    // The grid is as wide as its 17 columns and the scroll bar; the list takes the rest.
    m_grid->setFixedWidth(HeaderColumnWidth + 16 * CellWidth + 2 * m_grid->frameWidth() +
                          m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    // The corner cell carries the address caption: painted over the corner button.
    if (auto* corner = m_grid->findChild<QAbstractButton*>())
        corner->installEventFilter(this);
    // A new current cell, by mouse or keys, goes to CellChosen, which selects the matching list
    // line.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CellChosen(current); });

    m_detail->setReadOnly(true);
    m_detail->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The detail box is capped at six text lines, so the change list takes the remaining height.
    m_detail->setMaximumHeight(m_detail->fontMetrics().height() * 6);
    connect(m_list, &QListWidget::currentRowChanged, this, &CDataWatchView::SelectEntry);
    connect(m_clear, &QPushButton::clicked, this, &CDataWatchView::Clear);
    m_clear->setAutoDefault(true);

    auto* listLabel = new QLabel(QStringLiteral("Changes"), this);
    SetControlId(listLabel, ctl::DataWatchListLabel);
    listLabel->setBuddy(m_list);
    auto* detailLabel = new QLabel(QStringLiteral("Details"), this);
    SetControlId(detailLabel, ctl::DataWatchDetailLabel);
    detailLabel->setBuddy(m_detail);

    auto* side = new QVBoxLayout;
    side->addWidget(listLabel);
    side->addWidget(m_list, 1);
    side->addWidget(detailLabel);
    side->addWidget(m_detail);
    side->addWidget(m_clear, 0, Qt::AlignLeft);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(side, 1);
    // Tab runs from the grid to the list, the detail and then the Clear button.
    setTabOrder(m_grid, m_list);
    setTabOrder(m_list, m_detail);
    setTabOrder(m_detail, m_clear);
}

void CDataWatchView::InitialUpdate() {
    // Opening: the log is cleared and the image is the snapshot.
    m_watch.Open(m_ctx.store.Image());
    ApplyLanguage();
}

void CDataWatchView::ApplyLanguage() {
    // The base form's initial update runs from here rather than from InitialUpdate, so a language
    // change repeats it along with the corner caption and the list.
    CFormView::InitialUpdate();
    m_corner = ToQ(m_ctx.lang.ControlText(ctl::DataWatchCorner));
    // The list is rebuilt whole from the watch's entries in their order, so list row i stays entry
    // i, which ShowDetail and SelectEntry rely on.
    m_list->clear();
    for (const ChangeEntry& e : m_watch.Entries())
        m_list->addItem(ToQ(e.line));
    m_model->Refresh();
    m_grid->viewport()->update();
}

void CDataWatchView::OnDataWatchRefresh() {
    // Count of entries before the update; Update returns how many it added, and only those lines
    // are appended. With three entries and two new ones, rows 3 and 4 are added and row 4 becomes
    // current, which makes SelectEntry show its detail and cell.
    const auto first = static_cast<int>(m_watch.Entries().size());
    if (m_watch.Update(m_ctx.store.Image(), m_ctx.lang) == 0)
        return;
    const auto& entries = m_watch.Entries();
    for (std::size_t i = static_cast<std::size_t>(first); i < entries.size(); ++i)
        m_list->addItem(ToQ(entries[i].line));
    m_model->Refresh();
    // The last entry: its cell is the grid's current cell, and its text is shown.
    m_list->setCurrentRow(static_cast<int>(entries.size()) - 1);
}

void CDataWatchView::Clear() {
    // m_following is set for the whole clear so that the emptied list's change of current row
    // returns early in SelectEntry; the detail is cleared here instead.
    m_following = true;
    m_watch.Clear();
    m_list->clear();
    m_detail->clear();
    m_model->Refresh();
    m_following = false;
}

void CDataWatchView::ShowDetail(int row) {
    const auto& entries = m_watch.Entries();
    // A row outside the entries, such as -1 from an emptied list or from a cell with no entry,
    // leaves the detail empty.
    if (row < 0 || row >= static_cast<int>(entries.size())) {
        m_detail->clear();
        return;
    }
    QString text = ToQ(entries[static_cast<std::size_t>(row)].DetailText());
    // Each CR LF line end becomes a single newline before the text goes into the edit.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_detail->setPlainText(text);
}

void CDataWatchView::SelectEntry(int row) {
    // A list selection that CellChosen made is not followed back to the grid.
    if (m_following)
        return;
    ShowDetail(row);
    if (row < 0 || row >= static_cast<int>(m_watch.Entries().size()))
        return;
    // Every line is followed, however long the list grew.
    m_following = true;
    const QModelIndex cell =
        m_model->IndexOf(m_watch.Entries()[static_cast<std::size_t>(row)].cell);
    // setCurrentIndex fires currentChanged, which reaches CellChosen and returns at once while
    // m_following is set, so the list keeps the line the user chose.
    m_grid->setCurrentIndex(cell);
    m_grid->scrollTo(cell);
    m_following = false;
}

void CDataWatchView::CellChosen(const QModelIndex& index) {
    if (m_following || !index.isValid())
        return;
    // EntryAt gives the list row of an entry for this cell, or a negative number when there is
    // none.
    const int row = m_watch.EntryAt(CDataWatchModel::CellOf(index));
    m_following = true;
    if (row >= 0) {
        m_list->setCurrentRow(row);
    } else {
        // No entry for the cell: the list is left with no current line and no selection, and
        // ShowDetail(-1) empties the detail.
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
    ShowDetail(row);
    m_following = false;
}

bool CDataWatchView::eventFilter(QObject* watched, QEvent* event) {
    // Only a paint of the grid's corner button is handled here; every other event goes to the base
    // form's filter.
    if (event->type() == QEvent::Paint && watched != nullptr &&
        watched == m_grid->findChild<QAbstractButton*>()) {
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        opt.rect = corner->rect();
        opt.text = m_corner;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        // Drawn as a single header section with the caption centred; returning true keeps the
        // button's own painting from drawing over it.
        corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
        return true;
    }
    return CFormView::eventFilter(watched, event);
}

} // namespace zev::gui
