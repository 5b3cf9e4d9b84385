// The embedded-message form against the simulated radio of --simulate (read on opening,
// write, the password entry, a read without a radio) and the data-watch form at the full
// service level (Memory Update, owners, selection both ways, Clear), all from the keyboard.

#include "GuiFixture.h"

#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/transfer/EmbeddedExchange.h"
#include "gui/base/ChildFrame.h"
#include "gui/features/PasswordDlgs.h"
#include "gui/features/ViewEmbedded.h"
#include "gui/frame/ChannelCsvUi.h"
#include "gui/frame/DataWatchView.h"
#include "gui/frame/MainFrame.h"
#include "gui/transfer/EmbeddedExchangeDlg.h"
#include "gui/transfer/SimSession.h"
#include "sim/SimRadio.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstring>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;
using zevguitest::WaitFor;

namespace {

class NullObserver : public ITransferObserver {
    void OnProgress(int, int) override {}
};

// Puts messages (and a password) into the simulated radio, as another tool would have.
void PlantInRadio(GuiWorld& w, const std::array<std::string, 4>& messages,
                  const std::string& password) {
    CEmbeddedBlock block;
    EmbeddedForm f = block.Load();
    f.password = password;
    for (std::size_t i = 0; i < 4; ++i)
        f.messages[i] = messages[i];
    block.Store(f);
    EmbeddedArea area{};
    std::copy(block.Buffer(), block.Buffer() + area.size(), area.begin());
    NullObserver observer;
    CEmbeddedExchange exchange(w.App().lang, w.App().ports, observer);
    exchange.UseDevice(w.App().sim->Device());
    QVERIFY(exchange.WriteMessages(area).ok());
}

std::string RadioText(GuiWorld& w, int address, int length) {
    const auto memory = w.App().sim->Radio().Memory();
    return std::string(reinterpret_cast<const char*>(memory.data()) + address,
                       static_cast<std::size_t>(length));
}

template <class View> View* ActiveView(GuiWorld& w) {
    return zevguitest::Active<View>(w.Frame());
}

void Activate(GuiWorld& w) {
    w.Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.Frame()));
}

// Opens the embedded-message form and waits for its read.
CViewEmbedded* OpenEmbedded(GuiWorld& w) {
    Activate(w);
    w.Frame().OnCommand(cmd::Embedded);
    CViewEmbedded* view = ActiveView<CViewEmbedded>(w);
    if (!view || !WaitFor([view] { return view->Loaded(); }))
        return nullptr;
    Activate(w); // the read's dialog had the focus
    return view;
}

// Answers every password entry dialog that opens with the next of `typed`, from the keyboard;
// Escape once they are used up.
struct PasswordTyper {
    std::vector<QString> typed;
    int asked = 0;
    QTimer timer;
    explicit PasswordTyper(std::vector<QString> t) : typed(std::move(t)) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<CPasswordDlg*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible() || dlg->property("answered").toBool())
                return;
            dlg->setProperty("answered", true);
            // What is typed never shows.
            QCOMPARE(dlg->Edit()->echoMode(), QLineEdit::Password);
            QCOMPARE(dlg->Edit()->maxLength(), 8);
            if (asked < static_cast<int>(typed.size())) {
                QTest::keyClicks(dlg->Edit(), typed[static_cast<std::size_t>(asked)]);
                ++asked;
                QTest::keyClick(dlg->Edit(), Qt::Key_Return);
            } else {
                ++asked;
                QTest::keyClick(dlg->Edit(), Qt::Key_Escape);
            }
        });
        timer.start();
    }
};

} // namespace

class EmbeddedDataWatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingReadsTheRadioAndWriteReachesItsAddresses() {
        GuiWorld w;
        w.Start(true, true);
        PlantInRadio(w, {"Welcome", "Second line", "Third", "Fourth"}, "");
        CViewEmbedded* view = OpenEmbedded(w);
        QVERIFY(view);
        QCOMPARE(view->MessageEdit(0)->text(), QStringLiteral("Welcome"));
        QCOMPARE(view->MessageEdit(1)->text(), QStringLiteral("Second line"));
        QCOMPARE(view->MessageEdit(3)->text(), QStringLiteral("Fourth"));
        QVERIFY(!view->ChangePasswordButton()->isVisibleTo(view)); // ordinary level
        QVERIFY(w.messages.empty());
        QCOMPARE(w.App().store.Embedded().Load().messages[1], std::string("Second line"));

        // Message 2 from the keyboard, then Tab on to Write and Enter.
        QLineEdit* edit = view->MessageEdit(1);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Meet at gate 4 at noon"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->MessageEdit(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->WriteButton());
        QTest::keyClick(view->WriteButton(), Qt::Key_Return);
        QCOMPARE(w.messages, std::vector<int>{msg::WriteComplete});
        QCOMPARE(RadioText(w, 1072, 32), std::string("Meet at gate 4 at noon          "));
        QCOMPARE(RadioText(w, 1040, 7), std::string("Welcome"));
        QCOMPARE(w.App().store.Embedded().Load().messages[1],
                 std::string("Meet at gate 4 at noon"));
    }

    // A message the radio holds in bytes that are no UTF-8 text (another tool's character set)
    // goes back as it came when another message is written; a typed message stops at the
    // field's 32 bytes, an accented letter counting two.
    void untouchedMessagesKeepTheirBytesAndTypingStopsAtTheFieldsWidth() {
        GuiWorld w;
        w.Start(true, true);
        PlantInRadio(w,
                     {"Se\xF1"
                      "al",
                      "Two", "", ""},
                     "");
        CViewEmbedded* view = OpenEmbedded(w);
        QVERIFY(view);
        QLineEdit* third = view->MessageEdit(2);
        third->setFocus();
        for (int i = 0; i < 20;
             ++i) { // QTest types ASCII only: the key events as a keyboard sends them
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QString(QChar(0xF1)));
            QApplication::sendEvent(third, &press);
        }
        QCOMPARE(third->text(), QString(16, QChar(0xF1)));
        view->MessageEdit(1)->setText(QStringLiteral("Changed"));
        view->Write();
        QCOMPARE(w.messages, std::vector<int>{msg::WriteComplete});
        QCOMPARE(RadioText(w, 1040, 5), std::string("Se\xF1"
                                                    "al"));
        QCOMPARE(RadioText(w, 1072, 7), std::string("Changed"));
        std::string enye;
        for (int i = 0; i < 16; ++i)
            enye += "\xC3\xB1";
        QCOMPARE(RadioText(w, 1104, 32), enye);
    }

    void threeWrongPasswordsWriteNothing() {
        GuiWorld w;
        w.Start(true, true);
        PlantInRadio(w, {"One", "Two", "Three", "Four"}, "open5");
        CViewEmbedded* view = OpenEmbedded(w);
        QVERIFY(view);
        view->MessageEdit(1)->setText(QStringLiteral("Changed"));
        const auto before = w.App().sim->Radio().Memory();
        {
            PasswordTyper typer(
                {QStringLiteral("guess1"), QStringLiteral("Open5"), QStringLiteral("open")});
            view->Write();
            QCOMPARE(typer.asked, 3);
        }
        QCOMPARE(w.messages,
                 (std::vector<int>{msg::PasswordWrong, msg::PasswordWrong, msg::PasswordWrong}));
        QVERIFY(w.App().sim->Radio().Memory() == before);
        // The edit is in the block all the same: it is the configuration's.
        QCOMPARE(w.App().store.Embedded().Load().messages[1], std::string("Changed"));

        // Cancel at the first question writes nothing either; the right password writes.
        w.messages.clear();
        {
            PasswordTyper typer({});
            view->Write();
        }
        QVERIFY(w.messages.empty());
        QVERIFY(w.App().sim->Radio().Memory() == before);
        {
            PasswordTyper typer({QStringLiteral("wrong"), QStringLiteral("open5")});
            view->Write();
        }
        QCOMPARE(w.messages, (std::vector<int>{msg::PasswordWrong, msg::WriteComplete}));
        QCOMPARE(RadioText(w, 1072, 7), std::string("Changed"));
    }

    void changePasswordAtTheFullServiceLevel() {
        GuiWorld w(FullServiceLevel);
        w.Start(true, true);
        PlantInRadio(w, {"One", "", "", ""}, "old1");
        CViewEmbedded* view = OpenEmbedded(w);
        QVERIFY(view);
        QVERIFY(view->ChangePasswordButton()->isVisibleTo(view));
        bool checked = false;
        QTimer timer;
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<CChangePasswordDlg*>(QApplication::activeModalWidget());
            if (!dlg || checked)
                return;
            checked = true;
            for (int id : {ctl::OldPasswordEdit, ctl::NewPasswordEdit, ctl::VerifyPasswordEdit})
                QCOMPARE(dlg->Edit(id)->echoMode(), QLineEdit::Password);
            // A wrong old password empties all three and starts again at the old one.
            QTest::keyClicks(dlg->Edit(ctl::OldPasswordEdit), QStringLiteral("nope"));
            QTest::keyClicks(dlg->Edit(ctl::NewPasswordEdit), QStringLiteral("new2"));
            QTest::keyClicks(dlg->Edit(ctl::VerifyPasswordEdit), QStringLiteral("new2"));
            QTest::keyClick(dlg->Edit(ctl::VerifyPasswordEdit), Qt::Key_Return);
            QVERIFY(dlg->isVisible());
            QVERIFY(dlg->Edit(ctl::OldPasswordEdit)->text().isEmpty());
            QVERIFY(dlg->Edit(ctl::VerifyPasswordEdit)->text().isEmpty());
            QTest::keyClicks(dlg->Edit(ctl::OldPasswordEdit), QStringLiteral("old1"));
            QTest::keyClick(dlg->Edit(ctl::OldPasswordEdit), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("new2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("new2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        timer.start();
        view->ChangePasswordButton()->click();
        QVERIFY(checked);
        QCOMPARE(w.messages, (std::vector<int>{msg::OldPasswordWrong, msg::PasswordChanged,
                                               msg::WriteComplete}));
        QCOMPARE(RadioText(w, 1024, 8), std::string("new2    "));
        QCOMPARE(w.App().store.Embedded().Password(), std::string("new2"));
    }

    // View > Serial Trace started after the form opened still sees its write: every frame of
    // the exchange, with the password masked both ways.
    void serialTraceSeesTheExchangeWithoutThePassword() {
        GuiWorld w;
        w.Start(true, true);
        PlantInRadio(w, {"One", "Two", "Three", "Four"}, "open5");
        CViewEmbedded* view = OpenEmbedded(w);
        QVERIFY(view);
        w.Frame().OnCommand(cmd::SerialTrace);
        QVERIFY(w.App().trace);
        const QString path = QString::fromStdString(w.App().trace->Path());
        view->MessageEdit(1)->setText(QStringLiteral("Changed"));
        {
            PasswordTyper typer({QStringLiteral("open5")});
            view->Write();
        }
        QCOMPARE(w.messages, std::vector<int>{msg::WriteComplete});
        w.Frame().OnCommand(cmd::SerialTrace);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        QCOMPARE(text.count(QStringLiteral("write memory")), 9);
        QVERIFY(text.contains(QStringLiteral("**")));
        QVERIFY(!text.contains(QStringLiteral("6F 70 65 6E 35"))); // "open5"
    }

    void aFailedReadClosesTheFormAndKeepsTheBlock() {
        GuiWorld w; // no simulated radio: every port of the map is absent
        w.Start(false, true);
        CEmbeddedBlock& block = w.App().store.Embedded();
        const std::vector<std::uint8_t> before(block.Buffer(), block.Buffer() + block.Size());
        w.Frame().OnCommand(cmd::Embedded);
        QVERIFY(WaitFor([&] { return !w.messages.empty(); }));
        QCOMPARE(w.messages, std::vector<int>{msg::NoRadio});
        QVERIFY(WaitFor([&] { return ActiveView<CViewEmbedded>(w) == nullptr; }));
        QVERIFY(std::equal(before.begin(), before.end(), block.Buffer()));
    }

    void cancelStopsThePortSearch() {
        GuiWorld w; // no radio: the search goes on over the ports of the map
        w.Start(false, true);
        CEmbeddedExchangeDlg dlg(EmbeddedKind::Read, EmbeddedArea{}, w.App().lang, w.App().ports,
                                 nullptr, &w.Frame());
        QStringList shown;
        connect(&dlg, &CEmbeddedExchangeDlg::portShown, &dlg, [&](int, const QString& text) {
            shown << text;
            QTest::keyClick(&dlg, Qt::Key_Escape); // Cancel from the keyboard
        });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QCOMPARE(shown.size(), 1); // the port being tried was shown, and the search stopped
        QVERIFY(shown[0].contains(QStringLiteral("no-such-port-1")));
        QCOMPARE(dlg.Result().state, TransferState::Stopped);
        QVERIFY(w.messages.empty());
    }

    void dataWatchLogsAChannelSettingWithItsOwner() {
        GuiWorld w(FullServiceLevel);
        w.Start(false, true);
        Activate(w);
        w.Frame().OnCommand(cmd::DataWatch);
        auto* view = ActiveView<CDataWatchView>(w);
        QVERIFY(view);
        QCOMPARE(view->Grid()->model()->rowCount(), 128);
        QCOMPARE(view->Grid()->model()->columnCount(), 16);
        QCOMPARE(view->Grid()->model()->headerData(127, Qt::Vertical).toString(),
                 QStringLiteral("F:07F_"));
        QCOMPARE(view->Grid()->model()->headerData(15, Qt::Horizontal).toString(),
                 QStringLiteral("_F"));

        // F5 with nothing changed logs nothing.
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QCOMPARE(view->List()->count(), 0);

        // A channel setting in one byte: one entry, named with its owner. (The power level
        // shares the byte but never reaches the image: packing writes it as 0.)
        CChannelBlock& channel = *w.App().store.Channels().at(2);
        channel.Buffer()[ChannelRecord::SpacingPower] ^= 0x01;
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QCOMPARE(view->List()->count(), 1);
        QCOMPARE(view->List()->currentRow(), 0);
        const ChangeEntry e = view->Watch().Entries()[0]; // a copy: the log grows
        QVERIFY(
            view->Detail()->toPlainText().endsWith(QStringLiteral("\nChannel 3: Channel Spacing")));
        QCOMPARE(view->List()->item(0)->text(), QString::fromStdString(e.line));
        QCOMPARE(view->Grid()->currentIndex().row() * 16 + view->Grid()->currentIndex().column(),
                 e.address);
        QCOMPARE(view->Grid()
                     ->model()
                     ->data(view->Grid()->currentIndex(), Qt::BackgroundRole)
                     .value<QColor>(),
                 QColor(0, 255, 0));
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QCOMPARE(view->List()->count(), 1);

        // Bytes no block owns, 140 of them: every line is followed into the grid.
        std::uint8_t* image = w.App().store.Image();
        for (int a = 1168; a < 1168 + 140; ++a)
            image[a] ^= 0x01;
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QCOMPARE(view->List()->count(), 141);
        QCOMPARE(view->List()->currentRow(), 140); // the last entry is current
        view->List()->setFocus();
        view->List()->setCurrentRow(135);
        QCOMPARE(view->Grid()->currentIndex(),
                 view->Grid()->model()->index((1168 + 134) / 16, (1168 + 134) % 16));
        QTest::keyClick(view->List(), Qt::Key_Up);
        QCOMPARE(view->Grid()->currentIndex(),
                 view->Grid()->model()->index((1168 + 133) / 16, (1168 + 133) % 16));

        // A cell selects its line; a cell without one clears the selection.
        view->Grid()->setFocus();
        view->Grid()->setCurrentIndex(view->Grid()->model()->index(e.address / 16, e.address % 16));
        QCOMPARE(view->List()->currentRow(), 0);
        QTest::keyClick(view->Grid(), Qt::Key_Home); // to the first cell of the row
        QTest::keyClick(view->Grid(), Qt::Key_Up);
        QCOMPARE(view->List()->selectedItems().size(), 0);

        // Clear from the keyboard: Tab on to the button, Space.
        view->ClearButton()->setFocus();
        QTest::keyClick(view->ClearButton(), Qt::Key_Space);
        QCOMPARE(view->List()->count(), 0);
        QVERIFY(view->Detail()->toPlainText().isEmpty());
        QVERIFY(!view->Grid()
                     ->model()
                     ->data(view->Grid()->currentIndex(), Qt::BackgroundRole)
                     .isValid());
    }

    // The change list keeps its lines until Clear: an Undo (and what the forms make of it) only
    // adds what the next look finds.
    void undoKeepsTheChangeList() {
        GuiWorld w(FullServiceLevel);
        w.Start(false, true);
        Activate(w);
        w.Frame().OnCommand(cmd::DataWatch);
        auto* view = ActiveView<CDataWatchView>(w);
        QVERIFY(view);
        CChannelBlock& channel = *w.App().store.Channels().at(2);
        channel.Buffer()[ChannelRecord::SpacingPower] ^= 0x01;
        w.App().undo.RecordStep();
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QCOMPARE(view->List()->count(), 1);
        w.Frame().OnCommand(cmd::EditUndo);
        QVERIFY(view->List()->count() >= 1);
        QCOMPARE(view->List()->item(0)->text(),
                 QString::fromStdString(view->Watch().Entries().front().line));
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QCOMPARE(view->List()->count(), 2); // the undo is the second change
    }

    // Import Channels keeps the change list too: its entries stay until Clear.
    void importChannelsKeepsTheChangeListUntilClear() {
        GuiWorld w(FullServiceLevel, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        Activate(w);
        w.Frame().OnCommand(cmd::DataWatch);
        auto* view = ActiveView<CDataWatchView>(w);
        QVERIFY(view);
        w.App().store.Channels().at(2)->Buffer()[ChannelRecord::SpacingPower] ^= 0x01;
        w.App().undo.RecordStep();
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QCOMPARE(view->List()->count(), 1);
        const QString first = view->List()->item(0)->text();

        w.home.WriteFile("in.csv", "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,"
                                   "cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode\r\n"
                                   "1,,433.500000,,0,,88.5,88.5,023,NN,023,,NFM\r\n");
        SetCsvPathHook([&w](bool, QString& path) {
            path = QString::fromStdString(w.home.Path("in.csv"));
            return true;
        });
        zevguitest::WhenModal<CImportChannelsDlg>([](CImportChannelsDlg* dlg) { dlg->accept(); });
        w.Frame().OnCommand(cmd::ImportChannels);
        SetCsvPathHook({});
        QCOMPARE(w.messages, std::vector<int>{msg::CsvImported});
        QCOMPARE(w.App().store.Channels().size(), std::size_t{1});
        QVERIFY(view->List()->count() >= 1);
        QCOMPARE(view->List()->item(0)->text(), first);
        Activate(w); // the import's dialog had the focus
        QTest::keyClick(&w.Frame(), Qt::Key_F5);
        QVERIFY(view->List()->count() > 1); // the import's changes follow the edit
        QCOMPARE(view->List()->item(0)->text(), first);

        QTest::mouseClick(view->ClearButton(), Qt::LeftButton);
        QCOMPARE(view->List()->count(), 0);
    }
};

QTEST_MAIN(EmbeddedDataWatchTest)
#include "EmbeddedDataWatchTest.moc"
