// The desktop program's event loop while the radio works: a read, a write and the embedded-
// message read against the paced simulated radio of --simulate, offscreen. A precise timer of
// the main thread ticks every 5 ms throughout; the figure is the longest gap between two ticks
// (the time the window could not paint or take a key), with the 99th percentile beside it.
// The goal is a longest gap under 50 ms.
//
//   event_loop_bench [RUNS]     (default 3 runs of each)

#include "TestHome.h"
#include "core/language/IniFile.h"
#include "core/language/TextIds.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/MessageBox.h"
#include "gui/features/ViewEmbedded.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ZevApp.h"
#include "gui/transfer/TransferDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace zev;
using namespace zev::gui;

namespace {

using Clock = std::chrono::steady_clock;
// With a 5 ms tick, a 50 ms gap means about ten ticks were not delivered on time.
constexpr int TickMs = 5;

// Ticks of the main thread while armed; the gaps between them.
class CTickMonitor {
public:
    CTickMonitor() {
        // A precise timer keeps the normal interval close to 5 ms, so coarse timer jitter does not
        // show up as gaps.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(TickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            // The zero time point set by Arm marks that there is no earlier tick, so the first
            // tick of a run records no gap.
            if (m_last != Clock::time_point{})
                m_gaps.push_back(std::chrono::duration<double, std::milli>(now - m_last).count());
            m_last = now;
        });
    }
    // Clears the previous run's gaps, so each run's figures stand alone.
    void Arm() {
        m_gaps.clear();
        m_last = {};
        m_start = Clock::now();
        m_timer.start();
    }
    void Disarm() {
        m_timer.stop();
        // Seconds from Arm to Disarm, reported beside the gaps.
        m_seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
    }
    double MaxGap() const {
        return m_gaps.empty() ? 0 : *std::max_element(m_gaps.begin(), m_gaps.end());
    }
    double Percentile(double p) const {
        if (m_gaps.empty())
            return 0;
        std::vector<double> g = m_gaps;
        std::sort(g.begin(), g.end());
        // Nearest rank on a sorted copy, at index floor(p * (n - 1)). With 1001 gaps and p = 0.99,
        // that is index 990.
        return g[static_cast<std::size_t>(p * static_cast<double>(g.size() - 1))];
    }
    // Counts gaps, which is one fewer than the ticks received.
    std::size_t Ticks() const { return m_gaps.size(); }
    double Seconds() const { return m_seconds; }

private:
    QTimer m_timer;
    std::vector<double> m_gaps;
    Clock::time_point m_last{}, m_start{};
    double m_seconds = 0;
};

// Presses OK of the next transfer dialog as soon as it is open.
void PressOkWhenOpen() {
    // Polls every 10 ms for the transfer dialog as the active modal widget. It is started before
    // the command, so it is already running while the dialog's own event loop runs. The timer has
    // no parent and deletes itself after the click.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (auto* dlg = qobject_cast<CTransferDlg*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            dlg->OkButton()->click();
        }
    });
    poll->start();
}

// Keeps the event loop running in slices of at most 20 ms until done returns true, or returns
// false once more than ms milliseconds have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The first three fields of /proc/loadavg, the 1, 5 and 15 minute averages.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Each vector gets one entry per run, except messages, which keeps only the last run's ids.
struct Figures {
    std::string name;
    std::vector<double> maxGap, p99, seconds;
    std::vector<std::size_t> ticks;
    std::vector<int> messages;
};

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller has already chosen one.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A non-numeric argument parses as 0 and is raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QApplication qapp(argc, argv);

    zevtest::TestHome home;
    // The settings are written before the application is built, so it starts with this model and
    // these ports.
    CIniFile ini(home.Path("Settings.ini"));
    ini.WriteString("Setting", "ModelID", "ZX446A");
    ini.WriteString("Setting", "ModelName", "Zevra P4");
    ini.WriteString("Setting", "FreqRange", "446-446");
    // Only the simulated radio answers: no port of this machine is searched.
    for (int port = 1; port <= 16; ++port)
        ini.WriteString("Ports", "COM" + std::to_string(port),
                        home.Path("no-such-port-" + std::to_string(port)));
    std::vector<int> messages;
    // Records each message's id and answers Yes when Yes is offered, otherwise Ok, so no box waits
    // for a user.
    SetMessageHook([&messages](const MessageRequest& r) {
        messages.push_back(r.messageId);
        return (r.buttons & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });

    AppOptions options;
    options.home = home.Dir();
    options.simulate = true;
    options.simulateFast = false; // the line's real pace
    options.splash = false;
    options.show = true;
    options.saveSettings = false;
    CZevApp app(options);
    if (!app.StartUp()) {
        std::fprintf(stderr, "event_loop_bench: the program did not start\n");
        return 1;
    }
    CMainFrame& frame = *app.frame;
    QApplication::processEvents();

    CTickMonitor monitor;
    // The three kinds run in this fixed order within each run.
    std::vector<Figures> all = {{"read", {}, {}, {}, {}, {}},
                                {"write", {}, {}, {}, {}, {}},
                                {"embedded read", {}, {}, {}, {}, {}}};
    const std::string loadBefore = LoadAverage();
    for (int run = 0; run < runs; ++run) {
        for (Figures& f : all) {
            messages.clear();
            // Armed before the command, so the command's own work is measured too.
            monitor.Arm();
            if (f.name == "read") {
                PressOkWhenOpen();
                frame.OnCommand(cmd::ReadRadio);
            } else if (f.name == "write") {
                PressOkWhenOpen();
                frame.OnCommand(cmd::WriteRadio);
            } else {
                // The form reads the radio by itself once it is open.
                frame.OnCommand(cmd::Embedded);
                // The wait is capped at 60 s; when time runs out, the figures cover the whole
                // wait.
                WaitFor(
                    [&frame] {
                        for (CViewEmbedded* v : frame.findChildren<CViewEmbedded*>())
                            if (v->Loaded())
                                return true;
                        return false;
                    },
                    60000);
            }
            monitor.Disarm();
            f.maxGap.push_back(monitor.MaxGap());
            f.p99.push_back(monitor.Percentile(0.99));
            f.seconds.push_back(monitor.Seconds());
            f.ticks.push_back(monitor.Ticks());
            // Overwritten every run, so only the last run's messages are kept.
            f.messages = messages;
            // Closes every window and drains the events, so the next kind starts from an empty
            // frame.
            frame.CloseAllWindows();
            QApplication::processEvents();
        }
    }

    std::printf("event loop during radio work (paced simulated radio, tick %d ms, %d runs)\n",
                TickMs, runs);
    std::printf("load average before: %s, after: %s\n", loadBefore.c_str(), LoadAverage().c_str());
    std::printf("%-14s %8s %12s %12s %10s  %s\n", "work", "seconds", "longest ms", "p99 ms",
                "ticks", "messages of the last run");
    bool allUnder = true;
    for (const Figures& f : all) {
        for (std::size_t r = 0; r < f.maxGap.size(); ++r) {
            std::string ids;
            // Only the last run's row lists message ids, matching what Figures keeps.
            if (r + 1 == f.maxGap.size())
                for (int id : f.messages)
                    ids += std::to_string(id) + " ";
            std::printf("%-14s %8.1f %12.1f %12.1f %10zu  %s\n", f.name.c_str(), f.seconds[r],
                        f.maxGap[r], f.p99[r], f.ticks[r], ids.c_str());
            // The limit is strict: a gap of exactly 50.0 ms fails.
            allUnder = allUnder && f.maxGap[r] < 50.0;
        }
    }
    std::printf("longest gap under 50 ms in every run: %s\n", allUnder ? "yes" : "no");
    // Removes the hook, since it captures the local messages vector.
    SetMessageHook({});
    return 0;
}
