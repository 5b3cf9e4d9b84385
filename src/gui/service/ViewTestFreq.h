#pragma once
// CViewTestFreq (form template 4000, command 32887): the test-frequency block as two grids,
// the sixteen test channels (4010) and the five alignment points (4011), each row a receive
// and a transmit frequency. A typed frequency goes through the core's edit rules
// (service/TestFreqGrid.h) when the edit ends; the form then tells the frame (1128), which
// records the undo step.
//
// Keyboard: the arrows move, typing or F2 edits, Enter and Tab commit, Escape restores; Tab
// at the end of a grid goes on to the next control.

#include "core/service/TestFreqGrid.h"
#include "gui/base/FormView.h"

#include <QAbstractTableModel>

class QTableView;

namespace zev::gui {

class CTestFreqModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CTestFreqModel(FormContext& context, TestFreqGridKind kind, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void Reload();

Q_SIGNALS:
    // A cell was stored into the block; `outOfRange`: the text was clamped into the range.
    void cellStored(bool outOfRange);

private:
    FormContext& m_ctx;
    TestFreqGridKind m_kind;
};

class CViewTestFreq : public CFormView {
    Q_OBJECT
public:
    CViewTestFreq(FormContext& context, QWidget* parent);

    void InitialUpdate() override;
    void OnRefresh() override;

    QTableView* Channels() const { return m_channels; }
    QTableView* Points() const { return m_points; }
    CTestFreqModel* ChannelModel() const { return m_channelModel; }
    CTestFreqModel* PointModel() const { return m_pointModel; }

private:
    void CellStored(bool outOfRange);

    CTestFreqModel* m_channelModel;
    CTestFreqModel* m_pointModel;
    QTableView* m_channels;
    QTableView* m_points;
};

} // namespace zev::gui
