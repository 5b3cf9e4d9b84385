#pragma once
// The two list panes at the bottom of the main frame: the invalid-data log (three columns:
// the setting, what is wrong, where; one row per invalid setting, the entry's key as item
// data; Enter or a double click asks for the setting's form) and the log view (four columns).

#include "core/store/InvalidLog.h"

#include <QTreeWidget>

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CInvalidLogPane : public QTreeWidget {
    Q_OBJECT
public:
    explicit CInvalidLogPane(QWidget* parent = nullptr);
    void ApplyLanguage(const CLanguage& lang);
    // Shows the log's rows, in order.
    void ShowRows(const std::vector<InvalidEntry>& rows);
    // The key of row `row`, 0 when there is none.
    int KeyOf(int row) const;

Q_SIGNALS:
    // Enter or a double click on a row: open the form at that setting.
    void openRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CLogViewPane : public QTreeWidget {
    Q_OBJECT
public:
    explicit CLogViewPane(QWidget* parent = nullptr);
    void ApplyLanguage(const CLanguage& lang);
    // A row for a value the validation put right: the time now, the setting, old and new.
    void AddRow(const RepairEntry& repair);
    // A row: the time, what changed, the old and the new value.
    void AddRow(const QString& what, const QString& oldValue, const QString& newValue);
};

} // namespace zev::gui
