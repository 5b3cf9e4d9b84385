#pragma once
// CNavTree: the navigation tree in the frame's left pane. The model's name at the root, one
// node per form command below it, the record branches as long as their lists, and the current
// node marked by its icon. A double click or Enter on a node asks for its form, F1 for its help
// page; the frame decides what that means.

#include <QTreeWidget>

namespace zev {
class CLanguage;
class CParamStore;
} // namespace zev

namespace zev::gui {

class CNavTree : public QTreeWidget {
    Q_OBJECT
public:
    CNavTree(const CLanguage& lang, CParamStore& store, QWidget* parent);

    // The nodes of the current model, level and language; no node is current afterwards.
    void RebuildTree();
    // The root follows the model's name.
    void RefreshRoot();
    // The channel and personality branches as long as the store's lists.
    void SyncRecordBranches();
    // The branch of `command` made `count` nodes long, grown or shortened at its end.
    void SyncRecordBranch(int command, int count);
    void SetCurrentNode(QTreeWidgetItem* item);
    QTreeWidgetItem* CurrentNode() const { return m_currentNode; }
    // The first node of `command` (with that text, when one is given).
    QTreeWidgetItem* NodeOf(int command, const QString& text = {}) const;
    int CountNodes(int command) const;

Q_SIGNALS:
    // The form of a node's command, titled with the node's text.
    void openRequested(int command, const QString& title);
    // F1 on the tree: the help page of the current node's command (0 without a node).
    void helpRequested(int context);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenNode(QTreeWidgetItem* item);

    const CLanguage& m_lang;
    CParamStore& m_store;
    QTreeWidgetItem* m_currentNode = nullptr;
};

} // namespace zev::gui
