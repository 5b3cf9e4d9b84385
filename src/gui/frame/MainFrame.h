#pragma once
// CMainFrame: the main window. Menu bar, toolbar, status bar with four panes, the docks of the
// navigation tree and the log panes, and the command table. It owns and wires the three parts
// that do the rest: the tree (CNavTree), the form windows in the tab area (CViewManager) and
// the document controller's window side (CDocumentUi).

#include "core/shell/FrameRules.h"
#include "core/store/InvalidLog.h"
#include "gui/frame/NavTree.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <vector>

class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace zev::gui {

class CChildFrame;
class CDocumentUi;
class CHelpWindow;
class CInvalidLogPane;
class CLogViewPane;
class CPrintUi;
class CViewManager;
class CZevApp;

// Status bar panes after the message pane.
namespace pane {
constexpr int ModelName = 59143;
constexpr int Band = 59144;
constexpr int ComPort = 59145;
constexpr int Clock = 59146;
} // namespace pane

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CZevApp& app);
    ~CMainFrame() override;

    // ---- The parts ----
    CNavTree* Tree() const { return m_tree; }
    CViewManager& ViewManager() const { return *m_views; }
    // What the application hands to the document controller.
    CDocumentUi& DocumentUi() const { return *m_documentUi; }
    // The printing commands and their dialogs.
    CPrintUi& PrintUi() const { return *m_printUi; }

    // ---- Menus, status bar, panes ----
    // The menu bar in the current language, with the level- and model-dependent removals.
    void RebuildMenus();
    void ApplyLanguage(); // captions of the panes and the open windows after a language change
    // Tree, record branches, menus and status bar after a configuration was loaded.
    void RefreshAfterLoad();
    void RefreshStatusBar();
    void UpdateRecentActions();
    // Edit > Undo and Redo: enabled when there is a step, named after it; the title's mark of
    // a modified configuration.
    void UpdateUndoActions();
    // The document's title; a modified configuration shows " *" after it.
    void SetDocumentTitle(const QString& title);
    // The invalid-data pane with the store's rows, shown and in front.
    void ShowInvalidLog();
    // A row of the log-view pane for a value put right; the pane is shown.
    void ShowRepair(const RepairEntry& repair);
    // Lines about references a record change cleared go to the log pane, which is shown.
    void ShowReferenceChanges(const QStringList& lines);

    // ---- Commands (the frame's command table; unknown ids do nothing) ----
    void OnCommand(int id);
    void ShowHelp(int context);
    void ShowHelpChain(const QList<int>& contexts);

    // ---- The tree and the windows, as the tests and the screenshots reach them ----
    QTreeWidgetItem* NodeOf(int command, const QString& text = {}) const;
    int CountNodes(int command) const;
    CChildFrame* OpenView(int command, const QString& title);
    CChildFrame* ActiveChild() const;
    void CloseAllWindows();
    QMdiArea* MdiArea() const;

    // ---- For the tests and the screenshots ----
    QAction* Action(int id) const;
    QMenu* TopMenu(int position) const;
    QLabel* Pane(int id) const;
    QDockWidget* InvalidDock() const { return m_invalidDock; }
    QDockWidget* LogDock() const { return m_logDock; }
    QDockWidget* TreeDock() const { return m_treeDock; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CLogViewPane* LogPane() const { return m_logPane; }
    CInvalidLogPane* InvalidPane() const { return m_invalidPane; }
    CHelpWindow* HelpWindow() const { return m_help.get(); }

    // A configuration file dropped on the window is opened as File > Open opens the one
    // chosen in its dialog, with the same questions.
    void OpenDroppedFile(const QString& path);
    // The window's size, position and the docks' state, kept in section [Window] of the
    // settings file (beside the rest of the program's settings, so --home keeps its own).
    void SaveLayout() const;
    void RestoreLayout();

    // Set while a print preview runs: Exit closes without a question.
    bool printPreviewActive = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    void ToggleSerialTrace();
    void UndoRedo(bool redo);

    CZevApp& m_app;
    std::map<int, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    CNavTree* m_tree = nullptr;
    QDockWidget* m_treeDock = nullptr;
    QDockWidget* m_invalidDock = nullptr;
    QDockWidget* m_logDock = nullptr;
    CInvalidLogPane* m_invalidPane = nullptr;
    CLogViewPane* m_logPane = nullptr;
    std::map<int, QLabel*> m_panes;
    std::unique_ptr<CViewManager> m_views;
    std::unique_ptr<CDocumentUi> m_documentUi;
    std::unique_ptr<CHelpWindow> m_help;
    CPrintUi* m_printUi = nullptr; // a child of the frame
    int m_invalidObserver = 0;
    int m_modelObserver = 0;
    bool m_destroying = false;
    QString m_documentTitle;
};

} // namespace zev::gui
