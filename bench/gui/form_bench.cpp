// The desktop program's forms, offscreen: opening a form from its command until it is painted,
// re-texting every open form after a language change, and the peak memory with every form of
// the radio settings open (reported as a counter, in MB).

#include "TestHome.h"
#include "language/TextIds.h"
#include "shell/MainFrame.h"
#include "shell/ZevApp.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using namespace zev;
using namespace zev::gui;

namespace {

// The forms of the default model at the ordinary level; the personality and scan forms are
// sheets of two pages over a record.
constexpr int Forms[] = {cmd::RadioInfo, cmd::Keys, cmd::Misc,          cmd::Volume,
                         cmd::Vox,       cmd::Mode, cmd::Personalities, cmd::Scan};

struct Program {
    zevtest::TestHome home;
    std::unique_ptr<CZevApp> app;
    Program() {
        AppOptions options;
        options.home = home.Dir();
        options.splash = false;
        options.show = true;
        app = std::make_unique<CZevApp>(options);
        app->StartUp();
        QApplication::processEvents();
    }
    CMainFrame& Frame() { return *app->frame; }
    void OpenAndPaint(int command) {
        Frame().Action(command)->trigger();
        Frame().grab(); // the window as it is painted now
    }
};

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_OpenForm(benchmark::State& state) {
    Program p;
    const int command = Forms[state.range(0)];
    for (auto _ : state) {
        p.OpenAndPaint(command);
        state.PauseTiming();
        p.Frame().CloseAllWindows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(command));
}
BENCHMARK(BM_OpenForm)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_RetextAllOpenForms(benchmark::State& state) {
    Program p;
    for (int command : Forms)
        p.OpenAndPaint(command);
    int language = 0;
    for (auto _ : state) {
        language = 1 - language;
        p.app->lang.SelectLanguage(language, false);
        p.Frame().ApplyLanguage();
        p.Frame().grab();
    }
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_RetextAllOpenForms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says on every new window that it keeps no size hints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.contains(QStringLiteral("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
