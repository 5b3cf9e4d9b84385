// Alt keys: within one window no two visible controls (buttons, labelled fields, group boxes,
// tabs, the menu bar's menus) take the same Alt letter, in English and Spanish. Two controls
// with one letter make Alt+letter cycle the focus between them instead of pressing either,
// and a control that shares its letter with a menu loses it to the menu.

#include "GuiFixture.h"

#include "core/language/TextIds.h"
#include "gui/document/ModelDlg.h"
#include "gui/features/PasswordDlgs.h"
#include "gui/frame/AboutDlg.h"
#include "gui/frame/ChannelCsvUi.h"
#include "gui/frame/LanguageDlg.h"
#include "gui/frame/ViewManager.h"
#include "gui/print/PrintTreeDlg.h"
#include "gui/transfer/CommPortDlg.h"
#include "gui/transfer/TransferDlg.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

namespace {

// The Alt letter of a text ("&&" is a plain ampersand), lower case; a null char when none.
QChar AltLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

// Every Alt letter that two visible controls of `window` take, as "text / text".
QStringList WindowClashes(QWidget* window) {
    QMap<QChar, QString> taken;
    QStringList clashes;
    auto add = [&](const QString& text) {
        const QChar key = AltLetter(text);
        if (key.isNull())
            return;
        if (taken.contains(key))
            clashes << taken[key] + QStringLiteral(" / ") + text;
        else
            taken.insert(key, text);
    };
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->isVisibleTo(window))
            for (QAction* a : bar->actions())
                if (a->isVisible() && !a->isSeparator())
                    add(a->text());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            add(l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    add(t->tabText(i));
    }
    return clashes;
}

// The clashes of a window on each page of each of its tab widgets, named by `where`.
QStringList AllPageClashes(QWidget* window, const QString& where) {
    QStringList out;
    auto note = [&](const QString& page) {
        for (const QString& c : WindowClashes(window))
            out << where + page + QStringLiteral(": ") + c;
    };
    note(QString());
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            note(QStringLiteral(" [") + tabs->tabText(i) + QStringLiteral("]"));
        }
        tabs->setCurrentIndex(was);
    }
    out.removeDuplicates();
    return out;
}

} // namespace

class MnemonicTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void letterParsing() {
        QCOMPARE(AltLetter(QStringLiteral("P&rint")), QChar(u'r'));
        QCOMPARE(AltLetter(QStringLiteral("Save && &Close")), QChar(u'c'));
        QVERIFY(AltLetter(QStringLiteral("Tom && Jerry")).isNull());
        QVERIFY(AltLetter(QStringLiteral("End&")).isNull());
        // The walk finds a clash it is shown.
        QWidget window;
        auto* a = new QPushButton(QStringLiteral("&First"), &window);
        auto* b = new QPushButton(QStringLiteral("&File"), &window);
        a->move(0, 0);
        b->move(0, 40);
        QCOMPARE(WindowClashes(&window).size(), 1);
        b->setText(QStringLiteral("F&ile"));
        QVERIFY(WindowClashes(&window).isEmpty());
    }

    void mainWindowWithEachForm_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("modelId");
        QTest::newRow("English, full model") << 0 << QStringLiteral("ZB510");
        QTest::newRow("Spanish, full model") << 1 << QStringLiteral("ZB510");
        QTest::newRow("English, reduced model") << 0 << QStringLiteral("ZX446A");
        QTest::newRow("Spanish, reduced model") << 1 << QStringLiteral("ZX446A");
    }

    // The main window alone and with each form the service level offers, one at a time; the
    // channel list through the channel form's switch button.
    void mainWindowWithEachForm() {
        QFETCH(int, language);
        QFETCH(QString, modelId);
        const bool reduced = modelId == QStringLiteral("ZX446A");
        GuiWorld w(FullServiceLevel, modelId.toStdString(), reduced ? "Zevra P4" : "Zevra B5",
                   reduced ? "446-446" : "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        w.App().lang.SelectLanguage(language, false);
        f.ApplyLanguage();
        f.RefreshAfterLoad();
        QStringList clashes = AllPageClashes(&f, QStringLiteral("main window"));
        int forms = 0;
        // The record forms open from their group nodes; the others from their own.
        std::vector<int> commands = {cmd::Channels, cmd::Personalities};
        for (const ViewRegistryRow& row : ViewRegistry())
            commands.push_back(row.command);
        for (int command : commands) {
            QAction* open = f.Action(command);
            if (!open || !open->isVisible() || !open->isEnabled())
                continue;
            open->trigger();
            if (!f.ActiveChild())
                continue; // an action the model keeps out of its menus and tree
            ++forms;
            const QString where = zevguitest::Title(f);
            clashes << AllPageClashes(&f, where);
            if (QPushButton* toList = f.ActiveChild()->BarButton(ctl::BarListView);
                toList && toList->isVisible()) {
                QTest::mouseClick(toList, Qt::LeftButton);
                clashes << AllPageClashes(&f, zevguitest::Title(f));
            }
            f.CloseAllWindows();
        }
        QVERIFY(forms >= (reduced ? 9 : 11));
        clashes.removeDuplicates();
        for (const QString& c : clashes)
            qWarning("%s", qPrintable(c));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    // The record bar's letters press its buttons on the channel form, where the menus and the
    // copy button once took them.
    void recordBarLettersPressTheirButtons() {
        for (int language : {0, 1}) {
            GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
            w.Start(false, true);
            CMainFrame& f = w.Frame();
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            w.App().lang.SelectLanguage(language, false);
            f.ApplyLanguage();
            f.RefreshAfterLoad();
            f.Action(cmd::Channels)->trigger();
            CChildFrame* child = f.ActiveChild();
            QVERIFY(child);
            const QString first = child->PositionLabel()->text();
            auto press = [&](int button) {
                const QChar key = AltLetter(child->BarButton(button)->text());
                QVERIFY(!key.isNull());
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : child, key.toUpper().unicode(), Qt::AltModifier);
            };
            auto shown = [&] { return child->PositionLabel()->text(); };
            auto becomes = [&](const std::function<bool()>& done) {
                return zevguitest::WaitFor(done, 3000);
            };
            press(ctl::BarLast);
            QVERIFY2(becomes([&] { return shown() != first; }), qPrintable(shown()));
            const QString last = shown();
            press(ctl::BarPrevious);
            QVERIFY(becomes([&] { return shown() != last; }));
            press(ctl::BarFirst);
            QVERIFY(becomes([&] { return shown() == first; }));
            press(ctl::BarNext);
            QVERIFY(becomes([&] { return shown() != first; }));
            QVERIFY(f.ActiveChild() == child); // no menu opened, no other window
            QVERIFY(!QApplication::activePopupWidget());
        }
    }

    void dialogs_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Spanish") << 1;
    }

    // Each dialog the main window opens, shown on its own.
    void dialogs() {
        QFETCH(int, language);
        GuiWorld w(FullServiceLevel, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CZevApp& app = w.App();
        app.lang.SelectLanguage(language, false);
        f.ApplyLanguage();
        std::vector<std::pair<QString, std::unique_ptr<QWidget>>> dialogs;
        dialogs.emplace_back("About", std::make_unique<CAboutDlg>(app.lang, &f));
        dialogs.emplace_back(
            "Read", std::make_unique<CTransferDlg>(TransferMode::Read, app.lang, app.ports, &f));
        dialogs.emplace_back(
            "Write", std::make_unique<CTransferDlg>(TransferMode::Write, app.lang, app.ports, &f));
        dialogs.emplace_back("Port", std::make_unique<CCommPortDlg>(app.lang, app.ports, 1, &f));
        dialogs.emplace_back("Model", std::make_unique<CModelDlg>(app.lang, &f));
        dialogs.emplace_back("Language", std::make_unique<CLanguageDlg>(app.lang, &f));
        dialogs.emplace_back("Print", std::make_unique<CPrintTreeDlg>(
                                          app.lang, 16, 2, std::set<int>{}, [] {}, &f));
        dialogs.emplace_back("Password", std::make_unique<CPasswordDlg>(app.lang, &f));
        dialogs.emplace_back("New password",
                             std::make_unique<CChangePasswordDlg>(app.lang, "12345678", &f));
        QStringList clashes;
        for (auto& [name, dlg] : dialogs) {
            dlg->show();
            clashes << AllPageClashes(dlg.get(), name);
            dlg->hide();
        }

        // The import dialog, through the File menu.
        w.home.WriteFile("in.csv", "Location,Name,Frequency,Tone,rToneFreq,Mode\r\n"
                                   "1,Yard,446.00625,Tone,67.0,NFM\r\n");
        SetCsvPathHook([&w](bool, QString& p) {
            p = QString::fromStdString(w.home.Path("in.csv"));
            return true;
        });
        bool seen = false;
        zevguitest::WhenModal<CImportChannelsDlg>([&](CImportChannelsDlg* dlg) {
            seen = true;
            clashes << AllPageClashes(dlg, QStringLiteral("Import"));
            dlg->reject();
        });
        f.Action(cmd::ImportChannels)->trigger();
        SetCsvPathHook({});
        QVERIFY(seen);
        for (const QString& c : clashes)
            qWarning("%s", qPrintable(c));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(MnemonicTest)
#include "MnemonicTest.moc"
