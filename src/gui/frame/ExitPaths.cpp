#include "gui/frame/ExitPaths.h"

#include "core/service/ServiceLine.h"
#include "gui/base/MessageBox.h"
#include "gui/transfer/RadioWorkDlg.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>

namespace zev::gui {

namespace {

// How long each try of the off command and of mode 1 waits for its acknowledgement when the
// process ends outside the event loop. Generous: a paced line and a loaded machine.
constexpr int ReleaseWaitMs = 300;
// A dialog that refuses to close this many times is hidden instead.
constexpr int CloseAttempts = 20;

constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int CrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

int g_pipe[2] = {-1, -1};
std::atomic<int> g_quitSignal{0};

void Say(const LineRelease& r, const char* how) {
    if (!r.port)
        return;
    std::fprintf(stderr,
                 "zevcps: %s: transmitter off sent %d time(s)%s, mode 1 sent %d time(s)%s\n", how,
                 r.offSent, r.offConfirmed ? " (confirmed)" : "", r.modeSent,
                 r.modeConfirmed ? " (confirmed)" : "");
}

// ---- the signal handlers: async-signal-safe ----

void OnQuitSignal(int signal) {
    int before = 0;
    if (!g_quitSignal.compare_exchange_strong(before, signal)) {
        // A second signal: at once, the radio told once.
        ReleaseServiceLine(0);
        _exit(128 + signal);
    }
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
}

// What a crash signal did before: it is put back and raised again, so the process ends as it
// would have (or a sanitizer reports).
struct sigaction g_crashBefore[std::size(CrashSignals)];

void OnCrashSignal(int signal) {
    ReleaseServiceLine(ReleaseWaitMs);
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        if (CrashSignals[i] == signal)
            sigaction(signal, &g_crashBefore[i], nullptr);
    std::raise(signal);
}

// ---- the exits that skip the event loop ----

void ReleaseAtExit() {
    const LineRelease r = ReleaseServiceLine(ReleaseWaitMs);
    Say(r, "exiting");
    // An exit while the radio was held (the toolkit's lost display, say) left every window and
    // the application object alive: once the radio is told, nothing more of this process runs,
    // so no destructor of a half-torn toolkit can crash on the way out.
    if (r.port)
        _exit(1);
}

[[noreturn]] void ReleaseAtTerminate() {
    Say(ReleaseServiceLine(ReleaseWaitMs), "terminating");
    std::abort();
}

// ---- the ordinary way out, on the event loop ----

class CQuitPump : public QObject {
public:
    explicit CQuitPump(QObject* parent) : QObject(parent) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            unsigned char bytes[16];
            while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
            }
            if (!m_started) {
                m_started = true;
                std::fprintf(stderr, "zevcps: signal %d: closing the windows and quitting\n",
                             g_quitSignal.load());
                m_timer.start(0);
            }
        });
    }

private:
    // One step at a time, each time back on the event loop: a dialog closed here returns from
    // its exec only after this slot returned. Closing may run a nested loop (radio work, a
    // message box) in which the next steps run.
    void Step() {
        // Radio work runs on its own thread; what comes after it decides what is open next.
        if (RadioWorkRunning()) {
            m_timer.start();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QCoreApplication::exit(128 + g_quitSignal.load());
            return;
        }
        m_timer.start();
        // A dialog still on its way out (its own loop runs under it) is not asked again.
        if (m_closing.contains(modal))
            return;
        if (modal != m_last) {
            m_last = modal;
            m_attempts = 0;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            std::fprintf(stderr, "zevcps: %s\n", FromQ(box->text()).c_str());
        m_closing.append(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && m_attempts < CloseAttempts)
            dialog->reject(); // as Escape: the dialog's own way out
        else
            modal->hide();
        m_closing.removeAll(modal);
        ++m_attempts;
    }

    QTimer m_timer;
    QSocketNotifier* m_notifier = nullptr;
    QPointer<QWidget> m_last;
    QList<QWidget*> m_closing; // the dialogs whose way out is under way, innermost last
    int m_attempts = 0;
    bool m_started = false;
};

} // namespace

int QuitSignal() {
    return g_quitSignal.load();
}

void InstallExitPaths() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::atexit(ReleaseAtExit);
    std::set_terminate(ReleaseAtTerminate);
    struct sigaction crash = {};
    crash.sa_handler = OnCrashSignal;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_NODEFER;
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        sigaction(CrashSignals[i], &crash, &g_crashBefore[i]);
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("zevcps: no pipe for the termination signals");
        return;
    }
    new CQuitPump(qApp); // owned by the application object
    struct sigaction quit = {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = SA_RESTART;
    for (int s : QuitSignals) {
        // Started with SIGHUP or SIGINT ignored (nohup, a background job): that choice stands.
        struct sigaction before = {};
        if (s != SIGTERM && sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(s, &quit, nullptr);
    }
}

} // namespace zev::gui
