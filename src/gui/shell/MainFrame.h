#pragma once
// CMainFrame: the main window. Menu bar, toolbar, status bar with four panes, the navigation
// tree on the left, the form windows as tabs in the middle, the log panes at the bottom. It
// owns the open-view list and keeps the record bars of the form windows in step with the
// tree; it is also the document controller's window side.

#include "document/Document.h"
#include "shell/FrameRules.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QToolBar;

namespace zev::gui {

class CChildFrame;
class CFormView;
class CHelpWindow;
class CInvalidLogPane;
class CLogViewPane;
class CZevApp;

// Status bar panes after the message pane.
namespace pane {
constexpr int ModelName = 59143;
constexpr int Band = 59144;
constexpr int ComPort = 59145;
constexpr int Clock = 59146;
} // namespace pane

class CMainFrame : public QMainWindow, public IDocumentUi {
    Q_OBJECT
public:
    explicit CMainFrame(CZevApp& app);
    ~CMainFrame() override;

    // ---- Tree, menus, status bar ----
    void RebuildTree();
    void SyncRecordBranches();
    void SyncRecordBranch(int command, int count);
    // The menu bar in the current language, with the level- and model-dependent removals.
    void RebuildMenus();
    void ApplyLanguage(); // captions of the panes and the tab bar after a language change

    // ---- Views ----
    struct OpenViewEntry {
        int command;
        QPointer<QMdiSubWindow> window;
        ViewClass view;
    };
    // Opens or activates the view of a command; nullptr when the command has no view.
    CChildFrame* OpenView(int command, const QString& title);
    void CloseAllWindows();
    void CloseAllButActive();
    // A command of the tab bar's menu (1138) for the window of a tab.
    void RunTabCommand(int id, QMdiSubWindow* window);
    const std::vector<OpenViewEntry>& OpenViews() const { return m_openViews; }
    bool IsOpen(const OpenViewEntry& entry) const;
    QList<CChildFrame*> ChildFrames() const;
    CChildFrame* ActiveChild() const;

    // ---- Commands (the frame's command table; unknown ids do nothing) ----
    void OnCommand(int id);
    void ShowHelp(int context);
    void ShowHelpChain(const QList<int>& contexts);

    // ---- For the tests and the screenshots ----
    QTreeWidget* Tree() const { return m_tree; }
    QMdiArea* MdiArea() const { return m_mdi; }
    QAction* Action(int id) const;
    QMenu* TopMenu(int position) const;
    QLabel* Pane(int id) const;
    QDockWidget* InvalidDock() const { return m_invalidDock; }
    QDockWidget* LogDock() const { return m_logDock; }
    QDockWidget* TreeDock() const { return m_treeDock; }
    CInvalidLogPane* InvalidPane() const { return m_invalidPane; }
    CHelpWindow* HelpWindow() const { return m_help.get(); }
    QTreeWidgetItem* NodeOf(int command, const QString& text = {}) const;
    int CountNodes(int command) const;
    QTreeWidgetItem* CurrentNode() const { return m_currentNode; }

    // ---- IDocumentUi ----
    bool AskYesNo(int messageId) override;
    void ShowMessage(int messageId) override;
    void CloseAllForms() override { CloseAllWindows(); }
    void RefreshAfterLoad() override;
    void RefreshRecordBranches() override { SyncRecordBranches(); }
    void RefreshStatusBar() override;
    void RefreshRadioInfoForms() override;
    void SetTitle(const std::string& title) override;
    bool ChooseOpenPath(std::string& path) override;
    bool ChooseSavePath(std::string& path, std::string& comment,
                        const ConfigHeader& header) override;
    void AddRecentFile(const std::string& path) override;
    void RemoveRecentFile(const std::string& path) override;
    void CommitFocus() override;
    void ShowInvalidLog() override;

    // Set while a print preview runs: Exit closes without a question.
    bool printPreviewActive = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnModelChanged(); // tree root and status bar
    // Creation, in the order of the frame.
    void CreateActions();
    void CreateStatusBar();
    void CreateToolBar();
    void CreateTreeBar();
    void CreateLogBars();
    void CreateTabArea();

    QAction* MakeAction(int id, const char* fallback, QKeySequence key = {});
    void AddMenuItems(QMenu* menu, const std::vector<int>& layout);
    void AddEditEntries(QMenu* menu, const std::vector<MenuEntry>& entries);
    void UpdateMenuChecks();
    void UpdateRecentActions();

    // Views.
    CChildFrame* CreateChild(OpenViewEntry& entry);
    void SyncRecordBar(CChildFrame* child, const QString& title);
    void OnRecordAction(CChildFrame* child, ViewClass view, int action);
    void ForwardChange(unsigned long long wParam, const Notification* n);
    void SetCurrentNode(QTreeWidgetItem* item);
    void OpenNode(QTreeWidgetItem* item);
    void ShowTabMenu(const QPoint& pos);
    void CycleFocus(int direction);

    // Commands of MainFrameCommands.cpp.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileRecent(int index);
    void ReadRadio();
    void WriteRadio();
    void CommPortDialog();
    void ModelInformation();
    void LanguageDialog();
    void About();
    void MemoryUpdate();

    CZevApp& m_app;
    std::map<int, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTreeWidgetItem* m_currentNode = nullptr;
    QDockWidget* m_treeDock = nullptr;
    QDockWidget* m_invalidDock = nullptr;
    QDockWidget* m_logDock = nullptr;
    CInvalidLogPane* m_invalidPane = nullptr;
    CLogViewPane* m_logPane = nullptr;
    QMdiArea* m_mdi = nullptr;
    std::map<int, QLabel*> m_panes;
    std::vector<OpenViewEntry> m_openViews;
    std::unique_ptr<CHelpWindow> m_help;
    int m_invalidObserver = 0;
    int m_modelObserver = 0;
    bool m_destroying = false;
};

} // namespace zev::gui
