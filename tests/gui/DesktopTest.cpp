// The desktop around the forms: the Write key that no other command takes, a file dropped on
// the window, the window's layout kept per program directory, the help window (its contents,
// its menu paths, Escape) and the Spanish texts of the question buttons and the record bar.

#include "GuiFixture.h"

#include "core/features/RadioWideBlocks.h"
#include "core/language/TextIds.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/HelpWindow.h"
#include "gui/base/MessageBox.h"
#include "gui/frame/DocumentUi.h"
#include "gui/transfer/TransferDlg.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>

using namespace zev;
using namespace zev::gui;
using zevguitest::FileAnswers;
using zevguitest::GuiWorld;
using zevguitest::WaitFor;

namespace {

// A configuration file of the test's program directory: the model's default set under a name of
// the Open dialog.
std::string ConfigFile(GuiWorld& w, const std::string& name) {
    const std::string path = w.home.Path(name);
    std::filesystem::copy_file(std::string(ZEV_TEST_BIN_DIR) + "/ZX446A446-446DefaultSet.dat", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

// An edit of the configuration that is not saved, as the forms make it: a step of the history.
void UnsavedEdit(GuiWorld& w) {
    w.App().store.Misc()[MiscRecord::BatterySaveDelay] ^= 1;
    w.App().undo.RecordStep("edit");
}

// Sends a drag of `urls` over the window and drops it; true when the window took the drag.
bool Drop(QWidget* window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

// Every key sequence of the actions and shortcuts below `root` that equals `key`.
QStringList Takers(QObject* root, const QKeySequence& key) {
    QStringList out;
    for (QAction* a : root->findChildren<QAction*>())
        if (a->shortcuts().contains(key))
            out << QStringLiteral("action ") + a->text();
    for (QShortcut* s : root->findChildren<QShortcut*>())
        if (s->key() == key)
            out << QStringLiteral("shortcut of ") + s->parent()->objectName();
    return out;
}

QString Plain(QString text) {
    text.remove(QLatin1Char('&'));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

// The menu item a path of texts names in the menu bar ("File", "Open"), or null.
QAction* MenuItem(const QList<QAction*>& items, QStringList path) {
    for (QAction* a : items) {
        if (a->isSeparator() || Plain(a->text()) != path.front())
            continue;
        if (path.size() == 1)
            return a;
        if (!a->menu())
            return nullptr;
        path.removeFirst();
        return MenuItem(a->menu()->actions(), path);
    }
    return nullptr;
}

QString HelpPage(int language) {
    QFile file(language == 0 ? QStringLiteral(ZEV_TEST_BIN_DIR "/help/zevcps_E.html")
                             : QStringLiteral(ZEV_TEST_BIN_DIR "/help/zevcps_S.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ctrl+W is the form windows' Close; Write to Radio has a key nothing else takes, and it
    // starts a write with a form window open and focused.
    void theWriteKeyStartsAWriteWithAFormOpen() {
        GuiWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const QKeySequence writeKey = f.Action(cmd::WriteRadio)->shortcut();
        QVERIFY(!writeKey.isEmpty());
        QVERIFY(writeKey != QKeySequence(Qt::CTRL | Qt::Key_W));
        CChildFrame* child = f.OpenView(cmd::RadioInfo, QStringLiteral("Radio Information"));
        QVERIFY(child);
        QCOMPARE(Takers(&f, writeKey),
                 QStringList{QStringLiteral("action ") + f.Action(cmd::WriteRadio)->text()});
        child->BarButton(ctl::BarHelp)->setFocus();
        QVERIFY(WaitFor([&] { return child->isAncestorOf(QApplication::focusWidget()); }));

        bool transferOpened = false;
        zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
            transferOpened = true;
            dlg->reject();
        });
        QTest::keySequence(QApplication::focusWidget(), writeKey);
        QVERIFY(WaitFor([&] { return transferOpened; }, 5000));
        QVERIFY(f.ActiveChild() == child); // the form stays open
        // Ctrl+W is the form window's Close again.
        const int open = f.MdiArea()->subWindowList().size();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        child->BarButton(ctl::BarHelp)->setFocus();
        QVERIFY(WaitFor([&] { return child->isAncestorOf(QApplication::focusWidget()); }));
        // Sent to the window: the focused button goes away with its form.
        QTest::keyClick(f.windowHandle(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(WaitFor([&] { return f.MdiArea()->subWindowList().size() == open - 1; }, 5000));
    }

    // A file dropped on the window goes the way of File > Open with that file chosen: the same
    // questions, the same result, and no open dialog.
    void aDroppedFileOpensAsFileOpenOpensIt_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("answer Yes") << true;
        QTest::newRow("answer No") << false;
    }
    void aDroppedFileOpensAsFileOpenOpensIt() {
        QFETCH(bool, yes);
        // File > Open, the file chosen in its dialog.
        std::vector<int> openQuestions;
        std::string openPath;
        {
            GuiWorld w;
            w.answer = yes ? QMessageBox::Yes : QMessageBox::No;
            w.Start();
            const std::string path = ConfigFile(w, "chosen.zev");
            UnsavedEdit(w);
            QVERIFY(w.App().undo.IsModified());
            FileAnswers files;
            files.answers.push_back({CDlgFile::Mode::Open, QString::fromStdString(path)});
            w.Frame().OnCommand(cmd::FileOpen);
            QCOMPARE(files.asked, 1);
            openQuestions = w.messages;
            openPath = w.App().doc->currentPath == path ? "opened" : "not opened";
        }
        // The same file dropped on the window.
        GuiWorld w;
        w.answer = yes ? QMessageBox::Yes : QMessageBox::No;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        const std::string path = ConfigFile(w, "dropped.zev");
        UnsavedEdit(w);
        QVERIFY(w.App().undo.IsModified());
        FileAnswers files;
        QVERIFY(Drop(&f, {QUrl::fromLocalFile(QString::fromStdString(path))}));
        QVERIFY(WaitFor([&] { return w.messages.size() >= openQuestions.size(); }, 5000));
        QTest::qWait(50); // the open itself runs after the drop's event
        QCOMPARE(files.asked, 0);
        QCOMPARE(w.messages, openQuestions);
        QCOMPARE(w.App().doc->currentPath == path ? "opened" : "not opened", openPath);
        QVERIFY(f.DocumentUi().droppedPath.empty());

        // Not a single local file: the window does not take the drag.
        const QUrl other = QUrl::fromLocalFile(QString::fromStdString(ConfigFile(w, "b.zev")));
        QVERIFY(!Drop(&f, {QUrl(QStringLiteral("https://example.org/a.zev"))}));
        QVERIFY(!Drop(&f, {QUrl::fromLocalFile(QString::fromStdString(path)), other}));
        QVERIFY(!Drop(&f, {}));
    }

    // A file that is no configuration is refused by the drop as by File > Open.
    void aDroppedFileThatIsNoConfigurationIsRefused() {
        GuiWorld w;
        w.Start(false, true);
        const std::string before = w.App().doc->currentPath;
        const std::string path = w.home.Path("notes.txt");
        std::FILE* out = std::fopen(path.c_str(), "wb");
        QVERIFY(out);
        std::fputs("not a configuration\n", out);
        std::fclose(out);
        QVERIFY(Drop(&w.Frame(), {QUrl::fromLocalFile(QString::fromStdString(path))}));
        QVERIFY(WaitFor([&] { return !w.messages.empty(); }, 5000));
        QCOMPARE(w.messages.back(), msg::FileUnreadable);
        QCOMPARE(w.App().doc->currentPath, before);
    }

    // Size, place and the docks come back at the next start of the same program directory,
    // and stay apart from every other one.
    void theLayoutIsKeptPerProgramDirectory() {
        GuiWorld w;
        w.Start(false, true);
        CMainFrame* f = &w.Frame();
        f->showNormal();
        f->setGeometry(120, 90, 900, 640);
        QVERIFY(WaitFor([&] { return f->size() == QSize(900, 640); }, 5000));
        const bool invalidShown = f->InvalidDock()->isVisible();
        f->InvalidDock()->setVisible(!invalidShown);
        f->LogDock()->setVisible(true);
        w.app.reset(); // the end of the run

        w.Start(false, true);
        f = &w.Frame();
        QVERIFY(WaitFor([&] { return f->isVisible(); }, 5000));
        QCOMPARE(f->size(), QSize(900, 640));
        QVERIFY(!f->isMaximized());
        QCOMPARE(f->InvalidDock()->isVisible(), !invalidShown);
        QVERIFY(f->LogDock()->isVisible());

        // Another program directory starts with the default layout: maximised.
        GuiWorld other;
        other.Start(false, true);
        QVERIFY(WaitFor([&] { return other.Frame().isVisible(); }, 5000));
        QVERIFY(other.Frame().size() != QSize(900, 640));
    }

    // The contents name every section of the page, in both languages, and every anchor they
    // point to is on the page.
    void theHelpContentsListEverySection() {
        for (int language : {0, 1}) {
            const QString page = HelpPage(language);
            QVERIFY(!page.isEmpty());
            const qsizetype start = page.indexOf(QStringLiteral("<ul>"));
            const qsizetype end = page.indexOf(QStringLiteral("</ul>"), start);
            QVERIFY(start > 0 && end > start);
            const QString contents = page.mid(start, end - start);
            QStringList listed;
            static const QRegularExpression entry(
                QStringLiteral("<a href=\"#([^\"]+)\">([^<]+)</a>"));
            for (auto m = entry.globalMatch(contents); m.hasNext();) {
                auto e = m.next();
                listed << e.captured(2);
                QVERIFY2(page.contains(QStringLiteral("<a name=\"%1\">").arg(e.captured(1))),
                         qPrintable(e.captured(1)));
            }
            QStringList sections;
            static const QRegularExpression heading(QStringLiteral("<h2>([^<]+)</h2>"));
            for (auto m = heading.globalMatch(page.mid(end)); m.hasNext();)
                sections << m.next().captured(1);
            QVERIFY(sections.size() >= 37);
            QCOMPARE(listed, sections);
        }
        // Both pages have the same sections.
        QCOMPARE(HelpPage(0).count(QStringLiteral("<h2>")),
                 HelpPage(1).count(QStringLiteral("<h2>")));
    }

    // Every menu path the help names in bold ("Program > Read from Radio") is a path of the
    // menus in the help's own language.
    void theHelpNamesTheMenusAsTheMenusDo() {
        GuiWorld w(FullServiceLevel, "ZB510", "Zevra B5", "400-470");
        w.Start();
        CMainFrame& f = w.Frame();
        for (int language : {0, 1}) {
            w.App().lang.SelectLanguage(language, false);
            f.ApplyLanguage();
            f.RefreshAfterLoad();
            static const QRegularExpression bold(QStringLiteral("<b>([^<]*&gt;[^<]*)</b>"));
            int paths = 0;
            for (auto m = bold.globalMatch(HelpPage(language)); m.hasNext();) {
                QString text = m.next().captured(1).simplified();
                QStringList path = text.split(QStringLiteral(" &gt; "));
                for (QString& p : path)
                    p = Plain(p);
                QVERIFY2(MenuItem(f.menuBar()->actions(), path), qPrintable(text));
                ++paths;
            }
            QVERIFY(paths >= 10);
        }
    }

    // Escape closes the help window.
    void escapeClosesTheHelp() {
        GuiWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        f.OnCommand(cmd::HelpTopics);
        CHelpWindow* help = f.HelpWindow();
        QVERIFY(help->isVisible());
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->Browser(), Qt::Key_Escape);
        QVERIFY(WaitFor([&] { return !help->isVisible(); }, 5000));
    }

    // In Spanish the question buttons read Sí and No, and the record bar "1 de 16".
    void spanishButtonsAndRecordBar() {
        GuiWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        w.App().lang.SelectLanguage(1, false);
        f.ApplyLanguage();
        f.RefreshAfterLoad();

        SetMessageHook({}); // the real message box
        QStringList buttons;
        zevguitest::WhenModal<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            box->button(QMessageBox::No)->click();
        });
        const auto answer = ShowMessageId(&f, w.App().lang, msg::ConfirmExitSave, {},
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                          MsgIcon::Warning);
        QCOMPARE(answer, QMessageBox::No);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("No"),
                                       QString::fromUtf8("S\xc3\xad")}));

        f.Action(cmd::Channels)->trigger();
        CChildFrame* child = f.ActiveChild();
        QVERIFY(child);
        const int count = int(w.App().store.Channels().size());
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("1 de %1").arg(count));
        // Back in English, the open window follows.
        w.App().lang.SelectLanguage(0, false);
        f.ApplyLanguage();
        QCOMPARE(child->PositionLabel()->text(), QStringLiteral("1 of %1").arg(count));
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
