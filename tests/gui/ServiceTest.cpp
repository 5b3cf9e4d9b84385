// The Program menu's service commands against the simulated radio of --simulate: Write Tune
// Data, the adjustment dialogs with their transmitter, and the base-band dialog.

#include "GuiFixture.h"

#include "core/features/RadioInfoBlock.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/service/BaseBand.h"
#include "core/shell/UndoHistory.h"
#include "core/transfer/ServiceSession.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/frame/MainFrame.h"
#include "gui/service/BaseBandDlg.h"
#include "gui/service/FactoryDlg.h"
#include "gui/service/TuningDlg.h"
#include "gui/service/ViewTestFreq.h"
#include "gui/transfer/SimSession.h"
#include "sim/SimRadio.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

namespace {

std::vector<long long> WriteAddresses(const sim::CSimRadio& radio) {
    std::vector<long long> out;
    for (const sim::SimLogEntry& e : radio.Log())
        if (e.command == "Ea")
            out.push_back(e.where);
    return out;
}

bool LogHas(const sim::CSimRadio& radio, const std::string& note) {
    const auto log = radio.Log();
    return std::any_of(log.begin(), log.end(),
                       [&](const sim::SimLogEntry& e) { return e.note == note; });
}

int OutputFrames(const sim::CSimRadio& radio) {
    const auto log = radio.Log();
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [](const sim::SimLogEntry& e) { return e.command == "O"; }));
}

// Opens the first item of the tuning dialog, runs `inSubItem` on its sub-item dialog (which
// it must close), then closes the tuning dialog.
void ArmAdjustment(std::function<void(CSubItemDlg*)> inSubItem, bool* reached) {
    zevguitest::WhenModal<CTuningDlg>([inSubItem, reached](CTuningDlg* tuning) {
        zevguitest::WhenModal<CSubItemDlg>([inSubItem, reached](CSubItemDlg* sub) {
            *reached = true;
            // Keys go to the active window: wait until the dialog is it.
            const bool active = QTest::qWaitForWindowActive(sub);
            if (active)
                inSubItem(sub);
            // A failed check returns early: close the dialog so that the test ends.
            if (sub->isVisible())
                sub->reject();
            QVERIFY(active);
        });
        QVERIFY(tuning->Items()->count() > 0);
        tuning->OpenItem(0);
        tuning->reject();
    });
}

} // namespace

class ServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeTuneDataSendsTheTwelveBlocks() {
        GuiWorld w(TuningLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        // Tune data the radio does not hold yet.
        for (std::size_t i = 0; i < w.App().store.TuneData().Size(); ++i)
            w.App().store.TuneData()[i] = static_cast<std::uint8_t>(i * 3 + 1);
        QVERIFY(w.Frame().Action(cmd::WriteTuneData)->isEnabled());
        w.Frame().OnCommand(cmd::WriteTuneData);
        QCOMPARE(w.messages, std::vector<int>{msg::TuneDataWritten});
        std::vector<long long> expected;
        for (int k = 0; k < 12; ++k)
            expected.push_back(832 + 16 * k);
        QCOMPARE(WriteAddresses(radio), expected);
        const auto memory = radio.Memory();
        for (std::size_t i = 0; i < 192; ++i)
            QCOMPARE(memory[832 + i], static_cast<std::uint8_t>(i * 3 + 1));
        QCOMPARE(radio.Mode(), 1);
    }

    void writeTuneDataIsNotAnOrdinaryCommand() {
        GuiWorld w(0);
        w.Start(true);
        w.Frame().OnCommand(cmd::WriteTuneData);
        QVERIFY(w.messages.empty());
        QVERIFY(w.App().sim->Radio().Log().empty());
    }

    // The adjustment finds a radio of another model of the family, which would bring that
    // model's default set: question 800 first when there are unsaved edits. No keeps the
    // configuration, opens no tuning window and leaves the radio in mode 1. Rows: an unsaved
    // edit, the answer, whether it asks, whether the radio's model is taken.
    void anotherModelAtTheAdjustmentAsksFirst_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("taken");
        QTest::newRow("edited, No") << true << int(QMessageBox::No) << true << false;
        QTest::newRow("edited, Yes") << true << int(QMessageBox::Yes) << true << true;
        QTest::newRow("unedited") << false << int(QMessageBox::No) << false << true;
    }
    void anotherModelAtTheAdjustmentAsksFirst() {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, taken);
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        sim::SimIdentity other = radio.Identity();
        other.modelId = "ZX446L";
        other.modelName = "Zevra P2";
        radio.Reidentify(other);
        auto& channel = *w.App().store.Channels().front();
        if (edited) {
            channel[ChannelRecord::Switches] ^= 1u << ChannelRecord::CompandorBit;
            w.App().undo.RecordStep();
        }
        const std::uint8_t switches = channel[ChannelRecord::Switches];
        w.answer = static_cast<QMessageBox::StandardButton>(answer);
        bool tuningShown = false;
        auto polling = zevguitest::WhenModal<CTuningDlg>([&tuningShown](CTuningDlg* tuning) {
            tuningShown = true;
            tuning->reject();
        });
        w.Frame().OnCommand(cmd::Adjustment);
        *polling = false; // where the window never opened, the next test's must not be taken
        QCOMPARE(w.messages, asked ? std::vector<int>{msg::ConfirmDiscard} : std::vector<int>{});
        QCOMPARE(tuningShown, taken);
        QCOMPARE(w.App().lang.Model().modelId, std::string(taken ? "ZX446L" : "ZX446A"));
        if (!taken)
            QCOMPARE((*w.App().store.Channels().front())[ChannelRecord::Switches], switches);
        QVERIFY(zevguitest::WaitFor([&radio] { return radio.Mode() == 1; }));
    }

    void sliderWritesTheValueAndTransmitGoesOffOnClose() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        bool reached = false;
        int subItem = -1;
        ArmAdjustment(
            [&](CSubItemDlg* sub) {
                subItem = sub->SubItem();
                QSlider* slider = sub->ValueSlider();
                slider->setFocus();
                QTest::keyClick(slider, Qt::Key_PageUp);
                QTest::keyClick(slider, Qt::Key_Right);
                // The radio work between the keys leaves the slider with the keyboard.
                QVERIFY(slider->hasFocus());
                // The value the slider shows is the value the radio holds.
                auto tune = radio.TuneValues();
                QCOMPARE(tune[static_cast<std::uint16_t>(subItem)],
                         (std::vector<std::uint8_t>{11, 0}));
                sub->TransmitBox()->click();
                QCOMPARE(radio.Transmitting(), std::uint8_t('a'));
                QVERIFY(sub->TransmitBox()->isChecked());
                QTest::keyClick(sub, Qt::Key_Escape);
            },
            &reached);
        w.Frame().OnCommand(cmd::Adjustment);
        QVERIFY(reached);
        QVERIFY(w.messages.empty());
        QCOMPARE(radio.Transmitting(), std::uint8_t(0));
        QVERIFY(LogHas(radio, "transmit off"));
        QCOMPARE(radio.Log().back().command, std::string("Ma"));
        QCOMPARE(radio.Mode(), 1);
    }

    void silenceWhileTransmittingRetriesTheOffAndWarns() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        bool reached = false;
        int framesBefore = 0;
        ArmAdjustment(
            [&](CSubItemDlg* sub) {
                sub->TransmitBox()->click();
                QCOMPARE(radio.Transmitting(), std::uint8_t('a'));
                framesBefore = OutputFrames(radio);
                sim::SimFault silent{sim::FaultKind::NoAnswer, "", -1, -1, 0};
                silent.whileTransmitting = true;
                radio.AddFault(silent);
                sub->reject();
                QCOMPARE(sub->EndMessage(), msg::MayStillTransmit);
            },
            &reached);
        w.Frame().OnCommand(cmd::Adjustment);
        QVERIFY(reached);
        // The off command was sent again and again, and the user was told once.
        QVERIFY(OutputFrames(radio) - framesBefore >= CAdjustSession::OffRounds * 3);
        QCOMPARE(std::count(w.messages.begin(), w.messages.end(), msg::MayStillTransmit), 1);
        QCOMPARE(radio.Transmitting(), std::uint8_t('a'));
    }

    // A sub-item window that goes away without closing (the program ending under it) takes the
    // transmitter down with it.
    void subItemWindowDestroyedWhileTransmittingSwitchesOff() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        struct : ITransferObserver {
            void OnProgress(int, int) override {}
        } observer;
        CServiceSession session(w.App().lang, w.App().ports, observer);
        QVERIFY(session.ConnectForService(ServiceMode::Tune).ok());
        CAdjustSession adjust(session.Link());
        const TuningItem item{0x8000, 1};
        std::array<QString, 5> points;
        auto* dlg = new CSubItemDlg(adjust, item, QStringLiteral("Item"), {2, 0x8000}, 0, points,
                                    points, w.App().lang, nullptr);
        dlg->show();
        dlg->TransmitBox()->click();
        QCOMPARE(radio.Transmitting(), std::uint8_t('a'));
        delete dlg;
        QCOMPARE(radio.Transmitting(), std::uint8_t(0));
        QVERIFY(LogHas(radio, "transmit off"));
    }

    // The radio left the off command unconfirmed (1430), then a base-band write from the tuning
    // list fails: the off command goes out again, and is confirmed, before 1155 is shown.
    void baseBandFailureSwitchesAnUnconfirmedTransmitterOffBeforeItsMessage() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        std::vector<std::pair<int, int>> shown; // message, transmitter when it was shown
        SetMessageHook([&](const MessageRequest& r) {
            shown.emplace_back(r.messageId, radio.Transmitting());
            return QMessageBox::Ok;
        });
        bool reached = false;
        zevguitest::WhenModal<CTuningDlg>([&](CTuningDlg* tuning) {
            zevguitest::WhenModal<CSubItemDlg>([&](CSubItemDlg* sub) {
                sub->TransmitBox()->click();
                QCOMPARE(radio.Transmitting(), std::uint8_t('a'));
                // Every off command of the sub-item's way out is lost; base-band writes fail.
                sim::SimFault offLost{sim::FaultKind::NoAnswer, "O", -1,
                                      CAdjustSession::OffRounds * 3, 0};
                offLost.whileTransmitting = true;
                radio.AddFault(offLost);
                radio.AddFault(sim::SimFault{sim::FaultKind::NoAnswer, "Ea", -1, -1, 0});
                sub->reject();
            });
            tuning->OpenItem(0);
            zevguitest::WhenModal<CBaseBandDlg>([&](CBaseBandDlg* dlg) {
                reached = true;
                dlg->WriteToRadio();
                dlg->reject();
            });
            tuning->baseBand();
            tuning->reject();
        });
        w.Frame().OnCommand(cmd::Adjustment);
        QVERIFY(reached);
        const std::vector<std::pair<int, int>> expected = {{msg::MayStillTransmit, 'a'},
                                                           {msg::TuneWriteFailed, 0}};
        QCOMPARE(shown, expected);
        QCOMPARE(radio.Transmitting(), std::uint8_t(0));
        QCOMPARE(radio.Mode(), 1);
    }

    void baseBandReadsAndWritesBothPieces() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        bool reached = false;
        zevguitest::WhenModal<CBaseBandDlg>([&](CBaseBandDlg* dlg) {
            reached = true;
            QVERIFY(dlg->RxPage());
            dlg->WriteToRadio();
            dlg->ReadFromRadio();
            auto* allowed = qobject_cast<QCheckBox*>(FindControl(dlg, ctl::AllowBaseBand));
            QVERIFY(allowed);
            allowed->click(); // a change the configuration keeps
            dlg->reject();
        });
        const std::uint8_t before = w.App().store.TuneData()[BaseBandRecord::Allowed];
        w.Frame().OnCommand(cmd::BaseBand);
        QVERIFY(reached);
        QCOMPARE(w.App().store.TuneData()[BaseBandRecord::Allowed] & 1, (before & 1) ^ 1);
        QVERIFY(w.App().undo.CanUndo());
        w.Frame().OnCommand(cmd::EditUndo);
        QCOMPARE(w.App().store.TuneData()[BaseBandRecord::Allowed], before);
        QCOMPARE(w.messages, (std::vector<int>{msg::TuneDataWritten, msg::BaseBandRead}));
        std::vector<long long> written = WriteAddresses(radio);
        QCOMPARE(written, (std::vector<long long>{1001, 1017}));
        QCOMPARE(radio.Mode(), 1);
    }

    // RX and TX turn the page both ways, from the mouse and the arrow keys; the page that was
    // shown goes into the block before the other one is loaded.
    void baseBandTurnsBetweenItsPages() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        bool reached = false;
        QString rxGainBefore, txGainChosen;
        zevguitest::WhenModal<CBaseBandDlg>([&](CBaseBandDlg* dlg) {
            reached = true;
            // A failed check returns early: the dialog closes all the same.
            struct Closer {
                CBaseBandDlg* dlg;
                ~Closer() { dlg->reject(); }
            } closer{dlg};
            QVERIFY(QTest::qWaitForWindowActive(dlg)); // keys go to the active window
            auto* rx = qobject_cast<QRadioButton*>(FindControl(dlg, ctl::BbRx));
            auto* tx = qobject_cast<QRadioButton*>(FindControl(dlg, ctl::BbTx));
            QVERIFY(rx && tx);
            QComboBox* txGain = dlg->Combo(7141); // a list of the TX page only
            QVERIFY(txGain);
            QVERIFY(dlg->RxPage());
            QVERIFY(!txGain->isEnabled());
            rxGainBefore = dlg->Combo(7116)->currentText();

            tx->click();
            QVERIFY(!dlg->RxPage());
            QVERIFY(tx->isChecked());
            QVERIFY(!rx->isChecked());
            QVERIFY(txGain->isEnabled());
            QVERIFY(txGain->count() > 1);
            txGain->setCurrentIndex((txGain->currentIndex() + 1) % txGain->count());
            txGainChosen = txGain->currentText();

            rx->setFocus();
            rx->click(); // back, and once more from the keyboard
            QVERIFY(dlg->RxPage());
            QVERIFY(!txGain->isEnabled());
            QCOMPARE(dlg->Combo(7116)->currentText(), rxGainBefore);
            QCOMPARE(
                QString::fromStdString(
                    LoadFields(dlg->Block(), BaseBandTxFields, w.App().lang).Text(lst::BbTxGain)),
                txGainChosen);
            QTest::keyClick(rx, Qt::Key_Right);
            QVERIFY(!dlg->RxPage());
            QCOMPARE(txGain->currentText(), txGainChosen);
        });
        w.Frame().OnCommand(cmd::BaseBand);
        QVERIFY(reached);
        QCOMPARE(QString::fromStdString(
                     LoadFields(w.App().store.TuneData(), BaseBandTxFields, w.App().lang)
                         .Text(lst::BbTxGain)),
                 txGainChosen);
    }

    // A base-band change made from the tuning list stays when a sub-item is then confirmed
    // with OK: the sub-item's copy of the block is taken when it opens.
    void baseBandChangeFromTheTuningListSurvivesASubItemOk() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        const std::uint8_t before = w.App().store.TuneData()[BaseBandRecord::Allowed];
        bool baseBandShown = false, confirmed = false;
        zevguitest::WhenModal<CTuningDlg>([&](CTuningDlg* tuning) {
            zevguitest::WhenModal<CBaseBandDlg>([&](CBaseBandDlg* dlg) {
                baseBandShown = true;
                auto* allowed = qobject_cast<QCheckBox*>(FindControl(dlg, ctl::AllowBaseBand));
                QVERIFY(allowed);
                allowed->click();
                dlg->reject();
            });
            QVERIFY(tuning->baseBand);
            tuning->baseBand();
            zevguitest::WhenModal<CSubItemDlg>([&](CSubItemDlg* sub) {
                sub->accept();
                confirmed = sub->Confirmed();
            });
            tuning->OpenItem(0);
            tuning->reject();
        });
        w.Frame().OnCommand(cmd::Adjustment);
        QVERIFY(baseBandShown);
        QVERIFY(confirmed);
        QCOMPARE(w.App().store.TuneData()[BaseBandRecord::Allowed] & 1, (before & 1) ^ 1);
        QVERIFY(w.messages.empty());
    }

    void factoryReadsAndWritesTheIdentityArea() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        sim::CSimRadio& radio = w.App().sim->Radio();
        const auto memory = radio.Memory();
        bool reached = false;
        zevguitest::WhenModal<CFactoryDlg>([&](CFactoryDlg* dlg) {
            reached = true;
            dlg->ReadFromRadio();
            dlg->Serial()->setText(QStringLiteral("SN-0042"));
            dlg->WriteToRadio();
            // Back as it was: nothing differs from the current model, so nothing is asked.
            dlg->reject();
        });
        w.Frame().OnCommand(cmd::FactoryMode);
        QVERIFY(reached);
        QCOMPARE(w.messages, (std::vector<int>{msg::ReadComplete, msg::WriteComplete}));
        std::vector<long long> written = WriteAddresses(radio);
        QCOMPARE(written, (std::vector<long long>{16, 40, 104, 108, 72}));
        const auto after = radio.Memory();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(after.data()) + 72, 7),
                 QByteArray("SN-0042"));
        QCOMPARE(after[104], std::uint8_t(0x55));
        QCOMPARE(after[16], memory[16]); // the model name went back as it came
        // The serial number reached the configuration.
        QCOMPARE(w.App().store.RadioInfo()[RadioInfoRecord::Serial], std::uint8_t('S'));
    }

    void factoryCloseAsksAboutAChangedName() {
        GuiWorld w(FullServiceLevel);
        w.Start(true);
        w.answer = QMessageBox::Yes;
        zevguitest::WhenModal<CFactoryDlg>([&](CFactoryDlg* dlg) {
            dlg->ModelName()->setText(QStringLiteral("Renamed"));
            dlg->reject();
        });
        w.Frame().OnCommand(cmd::FactoryMode);
        QCOMPARE(w.messages, std::vector<int>{msg::ConfirmModelName});
        QCOMPARE(w.App().lang.Model().modelName, std::string("Renamed"));
        // One step takes it back.
        QVERIFY(w.App().undo.CanUndo());
    }

    void factoryEmptyNameKeepsTheDialogOpen() {
        GuiWorld w(TuningLevel);
        w.Start(true);
        bool reached = false;
        zevguitest::WhenModal<CFactoryDlg>([&](CFactoryDlg* dlg) {
            reached = true;
            QVERIFY(!dlg->RangeLow()->isEnabled()); // the full service level's
            dlg->ModelName()->clear();
            dlg->reject();
            QVERIFY(dlg->isVisible());
            QVERIFY(dlg->ModelName()->hasFocus() || QApplication::focusWidget() == nullptr);
            dlg->ModelName()->setText(QString::fromStdString(w.App().lang.Model().modelName));
            dlg->reject();
        });
        w.Frame().OnCommand(cmd::FactoryMode);
        QVERIFY(reached);
        QCOMPARE(w.messages, std::vector<int>{msg::ModelNameEmpty});
    }

    // The form from its menu command, a frequency typed into a test channel by the keyboard,
    // the block holding it on the raster, and one undo step taking it back.
    void testFrequencyFormEditsThroughTheKeyboard() {
        GuiWorld w(TuningLevel);
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        f.OnCommand(cmd::TestFreq);
        CChildFrame* child = f.ActiveChild();
        QVERIFY(child);
        auto* view = qobject_cast<CViewTestFreq*>(child->View());
        QVERIFY(view);
        QCOMPARE(view->ChannelModel()->rowCount(), 16);
        QCOMPARE(view->PointModel()->rowCount(), 5);
        CTestFreqBlock& block = w.App().store.TestFreq();
        const std::string before = TestFreqCell(block, TestFreqGridKind::Channels, 9, false);
        QTableView* grid = view->Channels();
        grid->setFocus();
        grid->setCurrentIndex(view->ChannelModel()->index(9, 1));
        QTest::keyClick(grid, Qt::Key_4);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("46.0312"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lowered onto the raster of the model family.
        QTRY_COMPARE(
            QString::fromStdString(TestFreqCell(block, TestFreqGridKind::Channels, 9, false)),
            QStringLiteral("446.02500"));
        QVERIFY(w.App().undo.CanUndo());
        f.OnCommand(cmd::EditUndo);
        QCOMPARE(TestFreqCell(w.App().store.TestFreq(), TestFreqGridKind::Channels, 9, false),
                 before);
    }
};

QTEST_MAIN(ServiceTest)
#include "ServiceTest.moc"
