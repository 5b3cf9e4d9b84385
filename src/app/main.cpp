// zevcps: the desktop programming tool.
//   zevcps [--home DIR] [--simulate] [--no-splash] [FILE]
//   zevcps [--home DIR] --print-to-pdf OUT.pdf [FILE]   the printed report, without a window
//   zevcps --help | --version

#include "gui/frame/ExitPaths.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/PrintToPdf.h"
#include "gui/frame/ZevApp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* const kUsage = "usage: zevcps [--home DIR] [--simulate] [--no-splash] [FILE]\n"
                           "       zevcps [--home DIR] --print-to-pdf OUT.pdf [FILE]\n"
                           "       zevcps --help | --version\n";

const char* const kNoDisplay =
    "zevcps: no display to show the window on; start it in a desktop session, or use "
    "--print-to-pdf OUT.pdf for the report without a window (zevcps --help)\n";

// Whether the window has somewhere to go. Without it the Qt platform plugin aborts the
// program before it has read its arguments.
bool HasDisplay(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (platform && *platform) {
        if (std::strncmp(platform, "xcb", 3) == 0)
            return set("DISPLAY");
        if (std::strncmp(platform, "wayland", 7) == 0)
            return set("WAYLAND_DISPLAY");
        return true; // offscreen, vnc, eglfs: a platform of its own
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// A display that is named but cannot be reached ends in a fatal message of the platform
// plugin while the application object is made: say what to do instead of aborting.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}
} // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer at once, without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zevcps %s\n", ZEV_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "zevcps %s: reads, edits and writes the configuration of handheld radios.\n%s\n"
                "  --home DIR            the program directory (settings, backups, traces)\n"
                "  --simulate            a simulated radio for this run\n"
                "  --no-splash           no splash window at start-up\n"
                "  --print-to-pdf OUT    the printed report of FILE to OUT, without a window\n"
                "  --help                this text\n"
                "  --version             the version\n",
                ZEV_VERSION, kUsage);
            return 0;
        }
    }
    bool printOnly = false;
    // A report for a script needs no display: it is drawn on the offscreen platform.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--print-to-pdf") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            printOnly = true;
        }
    if (!printOnly && !HasDisplay(argc, argv)) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    QtMessageHandler previousHandler = qInstallMessageHandler(StartUpMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    QApplication::setApplicationName(QStringLiteral("zevcps"));
    QApplication::setApplicationVersion(QStringLiteral(ZEV_VERSION));
    QApplication::setOrganizationName(QStringLiteral("MX-110 Serial"));

    zev::gui::AppOptions options;
    std::string error;
    if (!zev::gui::ParseAppOptions(QApplication::arguments(), options, error)) {
        std::fprintf(stderr, "zevcps: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (!options.printToPdf.empty())
        return zev::gui::PrintToPdf(std::move(options));
    // From here on a radio may be held in a service mode: every way out puts it back.
    zev::gui::InstallExitPaths();
    zev::gui::CZevApp zevApp(options);
    if (!zevApp.StartUp())
        return 1;
    return QApplication::exec();
}
