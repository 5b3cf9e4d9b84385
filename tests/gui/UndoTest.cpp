// Edit > Undo and Redo in the desktop program, driven as a user does: edits on two forms taken
// back to the saved file byte for byte and done again, a channel added and deleted and both
// undone with the tree and the record bar in step, a paste as one step, a model change undone,
// and Open starting a new history.

#include "GuiFixture.h"

#include "core/channels/ChannelGrid.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/UndoHistory.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/FieldForm.h"
#include "gui/channels/ViewChannel.h"
#include "gui/channels/ViewChannelList.h"
#include "gui/document/ModelDlg.h"
#include "gui/features/FeatureSheet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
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

// The next item of a drop-down list by the arrow key (the one before at the end of the list).
void NextItem(QComboBox* combo) {
    combo->setFocus();
    QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z go to the main window wherever the focus is in it.
void Keys(CMainFrame& f, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(target, key, mods);
}

QString UndoText(CMainFrame& f) {
    return f.Action(cmd::EditUndo)->text();
}
QString RedoText(CMainFrame& f) {
    return f.Action(cmd::EditRedo)->text();
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three fields on two forms: undone three times the configuration is the saved file again,
    // byte for byte; redone twice it holds the first two edits. A channel added and deleted,
    // both undone: the channels, the tree and the record bar as before.
    void editsOnTwoFormsUndoneToTheSavedFile() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        CParamStore& store = w.App().store;
        CUndoSteps& undo = w.App().undo;
        const std::string path = w.home.Path("saved.zev");
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(path)}};
        f.OnCommand(cmd::FileSaveAs);
        QVERIFY(files.answers.empty());
        const MemoryImage saved = FileImage(path);
        const QString title = f.windowTitle();
        QVERIFY(title.endsWith(QStringLiteral("[ %1 ]").arg(QString::fromStdString(path))));
        QVERIFY(!f.Action(cmd::EditUndo)->isEnabled());
        QVERIFY(!f.Action(cmd::EditRedo)->isEnabled());
        QCOMPARE(UndoText(f), QStringLiteral("&Undo"));

        // The Edit menu begins with Undo and Redo.
        const QList<QAction*> edit = f.TopMenu(2)->actions();
        QVERIFY(edit.size() > 3);
        QCOMPARE(edit[0], f.Action(cmd::EditUndo));
        QCOMPARE(edit[1], f.Action(cmd::EditRedo));
        QVERIFY(edit[2]->isSeparator());

        // Two fields of the miscellaneous form: a list by the arrow keys, a check box by Space.
        f.Action(cmd::Misc)->trigger();
        auto* misc = Active<CFieldFormView>(f);
        QVERIFY(misc);
        QComboBox* squelch = misc->Combo(lst::Squelch);
        QCheckBox* led = misc->Check(ctl::PowerLed);
        QVERIFY(squelch && led);
        const int squelchBefore = squelch->currentIndex();
        const bool ledBefore = led->isChecked();
        NextItem(squelch);
        const QString squelchLabel = misc->LabelOf(lst::Squelch)->text().remove('&');
        QCOMPARE(UndoText(f), QStringLiteral("&Undo Miscellaneous: %1").arg(squelchLabel));
        QVERIFY(f.windowTitle().endsWith(QStringLiteral(" *")));
        led->setFocus();
        QTest::keyClick(led, Qt::Key_Space);
        QCOMPARE(led->isChecked(), !ledBefore);
        QCOMPARE(UndoText(f), QStringLiteral("&Undo Miscellaneous: %1").arg(led->text()));
        const MemoryImage afterTwo = undo.Capture().image;

        // A field of a channel's page: the spacing of channel 1.
        f.Action(cmd::Channels)->trigger();
        auto* channel = Active<CViewChannel>(f);
        QVERIFY(channel);
        auto* spacing = qobject_cast<QComboBox*>(FindControl(channel, lst::ChannelSpacing));
        const int spacingBefore = spacing->currentIndex();
        NextItem(spacing);
        QCOMPARE(UndoText(f), QStringLiteral("&Undo Channel 1: Channel Spacing"));
        QCOMPARE(undo.History().UndoCount(), std::size_t{3});

        // Undo three times, by Ctrl+Z, the menu item and Ctrl+Z again.
        Keys(f, Qt::Key_Z);
        QCOMPARE(spacing->currentIndex(), spacingBefore); // the open form shows it at once
        QCOMPARE(RedoText(f), QStringLiteral("&Redo Channel 1: Channel Spacing"));
        // The keyboard stays where it was.
        QCOMPARE(static_cast<QWidget*>(spacing), QApplication::focusWidget());
        f.Action(cmd::EditUndo)->trigger();
        Keys(f, Qt::Key_Z);
        QVERIFY(store.ImageCopy() == saved);
        f.OnCommand(cmd::MemoryUpdate); // the blocks packed again: still the file's bytes
        QVERIFY(store.ImageCopy() == saved);
        QCOMPARE(f.windowTitle(), title); // back at the saved state: not modified
        QVERIFY(!f.Action(cmd::EditUndo)->isEnabled());
        QCOMPARE(UndoText(f), QStringLiteral("&Undo"));
        // The other form, open behind, shows the saved values too.
        QCOMPARE(squelch->currentIndex(), squelchBefore);
        QCOMPARE(led->isChecked(), ledBefore);

        // Redo twice, by Ctrl+Y and Ctrl+Shift+Z: the two edits of the miscellaneous form.
        Keys(f, Qt::Key_Y);
        Keys(f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(undo.Capture().image == afterTwo);
        QVERIFY(squelch->currentIndex() != squelchBefore);
        QCOMPARE(led->isChecked(), !ledBefore);
        QCOMPARE(spacing->currentIndex(), spacingBefore);
        QCOMPARE(RedoText(f), QStringLiteral("&Redo Channel 1: Channel Spacing"));
        QVERIFY(f.windowTitle().endsWith(QStringLiteral(" *")));
        QVERIFY(w.messages.empty());

        // Channel 3 deleted, a channel added: two steps named by their records.
        const int count = static_cast<int>(store.Channels().size());
        QCOMPARE(count, MaxChannels);
        CChildFrame* child = f.ActiveChild();
        QTest::mouseClick(child->BarButton(ctl::BarNext), Qt::LeftButton);
        QTest::mouseClick(child->BarButton(ctl::BarNext), Qt::LeftButton);
        QCOMPARE(Title(f), QStringLiteral("Channel 3"));
        QTest::mouseClick(child->BarButton(ctl::BarDelete), Qt::LeftButton);
        QCOMPARE(int(store.Channels().size()), count - 1);
        QCOMPARE(UndoText(f), QStringLiteral("&Undo Delete Channel 3"));
        QTest::mouseClick(child->BarButton(ctl::BarAdd), Qt::LeftButton);
        QCOMPARE(int(store.Channels().size()), count);
        QCOMPARE(Title(f), QStringLiteral("Channel %1").arg(count));
        QCOMPARE(UndoText(f), QStringLiteral("&Undo Add Channel %1").arg(count));
        QVERIFY2(!f.Action(cmd::EditRedo)->isEnabled(), "a new step drops the redo side");

        // Undo the add: the window was on the channel that went; it shows the last one left.
        Keys(f, Qt::Key_Z);
        QCOMPARE(int(store.Channels().size()), count - 1);
        QCOMPARE(f.CountNodes(cmd::Channel), count - 1);
        QCOMPARE(Title(f), QStringLiteral("Channel %1").arg(count - 1));
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("%1 of %1").arg(count - 1));
        QCOMPARE(channel->Current(), count - 2);
        QVERIFY(child->BarButton(ctl::BarAdd)->isEnabled());
        // Undo the delete: sixteen channels as before, the bar full again.
        Keys(f, Qt::Key_Z);
        QCOMPARE(int(store.Channels().size()), count);
        QCOMPARE(f.CountNodes(cmd::Channel), count);
        QVERIFY(!child->BarButton(ctl::BarAdd)->isEnabled());
        QVERIFY(undo.Capture().image == afterTwo);
        QVERIFY(w.messages.empty());
    }

    // A record form keeps its record through an undo: the personality form on its second
    // record shows that record's value again (the restored list has new blocks), and when the
    // record itself is undone it moves to the one left.
    void aRecordFormFollowsTheUndoneRecords() {
        GuiWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        f.Action(cmd::Personalities)->trigger();
        auto* sheet = Active<CRecordSheetView>(f);
        QVERIFY(sheet);
        QCOMPARE(int(store.Personalities().size()), 1);
        CChildFrame* child = f.ActiveChild();
        QTest::mouseClick(child->BarButton(ctl::BarAdd), Qt::LeftButton);
        QCOMPARE(Title(f), QStringLiteral("Personality 2"));
        QCOMPARE(UndoText(f), QStringLiteral("&Undo Add Personality 2"));

        CFieldFormView* page = sheet->Page(0);
        QComboBox* admit = page->Combo(lst::TxAdmit);
        const int before = admit->currentIndex();
        NextItem(admit);
        const std::uint8_t edited = (*store.Personalities()[1])[PersonalityRecord::TxAdmit];
        const QString label = page->LabelOf(lst::TxAdmit)->text().remove('&');
        QCOMPARE(UndoText(f), QStringLiteral("&Undo Personality 2: %1").arg(label));

        f.OnCommand(cmd::EditUndo);
        QCOMPARE(Title(f), QStringLiteral("Personality 2"));
        QCOMPARE(sheet->Current(), 1);
        QCOMPARE(sheet->Bound().Identity(), store.Personalities()[1]->Identity());
        QCOMPARE(admit->currentIndex(), before);
        QVERIFY((*store.Personalities()[1])[PersonalityRecord::TxAdmit] != edited);
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("2 of 2"));

        f.OnCommand(cmd::EditUndo);
        QCOMPARE(int(store.Personalities().size()), 1);
        QCOMPARE(f.CountNodes(cmd::Personality), 1);
        QCOMPARE(Title(f), QStringLiteral("Personality 1"));
        QCOMPARE(sheet->Current(), 0);
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("1 of 1"));

        f.OnCommand(cmd::EditRedo);
        f.OnCommand(cmd::EditRedo);
        QCOMPARE(int(store.Personalities().size()), 2);
        QCOMPARE(f.CountNodes(cmd::Personality), 2);
        QCOMPARE((*store.Personalities()[1])[PersonalityRecord::TxAdmit], edited);
        QVERIFY(w.messages.empty());
    }

    // A paste of two rows is one step; undone, both rows are as before.
    void aPasteIsOneStep() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.OpenView(cmd::ChannelList, ToQ(w.App().lang.ControlText(ctl::ChannelListForm)));
        auto* list = Active<CViewChannelList>(f);
        QVERIFY(list);
        QTableView* grid = list->Grid();
        const MemoryImage before = w.App().undo.Capture().image;
        const std::uint32_t rx4 = store.Channels()[4]->RxWord();
        const std::uint32_t rx5 = store.Channels()[5]->RxWord();
        QVERIFY(rx4 != store.Channels()[0]->RxWord() && rx5 != store.Channels()[1]->RxWord());

        // Rows 1 and 2 copied by Ctrl+C, pasted onto rows 5 and 6 by Ctrl+V.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, gridcol::RxFreq));
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, gridcol::Count - 1)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        grid->selectionModel()->setCurrentIndex(grid->model()->index(4, gridcol::RxFreq),
                                                QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(store.Channels()[4]->RxWord(), store.Channels()[0]->RxWord());
        QCOMPARE(store.Channels()[5]->RxWord(), store.Channels()[1]->RxWord());
        QCOMPARE(UndoText(f), ToQ("&Undo " + w.App().lang.ControlText(ctl::StepPaste)));
        QCOMPARE(w.App().undo.History().UndoCount(), std::size_t{1});

        f.OnCommand(cmd::EditUndo);
        QVERIFY(w.App().undo.Capture().image == before);
        QCOMPARE(store.Channels()[4]->RxWord(), rx4);
        QCOMPARE(store.Channels()[5]->RxWord(), rx5);
        // The grid shows the restored channels.
        for (int row : {4, 5})
            QVERIFY(list->Model()->Row(row) == GridRowOf(*store.Channels()[std::size_t(row)],
                                                         row + 1, list->Model()->Context()));
    }

    // A model change is one step: undone, the old model, its configuration, tree and status
    // bar are back; Open starts a new history.
    void aModelChangeIsUndoneAndOpenStartsANewHistory() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        const ModelIdentity model = w.App().lang.Model();
        const MemoryImage before = w.App().undo.Capture().image;
        const std::string path = w.home.Path("first.zev");
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(path)},
                         {CDlgFile::Mode::Open, QString::fromStdString(path)}};
        f.OnCommand(cmd::FileSaveAs);

        zevguitest::WhenModal<CModelDlg>([](CModelDlg* dlg) {
            dlg->NameCombo()->setCurrentIndex(
                dlg->NameCombo()->findText(QStringLiteral("Zevra B5")));
            dlg->accept();
        });
        f.OnCommand(cmd::ModelInfo);
        QCOMPARE(w.App().lang.Model().modelId, std::string("ZB510"));
        QCOMPARE(UndoText(f), ToQ("&Undo " + w.App().lang.ControlText(ctl::StepModel)));
        f.OpenView(cmd::Channel, QStringLiteral("Channel 1"));

        f.OnCommand(cmd::EditUndo);
        QVERIFY(w.App().lang.Model() == model);
        QVERIFY(w.App().undo.Capture().image == before);
        QCOMPARE(f.Pane(pane::ModelName)->text(), ToQ(model.modelName));
        QCOMPARE(f.Tree()->topLevelItem(0)->text(0), ToQ(model.modelName));
        QVERIFY2(!f.ActiveChild(), "the forms of the other model are closed");
        QVERIFY(!f.windowTitle().endsWith(QStringLiteral(" *")));
        f.OnCommand(cmd::EditRedo);
        QCOMPARE(w.App().lang.Model().modelId, std::string("ZB510"));
        QCOMPARE(f.Pane(pane::ModelName)->text(), QStringLiteral("Zevra B5"));

        f.OnCommand(cmd::FileOpen);
        QVERIFY(files.answers.empty());
        QVERIFY(w.App().lang.Model() == model);
        QVERIFY(!f.Action(cmd::EditUndo)->isEnabled());
        QVERIFY(!f.Action(cmd::EditRedo)->isEnabled());
        QVERIFY(!f.windowTitle().endsWith(QStringLiteral(" *")));
        QVERIFY(w.messages.size() == 1 && w.messages[0] == msg::ConfirmDiscard);
    }
};

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
