#pragma once
// CDataWatchView: the data-watch form (template 3509, full service level). The memory image
// as a grid of 128 rows of 16 bytes with address headers, the change entries of every Memory
// Update (F5) since the form opened or was cleared, and the detail text of the selected entry.
// Selecting an entry makes its cell the grid's current cell; clicking a cell selects its
// entry. The rules and texts are the core's CDataWatch; this is only their view.

#include "core/shell/DataWatch.h"
#include "gui/base/FormView.h"

#include <QAbstractTableModel>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zev::gui {

// The grid over the watch's snapshot: cells "%.2X" (the password's bytes masked), headers
// "F:%.3X_" and "_%X", logged cells green.
class CDataWatchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CDataWatchModel(const CDataWatch& watch, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_watch(watch) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The model index of grid cell (row 1..128, column 1..16) and back.
    QModelIndex IndexOf(GridCell cell) const { return index(cell.row - 1, cell.column - 1); }
    static GridCell CellOf(const QModelIndex& index) {
        return {index.row() + 1, index.column() + 1};
    }
    // Every cell shows anew (after an update or a clear).
    void Refresh();

private:
    const CDataWatch& m_watch;
};

class CDataWatchView : public CFormView {
    Q_OBJECT
public:
    CDataWatchView(FormContext& context, QWidget* parent);

    void InitialUpdate() override;
    void ApplyLanguage() override;
    void OnDataWatchRefresh() override; // 1129: log what changed since the last look
    void Clear();                       // 3548

    const CDataWatch& Watch() const { return m_watch; }
    QTableView* Grid() const { return m_grid; }
    QListWidget* List() const { return m_list; }
    QPlainTextEdit* Detail() const { return m_detail; }
    QPushButton* ClearButton() const { return m_clear; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectEntry(int row);                 // a list line was selected
    void CellChosen(const QModelIndex& index); // a grid cell became current
    void ShowDetail(int row);

    CDataWatch m_watch;
    CDataWatchModel* m_model;
    QTableView* m_grid;
    QListWidget* m_list;
    QPlainTextEdit* m_detail;
    QPushButton* m_clear;
    QString m_corner;
    bool m_following = false; // a selection is being followed to the other side
};

} // namespace zev::gui
