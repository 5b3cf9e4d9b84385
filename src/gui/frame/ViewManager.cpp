/*
 * Keeps the form windows as tabs in an MDI area. OpenView finds or creates the entry for a
 * command, and CreateChild builds the form through the registry and connects its signals back
 * here. The record-bar methods keep each window's title, bar and tree node in step. Form edits
 * arrive in ForwardChange, which passes them to every open form and records an undo step unless
 * RefreshAfterRestore is replaying one; adds and deletes are bracketed into one named step by
 * BeginRecordStep and EndRecordStep. Entries outlive their windows through QPointer, so a closed
 * command reopens in the same entry.
 */
#include "gui/frame/ViewManager.h"

#include "core/shell/PrintReport.h"
#include "core/shell/UndoHistory.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/MessageBox.h"
#include "gui/frame/NavTree.h"
#include "gui/frame/ViewFactory.h"
#include "gui/frame/ZevApp.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace zev::gui {

// The area shows its sub-windows as closable, movable tabs, and non-expanding tabs keep their
// natural width.
CViewManager::CViewManager(CZevApp& app, CNavTree& tree, QWidget* window)
    : QObject(nullptr), m_app(app), m_tree(tree) {
    m_mdi = new QMdiArea(window);
    m_mdi->setViewMode(QMdiArea::TabbedView);
    m_mdi->setTabsClosable(true);
    m_mdi->setTabsMovable(true);
    m_mdi->setDocumentMode(true);
    // TabBar searches the area's children, so it is looked up only after the view mode is set;
    // when no tab bar is found, no menu is attached.
    if (QTabBar* tabs = TabBar()) {
        tabs->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tabs, &QTabBar::customContextMenuRequested, this,
                [this, tabs](const QPoint& pos) { ShowTabMenu(tabs, pos); });
        tabs->setExpanding(false);
    }
}

CViewManager::~CViewManager() = default;

// Returns the first QTabBar child of the area, or nullptr when there is none.
QTabBar* CViewManager::TabBar() const {
    return m_mdi->findChild<QTabBar*>();
}

// The view is made with no parent and handed to a new CChildFrame, which addSubWindow places in a
// sub-window that is deleted when it closes. When the registry has no maker, this returns nullptr
// and leaves entry.window untouched.
CChildFrame* CViewManager::CreateChild(OpenViewEntry& entry) {
    CFormView* view = m_app.views.Create(entry.view, m_app.forms, nullptr);
    if (!view)
        return nullptr;
    auto* child = new CChildFrame(view, m_app.lang);
    QMdiSubWindow* sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(QIcon());
    // The entry keeps a guarded pointer to the sub-window, so it reads null once the window is
    // deleted, and OpenView then builds a new one.
    entry.window = sub;

    connect(view, &CFormView::changed, this, &CViewManager::ForwardChange);
    // A VOX gain change from any form makes every open BtnKey form take it up.
    connect(view, &CFormView::voxGainChanged, this, [this] {
        for (CChildFrame* c : ChildFrames())
            if (c->View()->Class() == ViewClass::BtnKey)
                c->View()->OnVoxGainChanged();
    });
    connect(view, &CFormView::navigateRequest, this,
            [this, child](ViewClass v, int action) { OnRecordAction(child, v, action); });
    // An add or delete from the child's bar is bracketed: recordActionStarting opens the undo
    // step, and recordAction moves the bar and tree and then closes the step.
    connect(child, &CChildFrame::recordActionStarting, this,
            [this, child](int action) { BeginRecordStep(child, action); });
    connect(child, &CChildFrame::recordAction, this, [this, child](ViewClass v, int action) {
        OnRecordAction(child, v, action);
        EndRecordStep();
    });
    // The asking sub-window is captured so that SwitchView can close it before opening the target.
    connect(view, &CFormView::switchRequested, this,
            [this, sub](int command, int number) { SwitchView(sub, command, number); });
    connect(view, &CFormView::recordBarChanged, this, [this, child] { SyncOwnRecordBar(child); });
    connect(view, &CFormView::referencesChanged, this, &CViewManager::referencesChanged);
    connect(child, &CChildFrame::closeRequested, sub, &QMdiSubWindow::close);
    connect(child, &CChildFrame::helpRequested, this, &CViewManager::helpRequested);
    connect(child, &CChildFrame::printRequested, this,
            [this, sub] { Q_EMIT printFormRequested(FormTemplateOf(sub)); });

    // InitialUpdate runs after all the connections are made, so any signal it emits reaches this
    // manager.
    view->InitialUpdate();
    sub->show();
    return child;
}

// An open window is shown again, and a closed one is rebuilt in the same entry. A command seen for
// the first time gets an entry only if its registry row's class has a maker.
CChildFrame* CViewManager::OpenView(int command, const QString& title) {
    auto it = std::find_if(m_openViews.begin(), m_openViews.end(),
                           [command](const OpenViewEntry& e) { return e.command == command; });
    CChildFrame* child = nullptr;
    if (it != m_openViews.end()) {
        if (IsOpen(*it)) {
            it->window->show();
            child = qobject_cast<CChildFrame*>(it->window->widget());
        } else {
            child = CreateChild(*it);
        }
    } else {
        const ViewRegistryRow* row = FindViewRow(command);
        if (!row || !m_app.views.Has(row->view))
            return nullptr; // no form for this command: nothing happens
        m_openViews.push_back({command, nullptr, row->view});
        child = CreateChild(m_openViews.back());
    }
    if (!child)
        return nullptr;
    // The title is set on every call, so opening channel 5 in a command whose window showed
    // channel 2 just renames that same window.
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    sub->setWindowTitle(title);
    m_mdi->setActiveSubWindow(sub);
    SyncRecordBar(child, title);
    Q_EMIT windowsChanged();
    return child;
}

bool CViewManager::IsOpen(const OpenViewEntry& entry) const {
    // A closed window lingers until its deferred deletion; the tab area has let it go already.
    return entry.window && m_mdi->subWindowList().contains(entry.window.data());
}

// True only when an entry for the command exists and its window is still in the area.
bool CViewManager::IsCommandOpen(int command) const {
    return std::any_of(
        m_openViews.begin(), m_openViews.end(),
        [this, command](const OpenViewEntry& e) { return e.command == command && IsOpen(e); });
}

// A form that tracks its own position wins. Otherwise the bar is worked out from the title and the
// number of nodes in the command's tree branch, and a numbered form is sent to that record.
void CViewManager::SyncRecordBar(CChildFrame* child, const QString& title) {
    CFormView* view = child->View();
    if (SyncOwnRecordBar(child))
        return;
    const ViewRegistryRow* row = FindViewRow(view->Class());
    int branch = row ? m_tree.CountNodes(row->command) : 0;
    RecordSync s = RecordSyncFor(view->Class(), FromQ(title), branch);
    child->SetRecordBarState(s.shown, s.state);
    if (s.numbered) {
        child->SetRecordNumber(s.number, s.count);
        view->OnNavigate(s.number, action::GoTo);
    }
    if (s.listButton) {
        child->SetRecordBarState(true, 9);
        child->ShowListButton();
    }
}

// The title is built the way the tree names its nodes: the channel list has one fixed title, and
// other commands take the text of the node NodeOf returns for an empty title, without its trailing
// number, plus the requested number.
void CViewManager::SwitchView(QMdiSubWindow* from, int command, int number) {
    // The form that asks goes (it stores as its window closes); the other takes its place.
    QString title;
    if (command == cmd::ChannelList) {
        title = ToQ(m_app.lang.ControlText(ctl::ChannelListForm));
    } else {
        QTreeWidgetItem* first = m_tree.NodeOf(command, QString());
        std::string prefix;
        // When that node is missing or its text ends in no number, nothing is closed or opened.
        if (!first || SplitTrailingNumber(FromQ(first->text(0)), prefix) < 0)
            return;
        int count = m_tree.CountNodes(command);
        // With 16 nodes, a number of 20 gives 16 and 0 gives 1; an empty branch still allows 1.
        title = ToQ(prefix) + QString::number(std::clamp(number, 1, std::max(count, 1)));
    }
    // The asking form closes first, so what it stores is in place before the new form reads.
    // Because the closed window has already left the area, a switch within the same command builds
    // a new window.
    if (from)
        from->close();
    CChildFrame* child = OpenView(command, title);
    if (!child)
        return;
    if (command == cmd::ChannelList) {
        // The list opens at the channel the pages showed.
        child->View()->OnNavigate(number, action::GoTo);
        SyncOwnRecordBar(child);
    } else if (QTreeWidgetItem* node = m_tree.NodeOf(command, title)) {
        m_tree.SetCurrentNode(node);
    }
}

// Channel and personality records go through SwitchView, so their title and tree node match the
// record. Other commands open under their command's title and are moved to the record afterwards.
CChildFrame* CViewManager::OpenAt(int command, int record, int control) {
    CChildFrame* child = nullptr;
    if (record > 0 && (command == cmd::Channel || command == cmd::Personality)) {
        // A record with a tree branch opens as its node does.
        SwitchView(nullptr, command, record);
        child = ActiveChild();
    } else {
        child = OpenView(command, ToQ(ViewTitle(m_app.lang.ControlText(command))));
        if (child && record > 0) {
            child->View()->OnNavigate(record, action::GoTo);
            SyncOwnRecordBar(child);
        }
    }
    if (!child)
        return nullptr;
    // Without the control, the form stays open at its record and is returned as it is.
    QWidget* widget = FindControl(child, control);
    if (!widget)
        return child;
    // Every page on the way to the control comes to the front.
    for (QWidget* up = widget->parentWidget(); up && up != child; up = up->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(widget))
                    tabs->setCurrentIndex(i);
    // The window is made active again after its pages have been switched, and only then does the
    // control take focus.
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        m_mdi->setActiveSubWindow(sub);
    widget->setFocus(Qt::OtherFocusReason);
    return child;
}

// The form is asked for its position, and the bar is set only when it reports one and has a
// registry row; the row's largest count bounds the bar.
bool CViewManager::SyncOwnRecordBar(CChildFrame* child) {
    int number = 0;
    int count = 0;
    CFormView* view = child->View();
    const ViewRegistryRow* row = FindViewRow(view->Class());
    if (!row || !view->RecordPosition(number, count))
        return false;
    RecordBarState bar = RecordBarStateFor(number, count, row->largestCount);
    child->SetRecordBarState(bar.shown, bar.state);
    child->SetRecordNumber(number, count);
    if (view->Class() == ViewClass::ChannelList) {
        // The channel list adds and deletes channels itself: the tree's branch follows it.
        m_tree.SyncRecordBranch(cmd::Channel, count);
        child->ShowListButton();
    }
    return true;
}

// For forms without their own position, the record lives in the window title. MoveInBranch moves
// its trailing number within the tree's branch, and then the branch, the title, the bar and the
// current node follow.
void CViewManager::OnRecordAction(CChildFrame* child, ViewClass viewClass, int act) {
    if (SyncOwnRecordBar(child))
        return; // the form moved among its records itself
    const ViewRegistryRow* row = FindViewRow(viewClass);
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (!row || !sub)
        return;
    std::string prefix;
    int number = SplitTrailingNumber(FromQ(sub->windowTitle()), prefix);
    QTreeWidgetItem* node = m_tree.NodeOf(row->command, sub->windowTitle());
    // A title without a trailing number, or one that no tree node carries, leaves everything as it
    // was.
    if (number < 0 || !node)
        return;
    int count = m_tree.CountNodes(row->command);
    BranchMove move = MoveInBranch(number, count, row->largestCount, act);
    // The branch is resynced only when the move changed the count.
    if (move.count != count)
        m_tree.SyncRecordBranch(row->command, move.count);
    QString title = ToQ(prefix) + QString::number(move.number);
    sub->setWindowTitle(title);
    RecordSync s = RecordSyncFor(viewClass, FromQ(title), move.count);
    child->SetRecordBarState(s.shown, s.state);
    if (s.numbered)
        child->SetRecordNumber(s.number, s.count);
    if (s.listButton)
        child->ShowListButton();
    // The node is looked up by the new title after the branch has been resynced, so a node that
    // the add just created can be found.
    m_tree.SetCurrentNode(m_tree.NodeOf(row->command, title));
}

// At most one undo step is opened: a nested start, or any action other than Add and Delete, is
// ignored.
void CViewManager::BeginRecordStep(CChildFrame* child, int act) {
    if (m_recordStep || (act != action::Add && act != action::Delete))
        return;
    CFormView* view = child->View();
    const ViewRegistryRow* row = FindViewRow(view->Class());
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (!row || !sub)
        return;
    // The record the form shows and the count, as its bar has them.
    int number = 0;
    int count = 0;
    if (!view->RecordPosition(number, count)) {
        std::string prefix;
        number = SplitTrailingNumber(FromQ(sub->windowTitle()), prefix);
        count = m_tree.CountNodes(row->command);
    }
    // An add is named after the record it will create, count + 1 (with 8 records, 9). A delete is
    // named after the shown record, and a number below 1 names record 1.
    const int named = act == action::Add ? count + 1 : std::max(number, 1);
    m_app.undo.Begin(RecordStepName(view->Class(), act, named, m_app.lang));
    // The flag stays set until recordAction arrives, so the edits the add or delete makes in
    // between land in this one step.
    m_recordStep = true;
}

// This does nothing when no step was begun, so a recordAction after an ignored start never ends a
// step it did not open.
void CViewManager::EndRecordStep() {
    if (!m_recordStep)
        return;
    m_recordStep = false;
    m_app.undo.End();
}

// Every open form sees the change, including the form that sent it.
void CViewManager::ForwardChange(const ChangeEvent& event) {
    for (CChildFrame* child : ChildFrames())
        child->View()->OnChanged(event);
    // Every stored edit is an undo step (a scope around a larger change makes it one).
    if (!m_restoring)
        m_app.undo.RecordStep();
}

// m_restoring stays set for the whole pass, so the notifications the forms send while reloading
// add no undo steps. The tree's branches are resynced first, so that CountNodes below counts the
// restored records.
void CViewManager::RefreshAfterRestore() {
    m_restoring = true;
    m_tree.SyncRecordBranches();
    for (CChildFrame* child : ChildFrames()) {
        CFormView* view = child->View();
        auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        if (!sub)
            continue;
        view->OnRestored();
        // A window on a record the restored configuration does not hold moves to the last one.
        QString title = sub->windowTitle();
        std::string prefix;
        int number = SplitTrailingNumber(FromQ(title), prefix);
        const ViewRegistryRow* row = FindViewRow(view->Class());
        int own = 0;
        int count = 0;
        // Only forms of several records that number by title are clamped: a window titled Channel
        // 12 becomes Channel 10 after an undo leaves 10 channels.
        if (row && row->largestCount > 1 && number > 0 && !view->RecordPosition(own, count)) {
            count = m_tree.CountNodes(row->command);
            title = ToQ(prefix) + QString::number(std::clamp(number, 1, std::max(count, 1)));
            sub->setWindowTitle(title);
        }
        // SyncRecordBar rebuilds the bar from the title, which may have been changed just above.
        SyncRecordBar(child, title);
    }
    // The tree's selection moves to the active window's node, whose title may have changed in the
    // loop.
    if (CChildFrame* active = ActiveChild()) {
        const ViewRegistryRow* row = FindViewRow(active->View()->Class());
        auto* sub = qobject_cast<QMdiSubWindow*>(active->parentWidget());
        if (row && sub)
            if (QTreeWidgetItem* node = m_tree.NodeOf(row->command, sub->windowTitle()))
                m_tree.SetCurrentNode(node);
    }
    m_restoring = false;
    Q_EMIT windowsChanged();
}

// Only sub-windows whose widget is a CChildFrame are listed, in the order the area gives them.
QList<CChildFrame*> CViewManager::ChildFrames() const {
    QList<CChildFrame*> list;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget()))
            list << child;
    return list;
}

CChildFrame* CViewManager::ActiveChild() const {
    // The current window stays current while the program is in the background.
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<CChildFrame*>(sub->widget()) : nullptr;
}

// Afterwards every entry's guarded pointer reads null, so any later open builds its window again.
void CViewManager::CloseAllWindows() {
    // Each form stores its record as its window goes (CChildFrame's destructor).
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        sub->close();
        delete sub; // at once: the configuration is about to be replaced
    }
    Q_EMIT windowsChanged();
}

// The other windows close with deferred deletion, but they leave the area's list at once, so
// IsOpen already reports them closed.
void CViewManager::CloseAllButActive() {
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub != active)
            sub->close();
    Q_EMIT windowsChanged();
}

// Only forms of class Radio reload.
void CViewManager::RefreshRadioInfoForms() {
    for (CChildFrame* child : ChildFrames())
        if (child->View()->Class() == ViewClass::Radio)
            child->View()->OnRefresh();
}

// Each open data watch window is refreshed and activated in turn, so the last one in the list ends
// up in front.
void CViewManager::RefreshDataWatch() {
    for (auto& e : m_openViews) {
        if (e.command == cmd::DataWatch && IsOpen(e)) {
            if (auto* child = qobject_cast<CChildFrame*>(e.window->widget()))
                child->View()->OnDataWatchRefresh();
            m_mdi->setActiveSubWindow(e.window);
        }
    }
}

void CViewManager::CommitFocus() {
    // Taking the focus away makes the focused control report its edit to its form; then the
    // active form stores everything it shows.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    if (CChildFrame* child = ActiveChild())
        child->View()->OnStore();
}

void CViewManager::ApplyLanguage() {
    for (CChildFrame* child : ChildFrames())
        child->ApplyLanguage(m_app.lang);
}

// The tab's index is used as an index into the area's window list; a click outside any tab, or
// past the end of the list, shows no menu.
void CViewManager::ShowTabMenu(QTabBar* tabs, const QPoint& pos) {
    int index = tabs->tabAt(pos);
    QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    if (index < 0 || index >= windows.size())
        return;
    QMdiSubWindow* sub = windows[index];
    m_mdi->setActiveSubWindow(sub);
    const CLanguage& lang = m_app.lang;
    QMenu menu(m_mdi->window());
    // Menu text comes from the language, with the built-in English text when the language has
    // none; each action carries its command id for RunTabCommand.
    auto item = [&](int id, const char* fallback) {
        std::string text = lang.ControlText(id);
        QAction* a = menu.addAction(text.empty() ? QString::fromLatin1(fallback) : ToQ(text));
        a->setData(id);
        return a;
    };
    item(cmd::WindowClose, "&Close");
    item(cmd::CloseAllButThis, "Close All &But This");
    // Only the forms of the report print.
    item(cmd::Print, "&Print")->setEnabled(*PrintSectionName(FormTemplateOf(sub)) != '\0');
    menu.addSeparator();
    item(cmd::WindowRestore, "&Restore");
    item(cmd::WindowMinimise, "Mi&nimise");
    item(cmd::WindowMaximise, "Ma&ximise");
    if (QAction* chosen = menu.exec(tabs->mapToGlobal(pos)))
        RunTabCommand(chosen->data().toInt(), sub);
}

// Close All But This first makes the tab's window active, because CloseAllButActive keeps the
// active one; any id not listed is ignored.
void CViewManager::RunTabCommand(int id, QMdiSubWindow* sub) {
    switch (id) {
    case cmd::WindowClose:
        sub->close();
        break;
    case cmd::CloseAllButThis:
        m_mdi->setActiveSubWindow(sub);
        CloseAllButActive();
        break;
    case cmd::WindowRestore:
        sub->showNormal();
        break;
    case cmd::WindowMinimise:
        sub->showMinimized();
        break;
    case cmd::WindowMaximise:
        sub->showMaximized();
        break;
    case cmd::Print:
        Q_EMIT printFormRequested(FormTemplateOf(sub));
        break;
    default:
        break;
    }
}

// The window is matched against the entries' guarded pointers, and the form template comes from
// the registry row of that entry's command.
int CViewManager::FormTemplateOf(QMdiSubWindow* window) const {
    for (const OpenViewEntry& e : m_openViews)
        if (e.window == window)
            if (const ViewRegistryRow* row = FindViewRow(e.command))
                return row->formTemplate;
    return 0;
}

} // namespace zev::gui
