// The channel pages and the channel list, driven by keyboard and mouse as a user does: an edit
// on each page reaches the saved file, the record bar adds and deletes with the tree in step,
// the switch between pages and list both ways, editing cells, copy and paste of rows, and a
// paste the rules refuse.

#include "GuiFixture.h"

#include "core/channels/ChannelGrid.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/store/FreqCodec.h"
#include "core/store/ToneCodec.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/channels/ViewChannel.h"
#include "gui/channels/ViewChannelList.h"
#include "gui/frame/LogPanes.h"
#include "gui/widgets/FreqEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace zev;
using namespace zev::gui;
using zevguitest::Active;
using zevguitest::FileAnswers;
using zevguitest::FileImage;
using zevguitest::GuiWorld;
using zevguitest::Title;

namespace {

// Picks an item of a drop-down list with the arrow keys.
void ChooseByKeyboard(QComboBox* combo, const QString& text) {
    combo->setFocus();
    const int target = combo->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

std::string Freq(std::uint32_t word) {
    return FormatFreq(word, false);
}

// The 20 bytes of channel record `i` in an image, without the ring addresses.
std::vector<std::uint8_t> RecordBody(const MemoryImage& image, int i) {
    const auto at = static_cast<std::size_t>(1408 + 20 * i);
    return {image.begin() + static_cast<long>(at) + 4, image.begin() + static_cast<long>(at) + 20};
}

// The channel list of a started world, with the first channel's tone type on the side of
// `column` set to `toneType` (none when empty); null when the list or the type did not take.
QTableView* OpenGridWithToneType(GuiWorld& w, const QString& toneType, int column) {
    w.Start(false, true);
    CMainFrame& f = w.Frame();
    f.OnCommand(cmd::ChannelList);
    auto* list = Active<CViewChannelList>(f);
    if (!list)
        return nullptr;
    QTableView* grid = list->Grid();
    QAbstractItemModel* model = grid->model();
    const int typeColumn = column <= gridcol::RxDcs ? gridcol::RxType : gridcol::TxType;
    if (!toneType.isEmpty() && !model->setData(model->index(0, typeColumn), toneType, Qt::EditRole))
        return nullptr;
    return grid;
}

} // namespace

class ChannelFormsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageEditsReachTheFile() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        const std::string path = w.home.Path("edited.zev");
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(path)}};

        f.Action(cmd::Channels)->trigger();
        auto* view = Active<CViewChannel>(f);
        QVERIFY(view);
        QCOMPARE(Title(f), QStringLiteral("Channel 1"));
        QVERIFY(view->focusWidget() && view->isAncestorOf(view->focusWidget()));
        // The power level is shown, never edited (the core's enable rule).
        QVERIFY(FindControl(view, lst::PowerLevel)->isVisible());
        QVERIFY(!FindControl(view, lst::PowerLevel)->isEnabled());

        // Receive frequency typed and committed with Tab: on the model's raster.
        auto* rx = qobject_cast<CFreqEdit*>(FindControl(view, ctl::RxFreqEdit));
        QVERIFY(rx && rx->isVisible());
        rx->setFocus();
        rx->selectAll();
        QTest::keyClicks(rx, "445.5031");
        QTest::keyClick(rx, Qt::Key_Tab);
        QCOMPARE(Freq(store.Channels()[0]->RxWord()), std::string("445.50000"));

        // The receive tone: CDCSS by the arrow keys, then a code typed into its list.
        auto* type = qobject_cast<QComboBox*>(FindControl(view, lst::RxToneType));
        ChooseByKeyboard(type, QStringLiteral("CDCSS"));
        auto* dcs = qobject_cast<QComboBox*>(FindControl(view, ctl::RxCdcss));
        QVERIFY(dcs->isEnabled());
        QVERIFY(!FindControl(view, ctl::RxCtcss)->isEnabled());
        dcs->setFocus();
        dcs->lineEdit()->selectAll();
        QTest::keyClicks(dcs->lineEdit(), "754");
        QTest::keyClick(dcs->lineEdit(), Qt::Key_Return);
        std::uint16_t tone = GetU16(store.Channels()[0]->Buffer() + ChannelRecord::RxTone);
        QCOMPARE(ToneType(tone), ToneDcs);
        QCOMPARE(QString::fromStdString(DcsText(ToneIndex(tone))), QStringLiteral("754"));
        // A code the table does not have brings the last one back.
        dcs->lineEdit()->selectAll();
        QTest::keyClicks(dcs->lineEdit(), "755");
        QTest::keyClick(dcs->lineEdit(), Qt::Key_Return);
        QCOMPARE(dcs->currentText(), QStringLiteral("754"));
        QCOMPARE(w.messages, std::vector<int>{msg::ValueRefused}); // and says so
        w.messages.clear();
        // A short code is that code, not the first longer one ("25" is 025, not 251).
        dcs->lineEdit()->selectAll();
        QTest::keyClicks(dcs->lineEdit(), "25");
        QTest::keyClick(dcs->lineEdit(), Qt::Key_Return);
        tone = GetU16(store.Channels()[0]->Buffer() + ChannelRecord::RxTone);
        QCOMPARE(QString::fromStdString(DcsText(ToneIndex(tone))), QStringLiteral("025"));

        // The spacing, and the copy button that gives transmit the receive side.
        auto* spacing = qobject_cast<QComboBox*>(FindControl(view, lst::ChannelSpacing));
        ChooseByKeyboard(spacing, spacing->itemText(0));
        auto* copy = qobject_cast<QPushButton*>(FindControl(view, ctl::CopyRxToTx));
        copy->setFocus();
        QTest::keyClick(copy, Qt::Key_Space);
        QCOMPARE(store.Channels()[0]->TxWord(), store.Channels()[0]->RxWord());

        // The Miscellaneous page (Ctrl+PageDown): compandor by the keyboard.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(copy, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(view->Pages()->currentIndex(), 1);
        auto* compandor = qobject_cast<QCheckBox*>(FindControl(view, ctl::Compandor));
        const bool wasOn = compandor->isChecked();
        compandor->setFocus();
        QTest::keyClick(compandor, Qt::Key_Space);
        QCOMPARE(bool((*store.Channels()[0])[ChannelRecord::Switches] & 0x08), !wasOn);

        f.OnCommand(cmd::FileSaveAs);
        QVERIFY(files.answers.empty());
        const MemoryImage image = FileImage(path);
        QCOMPARE(Freq(GetU32(&image[1408 + 4])), std::string("445.50000"));
        QCOMPARE(GetU32(&image[1408 + 8]), GetU32(&image[1408 + 4]));
        QCOMPARE(bool(image[1408 + 19] & 0x08), !wasOn);
        QVERIFY(w.messages.empty());

        // Clearing the receive frequency takes the transmit frequency with it.
        view->Pages()->setCurrentIndex(0);
        CChildFrame* child = f.ActiveChild();
        QTest::mouseClick(child->BarButton(ctl::BarNext), Qt::LeftButton);
        QCOMPARE(Title(f), QStringLiteral("Channel 2"));
        rx->setFocus();
        rx->selectAll();
        QTest::keyClick(rx, Qt::Key_Delete);
        QTest::keyClick(rx, Qt::Key_Tab);
        QCOMPARE(store.Channels()[1]->RxWord(), NoFreq);
        QCOMPARE(store.Channels()[1]->TxWord(), NoFreq);
        QCOMPARE(store.Channels()[1]->used, 0);
        QVERIFY(!FindControl(view, ctl::TxFreqEdit)->isEnabled());

        // The scan list still names that channel: the invalid-data log says so, and a save
        // is refused until it is put right.
        QVERIFY(w.App().store.InvalidLog().Count() > 0);
    }

    void recordBarAddsAndDeletesWithTheTree() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start();
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        const int count = static_cast<int>(store.Channels().size());
        QCOMPARE(f.CountNodes(cmd::Channel), count);
        f.Action(cmd::Channels)->trigger();
        CChildFrame* child = f.ActiveChild();
        auto* view = Active<CViewChannel>(f);

        QTest::mouseClick(child->BarButton(ctl::BarLast), Qt::LeftButton);
        QCOMPARE(Title(f), QStringLiteral("Channel %1").arg(count));
        QTest::mouseClick(child->BarButton(ctl::BarDelete), Qt::LeftButton);
        QCOMPARE(int(store.Channels().size()), count - 1);
        QCOMPARE(f.CountNodes(cmd::Channel), count - 1);
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("%1 of %1").arg(count - 1));
        QCOMPARE(view->Current(), count - 2);
        // The scan list named the deleted channel: its entry left the list, and the log pane
        // (shown) says so.
        QVERIFY(!f.LogDock()->isHidden());
        QVERIFY(f.LogPane()->topLevelItemCount() >= 1);
        QCOMPARE(f.LogPane()->topLevelItem(0)->text(1),
                 QStringLiteral("Scan list 1: channel %1 was removed, so it left the list (%2 "
                                "entries now).")
                     .arg(count)
                     .arg(count - 1));
        QVERIFY(w.messages.empty());

        QTest::mouseClick(child->BarButton(ctl::BarAdd), Qt::LeftButton);
        QCOMPARE(int(store.Channels().size()), count);
        QCOMPARE(f.CountNodes(cmd::Channel), count);
        QCOMPARE(view->Current(), count - 1);
        QVERIFY(!child->BarButton(ctl::BarAdd)->isEnabled()); // sixteen: the memory is full

        // An add that gets past the bar is refused with its message; the list stays at 16.
        view->OnNavigate(0, action::Add);
        QCOMPARE(int(store.Channels().size()), MaxChannels);
        QCOMPARE(w.messages, std::vector<int>{msg::ListFull});
    }

    // A value typed into a grid cell is that value exactly, or refused with a message while
    // the cell keeps its value: tone codes are never completed to a longer code, a fixed band's
    // frequency is never found by the list's keyboard search. Rows: range, tone type to set
    // first (empty: none), column, typed text, the cell afterwards (empty: refused).
    void typedGridValuesAreExact_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("toneType");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QString business = QStringLiteral("400-470"), pmr = QStringLiteral("446-446");
        for (const char* code : {"25", "26", "31", "71", "74"})
            QTest::newRow(qPrintable(QStringLiteral("CDCSS %1").arg(QLatin1String(code))))
                << business << QStringLiteral("CDCSS") << int(gridcol::RxDcs)
                << QString::fromLatin1(code) << QStringLiteral("0") + QLatin1String(code);
        QTest::newRow("CDCSS 755 names no code")
            << business << QStringLiteral("CDCSS") << int(gridcol::TxDcs) << QStringLiteral("755")
            << QString();
        QTest::newRow("CTCSS 67") << business << QStringLiteral("CTCSS") << int(gridcol::RxCtcss)
                                  << QStringLiteral("67") << QStringLiteral("67.0");
        QTest::newRow("CTCSS 68 names no tone")
            << business << QStringLiteral("CTCSS") << int(gridcol::RxCtcss) << QStringLiteral("68")
            << QString();
        QTest::newRow("446 band channel")
            << pmr << QString() << int(gridcol::RxFreq) << QStringLiteral("446.05625")
            << QStringLiteral("446.05625");
        QTest::newRow("446.1 is no band channel")
            << pmr << QString() << int(gridcol::RxFreq) << QStringLiteral("446.1") << QString();
    }
    void typedGridValuesAreExact() {
        QFETCH(QString, range);
        QFETCH(QString, toneType);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const bool pmr = range == QStringLiteral("446-446");
        GuiWorld w(0, pmr ? "ZX446A" : "ZB510", pmr ? "Zevra P4" : "Zevra B5", range.toStdString());
        QTableView* grid = OpenGridWithToneType(w, toneType, column);
        QVERIFY(grid);
        QAbstractItemModel* model = grid->model();
        const QModelIndex cell = model->index(0, column);
        const QString before = cell.data().toString();
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* combo = grid->viewport()->findChild<QComboBox*>();
        QVERIFY(combo && combo->isEditable());
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        QCOMPARE(combo->currentText(), typed); // nothing completed onto it
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        if (stored.isEmpty()) {
            QTRY_COMPARE(w.messages, std::vector<int>{msg::ValueRefused});
            QCOMPARE(model->index(0, column).data().toString(), before);
        } else {
            QTRY_COMPARE(model->index(0, column).data().toString(), stored);
            QVERIFY(w.messages.empty());
        }
    }

    // Typing a character on a focused tone cell or fixed-band frequency cell starts its edit
    // with that character, as a spreadsheet does: no F2, no select-all. Rows: the range, the
    // tone type put first, the column, what is typed, what the cell keeps.
    void typingOnACellStartsItsEdit_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("toneType");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QString business = QStringLiteral("400-470"), pmr = QStringLiteral("446-446");
        QTest::newRow("receive CDCSS 25")
            << business << QStringLiteral("CDCSS") << int(gridcol::RxDcs) << QStringLiteral("25")
            << QStringLiteral("025");
        QTest::newRow("transmit CTCSS 67")
            << business << QStringLiteral("CTCSS") << int(gridcol::TxCtcss) << QStringLiteral("67")
            << QStringLiteral("67.0");
        QTest::newRow("446 band channel")
            << pmr << QString() << int(gridcol::TxFreq) << QStringLiteral("446.08125")
            << QStringLiteral("446.08125");
    }
    void typingOnACellStartsItsEdit() {
        QFETCH(QString, range);
        QFETCH(QString, toneType);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const bool pmr = range == QStringLiteral("446-446");
        GuiWorld w(0, pmr ? "ZX446A" : "ZB510", pmr ? "Zevra P4" : "Zevra B5", range.toStdString());
        QTableView* grid = OpenGridWithToneType(w, toneType, column);
        QVERIFY(grid);
        QAbstractItemModel* model = grid->model();
        const QModelIndex cell = model->index(0, column);
        QVERIFY(cell.data().toString() != stored);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        QTest::keyClick(grid, typed.at(0).toLatin1());
        auto* combo = grid->viewport()->findChild<QComboBox*>();
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), typed.left(1)); // the first key, alone, in the editor
        QTest::keyClicks(combo->lineEdit(), typed.mid(1));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(model->index(0, column).data().toString(), stored);
        QVERIFY(w.messages.empty());
    }

    // The channel page of a fixed band takes a typed frequency as that exact band channel, or
    // refuses it with a message and shows the channel it had (no keyboard search).
    void typedBandChannelOnThePageIsExact_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("446.08125") << QStringLiteral("446.08125") << QStringLiteral("446.08125");
        QTest::newRow("446.00625, the first")
            << QStringLiteral("446.00625") << QStringLiteral("446.00625");
        QTest::newRow("446.1 is no band channel") << QStringLiteral("446.1") << QString();
        QTest::newRow("446.08 is no band channel") << QStringLiteral("446.08") << QString();
    }
    void typedBandChannelOnThePageIsExact() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        GuiWorld w; // a 446 model
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        f.Action(cmd::Channels)->trigger();
        auto* view = Active<CViewChannel>(f);
        view->Pages()->setCurrentIndex(0);
        auto* rx = qobject_cast<QComboBox*>(FindControl(view, ctl::RxFreqChoice));
        QVERIFY(rx && rx->isEditable());
        const std::uint32_t before = store.Channels()[0]->RxWord();
        rx->setFocus();
        rx->lineEdit()->selectAll();
        QTest::keyClicks(rx->lineEdit(), typed);
        QCOMPARE(rx->currentText(), typed); // nothing completed or searched
        QTest::keyClick(rx->lineEdit(), Qt::Key_Return);
        if (stored.isEmpty()) {
            QTRY_COMPARE(w.messages, std::vector<int>{msg::ValueRefused});
            QCOMPARE(store.Channels()[0]->RxWord(), before);
            QCOMPARE(rx->currentText(), ToQ(FormatFreq(before, true)));
        } else {
            QTRY_COMPARE(Freq(store.Channels()[0]->RxWord()), stored.toStdString());
            QCOMPARE(rx->currentText(), stored);
            QVERIFY(w.messages.empty());
        }
    }

    void listEditsCopiesAndPastes() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        f.Action(cmd::Channels)->trigger();
        QTest::mouseClick(f.ActiveChild()->BarButton(ctl::BarNext), Qt::LeftButton);

        // The switch button: the list in place of the pages, at the same channel.
        QPushButton* toList = f.ActiveChild()->BarButton(ctl::BarListView);
        QVERIFY(toList->isVisible());
        QTest::mouseClick(toList, Qt::LeftButton);
        auto* list = Active<CViewChannelList>(f);
        QVERIFY(list);
        QCOMPARE(Title(f), ToQ(w.App().lang.ControlText(ctl::ChannelListForm)));
        QCOMPARE(f.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(list->Current(), 1);
        QTableView* grid = list->Grid();
        QCOMPARE(grid->model()->rowCount(), int(store.Channels().size()));
        QCOMPARE(grid->model()->columnCount(), int{gridcol::Count});

        // Typing into a frequency cell starts the edit; Enter ends it: clamped to the range.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, gridcol::RxFreq));
        QTest::keyClick(grid, Qt::Key_4);
        QLineEdit* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("4")); // the first key is in the editor
        QTest::keyClicks(editor, "80x");               // the letter is refused
        QTest::keyClick(editor, Qt::Key_Return);       // the view commits on its next turn
        QTRY_COMPARE(Freq(store.Channels()[0]->RxWord()), std::string("470.00000"));
        QCOMPARE(grid->model()->index(0, gridcol::RxFreq).data().toString(),
                 QStringLiteral("470.00000"));
        // Escape drops an edit.
        const std::uint32_t txBefore = store.Channels()[0]->TxWord();
        grid->setCurrentIndex(grid->model()->index(0, gridcol::TxFreq));
        QTest::keyClick(grid, Qt::Key_F2);
        editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClicks(editor, "999");
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!grid->viewport()->findChild<QLineEdit*>() ||
                    !grid->viewport()->findChild<QLineEdit*>()->isVisible());
        QCOMPARE(store.Channels()[0]->TxWord(), txBefore);

        // Rows 1 and 2 copied with Ctrl+C, pasted onto rows 5 and 6 with Ctrl+V.
        grid->setFocus();
        grid->selectionModel()->clearSelection();
        grid->setCurrentIndex(grid->model()->index(0, gridcol::RxFreq));
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, gridcol::Count - 1)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("No.\t")));
        QCOMPARE(copied.count('\n'), 3);
        grid->selectionModel()->setCurrentIndex(grid->model()->index(4, gridcol::RxFreq),
                                                QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        for (int i = 0; i < 2; ++i) {
            const auto* from = store.Channels()[static_cast<std::size_t>(i)]->Buffer();
            const auto* to = store.Channels()[static_cast<std::size_t>(i + 4)]->Buffer();
            QVERIFY2(std::equal(from + 4, from + 20, to + 4),
                     qPrintable(QByteArray(reinterpret_cast<const char*>(from), 20).toHex(' ') +
                                " / " +
                                QByteArray(reinterpret_cast<const char*>(to), 20).toHex(' ')));
        }
        QVERIFY(w.messages.empty());

        // A spreadsheet line with a cell the rules refuse: the others land, one message.
        QApplication::clipboard()->setText(QStringLiteral("441.25\tLoud\r\n"));
        grid->selectionModel()->setCurrentIndex(grid->model()->index(7, gridcol::RxFreq),
                                                QItemSelectionModel::ClearAndSelect);
        const std::string typeBefore =
            GridRowOf(*store.Channels()[7], 8, GridContextOf(w.App().lang)).cells[gridcol::RxType];
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Freq(store.Channels()[7]->RxWord()), std::string("441.25000"));
        QCOMPARE(
            GridRowOf(*store.Channels()[7], 8, GridContextOf(w.App().lang)).cells[gridcol::RxType],
            typeBefore);
        QCOMPARE(w.messages, std::vector<int>{msg::PasteRefused});

        // Saved and reopened, the list shows the edits; then back to the pages.
        const std::string path = w.home.Path("list.zev");
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(path)}};
        f.OnCommand(cmd::FileSaveAs);
        const MemoryImage image = FileImage(path);
        QCOMPARE(RecordBody(image, 4), RecordBody(image, 0));
        QCOMPARE(RecordBody(image, 5), RecordBody(image, 1));
        QCOMPARE(Freq(GetU32(&image[1408 + 20 * 7 + 4])), std::string("441.25000"));

        grid->setCurrentIndex(grid->model()->index(2, gridcol::RxFreq));
        QCOMPARE(f.ActiveChild()->PositionLabel()->text(),
                 QStringLiteral("3 of %1").arg(store.Channels().size()));
        QTest::mouseClick(f.ActiveChild()->BarButton(ctl::BarChannelView), Qt::LeftButton);
        QVERIFY(Active<CViewChannel>(f));
        QCOMPARE(Title(f), QStringLiteral("Channel 3"));
        QCOMPARE(Active<CViewChannel>(f)->Current(), 2);
    }

    void fixedBandChoiceNoneSwitchesTheChannelOff() {
        GuiWorld w; // a 446 model
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        f.Action(cmd::Channels)->trigger();
        auto* view = Active<CViewChannel>(f);
        view->Pages()->setCurrentIndex(0); // the page last used is a setting of the run
        QVERIFY(!FindControl(view, ctl::RxFreqEdit)->isVisible());
        auto* rx = qobject_cast<QComboBox*>(FindControl(view, ctl::RxFreqChoice));
        QVERIFY(rx->isVisible());
        QCOMPARE(rx->count(), 9); // "None" and the eight channels of the band
        QCOMPARE(rx->itemText(1), QStringLiteral("446.00625"));
        ChooseByKeyboard(rx, QStringLiteral("None"));
        auto* tx = qobject_cast<QComboBox*>(FindControl(view, ctl::TxFreqChoice));
        QCOMPARE(tx->currentText(), QStringLiteral("None"));
        for (int id :
             {lst::RxToneType, lst::TxToneType, ctl::RxCtcss, ctl::RxCdcss, ctl::TxFreqChoice})
            QVERIFY2(!FindControl(view, id)->isEnabled(), qPrintable(QString::number(id)));
        QCOMPARE(store.Channels()[0]->RxWord(), NoFreq);
        QCOMPARE(store.Channels()[0]->used, 0);
        ChooseByKeyboard(rx, QStringLiteral("446.09375"));
        QVERIFY(tx->isEnabled());
        QCOMPARE(Freq(store.Channels()[0]->RxWord()), std::string("446.09375"));
    }
};

QTEST_MAIN(ChannelFormsTest)
#include "ChannelFormsTest.moc"
