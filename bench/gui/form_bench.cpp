// The desktop program's forms, offscreen: opening a form from its command until it is painted,
// re-texting every open form after a language change, and the peak memory with every form of
// the radio settings open (reported as a counter, in MB); opening the channel list with 16
// channels and pasting 16 rows onto it.

#include "TestHome.h"
#include "core/channels/ChannelGrid.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/MessageBox.h"
#include "gui/channels/ViewChannelList.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ZevApp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPixmap>
#include <QTableView>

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
constexpr int Forms[] = {cmd::RadioInfo, cmd::Keys,          cmd::Misc, cmd::Volume,  cmd::Vox,
                         cmd::Mode,      cmd::Personalities, cmd::Scan, cmd::Channels};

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
BENCHMARK(BM_OpenForm)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The channel list with the default set's 16 channels, from the command until it is painted.
void BM_OpenChannelList(benchmark::State& state) {
    Program p;
    const QString title = ToQ(p.app->lang.ControlText(ctl::ChannelListForm));
    for (auto _ : state) {
        p.Frame().OpenView(cmd::ChannelList, title);
        p.Frame().grab();
        state.PauseTiming();
        p.Frame().CloseAllWindows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChannelList)->Unit(benchmark::kMillisecond);

// Sixteen copied rows pasted onto the sixteen channels; the rows alternate between the channels
// as they are and the same rows turned by one, so every paste changes every row.
void BM_PasteSixteenRows(benchmark::State& state) {
    Program p;
    CChildFrame* child =
        p.Frame().OpenView(cmd::ChannelList, ToQ(p.app->lang.ControlText(ctl::ChannelListForm)));
    auto* list = qobject_cast<CViewChannelList*>(child->View());
    std::vector<GridRow> rows;
    for (int r = 0; r < list->Model()->rowCount(); ++r)
        rows.push_back(list->Model()->Row(r));
    std::vector<GridRow> turned(rows.begin() + 1, rows.end());
    turned.push_back(rows.front());
    const QString texts[2] = {ToQ(CopyGridRows(turned, p.app->lang)),
                              ToQ(CopyGridRows(rows, p.app->lang))};
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::clipboard()->setText(texts[k]);
        k = 1 - k;
        list->Grid()->setCurrentIndex(list->Model()->index(0, gridcol::RxFreq));
        state.ResumeTiming();
        list->PasteClipboard();
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_PasteSixteenRows)->Unit(benchmark::kMillisecond);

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
