/*
 * Shows the test-frequency block as two table models over the same store, one per grid kind, each
 * reading and committing cells through the core's TestFreqCell and CommitTestFreqCell. An edit
 * goes from a view into setData, which commits the typed text to the block and emits cellStored
 * only when a cell was clamped or changed. The form then shows the range message for a clamp and
 * calls StoreAndNotify. Reload resets both models so the views re-read the block on a refresh, and
 * the cursor is put back on each grid's first receive cell.
 */
#include "gui/service/ViewTestFreq.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace zev::gui {

namespace {
// The order matters: a cell is a transmit cell exactly when its column is TxColumn, and Columns is
// the count columnCount returns (3).
enum Column { NumberColumn, RxColumn, TxColumn, Columns };
} // namespace

CTestFreqModel::CTestFreqModel(FormContext& context, TestFreqGridKind kind, QObject* parent)
    : QAbstractTableModel(parent), m_ctx(context), m_kind(kind) {}

int CTestFreqModel::rowCount(const QModelIndex& parent) const {
    // The model is flat, so child indexes have no rows; the row count depends only on the grid
    // kind.
    return parent.isValid() ? 0 : TestFreqRows(m_kind);
}

int CTestFreqModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant CTestFreqModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The number column is computed, not stored: row 0 shows 1.
    if (index.column() == NumberColumn)
        return index.row() + 1;
    // Receive and transmit cells are read from the block and formatted by the core on every call;
    // nothing is cached here.
    return ToQ(
        TestFreqCell(m_ctx.store.TestFreq(), m_kind, index.row(), index.column() == TxColumn));
}

QVariant CTestFreqModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Each row carries its number in the first column, so there is no vertical header text.
    if (orientation == Qt::Vertical)
        return {};
    switch (section) {
    case NumberColumn:
        // The first heading depends on the grid: a number heading for the channels grid, a point
        // heading for the alignment points.
        return ToQ(m_ctx.lang.ControlText(m_kind == TestFreqGridKind::Channels ? ctl::PrintNumber
                                                                               : ctl::PrintPoint));
    case RxColumn:
        return ToQ(m_ctx.lang.ControlText(ctl::ReceiveGroup));
    case TxColumn:
        return ToQ(m_ctx.lang.ControlText(ctl::TransmitGroup));
    default:
        return {};
    }
}

Qt::ItemFlags CTestFreqModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only frequency cells can be edited; the number column stays read-only, as setData also
    // refuses it.
    if (index.isValid() && index.column() != NumberColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CTestFreqModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == NumberColumn)
        return false;
    const bool tx = index.column() == TxColumn;
    // The cell text before the commit is kept so that an edit which leaves the cell unchanged is
    // not reported as a store.
    const std::string before = TestFreqCell(m_ctx.store.TestFreq(), m_kind, index.row(), tx);
    const bool outOfRange = CommitTestFreqCell(m_ctx.store.TestFreq(), m_kind, index.row(), tx,
                                               FromQ(value.toString()), GridContextOf(m_ctx.lang));
    // Emitted even when nothing changed, so the view redraws the formatted or clamped text instead
    // of what was typed.
    Q_EMIT dataChanged(index, index);
    // Typing the frequency a cell already shows gives neither a clamp nor a change, so no
    // cellStored and no undo step.
    if (outOfRange || TestFreqCell(m_ctx.store.TestFreq(), m_kind, index.row(), tx) != before)
        Q_EMIT cellStored(outOfRange);
    // Returns true even for an unchanged cell, so the view closes its editor.
    return true;
}

void CTestFreqModel::Reload() {
    // Nothing happens between begin and end: the data lives in the store, so the reset only makes
    // the views re-read it.
    beginResetModel();
    endResetModel();
}

CViewTestFreq::CViewTestFreq(FormContext& context, QWidget* parent)
    : CFormView(context, ViewClass::TestFreq, ctl::TestFreqForm, parent),
      m_channelModel(new CTestFreqModel(context, TestFreqGridKind::Channels, this)),
      m_pointModel(new CTestFreqModel(context, TestFreqGridKind::Points, this)),
      m_channels(new QTableView(this)), m_points(new QTableView(this)) {
    SetControlId(m_channels, ctl::TestChannelGrid);
    SetControlId(m_points, ctl::TestPointGrid);
    auto* layout = new QVBoxLayout(this);
    for (auto [view, model] :
         {std::pair{m_channels, m_channelModel}, std::pair{m_points, m_pointModel}}) {
        view->setModel(model);
        view->verticalHeader()->hide();
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked);
        // With Tab navigation off, Tab leaves the grid for the next control instead of moving
        // between cells.
        view->setTabKeyNavigation(false);
        // The number column is sized to its text; the two frequency columns share the rest of the
        // width.
        view->horizontalHeader()->setSectionResizeMode(NumberColumn, QHeaderView::ResizeToContents);
        view->horizontalHeader()->setSectionResizeMode(RxColumn, QHeaderView::Stretch);
        view->horizontalHeader()->setSectionResizeMode(TxColumn, QHeaderView::Stretch);
        // The cursor starts on the first receive cell, so typing at once edits a frequency rather
        // than the number column.
        view->setCurrentIndex(model->index(0, RxColumn));
        connect(model, &CTestFreqModel::cellStored, this, &CViewTestFreq::CellStored);
    }
    // Caps the point grid at six default row heights plus its header and 4 pixels, so it stays
    // short.
    m_points->setMaximumHeight(m_points->verticalHeader()->defaultSectionSize() * 6 +
                               m_points->horizontalHeader()->sizeHint().height() + 4);
    // Extra height is shared 3 to 1, with the point grid held under its maximum height.
    layout->addWidget(m_channels, 3);
    layout->addWidget(m_points, 1);
}

void CViewTestFreq::InitialUpdate() {
    ApplyTexts(this, ctl::TestFreqForm, m_ctx.lang);
    OnRefresh();
}

void CViewTestFreq::OnRefresh() {
    m_channelModel->Reload();
    m_pointModel->Reload();
    // A model reset clears the current index, so it is set back to the first receive cell of each
    // grid.
    m_channels->setCurrentIndex(m_channelModel->index(0, RxColumn));
    m_points->setCurrentIndex(m_pointModel->index(0, RxColumn));
}

void CViewTestFreq::CellStored(bool outOfRange) {
    // A clamped value is reported first, then stored either way, since the block already holds the
    // clamped value.
    if (outOfRange)
        OnPageMessage(msg::FreqOutOfRange);
    // The edit is in the block already: 1128 for the frame (and its undo step).
    StoreAndNotify();
}

} // namespace zev::gui
