/*
 * Builds and runs the main window: a table of commands becomes actions that all call OnCommand
 * with their id, then the status bar, toolbar, the tree dock, the two log docks and the tab area
 * are made in that order, since the toolbar reads the actions and the view manager needs the tree.
 * The menu bar is not made here but by RebuildMenus, which takes each command's language text and
 * the level- and model-dependent removals. The frame follows the model and the invalid-data log
 * through observers registered while it is built and removed in the destructor. Menu check marks
 * are recomputed from the docks, tab bar and open windows whenever a menu opens or a command ran.
 */
#include "gui/frame/MainFrame.h"

#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/shell/UndoHistory.h"
#include "core/store/ModelCatalog.h"
#include "core/util/TextFormat.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/HelpWindow.h"
#include "gui/base/MessageBox.h"
#include "gui/frame/DocumentUi.h"
#include "gui/frame/LogPanes.h"
#include "gui/frame/NavTree.h"
#include "gui/frame/PrintUi.h"
#include "gui/frame/Splash.h"
#include "gui/frame/ViewManager.h"
#include "gui/frame/ZevApp.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace zev::gui {

namespace {
// Strips every '&', so "&Tree Bar" gives "Tree Bar"; dock titles and tooltips show the text
// without the menu's accelerator marks.
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}
} // namespace

CMainFrame::CMainFrame(CZevApp& app) : m_app(app) {
    setObjectName(QStringLiteral("MainFrame"));
    // The help window exists before CreateLogBars, whose ApplyLanguage call reaches it.
    m_help = std::make_unique<CHelpWindow>(m_app.lang);
    // Actions come first: the toolbar, the menus and UpdateMenuChecks all look commands up in
    // m_actions.
    CreateActions();
    CreateStatusBar();
    CreateToolBar();
    CreateTreeBar();
    CreateLogBars();
    // Last of the parts because CViewManager is built on the tree; ApplyLanguage checks m_views
    // for the calls made before this.
    CreateTabArea();
    m_documentUi = std::make_unique<CDocumentUi>(m_app, *this);
    resize(1280, 860);
    setAcceptDrops(true);
    // The model is changed in one place; the window follows it from here.
    m_modelObserver = m_app.lang.AddModelObserver([this](ModelSource) { OnModelChanged(); });
    // Every change of the undo history relabels Edit > Undo and Redo and the title's modified
    // mark; the destructor clears this callback.
    m_app.undo.onChanged = [this] { UpdateUndoActions(); };
}

CMainFrame::~CMainFrame() {
    // Going away is no Exit: no question, no save.
    m_destroying = true;
    // Undo changes made while the forms close must not reach a frame being torn down.
    m_app.undo.onChanged = nullptr;
    hide();
    // The forms store into the store on their way out; the store outlives the frame.
    m_app.store.InvalidLog().RemoveObserver(m_invalidObserver);
    m_app.lang.RemoveModelObserver(m_modelObserver);
    // Only after both observers are gone, so whatever the closing forms store reaches neither
    // pane.
    m_views->Area()->closeAllSubWindows();
    // The view manager is gone before the docks are; a dock hidden on the way out must not
    // update the menu marks.
    m_treeDock->disconnect(this);
}

namespace {
// The one local file a drag carries, or empty.
QString DroppedFile(const QMimeData* data) {
    // Exactly one URL: a drag of two or more files yields empty and is refused.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().front();
    // A remote URL yields empty as well, so only local files are accepted.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The settings-file section that SaveLayout and RestoreLayout share.
constexpr const char* WindowSection = "Window";
// Room for the hex text of the saved geometry and dock state.
constexpr std::size_t LayoutTextSize = 8192;
} // namespace

// Accepting only a single local file makes the cursor show that anything else cannot be dropped.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    // The path is captured by value because the event is gone when the deferred call runs.
    event->acceptProposedAction();
    // The questions of Open are modal: they come after the drag has ended.
    QTimer::singleShot(0, this, [this, path] { OpenDroppedFile(path); });
}

// The path is handed to the document UI only for this one FileOpen command, which then takes it in
// place of the file dialog's choice.
void CMainFrame::OpenDroppedFile(const QString& path) {
    m_documentUi->droppedPath = FromQ(path);
    OnCommand(cmd::FileOpen);
    m_documentUi->droppedPath.clear(); // a question answered with Cancel never took it
}

// Both blobs are stored as hex text, since the settings file holds strings.
void CMainFrame::SaveLayout() const {
    CIniFile settings(m_app.lang.SettingsPath());
    settings.WriteString(WindowSection, "Geometry", saveGeometry().toHex().toStdString());
    settings.WriteString(WindowSection, "State", saveState().toHex().toStdString());
}

// A missing or empty key yields an empty array, and that part of the layout is left as built.
void CMainFrame::RestoreLayout() {
    CIniFile settings(m_app.lang.SettingsPath());
    auto bytes = [&](const char* key) {
        return QByteArray::fromHex(
            QByteArray::fromStdString(settings.GetString(WindowSection, key, "", LayoutTextSize)));
    };
    // The helper reads at most LayoutTextSize characters and decodes the hex back into bytes.
    const QByteArray geometry = bytes("Geometry");
    const QByteArray state = bytes("State");
    if (!state.isEmpty())
        restoreState(state);
    // The property is set only when a saved geometry was actually applied.
    if (!geometry.isEmpty() && restoreGeometry(geometry))
        setProperty(RestoredLayoutProperty, true);
}

// Called by the model observer for each model change, whatever its source.
void CMainFrame::OnModelChanged() {
    m_tree->RefreshRoot();
    RefreshStatusBar();
}

// ---- Creation ----

QAction* CMainFrame::MakeAction(int id, const char* fallback, QKeySequence key) {
    // The fallback text stands until RebuildMenus finds a language text for the id.
    auto* a = new QAction(QString::fromLatin1(fallback), this);
    // The id rides on the action, as it does on Edit submenus in AddEditEntries.
    a->setData(id);
    if (!key.isEmpty())
        a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // Accelerators work whether or not the item is in a menu.
    addAction(a);
    // One action per id; a second MakeAction with the same id would replace the map entry, which
    // is why the form commands below skip ids already present.
    m_actions[id] = a;
    return a;
}

void CMainFrame::CreateActions() {
    // Built-in commands: id, fallback text with accelerator mark, and an optional shortcut.
    const struct {
        int id;
        const char* text;
        QKeySequence key;
    } commands[] = {
        {cmd::FileNew, "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {cmd::FileOpen, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {cmd::FileSave, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {cmd::FileSaveAs, "Save &As...", {}},
        {cmd::EditUndo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {cmd::EditRedo, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {cmd::Print, "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {cmd::PrintPreview, "Print Pre&view", {}},
        {cmd::PrintSetup, "P&rint Setup...", {}},
        {cmd::ExportPdf, "Export as P&DF...", {}},
        {cmd::ImportChannels, "Import C&hannels...", {}},
        {cmd::ExportChannels, "Expor&t Channels...", {}},
        {cmd::Exit, "E&xit", {}},
        {cmd::ModelInfo, "&Model Information...", {}},
        {cmd::CommPort, "&Communication Port", {}},
        {cmd::ReadRadio, "&Read from Radio", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {cmd::WriteRadio, "&Write to Radio", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
        {cmd::Adjustment, "&Adjustment...", {}},
        {cmd::BaseBand, "&Base Band...", {}},
        {cmd::FactoryMode, "&Factory Mode...", {}},
        {cmd::WriteTuneData, "Write &Tune Data", {}},
        {cmd::MemoryUpdate, "&Memory Update", QKeySequence(Qt::Key_F5)},
        {cmd::Language, "&Language...", {}},
        {cmd::TreeBar, "&Tree Bar", {}},
        {cmd::InvalidView, "&Invalid Data Log", {}},
        {cmd::LogView, "&Log", {}},
        {cmd::TabView, "T&ab Bar", {}},
        {cmd::ViewToolbar, "Tool&bar", {}},
        {cmd::ViewStatusBar, "&Status Bar", {}},
        {cmd::SerialTrace, "Se&rial Trace", {}},
        {cmd::WindowCascade, "&Cascade", {}},
        {cmd::WindowTile, "&Tile", {}},
        {cmd::CloseAll, "Close &All Windows", {}},
        {cmd::CloseAllButThis, "Close All &But This", {}},
        {cmd::HelpTopics, "&Help Topics", {}},
        {cmd::About, "&About...", {}},
    };
    // Every row becomes an action added to the frame, so its shortcut works before any menu
    // exists.
    for (const auto& c : commands)
        MakeAction(c.id, c.text, c.key);
    // Redo gets a second shortcut; this replaces the single one MakeAction set.
    m_actions[cmd::EditRedo]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The view toggles carry check marks that UpdateMenuChecks sets from the bars' real state.
    for (int id : {cmd::TreeBar, cmd::InvalidView, cmd::LogView, cmd::TabView, cmd::ViewToolbar,
                   cmd::ViewStatusBar, cmd::SerialTrace})
        m_actions[id]->setCheckable(true);
    // The form commands of the Edit menu.
    for (const NavRow& row : NavigationTable())
        if (row.menuCommand != 0 && !m_actions.count(row.menuCommand))
            MakeAction(row.menuCommand, "", {})->setCheckable(row.kind != MenuKind::Submenu);
    // Four recent-file slots with consecutive ids from RecentFile1; OnCommand maps
    // RecentFile1..RecentFile4 to indexes 0..3, and UpdateRecentActions gives them text.
    for (int i = 0; i < 4; ++i)
        MakeAction(cmd::RecentFile1 + i, "", {});
    // F6 and Shift+F6 move between the panes.
    auto* next = new QAction(this);
    // These two actions have no menu entry; they exist only for their shortcuts.
    next->setShortcut(Qt::Key_F6);
    connect(next, &QAction::triggered, this, [this] { CycleFocus(1); });
    addAction(next);
    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, this, [this] { CycleFocus(-1); });
    addAction(previous);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    // Four permanent panes, each tagged with its pane id and kept in m_panes under it.
    for (int id : {pane::ModelName, pane::Band, pane::ComPort, pane::Clock}) {
        auto* label = new QLabel(bar);
        SetControlId(label, id);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(6, 0, 6, 0);
        label->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(label);
        m_panes[id] = label;
    }
    // Sized for a full timestamp plus 16 pixels of margin.
    m_panes[pane::Clock]->setMinimumWidth(
        m_panes[pane::Clock]->fontMetrics().horizontalAdvance("0000-00-00 00:00:00") + 16);
    // The filter turns a double click on this pane into the Communication Port command.
    m_panes[pane::ComPort]->installEventFilter(this);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] {
        m_panes[pane::Clock]->setText(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    });
    // The clock ticks once a second.
    clock->start(1000);
    // Filled now as well, so the pane is not empty until the first tick.
    m_panes[pane::Clock]->setText(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    RefreshStatusBar();
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setMovable(false);
    QStyle* s = style();
    // Toolbar layout; an id of 0 stands for a separator and its pixmap is not used.
    const std::pair<int, QStyle::StandardPixmap> buttons[] = {
        {cmd::FileNew, QStyle::SP_FileIcon},
        {cmd::FileOpen, QStyle::SP_DialogOpenButton},
        {cmd::FileSave, QStyle::SP_DialogSaveButton},
        {0, QStyle::SP_CustomBase},
        {cmd::Print, QStyle::SP_FileDialogDetailedView},
        {0, QStyle::SP_CustomBase},
        {cmd::ReadRadio, QStyle::SP_ArrowDown},
        {cmd::CommPort, QStyle::SP_DriveNetIcon},
        {cmd::WriteRadio, QStyle::SP_ArrowUp},
        {0, QStyle::SP_CustomBase},
        {cmd::HelpTopics, QStyle::SP_DialogHelpButton},
    };
    for (auto [id, icon] : buttons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        // The icon is set on the shared action, the same one the menu and shortcut trigger.
        m_actions[id]->setIcon(s->standardIcon(icon));
        m_toolBar->addAction(m_actions[id]);
    }
}

void CMainFrame::CreateTreeBar() {
    m_treeDock = new QDockWidget(this);
    m_treeDock->setObjectName(QStringLiteral("TreeBar"));
    m_treeDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_tree = new CNavTree(m_app.lang, m_app.store, m_treeDock);
    m_treeDock->setWidget(m_tree);
    addDockWidget(Qt::LeftDockWidgetArea, m_treeDock);
    // The tree dock starts 260 pixels wide.
    resizeDocks({m_treeDock}, {260}, Qt::Horizontal);

    // A double-clicked node opens its form through the view manager.
    connect(m_tree, &CNavTree::openRequested, this,
            [this](int command, const QString& title) { m_views->OpenView(command, title); });
    connect(m_tree, &CNavTree::helpRequested, this, [this](int context) { ShowHelp(context); });
    // The Tree Bar check follows the dock when it is closed by its own button; the destructor
    // disconnects this.
    connect(m_treeDock, &QDockWidget::visibilityChanged, this, [this] { UpdateMenuChecks(); });
}

void CMainFrame::CreateLogBars() {
    m_logDock = new QDockWidget(this);
    m_logDock->setObjectName(QStringLiteral("LogBar"));
    m_logPane = new CLogViewPane(m_logDock);
    m_logDock->setWidget(m_logPane);
    addDockWidget(Qt::BottomDockWidgetArea, m_logDock);
    // Both log docks start hidden; commands and the Show functions bring them up.
    m_logDock->hide();

    m_invalidDock = new QDockWidget(this);
    m_invalidDock->setObjectName(QStringLiteral("InvalidBar"));
    m_invalidPane = new CInvalidLogPane(m_invalidDock);
    m_invalidDock->setWidget(m_invalidPane);
    addDockWidget(Qt::BottomDockWidgetArea, m_invalidDock);
    // The invalid-data dock shares one tab area with the log dock.
    tabifyDockWidget(m_logDock, m_invalidDock);
    m_invalidDock->hide();
    resizeDocks({m_invalidDock}, {160}, Qt::Vertical);

    // The pane mirrors the store's log; a row added by the validation shows at once.
    CInvalidLog& log = m_app.store.InvalidLog();
    // A value put right where no form could correct it is a row of the log-view pane.
    m_invalidObserver = log.AddObserver([this, &log](const InvalidLogChange& change) {
        // For a repair, change.row indexes Repairs(), not Rows(); any other change refills the
        // whole pane from Rows().
        if (change.kind == InvalidLogChange::Kind::Repaired)
            ShowRepair(log.Repairs()[static_cast<std::size_t>(change.row)]);
        else
            m_invalidPane->ShowRows(log.Rows());
    });
    // The pane shows any rows the log already holds.
    m_invalidPane->ShowRows(log.Rows());
    connect(m_invalidPane, &CInvalidLogPane::openRequested, this, [this](int row) {
        const auto& rows = m_app.store.InvalidLog().Rows();
        // The row is checked against the store's current rows, since the pane may lag behind the
        // log.
        if (row < 0 || row >= static_cast<int>(rows.size()))
            return;
        const InvalidEntry& e = rows[static_cast<std::size_t>(row)];
        // A row with form 0 names no form, and nothing opens.
        if (e.form != 0)
            m_views->OpenAt(e.form, e.record, e.controlId);
    });
    // Gives the docks their titles; runs before the tab area exists.
    ApplyLanguage();
}

void CMainFrame::CreateTabArea() {
    // The view manager needs the tree to mark open windows.
    m_views = std::make_unique<CViewManager>(m_app, *m_tree, this);
    // A child of the frame, deleted with it.
    m_printUi = new CPrintUi(m_app, *this);
    connect(m_views.get(), &CViewManager::printFormRequested, m_printUi,
            [this](int formTemplate) { m_printUi->PrintForm(formTemplate); });
    // The central widget is the view manager's MDI area, shown as tabs.
    setCentralWidget(m_views->Area());
    connect(m_views.get(), &CViewManager::windowsChanged, this, [this] { UpdateMenuChecks(); });
    connect(m_views.get(), &CViewManager::referencesChanged, this,
            [this](const QStringList& lines) { ShowReferenceChanges(lines); });
    connect(m_views.get(), &CViewManager::helpRequested, this,
            [this](int context) { ShowHelp(context); });
}

// Each dock title falls back when the language has no text: the log to "Log", the tree to "Tree",
// and the invalid-data dock to the log bar's language text.
void CMainFrame::ApplyLanguage() {
    const CLanguage& lang = m_app.lang;
    QString logTitle = ToQ(lang.ControlText(ctl::LogBarTitle));
    m_logDock->setWindowTitle(logTitle.isEmpty() ? QStringLiteral("Log") : logTitle);
    QString invalidTitle = Plain(ToQ(lang.ControlText(cmd::InvalidView)));
    m_invalidDock->setWindowTitle(invalidTitle.isEmpty() ? logTitle : invalidTitle);
    QString treeTitle = Plain(ToQ(lang.ControlText(cmd::TreeBar)));
    m_treeDock->setWindowTitle(treeTitle.isEmpty() ? QStringLiteral("Tree") : treeTitle);
    m_invalidPane->ApplyLanguage(lang);
    m_logPane->ApplyLanguage(lang);
    m_help->ApplyLanguage();
    if (m_views) // the tab area comes last in the frame's construction
        m_views->ApplyLanguage();
}

// ---- Status bar ----

void CMainFrame::RefreshStatusBar() {
    const CLanguage& lang = m_app.lang;
    // The model pane shows the current model's name.
    m_panes[pane::ModelName]->setText(ToQ(lang.Model().modelName));
    // The band label is derived from the catalog's first low frequency in MHz.
    m_panes[pane::Band]->setText(ToQ(BandLabel(m_app.catalog.FirstLowMHz())));
    // The port pane fills the language's message template with the chosen port.
    m_panes[pane::ComPort]->setText(
        ToQ(FormatText(lang.MessageText(msg::ComPortPane), {lang.ComPort()})));
    // The tooltip shows the device path the port name stands for.
    m_panes[pane::ComPort]->setToolTip(ToQ(m_app.ports.DevicePath(lang.ComPort())));
}

// Unlike m_panes[id], an unknown id gives nullptr and adds no entry.
QLabel* CMainFrame::Pane(int id) const {
    auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second;
}

// ---- Menus ----

QAction* CMainFrame::Action(int id) const {
    // As with Pane, an unknown id gives nullptr without inserting it.
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Position counts the menus in the bar, 0 for File; out of range gives nullptr.
QMenu* CMainFrame::TopMenu(int position) const {
    auto list = menuBar()->actions();
    return position >= 0 && position < list.size() ? list[position]->menu() : nullptr;
}

// An id of 0 in the layout adds a separator.
void CMainFrame::AddMenuItems(QMenu* menu, const std::vector<int>& layout) {
    for (int id : layout) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(m_actions[id]);
    }
}

// Submenus recurse; the submenu takes its command's action text and carries the command id as
// data.
void CMainFrame::AddEditEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& e : entries) {
        if (e.IsSeparator()) {
            menu->addSeparator();
        } else if (e.IsSubmenu()) {
            QMenu* sub = menu->addMenu(m_actions[e.command]->text());
            sub->menuAction()->setData(e.command);
            AddEditEntries(sub, e.children);
        } else {
            menu->addAction(m_actions[e.command]);
        }
    }
}

void CMainFrame::RebuildMenus() {
    const CLanguage& lang = m_app.lang;
    // Texts first: every command takes its language text when there is one.
    for (auto& [id, action] : m_actions) {
        // An empty language text keeps the action's fallback or earlier text.
        std::string text = lang.ControlText(id);
        if (!text.empty())
            action->setText(ToQ(text));
        action->setStatusTip(ToQ(lang.StatusPrompt(id)));
        std::string tip = lang.TooltipText(id);
        // Without a tooltip text the tooltip is the menu text without its '&' marks.
        action->setToolTip(tip.empty() ? Plain(action->text()) : ToQ(tip));
    }

    // The removals depend on the language object's current state and drop items from the Edit and
    // Program menus.
    FrameRemovals removals = RemovalsFor(lang);
    QMenuBar* bar = menuBar();
    // The whole bar is rebuilt each time; actions survive because the frame owns them.
    bar->clear();
    // Fallback titles by position; menu p takes the text of id MenuTop + p when there is one.
    const char* fallbacks[cmd::MenuTopCount] = {"&File",     "&Model", "&Edit",   "&Program",
                                                "&Language", "&View",  "&Window", "&Help"};
    std::vector<QMenu*> top;
    for (int p = 0; p < cmd::MenuTopCount; ++p) {
        std::string text = lang.ControlText(cmd::MenuTop + p);
        top.push_back(bar->addMenu(text.empty() ? QString::fromLatin1(fallbacks[p]) : ToQ(text)));
    }
    AddMenuItems(top[0], {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs, 0,
                          cmd::ImportChannels, cmd::ExportChannels, 0, cmd::Print,
                          cmd::PrintPreview, cmd::PrintSetup, cmd::ExportPdf, 0});
    // All four slots go in; UpdateRecentActions hides those with no file.
    for (int i = 0; i < 4; ++i)
        top[0]->addAction(m_actions[cmd::RecentFile1 + i]);
    top[0]->addSeparator();
    top[0]->addAction(m_actions[cmd::Exit]);
    AddMenuItems(top[1], {cmd::ModelInfo});
    AddMenuItems(top[2], {cmd::EditUndo, cmd::EditRedo, 0});
    AddEditEntries(top[2], EditMenuEntries(removals.editMenu));
    AddMenuItems(top[3],
                 RemoveFromLayout(ProgramMenuLayout(), removals.programMenu, {cmd::BaseBand}));
    AddMenuItems(top[4], {cmd::Language});
    AddMenuItems(top[5], {cmd::TreeBar, cmd::InvalidView, cmd::LogView, cmd::TabView,
                          cmd::ViewToolbar, cmd::ViewStatusBar, 0, cmd::SerialTrace});
    // No Arrange Icons: form windows live in tabs, where a window is never shown as an icon.
    AddMenuItems(top[6],
                 {cmd::WindowCascade, cmd::WindowTile, cmd::CloseAll, cmd::CloseAllButThis});
    AddMenuItems(top[7], {cmd::HelpTopics, 0, cmd::About});
    // Check marks and enabled states are recomputed each time a menu is about to open.
    for (QMenu* m : top)
        connect(m, &QMenu::aboutToShow, this, [this] { UpdateMenuChecks(); });
    UpdateRecentActions();
    UpdateMenuChecks();
    UpdateUndoActions();
}

// Slot i is visible only when file i exists; with two files, slots 3 and 4 are hidden.
void CMainFrame::UpdateRecentActions() {
    const QStringList& files = m_app.recentFiles;
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_actions[cmd::RecentFile1 + i];
        a->setVisible(i < files.size());
        if (i < files.size())
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
    }
}

void CMainFrame::UpdateUndoActions() {
    const CLanguage& lang = m_app.lang;
    const CUndoSteps& undo = m_app.undo;
    // Sets one of the two actions: enabled state, then a text that names the step when there is
    // one.
    auto show = [&lang](QAction* a, int command, int namedText, bool can, std::string name) {
        a->setEnabled(can);
        std::string text = lang.ControlText(command);
        if (text.empty())
            text = command == cmd::EditUndo ? "&Undo" : "&Redo";
        if (can && !name.empty()) {
            // A field's label may hold an '&'; in the menu it is a plain character.
            std::string escaped;
            for (char c : name)
                escaped += c == '&' ? std::string("&&") : std::string(1, c);
            std::string named = lang.ControlText(namedText);
            // Without a named template the name is appended: step "Volume" gives "&Undo Volume".
            text = named.empty() ? text + " " + escaped : FormatText(named, {escaped});
        }
        a->setText(ToQ(text));
    };
    show(m_actions[cmd::EditUndo], cmd::EditUndo, ctl::UndoNamed, undo.CanUndo(), undo.UndoName());
    show(m_actions[cmd::EditRedo], cmd::EditRedo, ctl::RedoNamed, undo.CanRedo(), undo.RedoName());
    // Undoing or redoing can change the modified state, so the title's " *" is refreshed.
    SetDocumentTitle(m_documentTitle);
}

void CMainFrame::SetDocumentTitle(const QString& title) {
    m_documentTitle = title;
    // The plain title is kept in m_documentTitle so the mark can be recomputed without it.
    setWindowTitle(m_app.undo.IsModified() ? title + QStringLiteral(" *") : title);
}

void CMainFrame::UpdateMenuChecks() {
    // isHidden, not isVisible: a bar keeps its state while the main window is minimised.
    m_actions[cmd::TreeBar]->setChecked(!m_treeDock->isHidden());
    m_actions[cmd::InvalidView]->setChecked(!m_invalidDock->isHidden());
    m_actions[cmd::LogView]->setChecked(!m_logDock->isHidden());
    QTabBar* tabs = m_views->TabBar();
    // There may be no tab bar; then Tab Bar is unchecked.
    m_actions[cmd::TabView]->setChecked(tabs && !tabs->isHidden());
    m_actions[cmd::ViewToolbar]->setChecked(!m_toolBar->isHidden());
    m_actions[cmd::ViewStatusBar]->setChecked(!statusBar()->isHidden());
    // Checked while a serial trace is open.
    m_actions[cmd::SerialTrace]->setChecked(m_app.trace != nullptr);
    // Both close commands are enabled only while at least one form window is open.
    bool anyWindow = !m_views->Area()->subWindowList().isEmpty();
    m_actions[cmd::CloseAll]->setEnabled(anyWindow);
    m_actions[cmd::CloseAllButThis]->setEnabled(anyWindow);
    // A form command carries a check mark while its window is open.
    for (const NavRow& row : NavigationTable()) {
        // Submenu rows are skipped: their actions were made without a check mark.
        if (row.menuCommand == 0 || row.kind == MenuKind::Submenu)
            continue;
        m_actions[row.menuCommand]->setChecked(
            m_views->IsCommandOpen(FormCommandOf(row.menuCommand)));
    }
}

// ---- The tree and the windows ----

QTreeWidgetItem* CMainFrame::NodeOf(int command, const QString& text) const {
    // The tree and window functions below only forward to the tree or the view manager.
    return m_tree->NodeOf(command, text);
}

int CMainFrame::CountNodes(int command) const {
    return m_tree->CountNodes(command);
}

CChildFrame* CMainFrame::OpenView(int command, const QString& title) {
    return m_views->OpenView(command, title);
}

CChildFrame* CMainFrame::ActiveChild() const {
    return m_views->ActiveChild();
}

void CMainFrame::CloseAllWindows() {
    m_views->CloseAllWindows();
}

QMdiArea* CMainFrame::MdiArea() const {
    return m_views->Area();
}

// The tree is rebuilt before its record branches are synced; menus follow because the removals
// depend on the newly loaded state.
void CMainFrame::RefreshAfterLoad() {
    m_tree->RebuildTree();
    m_tree->SyncRecordBranches();
    RebuildMenus();
    RefreshStatusBar();
}

// ---- Events ----

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // A double click on the port pane runs the Communication Port command and is consumed.
    if (watched == m_panes[pane::ComPort] && event->type() == QEvent::MouseButtonDblClick) {
        OnCommand(cmd::CommPort);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Cycles through the visible panes in the order tree, active form, invalid-data log, log.
void CMainFrame::CycleFocus(int direction) {
    QList<QWidget*> panes;
    if (!m_treeDock->isHidden())
        panes << m_tree;
    if (QMdiSubWindow* active = m_views->Area()->activeSubWindow())
        panes << active->widget();
    if (!m_invalidDock->isHidden())
        panes << m_invalidPane;
    if (!m_logDock->isHidden())
        panes << m_logPane;
    if (panes.isEmpty())
        return;
    // When focus lies in no listed pane, the count starts from the first one.
    int at = 0;
    for (int i = 0; i < panes.size(); ++i)
        if (panes[i]->isAncestorOf(QApplication::focusWidget()) ||
            panes[i] == QApplication::focusWidget())
            at = i;
    // Adding the count keeps the index positive: with 3 panes, at 0 and direction -1, (0 - 1 + 3)
    // % 3 = 2.
    int next = (at + direction + static_cast<int>(panes.size())) % static_cast<int>(panes.size());
    QWidget* target = panes[next];
    // A form window passes the focus on to its first control.
    if (target->focusPolicy() == Qt::NoFocus && target->nextInFocusChain())
        target = target->nextInFocusChain();
    target->setFocus(Qt::ShortcutFocusReason);
}

} // namespace zev::gui
