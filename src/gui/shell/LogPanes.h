#pragma once
// The two list panes at the bottom of the main frame: the invalid-data log (two columns, one
// row per invalid setting, the entry's key as item data) and the log view (four columns).

#include "store/InvalidLog.h"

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
