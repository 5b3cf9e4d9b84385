// The main frame: start-up, menus by level, the tree, the record bar and its synchronisation,
// the radio information form, help and the language change.

#include "GuiFixture.h"

#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/HelpWindow.h"
#include "gui/document/ModelDlg.h"
#include "gui/features/ViewRadio.h"
#include "gui/frame/LanguageDlg.h"
#include "gui/frame/Splash.h"
#include "gui/frame/ViewFactory.h"
#include "gui/frame/ViewManager.h"

#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

namespace {

// A form with records, standing in for the channel form: it remembers what it was told.
class CRecordProbeView : public CFormView {
public:
    // The class is ViewClass::Channel, so once initTestCase registers this maker, every channel
    // window the frame opens in this binary holds a probe instead of a real channel form.
    CRecordProbeView(FormContext& c, QWidget* p) : CFormView(c, ViewClass::Channel, 3655, p) {}
    // Each navigation request is stored, not carried out, so a test can check what the record bar
    // asked for; calls.back() is the latest request.
    void OnNavigate(int number, int act) override { calls.push_back({number, act}); }
    std::vector<std::pair<int, int>> calls;
};

// Lists a menu's items in order, with each separator as 0, so a whole menu layout compares against
// one QList; an item with no integer data also reads as 0 through toInt.
QList<int> MenuIds(QMenu* menu) {
    QList<int> ids;
    for (QAction* a : menu->actions())
        ids << (a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

// The items of a menu or the menu bar (and of their submenus, each on its own) whose Alt key
// another item of the same menu takes too.
QStringList MnemonicClashes(const QList<QAction*>& items) {
    QStringList clashes;
    // Maps each lowercased Alt key to the text of the latest item that took it. Because insert
    // overwrites, "&Open", "&Options", "&Output" report "&Open / &Options" and then "&Options /
    // &Output".
    QMap<QChar, QString> taken;
    for (QAction* a : items) {
        // Hidden items and separators are skipped, so an item hidden at the current level cannot
        // cause a clash.
        if (a->isSeparator() || !a->isVisible())
            continue;
        // A submenu is checked on its own, with a fresh map, since keys need only differ within
        // one menu; its own title is still checked against its siblings below.
        if (a->menu())
            clashes << MnemonicClashes(a->menu()->actions());
        const QString t = a->text();
        const qsizetype amp = t.indexOf(QLatin1Char('&'));
        // Only the first '&' counts; text with none, or ending in '&', has no key.
        if (amp < 0 || amp + 1 >= t.size())
            continue;
        // Lowercased, so "&File" and "&format" count as the same key.
        const QChar key = t.at(amp + 1).toLower();
        if (taken.contains(key))
            clashes << taken[key] + QStringLiteral(" / ") + t;
        taken.insert(key, t);
    }
    return clashes;
}

} // namespace

// Each slot builds its own GuiWorld, so the only state shared between tests is the ExtraViews
// registration made in initTestCase.
class FrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other slot. The registration lasts for the whole binary, and each
    // GuiWorld::Start hands it to the views of its program.
    void initTestCase() {
        zevguitest::ExtraViews().emplace_back(
            ViewClass::Channel,
            [](FormContext& c, QWidget* p) -> CFormView* { return new CRecordProbeView(c, p); });
    }

    // Every item a service user sees in the menus has an Alt key of its own, in both languages.
    void menuItemsDoNotShareTheirAltKeys() {
        // At full service level, with a model that is not reduced, the menus hold the most items
        // there are to check.
        GuiWorld w(FullServiceLevel, "ZB510", "Zevra B5", "400-470");
        w.Start();
        CMainFrame& f = w.Frame();
        // Both language indices; the language dialog in this binary offers exactly two.
        for (int language : {0, 1}) {
            w.App().lang.SelectLanguage(language, false);
            f.ApplyLanguage();
            f.RefreshAfterLoad(); // the menus again, as after the language dialog
            // The menu bar's actions are the top menus: their titles are checked against each
            // other, and each menu is checked on its own by the recursion.
            const QStringList clashes = MnemonicClashes(f.menuBar()->actions());
            // On failure, the message lists every clash, joined by "; ".
            QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
        }
    }

    void startUpBuildsTheFrameWithoutAsking() {
        // The default world is level 0, model ZX446A "Zevra P4", range 446-446.
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // The hook records every box shown, so an empty list means start-up asked nothing.
        QVERIFY(w.messages.empty());
        QCOMPARE(f.windowTitle(), QStringLiteral("ZEV Radio Programmer"));
        QTreeWidgetItem* root = f.Tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Zevra P4"));
        QVERIFY(root->isExpanded());

        const auto channels = static_cast<int>(w.App().store.Channels().size());
        const auto persons = static_cast<int>(w.App().store.Personalities().size());
        QVERIFY(channels > 0);
        QVERIFY(persons > 0);
        // The tree holds one node for each stored channel and each stored personality.
        QCOMPARE(f.CountNodes(cmd::Channel), channels);
        QCOMPARE(f.CountNodes(cmd::Personality), persons);
        // Records hang under a group node whose UserRole data is cmd::Channels. The children are
        // named by their 1-based number, so with 16 channels the last one is "Channel 16".
        QTreeWidgetItem* group = f.NodeOf(cmd::Channel)->parent();
        QCOMPARE(group->data(0, Qt::UserRole).toInt(), cmd::Channels);
        QTreeWidgetItem* last = group->child(channels - 1);
        QCOMPARE(last->text(0), QStringLiteral("Channel %1").arg(channels));
        QCOMPARE(f.NodeOf(cmd::Personality)->parent()->child(0)->text(0),
                 QStringLiteral("Personality 1"));

        // The panes come from the Settings.ini that GuiWorld wrote: ComPort "1" appears as COM1,
        // and range 446-446 as band PMR446.
        QCOMPARE(f.Pane(pane::ModelName)->text(), QStringLiteral("Zevra P4"));
        QCOMPARE(f.Pane(pane::Band)->text(), QStringLiteral("PMR446"));
        QCOMPARE(f.Pane(pane::ComPort)->text(), QStringLiteral("COM1"));
        QCOMPARE(f.TopMenu(0)->title(), QStringLiteral("&File"));
        // The reduced model of family 300 has no DTMF system.
        QVERIFY(!f.NodeOf(cmd::DtmfSystem));
    }

    // Per level: the ids of the fourth top menu in order (0 for a separator), and whether
    // DataWatch appears at all.
    void menusAndTreeFollowTheLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("program");
        QTest::addColumn<bool>("dataWatch");
        QTest::newRow("ordinary") << 0 << QList<int>{cmd::CommPort,   0, cmd::ReadRadio,
                                                     cmd::WriteRadio, 0, cmd::Adjustment}
                                  << false;
        QTest::newRow("tuning")
            << TuningLevel << QList<int>{cmd::CommPort,   0, cmd::ReadRadio,   cmd::WriteRadio,   0,
                                         cmd::Adjustment, 0, cmd::FactoryMode, cmd::WriteTuneData}
            << false;
        QTest::newRow("full service")
            << FullServiceLevel << QList<int>{cmd::CommPort,      0, cmd::ReadRadio,
                                              cmd::WriteRadio,    0, cmd::Adjustment,
                                              cmd::BaseBand,      0, cmd::FactoryMode,
                                              cmd::WriteTuneData, 0, cmd::MemoryUpdate}
            << true;
    }
    void menusAndTreeFollowTheLevel() {
        QFETCH(int, level);
        QFETCH(QList<int>, program);
        QFETCH(bool, dataWatch);
        GuiWorld w(level);
        w.Start();
        // The whole list is compared, so any added, removed or moved item in this menu fails the
        // row.
        QCOMPARE(MenuIds(w.Frame().TopMenu(3)), program);
        // DataWatch appears in the tree and in the third menu together, and only at full service
        // level.
        QCOMPARE(w.Frame().NodeOf(cmd::DataWatch) != nullptr, dataWatch);
        QCOMPARE(MenuIds(w.Frame().TopMenu(2)).contains(cmd::DataWatch), dataWatch);
        // The third menu must not end in a separator, including at the levels where DataWatch is
        // left out.
        QVERIFY(MenuIds(w.Frame().TopMenu(2)).last() != 0);
    }

    // Rows: branch count b, record number d (largest count 16), the six record buttons
    // enabled (first, previous, next, last, add, delete).
    void recordBarFollowsTheBranch_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("number");
        QTest::addColumn<QList<bool>>("enabled");
        using L = QList<bool>;
        // With a full list of 16, Add is off in every row of that count. Record 1 also turns off
        // First and Previous, giving {0, 0, 1, 1, 0, 1}.
        QTest::newRow("first of a full list") << 16 << 1 << L{0, 0, 1, 1, 0, 1};
        QTest::newRow("last of a full list") << 16 << 16 << L{1, 1, 0, 0, 0, 1};
        QTest::newRow("middle of a full list") << 16 << 7 << L{1, 1, 1, 1, 0, 1};
        // A single record allows no movement and cannot be deleted, but Add stays on.
        QTest::newRow("only record") << 1 << 1 << L{0, 0, 0, 0, 1, 0};
        QTest::newRow("first") << 5 << 1 << L{0, 0, 1, 1, 1, 1};
        QTest::newRow("last") << 5 << 5 << L{1, 1, 0, 0, 1, 1};
        QTest::newRow("middle") << 5 << 3 << L{1, 1, 1, 1, 1, 1};
    }
    void recordBarFollowsTheBranch() {
        QFETCH(int, count);
        QFETCH(int, number);
        QFETCH(QList<bool>, enabled);
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // The branch is resized to the row's count before the window opens, so the bar reads its
        // state from the tree.
        f.Tree()->SyncRecordBranch(cmd::Channel, count);
        QCOMPARE(f.CountNodes(cmd::Channel), count);
        // The node title picks the record that opens, "Channel 7" for the middle row.
        CChildFrame* child = f.OpenView(cmd::Channel, QStringLiteral("Channel %1").arg(number));
        QVERIFY(child);
        for (int i = 0; i < 6; ++i) {
            // The six buttons are reached as ctl::BarFirst + i, which relies on their ids being
            // consecutive in the order first, previous, next, last, add, delete.
            QPushButton* b = child->BarButton(ctl::BarFirst + i);
            QVERIFY(!b->isHidden());
            QCOMPARE(b->isEnabled(), enabled[i]);
        }
        // The channel form's switch to the channel list stays reachable after the 1127.
        QVERIFY(!child->BarButton(ctl::BarListView)->isHidden());
        // For example, "7 of 16" for the middle row of a full list.
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("%1 of %2").arg(number).arg(count));
        auto* probe = static_cast<CRecordProbeView*>(child->View());
        QVERIFY(!probe->calls.empty());
        // Opening leaves the record's own number, with act 6, as the form's last request.
        QCOMPARE(probe->calls.back(), (std::pair<int, int>{number, 6}));
    }

    // The test starts at 15 records, so a single Add reaches the largest count of 16.
    void recordButtonsMoveTheWindowAlongTheBranch() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        f.Tree()->SyncRecordBranch(cmd::Channel, 15);
        CChildFrame* child = f.OpenView(cmd::Channel, QStringLiteral("Channel 1"));
        // The title is read from the MDI subwindow around the child frame.
        auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        auto* probe = static_cast<CRecordProbeView*>(child->View());

        QTest::mouseClick(child->BarButton(ctl::BarNext), Qt::LeftButton);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Channel 2"));
        // Next reaches the form as number 0 with action::Next, unlike opening, which passes a
        // record number. The tree's current node and the position label follow the move.
        QCOMPARE(probe->calls.back(), (std::pair<int, int>{0, action::Next}));
        QCOMPARE(f.Tree()->CurrentNode()->text(0), QStringLiteral("Channel 2"));
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("2 of 15"));

        // Add appends at the end, so the window moves to the new Channel 16.
        QTest::mouseClick(child->BarButton(ctl::BarAdd), Qt::LeftButton);
        QCOMPARE(f.CountNodes(cmd::Channel), 16);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Channel 16"));
        QVERIFY(!child->BarButton(ctl::BarAdd)->isEnabled()); // the list is full now

        // Deleting the last record shows the new last one, Channel 15.
        QTest::mouseClick(child->BarButton(ctl::BarDelete), Qt::LeftButton);
        QCOMPARE(f.CountNodes(cmd::Channel), 15);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Channel 15"));

        QTest::mouseClick(child->BarButton(ctl::BarFirst), Qt::LeftButton);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Channel 1"));
        QVERIFY(!child->BarButton(ctl::BarPrevious)->isEnabled());

        // Reopening from the menu reuses the open-view entry and its window.
        f.OnCommand(cmd::Channels);
        // Counts both the MDI windows and the view manager's entries, so neither a second window
        // nor a second entry was made.
        QCOMPARE(f.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(f.ViewManager().OpenViews().size(), std::size_t{1});
        QCOMPARE(sub->windowTitle(), QStringLiteral("Channel 1"));
    }

    // The View and Window menus by their effect: each pane and bar command shows what was
    // hidden and hides it again, with its check mark; each window command acts on the
    // current form window.
    void viewAndWindowCommandsByTheirEffect() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // Each command is paired with a probe of its widget. isHidden is used because the frame is
        // not shown, so isVisible would be false for every widget.
        struct Toggle {
            int id;
            std::function<bool()> shown;
        };
        const Toggle toggles[] = {
            {cmd::TreeBar, [&] { return !f.TreeDock()->isHidden(); }},
            {cmd::InvalidView, [&] { return !f.InvalidDock()->isHidden(); }},
            {cmd::LogView, [&] { return !f.LogDock()->isHidden(); }},
            {cmd::TabView, [&] { return !f.ViewManager().TabBar()->isHidden(); }},
            {cmd::ViewToolbar, [&] { return !f.ToolBar()->isHidden(); }},
            {cmd::ViewStatusBar, [&] { return !f.statusBar()->isHidden(); }},
        };
        // Each command runs twice: first to flip, then to restore, so the next toggle starts from
        // the default layout.
        for (const Toggle& t : toggles) {
            const bool before = t.shown();
            f.OnCommand(t.id);
            QVERIFY2(t.shown() != before, qPrintable(QString::number(t.id)));
            // The check mark is compared only for the actions that have one.
            if (f.Action(t.id)->isCheckable())
                QCOMPARE(f.Action(t.id)->isChecked(), !before);
            f.OnCommand(t.id);
            QVERIFY2(t.shown() == before, qPrintable(QString::number(t.id)));
        }

        auto windows = [&] { return f.MdiArea()->subWindowList().size(); };
        f.OnCommand(cmd::RadioInfo);
        f.OnCommand(cmd::Channels);
        f.OnCommand(cmd::Keys);
        // Keys was opened last, so it is the current window that the window commands below act on.
        QCOMPARE(windows(), 3);
        QMdiSubWindow* keys = f.MdiArea()->currentSubWindow();
        QVERIFY(keys);
        f.OnCommand(cmd::CloseAllButThis);
        // Closing can finish only after events are processed, so WaitFor pumps the loop until the
        // count drops.
        QVERIFY(zevguitest::WaitFor([&] { return windows() == 1; }));
        QCOMPARE(f.MdiArea()->subWindowList().front(), keys);
        f.OnCommand(cmd::WindowMaximise);
        QVERIFY(keys->isMaximized());
        f.OnCommand(cmd::WindowRestore);
        QVERIFY(!keys->isMaximized());
        f.OnCommand(cmd::WindowMinimise);
        QVERIFY(keys->isMinimized());
        f.OnCommand(cmd::WindowClose);
        QVERIFY(zevguitest::WaitFor([&] { return windows() == 0; }));
        f.OnCommand(cmd::RadioInfo);
        f.OnCommand(cmd::Misc);
        f.OnCommand(cmd::CloseAll);
        QVERIFY(zevguitest::WaitFor([&] { return windows() == 0; }));

        // Every form command of the menus opens its form.
        for (int id :
             {cmd::RadioInfo, cmd::Keys, cmd::Misc, cmd::Volume, cmd::Vox, cmd::Mode, cmd::Channels,
              cmd::Personalities, cmd::DtmfSystem, cmd::Scan, cmd::ChannelList, cmd::DataWatch}) {
            f.OnCommand(id);
            QVERIFY2(windows() == 1, qPrintable(QString::number(id)));
            f.OnCommand(cmd::CloseAll);
            QVERIFY(zevguitest::WaitFor([&] { return windows() == 0; }));
        }
        // None of the commands above showed a message box.
        QVERIFY(w.messages.empty());
    }

    void commandsWithoutAFormDoNothing() {
        GuiWorld w;
        w.Start();
        // None of these three ids opens a window or shows a box.
        for (int id : {cmd::RadioSettings, cmd::Emergency, 32950})
            w.Frame().OnCommand(id);
        QVERIFY(w.Frame().MdiArea()->subWindowList().isEmpty());
        QVERIFY(w.messages.empty());
    }

    void radioInformationShowsTheBlockAndTheNewStamp() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // The signal is emitted directly, which stands for a double click on the node.
        Q_EMIT f.Tree()->itemDoubleClicked(f.NodeOf(cmd::RadioInfo), 0);
        CChildFrame* child = f.ActiveChild();
        QVERIFY(child);
        auto* view = qobject_cast<CViewRadio*>(child->View());
        QVERIFY(view);
        QCOMPARE(view->Field(0)->text(), QStringLiteral("Zevra P4"));
        QCOMPARE(view->Field(1)->text(), QStringLiteral("PMR446"));
        QCOMPARE(view->Field(2)->text(), QStringLiteral("----------------"));
        QCOMPARE(view->Field(3)->text(), QStringLiteral("V1.01.02"));
        QCOMPARE(view->Field(4)->text(), QStringLiteral("Full"));
        // All six fields are read-only, including the stamp field checked below.
        for (int i = 0; i < 6; ++i)
            QVERIFY(view->Field(i)->isReadOnly());
        // FindControl locates the label by its control id; its text was filled in from the
        // language table.
        QCOMPARE(qobject_cast<QLabel*>(FindControl(view, 1110))->text(),
                 QStringLiteral("Model Name"));
        // A single form: no record buttons.
        QVERIFY(child->BarButton(ctl::BarNext)->isHidden());
        // Print stays available on a single form.
        QVERIFY(!child->BarButton(ctl::BarPrint)->isHidden());

        // After a write the stamp changes in the block; 1124 shows it without a new read.
        std::uint8_t* stamp = w.App().store.RadioInfo().Buffer() + RadioInfoRecord::Stamp;
        const std::uint8_t newStamp[8] = {26, 33, 3, 7, 12, 26, 20, 0};
        std::copy(newStamp, newStamp + 8, stamp);
        // The open forms re-read the block; the expected text is how the form formats these eight
        // bytes.
        w.Frame().ViewManager().RefreshRadioInfoForms();
        QCOMPARE(view->Field(5)->text(), QStringLiteral("2026-12-07 03:33:26"));
    }

    void helpOpensThePageOfItsContext() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        f.Tree()->setCurrentItem(f.NodeOf(cmd::RadioInfo));
        // F1 on a tree node opens the English help page at the node's anchor.
        QTest::keyClick(f.Tree(), Qt::Key_F1);
        QVERIFY(f.HelpWindow()->isVisible());
        // endsWith is used because the page lies under the temporary home that GuiWorld copied the
        // help folder into.
        QVERIFY(f.HelpWindow()->PagePath().endsWith(QStringLiteral("help/zevcps_E.html")));
        QCOMPARE(f.HelpWindow()->Anchor(), QStringLiteral("c32800"));

        CChildFrame* child = f.OpenView(cmd::RadioInfo, QStringLiteral("Radio Information"));
        // A form's Help button uses the form's own anchor instead of the tree's.
        QTest::mouseClick(child->BarButton(ctl::BarHelp), Qt::LeftButton);
        QCOMPARE(f.HelpWindow()->Anchor(), QStringLiteral("c1109"));

        f.OnCommand(cmd::HelpTopics);
        // Help topics opens the page with no anchor; the length check shows that the page itself
        // was loaded.
        QCOMPARE(f.HelpWindow()->Anchor(), QString());
        QVERIFY(f.HelpWindow()->Browser()->toPlainText().size() > 100);
    }

    void modelInformationAppliesItsChoice() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // The poll is armed before OnCommand, because the command blocks inside the modal dialog;
        // the lambda checks that the range cannot be picked on its own.
        auto choose = [](const char* name) {
            zevguitest::WhenModal<CModelDlg>([name](CModelDlg* dlg) {
                QVERIFY(!dlg->RangeCombo()->isEnabled());
                int index = dlg->NameCombo()->findText(QString::fromLatin1(name));
                QVERIFY(index >= 0);
                dlg->NameCombo()->setCurrentIndex(index);
                dlg->accept();
            });
        };
        // Another name of the same model: taken at once, no question.
        choose("Zevra P4+");
        f.OnCommand(cmd::ModelInfo);
        QVERIFY(w.messages.empty());
        // The new name reaches the model, the tree root and the status bar together.
        QCOMPARE(w.App().lang.Model().modelName, std::string("Zevra P4+"));
        QCOMPARE(f.Tree()->topLevelItem(0)->text(0), QStringLiteral("Zevra P4+"));
        QCOMPARE(f.Pane(pane::ModelName)->text(), QStringLiteral("Zevra P4+"));

        // Another model: question 800; No keeps everything.
        w.answer = QMessageBox::No;
        choose("Zevra B5");
        f.OnCommand(cmd::ModelInfo);
        // Exactly one question was asked, and No left the model id unchanged.
        QCOMPARE(w.messages, std::vector<int>{msg::ConfirmDiscard});
        QCOMPARE(w.App().lang.Model().modelId, std::string("ZX446A"));

        // Yes: the new model's default set, tree, menus and status bar.
        w.answer = QMessageBox::Yes;
        choose("Zevra B5");
        f.OnCommand(cmd::ModelInfo);
        // Yes loads ZB510 with its range, so the band pane shows PMR400 and the DTMF node appears.
        QCOMPARE(w.App().lang.Model().modelId, std::string("ZB510"));
        QCOMPARE(w.App().lang.Model().freqRange, std::string("400-470"));
        QCOMPARE(f.Pane(pane::Band)->text(), QStringLiteral("PMR400"));
        QVERIFY(f.NodeOf(cmd::DtmfSystem)); // not a reduced model
        // The tree is rebuilt to match the new model's default channel set.
        QCOMPARE(f.CountNodes(cmd::Channel), int(w.App().store.Channels().size()));
        // The radio information block now holds the new model's name.
        QCOMPARE(w.App().store.RadioInfo().Text(0, 12), std::string("Zevra B5"));
    }

    void applyTextsFillsEveryControlById() {
        GuiWorld w;
        w.Start();
        QWidget form;
        // Each widget is moved under the form and tagged with an id, so ApplyTexts finds it among
        // the form's children.
        auto add = [&form](QWidget* widget, int id) {
            widget->setParent(&form);
            SetControlId(widget, id);
            return widget;
        };
        auto* label = static_cast<QLabel*>(add(new QLabel(QStringLiteral("template")), 1110));
        auto* box = static_cast<QGroupBox*>(add(new QGroupBox, ctl::PortGroup));
        auto* button = static_cast<QPushButton*>(add(new QPushButton, ctl::BarClose));
        auto* combo = static_cast<QComboBox*>(add(new QComboBox, lst::SignalType));
        auto* list = static_cast<QListWidget*>(add(new QListWidget, lst::CtcssTailRevert));
        auto* spin = static_cast<QDoubleSpinBox*>(add(new QDoubleSpinBox, rng::LongPress));
        // This label has no id, so ApplyTexts must leave its text alone.
        auto* plain = new QLabel(QStringLiteral("mine"), &form);
        auto* absent = static_cast<QLabel*>(add(new QLabel(QStringLiteral("kept")), 4999));

        // Fills each tagged control from the RadioInfoForm section of the texts in the current
        // language: the titles, the captions, the item lists with their codes, and the spin box
        // range.
        ApplyTexts(&form, ctl::RadioInfoForm, w.App().lang);
        QCOMPARE(form.windowTitle(), QStringLiteral("Radio Information"));
        QCOMPARE(label->text(), QStringLiteral("Model Name"));
        QCOMPARE(box->title(), QStringLiteral("Serial Port"));
        QCOMPARE(button->text(), QStringLiteral("&Close"));
        QCOMPARE(plain->text(), QStringLiteral("mine"));
        QCOMPARE(absent->text(), QStringLiteral("kept")); // no text: the template's stays
        // Each item's code is stored as its data, so item 2 carries code 2.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(1), QStringLiteral("DTMF Only"));
        QCOMPARE(combo->itemData(2).toInt(), 2);
        QVERIFY(!combo->isEnabled()); // the model flag of ZX446A
        QVERIFY(label->isEnabled());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("On"));
        QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(spin->decimals(), 1);
        QCOMPARE(spin->minimum(), 0.5);
        QCOMPARE(spin->maximum(), 5.0);
        QCOMPARE(spin->singleStep(), 0.5);
        // SelectCode searches the codes, not the positions. Code 9 is not among them, so the call
        // returns false and nothing stays selected, and CurrentCode gives -1.
        QVERIFY(SelectCode(combo, 1));
        QCOMPARE(CurrentCode(combo), 1);
        QVERIFY(!SelectCode(combo, 9));
        QCOMPARE(CurrentCode(combo), -1);
    }

    void treeKeysAndTabCommandsManageTheWindows() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        f.Tree()->setCurrentItem(f.NodeOf(cmd::RadioInfo));
        // Return on the current node opens its form, just as a double click does.
        QTest::keyClick(f.Tree(), Qt::Key_Return);
        QCOMPARE(f.MdiArea()->subWindowList().size(), 1);
        QMdiSubWindow* radio = f.MdiArea()->subWindowList().front();
        QCOMPARE(radio->windowTitle(), QStringLiteral("Radio Information"));
        QCOMPARE(f.Tree()->CurrentNode(), f.NodeOf(cmd::RadioInfo));

        f.OnCommand(cmd::Channels);
        QCOMPARE(f.MdiArea()->subWindowList().size(), 2);
        // The tab commands act on the window passed in, here the radio form, whatever window is
        // current.
        f.ViewManager().RunTabCommand(cmd::CloseAllButThis, radio);
        QCOMPARE(f.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(f.MdiArea()->subWindowList().front(), radio);
        f.ViewManager().RunTabCommand(cmd::WindowClose, radio);
        QVERIFY(zevguitest::WaitFor([&] { return f.MdiArea()->subWindowList().isEmpty(); }));
        // The entries stay; reopening makes a new window for the entry.
        QCOMPARE(f.ViewManager().OpenViews().size(), std::size_t{2});
        // The radio entry remains in the list, but without a window.
        QVERIFY(!f.ViewManager().IsOpen(f.ViewManager().OpenViews().front()));
        QVERIFY(f.OpenView(cmd::RadioInfo, QStringLiteral("Radio Information")));
        QCOMPARE(f.ViewManager().OpenViews().size(), std::size_t{2});
        // Reopening fills the existing entry again instead of adding a third one.
        QVERIFY(f.ViewManager().IsOpen(f.ViewManager().OpenViews().front()));
        QCOMPARE(f.MdiArea()->subWindowList().size(), 1);
    }

    void menuMarksFollowTheOpenWindows() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        QVERIFY(!f.Action(cmd::RadioInfo)->isChecked());
        // With no window open, the radio form's check mark is clear and Close All is disabled.
        QVERIFY(!f.Action(cmd::CloseAll)->isEnabled());
        Q_EMIT f.Tree()->itemDoubleClicked(f.NodeOf(cmd::RadioInfo), 0);
        QVERIFY(f.Action(cmd::RadioInfo)->isChecked());
        QVERIFY(f.Action(cmd::CloseAll)->isEnabled());
        QVERIFY(f.Action(cmd::CloseAllButThis)->isEnabled());
        // Closing the windows through the view manager also clears the marks.
        f.ViewManager().CloseAllWindows();
        QVERIFY(!f.Action(cmd::RadioInfo)->isChecked());
        QVERIFY(!f.Action(cmd::CloseAll)->isEnabled());
    }

    void splashClosesAtAKeyAndShowsTheMainWindow_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("English, key") << QStringLiteral("splash_E.jpg") << false;
        QTest::newRow("Spanish, click") << QStringLiteral("splash_S.jpg") << true;
        // No file with this name is in the test home, so this row takes the no-image path.
        QTest::newRow("no image") << QStringLiteral("missing.jpg") << false;
    }
    void splashClosesAtAKeyAndShowsTheMainWindow() {
        QFETCH(QString, image);
        QFETCH(bool, byMouse);
        zevtest::TestHome home;
        QWidget main;
        CSplash::Run(QString::fromStdString(home.Dir()) + image, &main);
        QSplashScreen* splash = nullptr;
        // The splash is found as a visible top-level QSplashScreen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<QSplashScreen*>(w); s && s->isVisible())
                splash = s;
        if (image.startsWith(QStringLiteral("missing"))) {
            // Without an image, no splash is shown and the main window appears at once.
            QVERIFY(!splash); // nothing to show: the main window comes at once
            QVERIFY(main.isVisible());
            return;
        }
        QVERIFY(splash);
        QVERIFY(!splash->pixmap().isNull());
        QVERIFY(!main.isVisible());
        // The QPointer becomes null once the splash is destroyed, which lets WaitFor detect a
        // deletion that happens later.
        QPointer<QSplashScreen> watch(splash);
        if (byMouse)
            QTest::mouseClick(splash, Qt::LeftButton);
        else
            QTest::keyClick(splash, Qt::Key_Space);
        // The main window is shown as soon as the key or click arrives; the splash may go away
        // only later.
        QVERIFY(main.isVisible());
        QVERIFY(zevguitest::WaitFor([&] { return watch.isNull(); }));
    }

    void languageChangeTranslatesTheFrame() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // The dialog must list both languages; the second one is chosen.
        zevguitest::WhenModal<CLanguageDlg>([](CLanguageDlg* dlg) {
            QCOMPARE(dlg->Combo()->count(), 2);
            dlg->Combo()->setCurrentIndex(1);
            dlg->accept();
        });
        f.OnCommand(cmd::Language);
        QCOMPARE(w.App().lang.LanguageIndex(), 1);
        // The title and the first menu now come from the chosen language's texts, and the menu no
        // longer reads "&File".
        QCOMPARE(f.windowTitle(), QString::fromStdString(w.App().lang.ControlText(128)));
        QCOMPARE(f.TopMenu(0)->title(),
                 QString::fromStdString(w.App().lang.ControlText(cmd::MenuTop)));
        QVERIFY(f.TopMenu(0)->title() != QStringLiteral("&File"));
        // The tree is rebuilt in the new language and still holds its nodes.
        QVERIFY(f.Tree()->topLevelItem(0)->childCount() > 0);
        QVERIFY(w.messages.empty());
    }
};

// Creates the application object and runs every slot of FrameTest.
QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
