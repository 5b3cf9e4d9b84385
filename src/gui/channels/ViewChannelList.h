#pragma once
// CViewChannelList: every channel as one row of a grid (a table model over the channel
// records, delegates per cell kind). An edit is stored into its channel when it ends; the
// grid's rules (what a cell shows, what its editor accepts, copy and paste) live in the core
// (channels/ChannelGrid.h).
//
// Keyboard: the arrows move, typing starts an edit, F2 edits, Enter and Tab commit, Escape
// restores; Ctrl+C copies the selected rows as tab-separated text with the column headers,
// Ctrl+V pastes tab-separated rows onto the selected rows.

#include "core/channels/ChannelGrid.h"
#include "gui/base/FormView.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <vector>

class QTableView;

namespace zev::gui {

class CChannelGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CChannelGridModel(FormContext& context, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed or chosen value through the cell's editor rule; a refused one changes nothing
    // and returns false. An accepted one is stored into the channel and the row shown again.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Every row again from the channels (and the model's range and language).
    void Reload();
    GridContext Context() const { return GridContextOf(m_ctx.lang); }
    CellKind KindOf(const QModelIndex& index) const;
    const GridRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

Q_SIGNALS:
    // A row was stored into its channel (the list tells the frame: RecordStored).
    void rowStored(int row);

private:
    FormContext& m_ctx;
    std::vector<GridRow> m_rows;
};

class CChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CChannelCellDelegate(CChannelGridModel& model, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    CChannelGridModel& m_model;
};

class CViewChannelList : public CFormView {
    Q_OBJECT
public:
    CViewChannelList(FormContext& context, QWidget* parent);

    void InitialUpdate() override;
    void OnRefresh() override;
    void OnNavigate(int number, int action) override;
    void OnSwitchToList() override;
    bool RecordPosition(int& number, int& count) const override;

    QTableView* Grid() const { return m_grid; }

protected:
    // A character typed on a tone cell or a fixed band's frequency cell starts its edit with
    // that character, as it does on the other cells.
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    CChannelGridModel* Model() const { return m_model; }
    // 0-based row of the current channel, -1 for none.
    int Current() const { return m_current; }

    void CopySelection();
    void PasteClipboard();

private:
    void SelectCurrent();
    // A grid row stored into channel `row`.
    ChangeEvent RowStoredEvent(int row) const;
    // The frame hears of the change, and the record bar follows.
    void NotifyFrame(const ChangeEvent& event);

    QTableView* m_grid = nullptr;
    CChannelGridModel* m_model = nullptr;
    int m_current = -1;
};

} // namespace zev::gui
