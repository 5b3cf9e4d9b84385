/*
 * Two list panes built on QTreeWidget, flat and selecting whole rows, with column headers from the
 * language texts. The invalid-settings pane fills its rows from InvalidEntry values, keeps each
 * entry's key on its row and emits openRequested with the row on a double click or on Enter. The
 * log pane appends a timestamped row for each repair or change and scrolls to it.
 */
#include "gui/frame/LogPanes.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTime>

namespace zev::gui {

namespace {

// Headers follow the ids in order and widths go to columns by position, so the first width sizes
// the first column; the last column also stretches, as SetUpList sets.
void SetColumns(QTreeWidget* list, const CLanguage& lang, std::initializer_list<int> ids,
                std::initializer_list<int> widths) {
    QStringList headers;
    for (int id : ids)
        headers << ToQ(lang.ControlText(id));
    list->setHeaderLabels(headers);
    int column = 0;
    for (int w : widths)
        list->setColumnWidth(column++, w);
}

void SetUpList(QTreeWidget* list) {
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(true);
}
} // namespace

CInvalidLogPane::CInvalidLogPane(QWidget* parent) : QTreeWidget(parent) {
    SetControlId(this, ctl::InvalidList);
    SetUpList(this);
    setColumnCount(3);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        // The signal carries the row's position among the top-level items; KeyOf turns that
        // position into the stored key.
        Q_EMIT openRequested(indexOfTopLevelItem(item));
    });
}

void CInvalidLogPane::ApplyLanguage(const CLanguage& lang) {
    SetColumns(this, lang, {ctl::InvalidSetting, ctl::InvalidProblem, ctl::InvalidLocation},
               {300, 400, 300});
}

void CInvalidLogPane::keyPressEvent(QKeyEvent* event) {
    // Enter opens the current row only when there is one; otherwise the key goes on to the tree
    // widget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        Q_EMIT openRequested(indexOfTopLevelItem(currentItem()));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CInvalidLogPane::ShowRows(const std::vector<InvalidEntry>& rows) {
    // The pane is refilled whole and then scrolled to its last row.
    clear();
    for (const auto& e : rows) {
        auto* item = new QTreeWidgetItem(this, {ToQ(e.label), ToQ(e.problem), ToQ(e.location)});
        // Each entry's key is kept as user data on column 0, where KeyOf reads it.
        item->setData(0, Qt::UserRole, e.key);
    }
    if (topLevelItemCount() > 0)
        scrollToItem(topLevelItem(topLevelItemCount() - 1));
}

int CInvalidLogPane::KeyOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row past the end, or a negative one, gives 0.
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

CLogViewPane::CLogViewPane(QWidget* parent) : QTreeWidget(parent) {
    SetUpList(this);
    setColumnCount(4);
}

void CLogViewPane::AddRow(const RepairEntry& repair) {
    auto* item = new QTreeWidgetItem(this);
    // The time shown is when the row is added, as HH:mm:ss on the local clock.
    item->setText(0, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    item->setText(1, ToQ(repair.source));
    item->setText(2, ToQ(repair.oldValue));
    item->setText(3, ToQ(repair.newValue));
    scrollToItem(item);
}

void CLogViewPane::ApplyLanguage(const CLanguage& lang) {
    SetColumns(this, lang, {ctl::LogTime, ctl::LogSource, ctl::LogOldValue, ctl::LogNewValue},
               {200, 300, 200, 200});
}

void CLogViewPane::AddRow(const QString& what, const QString& oldValue, const QString& newValue) {
    auto* item =
        new QTreeWidgetItem(this, {QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), what,
                                   oldValue, newValue});
    scrollToItem(item);
}

} // namespace zev::gui
