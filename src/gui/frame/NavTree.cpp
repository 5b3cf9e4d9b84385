/*
 * Keeps a Qt tree widget in step with the model. The model's name is the root, and each node from
 * the language's node list becomes an item that stores its command under Qt::UserRole. The root's
 * command is 0. At most one item is the current node: it is held in m_currentNode and marked by an
 * arrow icon, while every other item shows a file icon. Clicks and current-item changes both go
 * through SetCurrentNode. Double click and Enter go through OpenNode, and F1 emits helpRequested.
 * Anything that deletes items has to clear m_currentNode first, or the pointer is left dangling.
 */
#include "gui/frame/NavTree.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/FrameRules.h"
#include "gui/base/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

namespace zev::gui {

namespace {
constexpr int TreeIconNormal = 0;  // icon 148
constexpr int TreeIconCurrent = 1; // icon 149

// Both icons come from the application style, so they follow the platform theme rather than any
// bundled image.
QIcon TreeIcon(int which) {
    return QApplication::style()->standardIcon(which == TreeIconCurrent ? QStyle::SP_ArrowRight
                                                                        : QStyle::SP_FileIcon);
}
} // namespace

CNavTree::CNavTree(const CLanguage& lang, CParamStore& store, QWidget* parent)
    : QTreeWidget(parent), m_lang(lang), m_store(store) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setMinimumWidth(220);
    // A click and the current-item change it causes both reach SetCurrentNode. The early return
    // there on the same item makes the second call a no-op.
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenNode(item); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SetCurrentNode(item); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { SetCurrentNode(item); });
}

void CNavTree::RebuildTree() {
    // clear() deletes every item, so the saved current node is reset on the next line before
    // anything could touch it.
    clear();
    m_currentNode = nullptr;
    auto* root = new QTreeWidgetItem(this, {ToQ(m_lang.Model().modelName)});
    // Command 0 on the root means OpenNode emits nothing for it, and F1 on it asks for context 0.
    root->setData(0, Qt::UserRole, 0);
    root->setIcon(0, TreeIcon(TreeIconNormal));
    std::vector<QTreeWidgetItem*> items;
    // Each node's parent index must name an earlier entry, because items only holds the nodes
    // built so far; a negative index puts the node under the root.
    for (const TreeNode& n : TreeNodes(m_lang, RemovalsFor(m_lang).tree)) {
        QTreeWidgetItem* parent = n.parent < 0 ? root : items[static_cast<std::size_t>(n.parent)];
        auto* item = new QTreeWidgetItem(parent, {ToQ(n.text)});
        item->setData(0, Qt::UserRole, n.command);
        item->setIcon(0, TreeIcon(TreeIconNormal));
        items.push_back(item);
    }
    root->setExpanded(true);
}

void CNavTree::RefreshRoot() {
    if (topLevelItemCount() > 0)
        topLevelItem(0)->setText(0, ToQ(m_lang.Model().modelName));
}

// Walks the items in pre-order and returns the first match. The default null text matches any
// text, but an empty non-null string matches only items whose text is empty.
QTreeWidgetItem* CNavTree::NodeOf(int command, const QString& text) const {
    // The item iterator wants a mutable tree; it changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<CNavTree*>(this)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == command &&
            (text.isNull() || (*it)->text(0) == text))
            return *it;
    return nullptr;
}

int CNavTree::CountNodes(int command) const {
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<CNavTree*>(this)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == command)
            ++n;
    return n;
}

// The group is the parent of the first node with this command, and a top-level match is skipped.
// Its trailing number is split off to give the name prefix. Example: one child and count 3 adds
// prefix+"2" and prefix+"3"; count 0 deletes every child of the group.
void CNavTree::SyncRecordBranch(int command, int count) {
    QTreeWidgetItem* first = NodeOf(command);
    if (!first || !first->parent())
        return;
    QTreeWidgetItem* group = first->parent();
    std::string prefix;
    SplitTrailingNumber(FromQ(first->text(0)), prefix);
    // Grow from the current child count on, or shorten from the end.
    while (group->childCount() < count) {
        auto* item =
            new QTreeWidgetItem(group, {ToQ(prefix) + QString::number(group->childCount() + 1)});
        item->setData(0, Qt::UserRole, command);
        item->setIcon(0, TreeIcon(TreeIconNormal));
    }
    while (group->childCount() > count) {
        QTreeWidgetItem* last = group->child(group->childCount() - 1);
        // The pointer is cleared before the delete so it never points at a freed item. Deleting
        // the item detaches it from the group, which lowers childCount and ends the loop.
        if (last == m_currentNode)
            m_currentNode = nullptr;
        delete last;
    }
}

void CNavTree::SyncRecordBranches() {
    SyncRecordBranch(cmd::Channel, static_cast<int>(m_store.Channels().size()));
    SyncRecordBranch(cmd::Personality, static_cast<int>(m_store.Personalities().size()));
}

void CNavTree::SetCurrentNode(QTreeWidgetItem* item) {
    if (!item || item == m_currentNode)
        return;
    if (m_currentNode)
        m_currentNode->setIcon(0, TreeIcon(TreeIconNormal));
    // m_currentNode is set before setCurrentItem on purpose: the currentItemChanged signal
    // re-enters this method, and the same-item check then returns at once.
    m_currentNode = item;
    item->setIcon(0, TreeIcon(TreeIconCurrent));
    if (currentItem() != item)
        setCurrentItem(item);
}

void CNavTree::OpenNode(QTreeWidgetItem* item) {
    if (!item)
        return;
    int command = item->data(0, Qt::UserRole).toInt();
    // Nodes without a command, such as the root, open nothing; the node's text becomes the form's
    // title.
    if (command != 0)
        Q_EMIT openRequested(command, item->text(0));
}

void CNavTree::keyPressEvent(QKeyEvent* event) {
    QTreeWidgetItem* item = currentItem();
    // Enter is handled here and not passed on: it opens the node and toggles its expansion.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && item) {
        OpenNode(item);
        item->setExpanded(!item->isExpanded());
        return;
    }
    if (event->key() == Qt::Key_F1) {
        Q_EMIT helpRequested(item ? item->data(0, Qt::UserRole).toInt() : 0);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace zev::gui
