#pragma once
// CViewManager: the frame's form windows. It keeps the tab area and the open-view list (one
// entry per form command, reused when its window is opened again), makes the windows through
// the application's view registry, keeps their record bars in step with the tree's branches,
// passes changes (1128) and the VOX gain (1140) between the open forms, and runs the tab bar's
// menu.

#include "core/shell/FrameRules.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QPoint;
class QTabBar;
class QWidget;

namespace zev {
struct ChangeEvent;
}

namespace zev::gui {

class CChildFrame;
class CNavTree;
class CZevApp;

class CViewManager : public QObject {
    Q_OBJECT
public:
    struct OpenViewEntry {
        int command;
        QPointer<QMdiSubWindow> window;
        ViewClass view;
    };

    // The tab area is made as a child of `window`, which places it.
    CViewManager(CZevApp& app, CNavTree& tree, QWidget* window);
    ~CViewManager() override;

    QMdiArea* Area() const { return m_mdi; }
    QTabBar* TabBar() const;

    // Opens or activates the view of a command; nullptr when the command has no view.
    CChildFrame* OpenView(int command, const QString& title);
    // Opens the form of `command` at record `record` (from 1; 0 for a form of one block) with
    // the page that holds `control` in front and the control focused: where a row of the
    // invalid-data log is corrected.
    CChildFrame* OpenAt(int command, int record, int control);
    void CloseAllWindows();
    void CloseAllButActive();
    // A command of the tab bar's menu (1138) for the window of a tab.
    void RunTabCommand(int id, QMdiSubWindow* window);
    const std::vector<OpenViewEntry>& OpenViews() const { return m_openViews; }
    bool IsOpen(const OpenViewEntry& entry) const;
    // Whether the form of `command` has an open window.
    bool IsCommandOpen(int command) const;
    QList<CChildFrame*> ChildFrames() const;
    CChildFrame* ActiveChild() const;

    // 1124 to every radio information form.
    void RefreshRadioInfoForms();
    // The data watch windows show the packed image again and come to the front.
    void RefreshDataWatch();
    // An edit in progress reaches its form, and the active form stores what it shows.
    void CommitFocus();
    // After an undo or redo: the tree's record branches, every open form from the store (at
    // the record it showed, or the last one left) and the record bars.
    void RefreshAfterRestore();
    // Every open window in the current language.
    void ApplyLanguage();

Q_SIGNALS:
    // Windows were opened or closed by the manager: the frame's menu marks follow.
    void windowsChanged();
    // The help button of a form window.
    void helpRequested(int context);
    // The Print button of a form window or the tab menu's Print: this form only.
    void printFormRequested(int formTemplate);
    // A form reported references that a record change cleared (for the log pane).
    void referencesChanged(const QStringList& lines);

private:
    CChildFrame* CreateChild(OpenViewEntry& entry);
    void SyncRecordBar(CChildFrame* child, const QString& title);
    // The bar of a form that keeps its own record position; false for the others.
    bool SyncOwnRecordBar(CChildFrame* child);
    void OnRecordAction(CChildFrame* child, ViewClass view, int action);
    // An add or a delete is one undo step under its record's name.
    void BeginRecordStep(CChildFrame* child, int action);
    void EndRecordStep();
    void SwitchView(QMdiSubWindow* from, int command, int number);
    void ForwardChange(const ChangeEvent& event);
    void ShowTabMenu(QTabBar* tabs, const QPoint& pos);
    int FormTemplateOf(QMdiSubWindow* window) const; // 0 when not a registry form

    CZevApp& m_app;
    CNavTree& m_tree;
    QMdiArea* m_mdi = nullptr; // owned by the window
    std::vector<OpenViewEntry> m_openViews;
    bool m_recordStep = false; // an add or delete's undo step is open
    bool m_restoring = false;  // the forms follow an undo: their notifications are no edits
};

} // namespace zev::gui
