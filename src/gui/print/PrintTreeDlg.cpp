/*
 * Builds the print selection as a tick tree whose boxes can be ticked, clear or partly ticked, and
 * keeps those states consistent. The constructor hangs one item per report node under a root named
 * after the model, ticks the remembered commands and their subtrees, and then derives every
 * branch's state from its leaves. User clicks arrive through itemChanged in OnItemChanged, which
 * pushes the new state down to all descendants and lets UpdateParents recompute every ancestor.
 * m_updating, shared by these methods and SetAll, stops the dialog's own setCheckState calls from
 * re-entering that handler.
 */
#include "gui/print/PrintTreeDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/shell/PrintReport.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/DialogButtons.h"
#include "gui/base/MessageBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <vector>

namespace zev::gui {

CPrintTreeDlg::CPrintTreeDlg(const CLanguage& lang, int channelCount, int personalityCount,
                             const std::set<int>& ticked, std::function<void()> printSetup,
                             QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this)) {
    // These ids let the application's F1 filter find this dialog's and the tree's help as it walks
    // up from the focused widget through its parents.
    SetControlId(this, ctl::PrintTreeDlg);
    SetControlId(m_tree, ctl::PrintTree);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);

    // The root is the model name, as in the navigation tree.
    auto* root = new QTreeWidgetItem(m_tree, {ToQ(lang.Model().modelName)});
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
    root->setCheckState(0, Qt::Unchecked);
    // Indexed like the node list, so a node's parent index must name a node listed before it; a
    // negative index hangs the node under the root.
    std::vector<QTreeWidgetItem*> items;
    for (const TreeNode& n : PrintTreeNodes(lang, channelCount, personalityCount)) {
        QTreeWidgetItem* parentItem =
            n.parent < 0 ? root : items[static_cast<std::size_t>(n.parent)];
        auto* item = new QTreeWidgetItem(parentItem, {ToQ(n.text)});
        item->setData(0, Qt::UserRole, n.command);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A ticked node ticks what lies under it.
        const bool on = ticked.count(n.command) != 0 ||
                        (parentItem != root && parentItem->checkState(0) == Qt::Checked);
        // Inheritance runs downward in list order, so a ticked command ticks its whole subtree,
        // while the root never passes its state on.
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        items.push_back(item);
    }
    m_tree->expandAll();
    // The record branches stay closed, as in the navigation tree: a group ticks them all.
    for (QTreeWidgetItem* item : items)
        if (item->childCount() > 0) {
            const int first = item->child(0)->data(0, Qt::UserRole).toInt();
            if (first == cmd::Channel || first == cmd::Personality)
                item->setExpanded(false);
        }
    // Only leaves start the climb, and each climb recomputes every ancestor up to the root,
    // overriding the state set above; a branch with three leaves, one of them ticked, ends partly
    // ticked.
    for (QTreeWidgetItem* item : items)
        if (item->childCount() == 0)
            UpdateParents(item);
    m_tree->setCurrentItem(root);
    // Connected only after the tree is filled, so the setCheckState calls above do not run
    // OnItemChanged.
    connect(m_tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });

    auto* selectAll = new QPushButton(QStringLiteral("Select All"), this);
    SetControlId(selectAll, ctl::PrintTreeSelectAll);
    auto* clearAll = new QPushButton(QStringLiteral("Clear All"), this);
    SetControlId(clearAll, ctl::PrintTreeClearAll);
    auto* setup = new QPushButton(QStringLiteral("Print Setup..."), this);
    SetControlId(setup, ctl::PrintTreeSetup);
    // Not auto-default, so pressing Enter while one of these has focus does not press it.
    for (QPushButton* b : {selectAll, clearAll, setup})
        b->setAutoDefault(false);
    connect(selectAll, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(clearAll, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(setup, &QPushButton::clicked, this, [printSetup] {
        if (printSetup)
            printSetup();
    });

    auto* side = new QVBoxLayout;
    side->addWidget(selectAll);
    side->addWidget(clearAll);
    side->addSpacing(12);
    side->addWidget(setup);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(MakeOkCancelHelp(this));
    resize(440, 460);

    setWindowTitle(QStringLiteral("Print"));
    ApplyTexts(this, ctl::PrintTreeDlg, lang);
    m_tree->setFocus();
}

std::set<int> CPrintTreeDlg::TickedCommands() const {
    std::set<int> out;
    // The root carries no command data and is skipped; a partly ticked branch is not Checked, so
    // its own command is left out.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked && (*it)->data(0, Qt::UserRole).isValid())
            out.insert((*it)->data(0, Qt::UserRole).toInt());
    return out;
}

void CPrintTreeDlg::SetAll(bool ticked) {
    // Every node gets the same state, so the handler is held off and no parent needs recomputing.
    m_updating = true;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
}

void CPrintTreeDlg::OnItemChanged(QTreeWidgetItem* item) {
    // Each setCheckState below emits itemChanged again; this flag turns those nested calls away.
    if (m_updating)
        return;
    m_updating = true;
    // A partly ticked node that is clicked becomes ticked with all its children.
    Qt::CheckState state = item->checkState(0) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
    item->setCheckState(0, state);
    QList<QTreeWidgetItem*> pending{item};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* i = pending.takeLast();
        for (int c = 0; c < i->childCount(); ++c) {
            i->child(c)->setCheckState(0, state);
            pending.append(i->child(c));
        }
    }
    UpdateParents(item);
    m_updating = false;
}

// A parent is ticked when all its children are, clear when none is, partly ticked otherwise.
void CPrintTreeDlg::UpdateParents(QTreeWidgetItem* item) {
    // Restores the caller's flag instead of clearing it: OnItemChanged calls this with the flag
    // already set and clears it itself afterwards.
    const bool was = m_updating;
    m_updating = true;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
        // A partly ticked child counts as neither, so its parent becomes partly ticked too;
        // children Checked, Partially and Checked give checked 2, unchecked 0 of 3.
        int checked = 0, unchecked = 0;
        for (int c = 0; c < p->childCount(); ++c) {
            const Qt::CheckState s = p->child(c)->checkState(0);
            checked += s == Qt::Checked;
            unchecked += s == Qt::Unchecked;
        }
        p->setCheckState(0, unchecked == p->childCount() ? Qt::Unchecked
                            : checked == p->childCount() ? Qt::Checked
                                                         : Qt::PartiallyChecked);
    }
    m_updating = was;
}

} // namespace zev::gui
