#include "gui/frame/ZevApp.h"

#include "core/document/DefaultModel.h"
#include "core/language/IniFile.h"
#include "core/language/ProgramDir.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/features/ViewEmbedded.h"
#include "gui/frame/DocumentUi.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/Splash.h"
#include "gui/frame/ViewFactory.h"
#include "gui/transfer/SimSession.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTreeWidget>

#include <sys/stat.h>

namespace zev::gui {

namespace {
constexpr const char* RecentGroup = "Recent File List";
constexpr std::size_t MaxRecentPathBytes = 4096;
constexpr const char* FoldersGroup = "Folders";
constexpr int RecentCount = 4;

// The help key anywhere in the program: the help page of the nearest control, dialog or form
// that has one.
class CHelpKeyFilter : public QObject {
public:
    explicit CHelpKeyFilter(CZevApp& app) : QObject(nullptr), m_app(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 || !m_app.frame)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == m_app.frame->Tree())
            return false; // the tree asks with its node
        QList<int> contexts;
        for (QWidget* w = widget; w; w = w->parentWidget())
            if (int id = ControlIdOf(w))
                contexts << id;
        m_app.frame->ShowHelpChain(contexts);
        return true;
    }

private:
    CZevApp& m_app;
};
} // namespace

bool ParseAppOptions(const QStringList& args, AppOptions& options, std::string& error) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--simulate")) {
            options.simulate = true;
        } else if (a == QLatin1String("--simulate-fast")) {
            options.simulate = options.simulateFast = true;
        } else if (a == QLatin1String("--no-splash")) {
            options.splash = false;
        } else if (a == QLatin1String("--home")) {
            if (i + 1 >= args.size()) {
                error = "--home needs a directory";
                return false;
            }
            options.home = FromQ(args[++i]);
        } else if (a == QLatin1String("--print-to-pdf")) {
            if (i + 1 >= args.size()) {
                error = "--print-to-pdf needs an output file";
                return false;
            }
            options.printToPdf = FromQ(args[++i]);
            options.show = options.splash = options.saveSettings = false;
        } else if (a.startsWith(QLatin1String("--"))) {
            error = "unknown option " + FromQ(a);
            return false;
        } else {
            options.files.push_back(FromQ(a));
        }
    }
    return true;
}

CZevApp::CZevApp(AppOptions opts)
    : options(std::move(opts)), lang(ResolveProgramPaths(options.home), LocaleDecimalPoint()),
      catalog(lang), store(lang, catalog), undo(store, lang),
      ports(lang.SettingsPath()), forms{lang, store, catalog, undo} {
    views.Register(ViewClass::Embedded, [this](FormContext& c, QWidget* parent) -> CFormView* {
        // The trace is asked for at each exchange: View > Serial Trace may start later.
        return new CViewEmbedded(
            c, ports, [this] { return FrameObserver(); }, parent);
    });
}

CZevApp::~CZevApp() {
    if (m_helpFilter)
        qApp->removeEventFilter(m_helpFilter.get());
    if (frame && options.show && options.saveSettings)
        frame->SaveLayout();
    frame.reset(); // the forms store into the store on their way out
    if (!m_settingsSaved)
        SaveSettings();
    if (sim) {
        lang.RemoveModelObserver(m_simObserver);
        sim.reset();
    }
}

bool CZevApp::SaveSettings() {
    if (!options.saveSettings)
        return true;
    m_settingsSaved = true;
    const int port = lang.ComPort();
    if (sim && lang.ComPort() == sim->Port())
        lang.Settings().SetComPort(m_comPortBefore);
    const bool ok = lang.SaveSettings();
    lang.Settings().SetComPort(port);
    return ok;
}

bool CZevApp::StartUp() {
    // Step 2: the recent-file list under its registry key.
    LoadRecent();
    // Step 3: the language of the settings.
    lang.SelectLanguage(lang.ReadLanguageSetting(), options.saveSettings);
    // A data file refused for its size reads as empty; say so, or every text just goes missing.
    for (const std::string& path : lang.TooLargeFiles())
        ShowText(nullptr, lang, 0, ToQ(TooLargeText(path)), QMessageBox::Ok, MsgIcon::Warning);
    // A first run names no model: start on the first model of the main family.
    TakeFirstModelWhenNone(lang);
    catalog.Load(lang.Model().modelId);
    if (options.simulate) {
        m_comPortBefore = lang.ComPort();
        std::string error;
        sim = CSimSession::Start(lang, catalog, options.simulateFast, error);
        if (!sim) {
            qWarning("zevcps: the simulated radio cannot start: %s", error.c_str());
            return false;
        }
        ports = CPortMap(sim->PortsPath());
        // Added after the catalogue's observer, so the catalogue has the new ranges first.
        m_simObserver =
            lang.AddModelObserver([this](ModelSource) { sim->FollowModel(lang, catalog); });
    }
    // Step 4: the help key.
    m_helpFilter = std::make_unique<CHelpKeyFilter>(*this);
    qApp->installEventFilter(m_helpFilter.get());
    // Steps 5 and 6: the forms (the registry) and the frame.
    frame = std::make_unique<CMainFrame>(*this);
    doc = std::make_unique<CDocument>(lang, catalog, store, frame->DocumentUi());
    doc->undo = &undo;
    // Step 7: the command line. New never asks the first time; a file named on the command
    // line is opened over the default set.
    doc->New();
    for (const std::string& file : options.files)
        doc->OpenPath(file);
    // Step 10: title, menus and the model- and level-dependent items.
    frame->DocumentUi().SetTitle(doc->Title());
    frame->RefreshAfterLoad();
    // Step 8: the splash, then the maximised main window.
    if (options.show) {
        frame->RestoreLayout();
        if (options.splash)
            CSplash::Run(ToQ(lang.ProgramDir() +
                             (lang.LanguageIndex() != 0 ? "splash_S.jpg" : "splash_E.jpg")),
                         frame.get());
        else
            ShowMaximised(frame.get());
    }
    return true;
}

std::string CZevApp::RecentPath() const {
    // The recent files live beside the settings: in the configuration folder when installed,
    // in the one program directory of a build tree or of --home, so separate program
    // directories never see each other's files.
    return lang.Paths().configDir + "recent.ini";
}

void CZevApp::LoadRecent() {
    CIniFile ini(RecentPath());
    recentFiles.clear();
    for (int i = 1; i <= RecentCount; ++i) {
        const std::string path =
            ini.GetString(RecentGroup, "File" + std::to_string(i), "", MaxRecentPathBytes);
        if (!path.empty())
            recentFiles << QString::fromStdString(path);
    }
}

bool CZevApp::SaveRecent() const {
    std::vector<std::string> keys, values;
    for (int i = 1; i <= RecentCount; ++i) {
        keys.push_back("File" + std::to_string(i));
        values.push_back(i <= recentFiles.size() ? FromQ(recentFiles[i - 1]) : std::string());
    }
    std::vector<IniKeyValue> entries;
    for (std::size_t i = 0; i < keys.size(); ++i)
        entries.push_back({keys[i], values[i]});
    // Through the one writer: a failure leaves the old list as it was and is said.
    if (MakeDirectories(lang.Paths().configDir) &&
        CIniFile(RecentPath()).WriteStrings(RecentGroup, entries))
        return true;
    qWarning("zevcps: the recent-file list %s cannot be saved", RecentPath().c_str());
    return false;
}

QString CZevApp::LastFolder() const {
    const QString folder = QString::fromStdString(
        CIniFile(RecentPath()).GetString(FoldersGroup, "Last", "", MaxRecentPathBytes));
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void CZevApp::RememberFolder(const QString& filePath) {
    if (filePath.isEmpty())
        return;
    const QString folder = QFileInfo(filePath).absolutePath();
    if (folder == LastFolder())
        return;
    if (!MakeDirectories(lang.Paths().configDir) ||
        !CIniFile(RecentPath()).WriteString(FoldersGroup, "Last", FromQ(folder)))
        qWarning("zevcps: the last folder cannot be saved in %s", RecentPath().c_str());
}

void CZevApp::AddRecent(const QString& path) {
    QString full = QFileInfo(path).absoluteFilePath();
    recentFiles.removeAll(full);
    recentFiles.prepend(full);
    while (recentFiles.size() > RecentCount)
        recentFiles.removeLast();
    SaveRecent();
}

void CZevApp::RemoveRecent(const QString& path) {
    recentFiles.removeAll(path);
    recentFiles.removeAll(QFileInfo(path).absoluteFilePath());
    SaveRecent();
}

std::string CZevApp::KeepBackup(const std::uint8_t* image) {
    // A backup holds the radio's access password as read: the folder and every file in it are
    // for their owner only (a folder an earlier version made readable to all is closed too).
    if (!MakeDirectories(BackupDir()))
        return {};
    chmod(BackupDir().c_str(), 0700);
    QDateTime now = QDateTime::currentDateTime();
    QString base = ToQ(BackupDir()) + QStringLiteral("read-") +
                   now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = base + QStringLiteral(".zev");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("-%1.zev").arg(n);
    CConfigFile file;
    file.SetHeader(doc->CurrentHeader());
    std::string comment = FromQ(now.toString(Qt::ISODate));
    if (!file.Write(FromQ(path), nullptr, 0, image, ImageSize, comment, FileAccess::OwnerOnly))
        return {};
    return FromQ(path);
}

} // namespace zev::gui
