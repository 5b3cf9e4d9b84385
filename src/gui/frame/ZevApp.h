#pragma once
// CZevApp: the application object of the desktop program. It owns the settings and language
// object, the model catalogue, the parameter store, the document controller, the main frame,
// the recent-file list and, with --simulate, the simulated radio of the run; and it runs the
// start-up in its fixed order.

#include "core/document/Document.h"
#include "core/language/Language.h"
#include "core/link/FrameTrace.h"
#include "core/link/PortMap.h"
#include "core/params/ParamStore.h"
#include "core/shell/UndoHistory.h"
#include "core/store/ModelCatalog.h"
#include "gui/base/FormView.h"
#include "gui/frame/ViewFactory.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace zev::gui {

class CMainFrame;
class CSimSession;

struct AppOptions {
    std::string home;               // --home DIR: the program directory
    bool simulate = false;          // --simulate: a simulated radio for this run
    bool simulateFast = false;      // the simulated line without pacing (tests)
    bool splash = true;             // the splash window (off in tests)
    bool show = true;               // show the main window (off in tests)
    std::vector<std::string> files; // a configuration file to open instead of New
    std::string printToPdf;         // --print-to-pdf OUT: write the report, show no window
    bool saveSettings = true;       // "Settings.ini" written at exit (not for a script's run)
};

// Parses the command line; false with `error` on a bad argument.
bool ParseAppOptions(const QStringList& args, AppOptions& options, std::string& error);

class CZevApp {
public:
    explicit CZevApp(AppOptions options);
    ~CZevApp(); // closes the frame, stops the simulated radio, writes "Settings.ini"
    CZevApp(const CZevApp&) = delete;
    CZevApp& operator=(const CZevApp&) = delete;

    // Start-up steps 2 to 10: recent files, language, help path, frame, command line, splash,
    // title and menus. False when the simulated radio could not start.
    bool StartUp();

    AppOptions options;
    CLanguage lang;
    CModelCatalog catalog;
    CParamStore store;
    CUndoSteps undo; // Edit > Undo and Redo: steps of the store's configuration
    CPortMap ports;
    FormContext forms;
    CViewRegistry views; // which form each registry row opens
    std::unique_ptr<CDocument> doc;
    std::unique_ptr<CSimSession> sim;
    std::unique_ptr<CMainFrame> frame;

    // The recent-file list: four entries, newest first, kept in "recent.ini" beside Settings.ini.
    QStringList recentFiles;
    void AddRecent(const QString& path);
    void RemoveRecent(const QString& path);
    // The folder the file dialogs used last (Open, Save As, the channel lists, the PDF), kept
    // in the recent-file list's file; empty when none was used or it is gone.
    QString LastFolder() const;
    // Remembers the folder of a file the user chose in a file dialog.
    void RememberFolder(const QString& filePath);

    // The folder where every read from a radio leaves a copy.
    std::string BackupDir() const { return lang.Paths().userDataDir + "backups/"; }
    // Serial traces of View > Serial Trace.
    std::string TraceDir() const { return lang.Paths().userDataDir + "traces/"; }
    // The serial trace while View > Serial Trace is on: every link of a radio exchange hands
    // it its frames (null: off).
    std::unique_ptr<CSerialTrace> trace;
    IFrameObserver* FrameObserver() const { return trace.get(); }
    // Keeps a dated copy of a received image; the path written, empty on failure.
    std::string KeepBackup(const std::uint8_t* image);
    // Writes Settings.ini as the program leaves it (a simulated radio's port is not kept);
    // false when it could not be written. Once it was tried, the exit does not write again.
    bool SaveSettings();

private:
    // Where the recent-file list lives: Qt's settings of the organisation, or, installed, a
    // file in the configuration folder.
    std::string RecentPath() const;
    void LoadRecent();
    bool SaveRecent() const;
    int m_comPortBefore = 0; // the remembered port before --simulate took one
    bool m_settingsSaved = false;
    int m_simObserver = 0; // the model observer that keeps the simulated radio on the model
    std::unique_ptr<QObject> m_helpFilter;
};

} // namespace zev::gui
