// Read and write through the transfer dialog against the simulated radio of --simulate, the
// dialog without a radio, and the Communication Port dialog.

#include "GuiFixture.h"

#include "core/document/ConfigFile.h"
#include "core/language/IniFile.h"
#include "core/language/TextIds.h"
#include "core/link/PortMap.h"
#include "core/store/FreqRange.h"
#include "core/store/MemoryMap.h"
#include "gui/base/ChildFrame.h"
#include "gui/features/ViewRadio.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ViewManager.h"
#include "gui/transfer/CommPortDlg.h"
#include "gui/transfer/SimSession.h"
#include "gui/transfer/TransferDlg.h"
#include "sim/SimRadio.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

namespace {

// Presses OK in the transfer dialog and remembers what it showed while it worked.
struct TransferDriver {
    QStringList statusTexts;
    std::vector<int> progress;
    bool pressed = false;
    void Arm() {
        zevguitest::WhenModal<CTransferDlg>([this](CTransferDlg* dlg) {
            QObject::connect(dlg->Progress(), &QProgressBar::valueChanged, dlg,
                             [this](int v) { progress.push_back(v); });
            QObject::connect(dlg->Progress(), &QProgressBar::valueChanged, dlg, [this, dlg] {
                if (!statusTexts.contains(dlg->Status()->text()))
                    statusTexts << dlg->Status()->text();
            });
            QVERIFY(dlg->OkButton()->isEnabled());
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
            pressed = true;
        });
    }
};

} // namespace

class TransferTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readReplacesTheConfigurationAndKeepsABackup() {
        GuiWorld w;
        w.Start(true);
        CSimSession& sim = *w.App().sim;
        const auto radio = sim.Radio().Memory();
        w.App().store.Image()[1500] ^= 0xFF;
        w.App().doc->currentPath = w.home.Path("old.zev");

        TransferDriver driver;
        driver.Arm();
        w.Frame().OnCommand(cmd::ReadRadio);
        QVERIFY(driver.pressed);
        QCOMPARE(w.messages, std::vector<int>{msg::ReadComplete});
        // The configuration is the radio's memory, the battery save delay of the simulated
        // radio's old firmware moved back to where the forms look.
        MemoryImage expected{};
        std::copy(radio.begin(), radio.end(), expected.begin());
        UndoVersionAdjustment(expected, sim::SimIdentity{}.version);
        QVERIFY(std::equal(expected.begin(), expected.end(), w.App().store.Image()));
        QCOMPARE(w.Frame().windowTitle(), QStringLiteral("ZEV Radio Programmer"));
        QVERIFY(!driver.progress.empty());
        QCOMPARE(driver.progress.back(), 100);
        QVERIFY(std::is_sorted(driver.progress.begin(), driver.progress.end()));
        QVERIFY(driver.statusTexts.last().endsWith(QStringLiteral("100%")));

        // The read left a dated copy that reads back as the same image.
        QDir backups(QString::fromStdString(w.App().BackupDir()));
        QStringList copies = backups.entryList({QStringLiteral("read-*.zev")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        std::array<std::uint8_t, ImageSize> kept{};
        QVERIFY(CConfigFile::ReadImage(backups.filePath(copies[0]).toStdString(), nullptr, 0,
                                       nullptr, kept.data(), ImageSize, nullptr));
        QVERIFY(std::equal(expected.begin(), expected.end(), kept.begin()));
        // It holds the radio's access password: for its owner only, in a folder of the owner.
        QCOMPARE(QFile(backups.filePath(copies[0])).permissions() & 0x0077,
                 QFileDevice::Permissions());
        QCOMPARE(QFile(backups.absolutePath()).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(w.App().lang.ComPort(), sim.Port());
    }

    // View > Serial Trace on, a read, View > Serial Trace off: a dated file in the traces
    // folder with every block of the read, the status bar naming it both times, the menu item
    // checked only while it runs, and nothing traced once it is off.
    void serialTraceRecordsARead() {
        GuiWorld w;
        w.Start(true);
        CMainFrame& f = w.Frame();
        QAction* item = f.Action(cmd::SerialTrace);
        QVERIFY(item && item->isCheckable());
        f.OnCommand(cmd::SerialTrace);
        QVERIFY(w.App().trace);
        const std::string path = w.App().trace->Path();
        QVERIFY(path.rfind(w.App().TraceDir(), 0) == 0);
        QVERIFY(f.statusBar()->currentMessage().contains(QString::fromStdString(path)));
        QVERIFY(item->isChecked());

        TransferDriver driver;
        driver.Arm();
        f.OnCommand(cmd::ReadRadio);
        QVERIFY(driver.pressed);
        QCOMPARE(w.messages, std::vector<int>{msg::ReadComplete});
        f.OnCommand(cmd::SerialTrace);
        QVERIFY(!w.App().trace);
        QVERIFY(f.statusBar()->currentMessage().contains(QString::fromStdString(path)));
        QVERIFY(!item->isChecked());

        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        QCOMPARE(text.count(QStringLiteral("read memory")), 128);
        QCOMPARE(text.count(QStringLiteral("checksum good")), 128 + 5); // blocks and identity
        // A second read with the trace off adds nothing.
        TransferDriver again;
        again.Arm();
        f.OnCommand(cmd::ReadRadio);
        QVERIFY(again.pressed);
        QCOMPARE(QFileInfo(file).size(), text.size());
    }

    void writeSendsTheConfigurationAndShowsTheNewStamp() {
        GuiWorld w;
        w.Start(true);
        CSimSession& sim = *w.App().sim;
        CMainFrame& f = w.Frame();
        CChildFrame* child = f.OpenView(cmd::RadioInfo, QStringLiteral("Radio Information"));
        auto* view = qobject_cast<CViewRadio*>(child->View());
        const QString dateBefore = view->Field(5)->text();
        // An edit in the tool: channel 1's scramble switch.
        auto& channel = *w.App().store.Channels().front();
        channel.SetBits(ChannelRecord::Switches, ChannelRecord::ScrambleBit, 1,
                        1 - channel.Bits(ChannelRecord::Switches, ChannelRecord::ScrambleBit, 1));
        const auto before = sim.Radio().Memory();
        // Stamps of the same second look alike; the old one is made recognisable.
        w.App().store.RadioInfo()[RadioInfoRecord::Stamp + 5] = 1;
        f.ViewManager().RefreshRadioInfoForms();
        QVERIFY(view->Field(5)->text() != dateBefore);

        TransferDriver driver;
        driver.Arm();
        f.OnCommand(cmd::WriteRadio);
        QVERIFY(driver.pressed);
        QCOMPARE(w.messages, std::vector<int>{msg::WriteComplete});
        const auto after = sim.Radio().Memory();
        QVERIFY(after != before);
        // The radio got the configuration, adjusted for its version; the configuration itself
        // keeps its values and takes only the new stamp.
        MemoryImage sent = w.App().store.ImageCopy();
        const MemoryImage kept = sent;
        ApplyVersionAdjustment(sent, sim::SimIdentity{}.version);
        QVERIFY(sent != kept); // the simulated radio's version takes the adjustment
        for (auto [first, last] : {std::pair{120, 783}, std::pair{1408, 2047}, std::pair{32, 39}})
            QVERIFY2(
                std::equal(sent.begin() + first, sent.begin() + last + 1, after.begin() + first),
                qPrintable(QStringLiteral("range %1..%2").arg(first).arg(last)));
        QCOMPARE(int(kept[area::Misc.first + MiscRecord::BatterySaveDelay]),
                 int(w.App().store.Misc()[MiscRecord::BatterySaveDelay]));
        QCOMPARE(driver.progress.front(), 1);
        QCOMPARE(driver.progress.back(), 100);
        // The form shows the stamp the radio got, without a new read.
        QCOMPARE(int(w.App().store.RadioInfo()[RadioInfoRecord::Stamp + 5]), int(after[37]));
        QVERIFY(view->Field(5)->text() != QStringLiteral("2001-01-01 00:00:00"));
        QVERIFY(view->Field(5)->text().startsWith(
            QStringLiteral("20%1").arg(after[37], 2, 10, QLatin1Char('0'))));
    }

    // "Verify after writing": ticked from the keyboard, remembered in Settings.ini; a radio
    // that keeps a byte of its own is named, one that keeps everything is verified.
    void verifyAfterWriteNamesAChangedByte() {
        GuiWorld w;
        w.Start(true);
        CSimSession& sim = *w.App().sim;
        sim::SimFault changed;
        changed.kind = sim::FaultKind::ChangedByte;
        changed.where = 1505; // channel 5
        changed.times = 1;    // only the first write
        sim.Radio().AddFault(changed);
        const std::string settings = w.App().lang.SettingsPath();

        bool ticked = false;
        QString text;
        zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
            QCheckBox* box = dlg->VerifyBox();
            QVERIFY(box);
            QVERIFY(!box->isChecked());
            text = box->text();
            // Tab from OK reaches the box; Space ticks it, Enter presses OK.
            dlg->OkButton()->setFocus();
            for (int i = 0; i < 4 && dlg->focusWidget() != box; ++i)
                QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
            QCOMPARE(dlg->focusWidget(), static_cast<QWidget*>(box));
            QTest::keyClick(box, Qt::Key_Space);
            ticked = box->isChecked();
            QTest::keyClick(box, Qt::Key_Return);
        });
        w.Frame().OnCommand(cmd::WriteRadio);
        QVERIFY(ticked);
        QCOMPARE(text, QStringLiteral("&Verify after writing"));
        QCOMPARE(w.messages, std::vector<int>{msg::VerifyDiffers});
        QCOMPARE(CIniFile(settings).GetInt("Setting", "VerifyAfterWrite", 0), 1);
        // The radio holds the new stamp whatever the verify found: the configuration shows it.
        QCOMPARE(int(w.App().store.RadioInfo()[RadioInfoRecord::Stamp + 5]),
                 int(sim.Radio().Memory()[37]));

        // The next write starts with the box ticked, and this time the radio keeps everything.
        w.messages.clear();
        bool startedTicked = false;
        zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
            startedTicked = dlg->VerifyBox() && dlg->VerifyBox()->isChecked();
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        });
        w.Frame().OnCommand(cmd::WriteRadio);
        QVERIFY(startedTicked);
        QCOMPARE(w.messages, std::vector<int>{msg::WriteVerified});

        // A read dialog has no such box.
        bool readHasBox = true;
        zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
            readHasBox = dlg->VerifyBox() != nullptr;
            dlg->reject();
        });
        w.Frame().OnCommand(cmd::ReadRadio);
        QVERIFY(!readHasBox);
    }

    // A radio that falls silent part-way: the configuration, the model, the port and the
    // title stay exactly as they were; nothing of the radio is taken over.
    void readFailingPartWayChangesNothing() {
        GuiWorld w;
        w.Start(false);
        sim::SimOptions options;
        options.fast = true;
        options.identity.modelId = w.App().lang.Model().modelId;
        options.identity.modelName = "Zevra Other";
        options.identity.version = "1.01.05";
        int low = 0, high = 0;
        SplitRangeText(w.App().lang.Model().freqRange, low, high);
        options.identity.lowUnits = static_cast<std::uint32_t>(low) * 100000u;
        options.identity.highUnits = static_cast<std::uint32_t>(high) * 100000u;
        options.faults.push_back(sim::SimFault{sim::FaultKind::NoAnswer, "Eb", 624, -1, 0});
        sim::CSimRadio radio(options);
        const std::string device = radio.Start();
        QVERIFY(!device.empty());
        CIniFile(w.App().lang.SettingsPath()).WriteString("Ports", "COM5", device);

        w.App().doc->currentPath = w.home.Path("mine.zev");
        const MemoryImage image = w.App().store.ImageCopy();
        const ModelIdentity model = w.App().lang.Model();
        const int port = w.App().lang.ComPort();
        const QString title = w.Frame().windowTitle();
        const QString status = w.Frame().Pane(pane::ModelName)->text();

        TransferDriver driver;
        driver.Arm();
        w.Frame().OnCommand(cmd::ReadRadio);
        QVERIFY(driver.pressed);
        QCOMPARE(w.messages, std::vector<int>{msg::ReadFailedAt});
        QVERIFY(w.App().store.ImageCopy() == image);
        QVERIFY(w.App().lang.Model() == model);
        QCOMPARE(w.App().lang.ComPort(), port);
        QCOMPARE(w.App().doc->currentPath, w.home.Path("mine.zev"));
        QCOMPARE(w.Frame().windowTitle(), title);
        QCOMPARE(w.Frame().Pane(pane::ModelName)->text(), status);
        QVERIFY(QDir(QString::fromStdString(w.App().BackupDir()))
                    .entryList({QStringLiteral("read-*.zev")}, QDir::Files)
                    .isEmpty());
    }

    void noRadioKeepsTheDialogOpen() {
        GuiWorld w;
        w.Start(false);
        std::array<std::uint8_t, ImageSize> image{};
        std::memcpy(image.data(), w.App().store.Image(), ImageSize);
        bool stillOpen = false;
        QList<int> ports;
        QStringList shown;
        QString noRadioText;
        SetMessageHook([&](const MessageRequest& r) {
            w.messages.push_back(r.messageId);
            if (r.messageId == msg::NoRadio)
                noRadioText = r.text;
            return QMessageBox::Ok;
        });
        zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
            QObject::connect(dlg, &CTransferDlg::portShown, dlg, [&](int port, const QString& t) {
                ports << port;
                shown << t;
            });
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
            QVERIFY(zevguitest::WaitFor([&] { return !dlg->Running(); }));
            stillOpen = dlg->isVisible() && dlg->OkButton()->isEnabled();
            dlg->reject();
        });
        w.Frame().OnCommand(cmd::ReadRadio);
        QVERIFY(stillOpen);
        QCOMPARE(w.messages, std::vector<int>{msg::NoRadio});
        // The remembered port first, then every port in turn; each shown with its device.
        QList<int> expected{1};
        for (int port = 1; port <= 16; ++port)
            expected << port;
        QCOMPARE(ports, expected);
        QCOMPARE(shown.at(3), QStringLiteral("Looking for the radio on COM3 (%1)")
                                  .arg(QString::fromStdString(w.home.Path("no-such-port-3"))));
        QVERIFY(std::equal(image.begin(), image.end(), w.App().store.Image()));
        // "No radio answered" names where it looked: here every port is missing.
        QVERIFY2(
            noRadioText.contains(QStringLiteral("Missing or in use by another program: "
                                                "COM1 (%1), COM2 (")
                                     .arg(QString::fromStdString(w.home.Path("no-such-port-1")))),
            qPrintable(noRadioText));
        QVERIFY(noRadioText.contains(QString::fromStdString(w.home.Path("no-such-port-16"))));
    }

    // The port dialog takes a device path as the command line's --port does: a path the map
    // names chooses its number; another existing device is put in the port map under the
    // chosen number (the transfer then finds the radio there); a text that names no port or a
    // device that is not there is refused with the reason, and the dialog stays.
    void portDialogTakesADevicePath() {
        GuiWorld w;
        w.Start(true);
        const int simPort = w.App().sim->Port();
        const QString simDevice = QString::fromStdString(w.App().sim->Device());
        // A second name of the radio's terminal, which no port number stands for yet.
        const QString cable = QString::fromStdString(w.home.Path("cable"));
        QVERIFY(QFile::link(simDevice, cable));
        QCOMPARE(w.App().ports.PortOf(cable.toStdString()), 0);

        auto typeAndOk = [&](const QString& typed, int checkPort) {
            zevguitest::WhenModal<CCommPortDlg>([&w, typed, checkPort](CCommPortDlg* dlg) {
                if (checkPort > 0)
                    dlg->PortButton(checkPort)->setChecked(true);
                QCOMPARE(dlg->DeviceEdit()->text(),
                         checkPort > 0 ? QString::fromStdString(w.App().ports.DevicePath(checkPort))
                                       : dlg->DeviceEdit()->text());
                dlg->DeviceEdit()->setText(typed);
                dlg->accept();
                if (dlg->isVisible())
                    dlg->reject(); // refused: the dialog stayed open
            });
            w.Frame().OnCommand(cmd::CommPort);
        };
        // What names no port, and a device that is not there: refused, nothing changes.
        w.App().lang.Settings().SetComPort(simPort);
        typeAndOk(QStringLiteral("ttyUSB0"), simPort);
        typeAndOk(QString::fromStdString(w.home.Path("nothing-here")), simPort);
        QCOMPARE(w.messages, (std::vector<int>{msg::PortNamesNone, msg::PortDeviceMissing}));
        QCOMPARE(w.App().lang.ComPort(), simPort);
        w.messages.clear();

        // The radio's own device by its path: its number. COM names work as on the command line.
        w.App().lang.Settings().SetComPort(0);
        typeAndOk(simDevice, 0);
        QCOMPARE(w.App().lang.ComPort(), simPort);
        typeAndOk(QStringLiteral("com%1").arg(simPort), 0);
        QCOMPARE(w.App().lang.ComPort(), simPort);

        // A device the map does not name: the chosen number points at it from now on.
        typeAndOk(cable, simPort);
        QVERIFY(w.messages.empty());
        QCOMPARE(w.App().lang.ComPort(), simPort);
        QCOMPARE(QString::fromStdString(w.App().ports.DevicePath(simPort)), cable);

        // A read finds the radio on that device, tried first, and says so while it looks.
        QStringList shown;
        zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
            QObject::connect(dlg, &CTransferDlg::portShown, dlg,
                             [&](int, const QString& t) { shown << t; });
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        });
        w.Frame().OnCommand(cmd::ReadRadio);
        QCOMPARE(w.messages, std::vector<int>{msg::ReadComplete});
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(),
                 QStringLiteral("Looking for the radio on COM%1 (%2)").arg(simPort).arg(cable));
        QCOMPARE(w.App().lang.ComPort(), simPort);
    }

    void portDialogShowsDevicesAndTakesTheChoice() {
        GuiWorld w;
        w.Start(true);
        const int simPort = w.App().sim->Port();
        int other = simPort == 16 ? 15 : 16;
        zevguitest::WhenModal<CCommPortDlg>([&](CCommPortDlg* dlg) {
            QVERIFY(dlg->PortButton(simPort)->isEnabled());
            QVERIFY(!dlg->PortButton(simPort)->isChecked());
            QCOMPARE(dlg->SelectedPort(), 0);
            QCOMPARE(dlg->DeviceLabel(simPort)->text(),
                     QString::fromStdString(w.App().sim->Device()));
            QVERIFY(!dlg->PortButton(other)->isEnabled()); // its device does not exist
            QVERIFY(dlg->DeviceLabel(other)->text().contains(QStringLiteral("no-such-port")));
            dlg->accept();
        });
        w.App().lang.Settings().SetComPort(other);
        w.Frame().OnCommand(cmd::CommPort);
        // The remembered port could not be opened: nothing was selected, so OK gives none.
        QCOMPARE(w.App().lang.ComPort(), 0);

        w.App().lang.Settings().SetComPort(simPort);
        zevguitest::WhenModal<CCommPortDlg>([&](CCommPortDlg* dlg) {
            QVERIFY(dlg->PortButton(simPort)->isChecked());
            dlg->accept();
        });
        w.Frame().OnCommand(cmd::CommPort);
        QCOMPARE(w.App().lang.ComPort(), simPort);
        QCOMPARE(w.Frame().Pane(pane::ComPort)->text(), QStringLiteral("COM%1").arg(simPort));

        // The radio's port lives in the run's own map; the settings keep the user's.
        const std::string key = "COM" + std::to_string(simPort);
        CIniFile settings(w.home.Path("Settings.ini"));
        QCOMPARE(settings.GetString("Ports", key, "", 4096), w.home.Path("no-such-port-1"));
        w.app.reset();
        QCOMPARE(settings.GetString("Ports", key, "", 4096), w.home.Path("no-such-port-1"));
        // The remembered port is the one from before the run, not the radio's.
        QCOMPARE(settings.GetInt("Setting", "ComPort", 0), 1);
    }
};

QTEST_MAIN(TransferTest)
#include "TransferTest.moc"
