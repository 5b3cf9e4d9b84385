// The record forms (personality, DTMF system, scan, emergency) on a full model at the full
// service level: opened from the Edit menu and the tree by keyboard with the default set's
// values, keyboard edits reaching the saved file at exactly their field's bits, the digit
// edits and channel lists, the record bars with their limits and the tree's personality
// branch, channel deletes reaching the scan lists, where the emergency form is offered, and a
// language change.

#include "GuiFixture.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/FormTables.h"
#include "core/shell/RecordNav.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/HelpWindow.h"
#include "gui/features/FeatureSheet.h"
#include "gui/features/FeatureViews.h"
#include "gui/widgets/DigitEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace zev;
using namespace zev::gui;
using zevguitest::FileAnswers;
using zevguitest::FileImage;
using zevguitest::GuiWorld;
using zevguitest::Title;

namespace {

// A business model with every form, at the level that shows the emergency form.
struct FullWorld : GuiWorld {
    // Every test here uses this world except the offer test, which sets its own level and model.
    FullWorld() : GuiWorld(FullServiceLevel, "ZB510", "Zevra B5", "400-470") {}
};

CSheetView* ActiveSheet(CMainFrame& f) {
    return zevguitest::Active<CSheetView>(f);
}

// The page of a sheet, shown.
CFieldFormView* ShowPage(CSheetView* sheet, int page) {
    // PageOf looks a page up by its page template id, not its tab index. When the template is not
    // among the sheet's pages, null comes back and the tabs stay as they are.
    CFieldFormView* p = sheet->PageOf(page);
    if (p)
        sheet->Tabs()->setCurrentWidget(p);
    return p;
}

// Same keyboard edit as the radio-wide tests: Down while a next item exists, Up at the end, Space
// on a check box.
void EditByKeyboard(CFieldFormView* form, int control) {
    if (QComboBox* combo = form->Combo(control)) {
        combo->setFocus();
        QTest::keyClick(combo,
                        combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    } else if (QCheckBox* box = form->Check(control)) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
}

// Here it is called with page template ids, since each page has its own field table.
std::pair<Area, const FieldSpec*> FieldOfForm(int form, int control) {
    for (const FormFieldTable& t : FormFieldTables())
        if (t.form == form)
            return {t.area, FieldOf(t.fields, control)};
    return {Area{0, 0}, nullptr};
}

// Saves the configuration as it is now, runs `edit`, saves again and returns both images.
std::pair<MemoryImage, MemoryImage> SavedAround(GuiWorld& w, const std::function<void()>& edit) {
    CMainFrame& f = w.Frame();
    FileAnswers files;
    const std::string before = w.home.Path("before.zev");
    const std::string after = w.home.Path("after.zev");
    files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(before)}};
    f.OnCommand(cmd::FileSaveAs);
    edit();
    files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(after)}};
    f.OnCommand(cmd::FileSaveAs);
    return {FileImage(before), FileImage(after)};
}

// The bytes that differ, with their addresses.
std::vector<int> Differences(const MemoryImage& a, const MemoryImage& b) {
    // Addresses come out in rising order, so comparing with a literal vector checks both which
    // bytes changed and that no others did.
    std::vector<int> out;
    for (int i = 0; i < ImageSize; ++i)
        if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)])
            out.push_back(i);
    return out;
}

} // namespace

// Each slot builds its own world, so records added or deleted in one test never reach another.
class RecordFormsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The menu command opens the collection and the node command finds its tree node. They differ
    // for personalities, where the tree node is the per-record one. pages is the number of tabs
    // the sheet must show.
    void formsOpenFromTheEditMenuAndTheTree_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("pages");
        QTest::newRow("personality")
            << cmd::Personalities << cmd::Personality << ctl::PersonalityForm << 2;
        QTest::newRow("dtmf") << cmd::DtmfSystem << cmd::DtmfSystem << ctl::DtmfForm << 2;
        QTest::newRow("scan") << cmd::Scan << cmd::Scan << ctl::ScanForm << 2;
        QTest::newRow("emergency") << cmd::Emergency << cmd::Emergency << ctl::EmergencyForm << 1;
    }
    void formsOpenFromTheEditMenuAndTheTree() {
        QFETCH(int, menu);
        QFETCH(int, node);
        QFETCH(int, form);
        QFETCH(int, pages);
        FullWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        // Top menu index 2 is taken as the Edit menu; the menu command must be among its actions.
        QMenu* edit = f.TopMenu(2);
        QVERIFY(edit && edit->actions().contains(f.Action(menu)));

        f.Action(menu)->trigger();
        CSheetView* sheet = ActiveSheet(f);
        QVERIFY(sheet);
        QCOMPARE(sheet->FormTemplate(), form);
        QCOMPARE(sheet->PageCount(), pages);
        // Focus starts inside the sheet, so keys reach a control straight after opening.
        QVERIFY(sheet->focusWidget() && sheet->isAncestorOf(sheet->focusWidget()));
        f.CloseAllWindows();

        QTreeWidgetItem* item = f.NodeOf(node);
        QVERIFY(item);
        f.Tree()->setFocus();
        f.Tree()->setCurrentItem(item);
        QTest::keyClick(f.Tree(), Qt::Key_Return);
        sheet = ActiveSheet(f);
        QVERIFY(sheet);
        QCOMPARE(sheet->FormTemplate(), form);
        // Every page shows the default set: a labelled value in each list that is enabled.
        for (int i = 0; i < sheet->PageCount(); ++i) {
            CFieldFormView* page = sheet->Page(i);
            QVERIFY(!sheet->Tabs()->tabText(i).isEmpty());
            for (QComboBox* combo : page->findChildren<QComboBox*>()) {
                if (!combo->isEnabled())
                    continue;
                QLabel* label = page->LabelOf(ControlIdOf(combo));
                QVERIFY2(label && !label->text().isEmpty(), qPrintable(combo->objectName()));
                QCOMPARE(label->buddy(), combo);
                QVERIFY2(combo->currentIndex() >= 0,
                         qPrintable(QString::number(ControlIdOf(combo))));
            }
        }
        QVERIFY(w.messages.empty());

        // The pages turn by keyboard.
        if (pages > 1) {
            // The frame is activated and awaited first, so the Ctrl+PageDown shortcut goes to an
            // active window.
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QTest::keyClick(sheet->focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(sheet->Tabs()->currentIndex(), 1);
            QVERIFY(sheet->Tabs()->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        }

        QTest::mouseClick(f.ActiveChild()->BarButton(ctl::BarHelp), Qt::LeftButton);
        QCOMPARE(f.HelpWindow()->Anchor(), QStringLiteral("c%1").arg(form));
        for (const char* helpPage : {"help/zevcps_E.html", "help/zevcps_S.html"}) {
            QFile file(QString::fromStdString(w.home.Path(helpPage)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray html = file.readAll();
            QVERIFY2(html.contains(QStringLiteral("name=\"c%1\"").arg(form).toUtf8()), helpPage);
            // Each page's template needs its own anchor in both pages too, not only the sheet's.
            for (int i = 0; i < sheet->PageCount(); ++i)
                QVERIFY(html.contains(
                    QStringLiteral("name=\"c%1\"").arg(sheet->Page(i)->FormTemplate()).toUtf8()));
        }
    }

    // page is a page template id, used both to show the tab and to find the field table.
    void aKeyboardEditReachesTheFileAtItsFieldOnly_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("control");
        QTest::newRow("tx admit") << cmd::Personalities << ctl::RxTxPage << lst::TxAdmit;
        QTest::newRow("time-out") << cmd::Personalities << ctl::RxTxPage << lst::TimeOutTime;
        QTest::newRow("tx signalling, four bits")
            << cmd::Personalities << ctl::SignalPage << lst::TxOptionalSignal;
        QTest::newRow("ptt id type") << cmd::DtmfSystem << ctl::DtmfBasicPage << lst::PttIdType;
        QTest::newRow("side tone") << cmd::DtmfSystem << ctl::DtmfBasicPage << ctl::SideTone;
        QTest::newRow("pretime") << cmd::DtmfSystem << ctl::DtmfAdvancedPage << lst::DtmfPretime;
        QTest::newRow("scan tone mode") << cmd::Scan << ctl::ScanConfigPage << lst::ScanToneMode;
        QTest::newRow("talkback") << cmd::Scan << ctl::ScanConfigPage << ctl::Talkback;
        QTest::newRow("include current") << cmd::Scan << ctl::ScanConfigPage << ctl::IncludeCurrent;
        QTest::newRow("entries") << cmd::Scan << ctl::ScanChannelPage << lst::ScanEntries;
        QTest::newRow("alarm mode") << cmd::Emergency << ctl::EmergencyPage << lst::AlarmMode;
        QTest::newRow("voice cycles") << cmd::Emergency << ctl::EmergencyPage << rng::VoiceCycles;
        QTest::newRow("power switch") << cmd::Emergency << ctl::EmergencyPage << ctl::PowerSwitch;
    }
    void aKeyboardEditReachesTheFileAtItsFieldOnly() {
        QFETCH(int, command);
        QFETCH(int, page);
        QFETCH(int, control);
        FullWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        f.Action(command)->trigger();
        CFieldFormView* form = ShowPage(ActiveSheet(f), page);
        QVERIFY(form);
        // The edit runs between the two saves, so the images differ only by what it changed.
        const auto [a, b] = SavedAround(w, [&] { EditByKeyboard(form, control); });
        QVERIFY(w.messages.empty());

        const auto [area, field] = FieldOfForm(page, control);
        QVERIFY(field);
        // The same bit-mask walk as the radio-wide test. Bits outside the field's mask may not
        // change, and at least one byte under the mask must.
        int changedBits = 0;
        for (int address = 0; address < ImageSize; ++address) {
            const auto at = static_cast<std::size_t>(address);
            std::uint8_t mask = 0;
            if (address >= area.first && address <= area.last())
                mask = field->MaskAt(static_cast<std::size_t>(address - area.first));
            QVERIFY2(((a[at] ^ b[at]) & ~mask) == 0, qPrintable(QString::number(address)));
            changedBits += ((a[at] ^ b[at]) & mask) != 0;
        }
        QVERIFY(changedBits > 0);

        // Opened again from the file, the form shows the choice.
        const QString chosen = form->Combo(control)
                                   ? form->Combo(control)->currentText()
                                   : QString::number(form->Check(control)->isChecked());
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Open, QString::fromStdString(w.home.Path("after.zev"))}};
        f.OnCommand(cmd::FileOpen);
        f.Action(command)->trigger();
        form = ShowPage(ActiveSheet(f), page);
        QCOMPARE(form->Combo(control) ? form->Combo(control)->currentText()
                                      : QString::number(form->Check(control)->isChecked()),
                 chosen);
    }

    // The DTMF ID takes only DTMF digits; the emergency ID and revert channel and a scan entry
    // reach their bytes.
    void digitEditsAndChannelListsReachTheirBytes() {
        FullWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();

        f.Action(cmd::DtmfSystem)->trigger();
        auto* basic =
            qobject_cast<CPageDTMFSystemBase*>(ShowPage(ActiveSheet(f), ctl::DtmfBasicPage));
        QVERIFY(basic);
        auto [a, b] = SavedAround(w, [&] {
            basic->IdEdit()->setFocus();
            basic->IdEdit()->selectAll();
            // Letters x and z are dropped and the rest kept in order, leaving "12*#". Tab commits
            // the edit and moves down to the PTT ID type list.
            QTest::keyClicks(basic->IdEdit(), QStringLiteral("1x2*#z"));
            QTest::keyClick(basic->IdEdit(), Qt::Key_Tab);
        });
        QCOMPARE(basic->IdEdit()->text(), QStringLiteral("12*#"));
        QCOMPARE(basic->focusWidget(), basic->Combo(lst::PttIdType)); // Tab goes down the rows
        // Only bytes 433 to 436 change. Byte 432 is not among them, so it held 0x12 before the
        // edit as well.
        QCOMPARE(Differences(a, b), (std::vector<int>{433, 434, 435, 436}));
        QCOMPARE(int(b[432]), 0x12);
        QCOMPARE(int(b[433]), 0xEF);
        // The length byte equals the four digits kept.
        QCOMPARE(int(b[436]), 4); // the length

        f.Action(cmd::Emergency)->trigger();
        auto* emergency = qobject_cast<CPageEmergBase*>(ActiveSheet(f)->Page(0));
        QVERIFY(emergency);
        std::tie(a, b) = SavedAround(w, [&] {
            emergency->IdEdit()->setFocus();
            emergency->IdEdit()->selectAll();
            // "A" is dropped, leaving "1*". Down on the revert list moves from its first item to
            // the next.
            QTest::keyClicks(emergency->IdEdit(), QStringLiteral("1A*"));
            QTest::keyClick(emergency->IdEdit(), Qt::Key_Tab);
            emergency->RevertList()->setFocus();
            QTest::keyClick(emergency->RevertList(), Qt::Key_Down); // "None" to channel 1
        });
        QCOMPARE(emergency->IdEdit()->text(), QStringLiteral("1*"));
        QCOMPARE(int(b[593]), 1);    // revert channel 1
        QCOMPARE(int(b[596]), 0x01); // one digit per byte
        QCOMPARE(int(b[597]), 0x0E);
        // Byte 604 holds 2, matching the two digits kept.
        QCOMPARE(int(b[604]), 2); // two digits

        f.Action(cmd::Scan)->trigger();
        CFieldFormView* channels = ShowPage(ActiveSheet(f), ctl::ScanChannelPage);
        // Entry widgets are custom controls numbered from ScanEntry1, so + 1 is the second entry.
        // It starts showing channel 2.
        auto* entry2 = qobject_cast<QComboBox*>(channels->Custom(ctl::ScanEntry1 + 1));
        QVERIFY(entry2 && entry2->isEnabled());
        QCOMPARE(entry2->currentText(), QStringLiteral("2"));
        std::tie(a, b) = SavedAround(w, [&] {
            entry2->setFocus();
            QTest::keyClick(entry2, Qt::Key_Down);
        });
        // One Down writes channel 3 to a single byte and no other.
        QCOMPARE(Differences(a, b), std::vector<int>{528 + 17});
        QCOMPARE(int(b[528 + 17]), 3);
        QVERIFY(w.messages.empty());
    }

    // Personalities: the record bar adds up to sixteen with the tree's branch in step, refuses
    // the seventeenth, deletes; a deleted personality that a channel uses lists the channel.
    void personalityRecordsAndTheTreeBranch() {
        FullWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        CParamStore& s = w.App().store;
        f.Action(cmd::Personalities)->trigger();
        CChildFrame* child = f.ActiveChild();
        QPushButton* add = child->BarButton(ctl::BarAdd);
        QVERIFY(add->isEnabled());
        // The loop ends when the button disables. The size bound of 20 also ends it if the button
        // never did, so a broken limit fails the comparisons instead of hanging.
        while (add->isEnabled() && s.Personalities().size() < 20)
            QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(s.Personalities().size(), std::size_t(MaxPersonalities));
        QCOMPARE(f.CountNodes(cmd::Personality), MaxPersonalities);
        // The title of the sixteenth record is the first node's text with "1" replaced by "16".
        QCOMPARE(Title(f), f.NodeOf(cmd::Personality)->text(0).replace("1", "16"));
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("16 of 16"));
        // The Add button is disabled now, so the view is asked directly. It must refuse with
        // msg::ListFull and keep sixteen.
        child->View()->OnNavigate(0, action::Add); // past the disabled button
        QCOMPARE(w.messages, std::vector<int>{msg::ListFull});
        QCOMPARE(s.Personalities().size(), std::size_t(MaxPersonalities));

        // Channel 1 uses personality 2; channel 2 uses personality 3.
        (*s.Channels()[0])[ChannelRecord::Personality] = 1;
        (*s.Channels()[1])[ChannelRecord::Personality] = 2;
        s.Channels()[0]->LinkUp(s);
        s.Channels()[1]->LinkUp(s);
        // First then Next puts the bar on record 2, the one channel 1 uses, before the delete.
        QTest::mouseClick(child->BarButton(ctl::BarFirst), Qt::LeftButton);
        QTest::mouseClick(child->BarButton(ctl::BarNext), Qt::LeftButton);
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("2 of 16"));
        QTest::mouseClick(child->BarButton(ctl::BarDelete), Qt::LeftButton);
        QCOMPARE(f.CountNodes(cmd::Personality), MaxPersonalities - 1);
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("2 of 15"));
        QVERIFY(add->isEnabled());
        // The delete logs exactly one invalid row, keyed by channel 1. Channel 2's index moves
        // from 2 to 1 to follow its personality down.
        QCOMPARE(s.InvalidLog().Count(), 1);
        QCOMPARE(s.InvalidLog().Rows()[0].key, s.Channels()[0]->LogKey());
        QCOMPARE(int((*s.Channels()[1])[ChannelRecord::Personality]), 1); // followed it
        // The log holds the save back.
        w.messages.clear();
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(w.home.Path("x.zev"))}};
        f.OnCommand(cmd::FileSaveAs);
        QCOMPARE(w.messages, std::vector<int>{msg::InvalidData});
    }

    // Scan lists: their own record bar (two at most); a deleted channel's entry leaves the list
    // and the entries behind it follow their channels, also while the page is open.
    void scanListsAndADeletedChannel() {
        FullWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        CParamStore& s = w.App().store;
        f.Action(cmd::Scan)->trigger();
        CChildFrame* child = f.ActiveChild();
        // With one list, Delete is disabled, so the last scan list cannot be removed.
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("1 of 1"));
        QVERIFY(!child->BarButton(ctl::BarDelete)->isEnabled());
        QTest::mouseClick(child->BarButton(ctl::BarAdd), Qt::LeftButton);
        QCOMPARE(s.ScanLists().size(), 2u);
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("2 of 2"));
        QVERIFY(!child->BarButton(ctl::BarAdd)->isEnabled());
        // Add is disabled at two lists, so the view is asked directly and must answer
        // msg::ListFull.
        child->View()->OnNavigate(0, action::Add);
        QCOMPARE(w.messages, std::vector<int>{msg::ListFull});
        QTest::mouseClick(child->BarButton(ctl::BarFirst), Qt::LeftButton);
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("1 of 2"));

        // Channel 3 is deleted (as the channel forms do) and the frame passes the news on.
        auto* sheet = ActiveSheet(f);
        CFieldFormView* page = ShowPage(sheet, ctl::ScanChannelPage);
        // Index 2 is channel 3. The store delete and the sheet's OnChanged are two separate calls,
        // as a channel form and the frame would make them.
        int current = 2;
        ApplyNavigation(s, RecordList::Channels, current, action::Delete);
        sheet->OnChanged(RecordBarEvent(action::Delete, nullptr, {RecordList::Channels, 2}));
        auto* entry3 = qobject_cast<QComboBox*>(page->Custom(ctl::ScanEntry1 + 2));
        CScanListBlock& scan = *s.ScanLists()[0];
        // Channel 3's entry leaves the list, the count drops to 15, and the next entry, channel 4
        // before, now reads 3.
        QCOMPARE(int(scan[ScanListRecord::EntryCount]), 15);
        QCOMPARE(int(scan[ScanListRecord::Entries + 2]), 3); // channel 4 before, now 3
        QCOMPARE(int(scan[ScanListRecord::Entries + 15]), 255);
        // The third entry's list holds 15 items and shows "3", so the open page follows the store
        // without reopening.
        QCOMPARE(entry3->count(), 15);
        QCOMPARE(entry3->currentText(), QStringLiteral("3"));
        QVERIFY(!page->Custom(ctl::ScanEntry1 + 15)->isEnabled()); // past the count
        // Renumbering the entries adds no invalid-log row.
        QVERIFY(!s.InvalidLog().Contains(scan.LogKey(ctl::ScanEntry1 + 2)));
        QCOMPARE(s.InvalidLog().Count(), 0);
        entry3->setFocus();
        // Down writes channel 4 into the third entry at once, while the page stays open.
        QTest::keyClick(entry3, Qt::Key_Down);
        QCOMPARE(int(scan[ScanListRecord::Entries + 2]), 4);
    }

    void whereTheEmergencyFormIsOffered() {
        struct Case {
            int level;
            const char* model;
            const char* range;
            bool dtmf;
            bool emergency;
        };
        // Level 0 offers DTMF but no emergency form. The full level on the same model offers both.
        // The model with range 446-446 offers neither, even at the full level.
        for (const Case& c : {Case{0, "ZB510", "400-470", true, false},
                              Case{FullServiceLevel, "ZB510", "400-470", true, true},
                              Case{FullServiceLevel, "ZX446A", "446-446", false, false}}) {
            GuiWorld w(c.level, c.model, "Tester", c.range);
            w.Start();
            CMainFrame& f = w.Frame();
            QCOMPARE(f.NodeOf(cmd::DtmfSystem) != nullptr, c.dtmf);
            QCOMPARE(f.NodeOf(cmd::Emergency) != nullptr, c.emergency);
            const auto items = f.TopMenu(2)->actions();
            QCOMPARE(items.contains(f.Action(cmd::Emergency)), c.emergency);
            QCOMPARE(items.contains(f.Action(cmd::DtmfSystem)), c.dtmf);
            // The command opens a child window only where the form is offered; elsewhere no window
            // appears.
            f.OnCommand(cmd::Emergency);
            QCOMPARE(f.ActiveChild() != nullptr, c.emergency);
        }
    }

    // A sheet opens with the keyboard in its first control, never on the tab bar; the pages
    // turn with Ctrl+PageDown and Ctrl+PageUp while a drop-down list has the focus, and the
    // list keeps its value.
    void sheetsStartInAControlAndTurnPagesFromAList_data() {
        QTest::addColumn<int>("menu");
        QTest::newRow("personality") << cmd::Personalities;
        QTest::newRow("dtmf") << cmd::DtmfSystem;
        QTest::newRow("scan") << cmd::Scan;
    }
    void sheetsStartInAControlAndTurnPagesFromAList() {
        QFETCH(int, menu);
        FullWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        // The frame is made active and awaited, so focusWidget reports real keyboard focus.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Action(menu)->trigger();
        CSheetView* sheet = ActiveSheet(f);
        QVERIFY(sheet);
        QVERIFY(sheet->PageCount() >= 2);
        // Pending events are processed so any focus placement posted on opening has run before
        // focus is read.
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!qobject_cast<QTabBar*>(focus), focus->metaObject()->className());
        const int start = sheet->Tabs()->currentIndex();
        QVERIFY(sheet->Tabs()->currentWidget()->isAncestorOf(focus));

        // Takes the first visible, enabled list in findChildren order, or null if the page has
        // none.
        auto firstList = [&](int page) -> QComboBox* {
            for (QComboBox* c : sheet->Page(page)->findChildren<QComboBox*>())
                if (c->isVisible() && c->isEnabled())
                    return c;
            return nullptr;
        };
        QComboBox* list = firstList(start);
        QVERIFY(list);
        list->setFocus();
        const int value = list->currentIndex();
        QTest::keyClick(list, Qt::Key_PageDown, Qt::ControlModifier);
        // The next page wraps around: with two pages and start 1, next is 0.
        const int next = (start + 1) % sheet->PageCount();
        QCOMPARE(sheet->Tabs()->currentIndex(), next);
        // Ctrl+PageDown turns the page but must not also step the list's value.
        QCOMPARE(list->currentIndex(), value);
        // The page that came up has the keyboard.
        focus = QApplication::focusWidget();
        QVERIFY(focus && sheet->Page(next)->isAncestorOf(focus));
        QVERIFY(!qobject_cast<QTabBar*>(focus));
        // A page with no usable list sends Ctrl+PageUp from whatever widget has the focus.
        if (QComboBox* there = firstList(next)) {
            there->setFocus();
            QTest::keyClick(there, Qt::Key_PageUp, Qt::ControlModifier);
        } else {
            QTest::keyClick(focus, Qt::Key_PageUp, Qt::ControlModifier);
        }
        QCOMPARE(sheet->Tabs()->currentIndex(), start);
    }

    void aLanguageChangeRetextsTheSheets() {
        FullWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        f.Action(cmd::DtmfSystem)->trigger();
        CSheetView* sheet = ActiveSheet(f);
        const QString english = sheet->Tabs()->tabText(0);
        CFieldFormView* basic = sheet->Page(0);
        // The stored PTT ID type is read before the switch and must still be the list's code
        // afterwards.
        const int ptt = w.App().store.DtmfSystems()[0]->Buffer()[DtmfRecord::PttIdType];
        w.App().lang.SelectLanguage(1, false);
        f.ApplyLanguage();
        // The tab text and the page's labels are both re-texted by ApplyLanguage, while the pages
        // stay the same objects.
        QCOMPARE(sheet->Tabs()->tabText(0), ToQ(w.App().lang.ControlText(ctl::DtmfBasicPage)));
        QVERIFY(sheet->Tabs()->tabText(0) != english);
        QCOMPARE(basic->LabelOf(ctl::PrimaryId)->text(),
                 ToQ(w.App().lang.ControlText(ctl::PrimaryIdLabel)));
        QCOMPARE(CurrentCode(basic->Combo(lst::PttIdType)), ptt);
    }
};

QTEST_MAIN(RecordFormsTest)
#include "RecordFormsTest.moc"
