// zevcps: the desktop programming tool.
//   zevcps [--home DIR] [--simulate] [--no-splash] [FILE]
//   zevcps [--home DIR] --print-to-pdf OUT.pdf [FILE]   the printed report, without a window
//   zevcps --version

#include "print/PrintToPdf.h"
#include "shell/ExitPaths.h"
#include "shell/MainFrame.h"
#include "shell/ZevApp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zevcps %s\n", ZEV_VERSION);
            return 0;
        }
    // A report for a script needs no display: it is drawn on the offscreen platform.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--print-to-pdf") == 0)
            qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zevcps"));
    QApplication::setApplicationVersion(QStringLiteral(ZEV_VERSION));
    QApplication::setOrganizationName(QStringLiteral("MX-110 Serial"));

    zev::gui::AppOptions options;
    std::string error;
    if (!zev::gui::ParseAppOptions(QApplication::arguments(), options, error)) {
        std::fprintf(stderr,
                     "zevcps: %s\nusage: zevcps [--home DIR] [--simulate] [--no-splash] "
                     "[FILE]\n       zevcps [--home DIR] --print-to-pdf OUT.pdf [FILE]\n",
                     error.c_str());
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
