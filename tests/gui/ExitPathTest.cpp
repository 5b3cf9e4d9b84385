// Every way out of the desktop program while the adjustment transmits leaves the radio with
// its transmitter off and in mode 1: the termination signals, a display connection that
// closes under the program, and a radio that falls silent (the off command goes out before
// the message is shown).
//
// The program runs as a child process: this binary in its child role, set up as zevcps's
// main() sets itself up (InstallExitPaths), with a `zev sim` of its own on COM1. The test ends
// the child from outside, then stops the simulated radio and reads its exit report.

#include "TestHome.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/service/AdjustSession.h"
#include "gui/base/MessageBox.h"
#include "gui/frame/ExitPaths.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ZevApp.h"
#include "gui/service/BaseBandDlg.h"
#include "gui/service/TuningDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace zev;
using namespace zev::gui;

namespace {

const char* const ChildRole = "--exit-child";

std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// In the frame log: the transmitter was switched on, and off after that.
bool OffAfterOn(const std::vector<std::string>& log) {
    std::size_t on = log.size();
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].find("(transmit on") != std::string::npos)
            on = i;
    if (on == log.size())
        return false;
    for (std::size_t i = on + 1; i < log.size(); ++i)
        if (log[i].find("(transmit off") != std::string::npos)
            return true;
    return false;
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Runs `fn` on the modal dialog of type T as soon as one is open.
template <class T> void WhenModal(std::function<void(T*)> fn, int attemptsLeft = 3000) {
    QTimer::singleShot(10, [fn, attemptsLeft] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
            fn(t);
            return;
        }
        if (attemptsLeft > 0)
            WhenModal<T>(fn, attemptsLeft - 1);
    });
}

// ---- the child: the desktop program with the adjustment transmitting ----

// argv: ChildRole, the scenario, the program directory, the simulator's frame log. Scenarios:
// "adjust" (transmitting until ended from outside), "silence" (transmitting, then a value
// written that the silent radio does not take; then the ordinary way out), "deaf" (as "adjust",
// with real message boxes: the radio will not take the first off commands), "baseband" (the
// base-band window open, mode 3, until ended from outside).
int RunChild(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const std::string scenario = argv[2], home = argv[3], simLog = argv[4];
    // As started from a terminal, whatever the test runner ignores.
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    QApplication app(argc, argv);
    InstallExitPaths();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(home + "qsettings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(home + "qsettings"));
    // Every box is answered at once; what the radio had heard by then is told.
    if (scenario != "deaf")
        SetMessageHook([simLog](const MessageRequest& r) {
            Say("message " + std::to_string(r.messageId) +
                " off-before=" + (OffAfterOn(FileLines(simLog)) ? "1" : "0"));
            return QMessageBox::Ok;
        });
    AppOptions options;
    options.home = home;
    options.splash = false;
    options.show = true;
    options.saveSettings = false;
    CZevApp zevApp(options);
    if (!zevApp.StartUp())
        return 3;
    const bool silence = scenario == "silence";
    if (scenario == "baseband") {
        WhenModal<CBaseBandDlg>([](CBaseBandDlg*) { Say("in service"); });
        QTimer::singleShot(0, [&zevApp] { zevApp.frame->OnCommand(cmd::BaseBand); });
        return QApplication::exec();
    }
    WhenModal<CTuningDlg>([silence](CTuningDlg* tuning) {
        WhenModal<CSubItemDlg>([silence](CSubItemDlg* sub) {
            sub->TransmitBox()->click();
            if (!sub->TransmitBox()->isChecked()) {
                Say("transmit failed");
                sub->reject();
                return;
            }
            Say("transmitting");
            // The radio falls silent (the simulator's fault): the next value written fails.
            if (silence) {
                QSlider* slider = sub->ValueSlider();
                slider->setValue(slider->value() == slider->maximum() ? slider->value() - 1
                                                                      : slider->value() + 1);
            }
            // Otherwise the dialog stays open, transmitting, until the program is ended.
        });
        if (tuning->Items()->count() == 0) {
            Say("no tuning items");
            tuning->reject();
            return;
        }
        tuning->OpenItem(0);
        if (silence)
            tuning->reject();
    });
    QTimer::singleShot(0, [&zevApp, silence] {
        zevApp.frame->OnCommand(cmd::Adjustment);
        // quit() would ask the frame's save question; the test has nothing to save.
        if (silence)
            QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

// ---- the test ----

// Reads a process's output line by line as it comes.
struct LineReader {
    QProcess& process;
    QProcess::ProcessChannel channel;
    QByteArray all;
    bool WaitForLine(const QByteArray& text, int ms) {
        QElapsedTimer timer;
        timer.start();
        while (!all.contains(text)) {
            if (timer.elapsed() > ms || process.state() == QProcess::NotRunning)
                break;
            process.waitForReadyRead(100);
            Take();
        }
        Take();
        return all.contains(text);
    }
    void Take() {
        process.setReadChannel(channel);
        all += process.readAll();
    }
};

QString BinDir() {
    return QStringLiteral(ZEV_TEST_BIN_DIR);
}

} // namespace

class ExitPathTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWayOutLeavesTheRadioOffInModeOne_data() {
        QTest::addColumn<QString>("scenario"); // what the program does (RunChild)
        QTest::addColumn<int>("signal");       // sent to the program; 0: none
        QTest::addColumn<bool>("display");     // the display server stopped under it
        QTest::addColumn<int>("exitCode");     // -1: any but 0
        const QString adjust = QStringLiteral("adjust");
        QTest::newRow("SIGTERM") << adjust << int(SIGTERM) << false << 128 + SIGTERM;
        QTest::newRow("SIGINT") << adjust << int(SIGINT) << false << 128 + SIGINT;
        QTest::newRow("SIGHUP") << adjust << int(SIGHUP) << false << 128 + SIGHUP;
        QTest::newRow("display closed") << adjust << 0 << true << -1;
        QTest::newRow("silence while transmitting") << QStringLiteral("silence") << 0 << false << 0;
        // The radio loses the sub-item's rounds of off commands: message 1430 is open when the
        // quit reaches it, and the list's own off command then gets through.
        QTest::newRow("SIGTERM, off unconfirmed at first")
            << QStringLiteral("deaf") << int(SIGTERM) << false << 128 + SIGTERM;
        const QString baseBand = QStringLiteral("baseband");
        QTest::newRow("base band, SIGTERM") << baseBand << int(SIGTERM) << false << 128 + SIGTERM;
        QTest::newRow("base band, display closed") << baseBand << 0 << true << -1;
    }

    void everyWayOutLeavesTheRadioOffInModeOne() {
        QFETCH(QString, scenario);
        QFETCH(int, signal);
        QFETCH(bool, display);
        QFETCH(int, exitCode);
        const bool silence = scenario == QLatin1String("silence");
        const bool baseBand = scenario == QLatin1String("baseband");

        zevtest::TestHome home;
        const std::string simLog = home.Path("sim.log");

        // The display of the program: an X server of the test's own, stopped later.
        QProcess xserver;
        QString displayName;
        if (display) {
            const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
            if (xvfb.isEmpty())
                QSKIP("Xvfb is not installed (scripts/setup.sh installs it)");
            xserver.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1024x768x24")});
            LineReader out{xserver, QProcess::StandardOutput, {}};
            QVERIFY2(out.WaitForLine("\n", 30000), "Xvfb named no display");
            displayName = QStringLiteral(":") + QString::fromLatin1(out.all.trimmed());
        }

        // The radio.
        QStringList simArgs = {QStringLiteral("sim"),        QStringLiteral("--fast"),
                               QStringLiteral("--model-id"), QStringLiteral("ZX446A"),
                               QStringLiteral("--range"),    QStringLiteral("446-446"),
                               QStringLiteral("--log"),      QString::fromStdString(simLog)};
        // Silent for the three tries of the value written while it transmits.
        if (silence)
            simArgs << QStringLiteral("--fault") << QStringLiteral("no-answer+tx:Va*3");
        const bool deaf = scenario == QLatin1String("deaf");
        if (deaf)
            simArgs << QStringLiteral("--fault")
                    << QStringLiteral("no-answer+tx:O*%1").arg(CAdjustSession::OffRounds * 3);
        QProcess sim;
        sim.start(BinDir() + QStringLiteral("/zev"), simArgs);
        LineReader simOut{sim, QProcess::StandardOutput, {}};
        QVERIFY2(simOut.WaitForLine("\n", 30000), "zev sim named no device");
        const std::string device = simOut.all.trimmed().toStdString();

        {
            CIniFile ini(home.Path("Settings.ini"));
            ini.WriteString("Setting", "ModelID", "ZX446A");
            ini.WriteString("Setting", "ModelName", "Zevra P4");
            ini.WriteString("Setting", "FreqRange", "446-446");
            ini.WriteString("Setting", "ComPort", "1");
            ini.WriteString("User Mode", "Level", std::to_string(FullServiceLevel));
            ini.WriteString("Ports", "COM1", device);
            for (int port = 2; port <= 16; ++port)
                ini.WriteString("Ports", "COM" + std::to_string(port),
                                home.Path("no-such-port-" + std::to_string(port)));
        }

        // The program, transmitting.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), displayName);
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(ChildRole), scenario, QString::fromStdString(home.Dir()),
                     QString::fromStdString(simLog)});
        LineReader childOut{child, QProcess::StandardOutput, {}};
        const bool ready =
            childOut.WaitForLine(baseBand ? "in service\n" : "transmitting\n", 60000);
        if (!ready) {
            child.kill();
            child.waitForFinished(10000);
        }
        QVERIFY2(ready, childOut.all.constData());

        // The way out.
        if (signal != 0)
            ::kill(static_cast<pid_t>(child.processId()), signal);
        if (display) {
            xserver.terminate();
            QVERIFY(xserver.waitForFinished(30000));
        }
        const bool ended = child.waitForFinished(90000);
        if (!ended) {
            child.kill();
            child.waitForFinished(10000);
        }
        childOut.Take();
        LineReader childErr{child, QProcess::StandardError, {}};
        childErr.Take();
        QVERIFY2(ended, (childOut.all + childErr.all).constData());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        if (exitCode >= 0)
            QCOMPARE(child.exitCode(), exitCode);
        else
            QVERIFY(child.exitCode() != 0);

        // What the radio was left in.
        ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
        QVERIFY(sim.waitForFinished(30000));
        LineReader simErr{sim, QProcess::StandardError, {}};
        simErr.Take();
        QVERIFY2(simErr.all.contains("zev sim: at exit: transmitter off, mode 1\n"),
                 simErr.all.constData());
        const std::vector<std::string> log = FileLines(simLog);
        QVERIFY(!log.empty());
        if (baseBand)
            QVERIFY(std::find_if(log.begin(), log.end(), [](const std::string& line) {
                        return line.rfind("Ma set=3 ", 0) == 0;
                    }) != log.end());
        else
            QVERIFY(OffAfterOn(log));
        // The last word to the radio was mode 1.
        QVERIFY2(log.back().rfind("Ma set=1 ", 0) == 0, log.back().c_str());

        if (silence) {
            // The off command went out before the message was shown.
            QVERIFY2(childOut.all.contains(QByteArray("message ") +
                                           QByteArray::number(msg::NoRadio) + " off-before=1"),
                     childOut.all.constData());
        } else if (display) {
            // The exit handler did it, outside the event loop.
            QVERIFY2(childErr.all.contains(baseBand ? "zevcps: exiting: transmitter off sent 0 "
                                                    : "zevcps: exiting: transmitter off sent"),
                     childErr.all.constData());
            QVERIFY2(childErr.all.contains("mode 1 sent 1 time(s) (confirmed)"),
                     childErr.all.constData());
        } else {
            // The ordinary way: the adjustment was ended ('k': not kept) before mode 1.
            bool adjustEnded = false;
            for (const std::string& line : log)
                adjustEnded = adjustEnded || line.rfind("Vk", 0) == 0;
            QCOMPARE(adjustEnded, !baseBand);
            QVERIFY2(childErr.all.contains("closing the windows and quitting"),
                     childErr.all.constData());
            // The warning that was open went to standard error, answered by the quit.
            // (message 1430 of the English language file)
            if (deaf)
                QVERIFY2(childErr.all.contains("zevcps: The radio did not confirm that its "
                                               "transmitter is off"),
                         childErr.all.constData());
        }
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], ChildRole) == 0)
        return RunChild(argc, argv);
    QApplication app(argc, argv);
    ExitPathTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExitPathTest.moc"
