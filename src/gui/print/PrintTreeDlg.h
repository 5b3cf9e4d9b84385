#pragma once
// The print selection (dialog 7210): the navigation tree with a tick box on every node.
// Ticking a node ticks its children; Select All and Clear All tick or clear every node; Print
// Setup shows the printer setup. OK hands back the commands of the ticked nodes.

#include <QDialog>

#include <functional>
#include <set>

class QTreeWidget;
class QTreeWidgetItem;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CPrintTreeDlg : public QDialog {
    Q_OBJECT
public:
    // `ticked`: the commands ticked when the dialog opens (the last selection); the counts
    // make the record branches.
    CPrintTreeDlg(const CLanguage& lang, int channelCount, int personalityCount,
                  const std::set<int>& ticked, std::function<void()> printSetup, QWidget* parent);

    // The commands of the ticked nodes.
    std::set<int> TickedCommands() const;
    QTreeWidget* Tree() const { return m_tree; }
    void SetAll(bool ticked);

private:
    void OnItemChanged(QTreeWidgetItem* item);
    void UpdateParents(QTreeWidgetItem* item);

    QTreeWidget* m_tree;
    bool m_updating = false;
};

} // namespace zev::gui
