// Printing in the desktop program: the selection dialog by keyboard and its buttons, the rows
// it selects, the one-form print of the record bar and the tab menu, the preview (and closing
// the program while it is open), and Export as PDF.

#include "GuiFixture.h"

#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/PrintReport.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/HelpWindow.h"
#include "gui/frame/PrintUi.h"
#include "gui/frame/ViewManager.h"
#include "gui/print/PrintTreeDlg.h"

#include "core/util/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

// Checks inside the dialog hooks, where QVERIFY cannot return: failures are collected and
// verified after the command came back.
QStringList g_failures;
// Records the failed condition's source text in g_failures instead of returning, so it works
// inside the dialog hooks that return bool. The do/while(0) makes it a single statement, safe
// after an unbraced if.
#define CHECK(c)                                                                                   \
    do {                                                                                           \
        if (!(c))                                                                                  \
            g_failures << QStringLiteral(#c);                                                      \
    } while (0)
// Records the text "(a) == (b)" on failure; both operands are evaluated once, inside the
// comparison.
#define CHECK_EQ(a, b) CHECK((a) == (b))

namespace {

// Walks every item of the tree depth-first, not only the top level, and returns the first whose
// column 0 holds `command` under Qt::UserRole. nullptr means the command is not offered, which the
// tests use to prove a form is left out.
QTreeWidgetItem* ItemOf(QTreeWidget* tree, int command) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == command)
            return *it;
    return nullptr;
}

// The commands of the store's print pages marked selected. This is what a print or export leaves
// behind, and it is read after the dialog has closed.
std::set<int> SelectedCommands(CParamStore& store) {
    std::set<int> out;
    for (const PrintPage& p : store.PrintPages())
        if (p.selected)
            out.insert(p.command);
    return out;
}

// True only when the file opens, begins with "%PDF-" and is over 1000 bytes. The 31-byte "old
// report" written below begins with "%PDF-" yet fails here, so a stub can never pass for a written
// report.
bool IsPdf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clears failures before each test function so one function's CHECKs are never charged to the
    // next.
    void init() { g_failures.clear(); }
    // Fails the test function (each data row included) when any hook CHECK failed while a command
    // was running.
    void cleanup() {
        QVERIFY2(g_failures.isEmpty(), qPrintable(g_failures.join(QLatin1Char('\n'))));
    }

    void selectionDialogTicksByKeyboardAndSelectsRows() {
        // At this service level the data watch can be reached in the navigation tree, so its
        // absence from the print tree below is a real exclusion.
        GuiWorld w(9, "ZB510", "Zevra B5", "400-470"); // the data watch is in the navigation tree
        w.Start();
        CMainFrame& f = w.Frame();
        std::vector<QString> shown;
        std::set<int> ticked;
        // Each modal dialog the print code opens comes here instead of running; the return value
        // stands for OK or Cancel. The selection tree comes first and then the printer dialog,
        // which is refused so nothing prints.
        f.PrintUi().runDialog = [&](QWidget* d) {
            shown.push_back(QString::fromLatin1(d->metaObject()->className()));
            auto* dlg = qobject_cast<CPrintTreeDlg*>(d);
            if (!dlg)
                return false; // the printer dialog: cancelled, nothing is printed
            QTreeWidget* tree = dlg->Tree();
            CHECK(!ItemOf(tree, cmd::DataWatch));
            CHECK(!ItemOf(tree, cmd::Embedded));
            // Space on a group ticks it and everything under it.
            tree->setFocus();
            tree->setCurrentItem(ItemOf(tree, cmd::RadioSettings));
            QTest::keyClick(tree, Qt::Key_Space);
            // Taken right after Space on the group; the CHECK compares it with the group and its
            // five members.
            ticked = dlg->TickedCommands();
            CHECK_EQ(ticked, (std::set<int>{cmd::RadioSettings, cmd::Keys, cmd::Misc, cmd::Volume,
                                            cmd::Vox, cmd::Mode}));
            // Down to Keys, Space clears it; the group is then partly ticked.
            QTest::keyClick(tree, Qt::Key_Down);
            QTest::keyClick(tree, Qt::Key_Space);
            // Unticking one child leaves the group partly ticked, not unticked.
            CHECK_EQ(ItemOf(tree, cmd::RadioSettings)->checkState(0), Qt::PartiallyChecked);
            // Buttons are found by their controlId property rather than by text, so the lookup
            // does not depend on the language.
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->property("controlId").toInt() == ctl::PrintTreeSelectAll)
                    b->click();
            // Select All reaches even the test frequencies, a section outside the radio settings
            // group.
            CHECK_EQ(dlg->TickedCommands().count(cmd::TestFreq), 1u);
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->property("controlId").toInt() == ctl::PrintTreeClearAll)
                    b->click();
            CHECK(dlg->TickedCommands().empty());
            ItemOf(tree, cmd::Channels)->setCheckState(0, Qt::Checked);
            ItemOf(tree, cmd::Vox)->setCheckState(0, Qt::Checked);
            // The final ticks: the Channels group and Vox. Returning true accepts the tree, which
            // then leads to the printer dialog.
            ticked = dlg->TickedCommands();
            return true;
        };
        f.OnCommand(cmd::Print);
        // Exactly two dialogs: the selection tree, then the printer dialog.
        QCOMPARE(shown.size(), std::size_t{2});
        QCOMPARE(shown[0], QStringLiteral("zev::gui::CPrintTreeDlg"));
        QCOMPARE(shown[1], QStringLiteral("QPrintDialog"));
        // The ticked set holds the channel records under the ticked group, while the store below
        // keeps only the group and Vox.
        QVERIFY(ticked.count(cmd::Channel)); // a ticked group ticks its records
        QCOMPARE(SelectedCommands(w.App().store), (std::set<int>{cmd::Vox, cmd::Channels}));

        // Cancel keeps the last selection; the next dialog opens with it ticked.
        std::set<int> reopened;
        // Every dialog is cancelled here, starting with the selection tree itself.
        f.PrintUi().runDialog = [&](QWidget* d) {
            if (auto* dlg = qobject_cast<CPrintTreeDlg*>(d))
                reopened = dlg->TickedCommands();
            return false;
        };
        f.OnCommand(cmd::Print);
        QVERIFY(reopened.count(cmd::Vox) && reopened.count(cmd::Channels));
        // Cancelling the tree leaves the earlier selection in the store unchanged.
        QCOMPARE(SelectedCommands(w.App().store), (std::set<int>{cmd::Vox, cmd::Channels}));

        // OK with nothing ticked: no page, so no printer dialog either.
        shown.clear();
        // OK on a tree with everything cleared.
        f.PrintUi().runDialog = [&](QWidget* d) {
            shown.push_back(QString::fromLatin1(d->metaObject()->className()));
            if (auto* dlg = qobject_cast<CPrintTreeDlg*>(d))
                dlg->SetAll(false);
            return true;
        };
        f.OnCommand(cmd::Print);
        // No page is selected, so the printer dialog never opens.
        QCOMPARE(shown, (std::vector<QString>{QStringLiteral("zev::gui::CPrintTreeDlg")}));
        QVERIFY(SelectedCommands(w.App().store).empty());
        // No message box is raised for an empty selection either.
        QVERIFY(w.messages.empty());
    }

    void recordBarAndTabMenuPrintOneForm() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("keys.pdf"));
        // With an output file name the accepted job is written to this file, which IsPdf then
        // checks.
        f.PrintUi().Printer().setOutputFileName(out); // the job goes to a file
        std::vector<QString> shown;
        f.PrintUi().runDialog = [&](QWidget* d) {
            shown.push_back(QString::fromLatin1(d->metaObject()->className()));
            return true;
        };
        // A different selection is stored first, to show that the bar's Print replaces it with its
        // own form.
        SelectPrintPages(w.App().store, {cmd::Channels, cmd::Scan});
        CChildFrame* keys = f.OpenView(cmd::Keys, QStringLiteral("Programmable Keys"));
        QVERIFY(keys);
        QPushButton* print = keys->BarButton(ctl::BarPrint);
        QVERIFY(!print->isHidden() && print->isEnabled());
        print->click();
        // The one-form print skips the selection tree and shows only the printer dialog.
        QCOMPARE(shown, (std::vector<QString>{QStringLiteral("QPrintDialog")}));
        QCOMPARE(SelectedCommands(w.App().store), (std::set<int>{cmd::Keys}));
        QVERIFY(IsPdf(out));

        // The tab menu's Print prints the form of that tab.
        QFile::remove(out);
        shown.clear();
        CChildFrame* vox = f.OpenView(cmd::Vox, QStringLiteral("VOX"));
        QVERIFY(vox);
        QMdiSubWindow* voxWindow = f.MdiArea()->activeSubWindow();
        // The tab command names its subwindow, so the form printed is VOX, the one just opened.
        f.ViewManager().RunTabCommand(cmd::Print, voxWindow);
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(SelectedCommands(w.App().store), (std::set<int>{cmd::Vox}));
        QVERIFY(IsPdf(out));

        // Cancelling the printer dialog prints nothing.
        QFile::remove(out);
        // The printer dialog is refused, so no file may appear.
        f.PrintUi().runDialog = [](QWidget*) { return false; };
        print->click();
        QVERIFY(!QFile::exists(out));
        QVERIFY(w.messages.empty());
    }

    // At the full service level the emergency form's Print button prints its section.
    void emergencyFormPrintsItsSection() {
        GuiWorld w(FullServiceLevel, "ZB510", "Zevra B5", "400-470");
        w.Start();
        CMainFrame& f = w.Frame();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("emergency.pdf"));
        f.PrintUi().Printer().setOutputFileName(out);
        // Accepts every dialog, so the print goes through to the file.
        f.PrintUi().runDialog = [](QWidget*) { return true; };
        f.Action(cmd::Emergency)->trigger();
        QVERIFY(f.ActiveChild());
        f.ActiveChild()->BarButton(ctl::BarPrint)->click();
        QCOMPARE(SelectedCommands(w.App().store), (std::set<int>{cmd::Emergency}));
        QVERIFY(IsPdf(out));
        // The report is rebuilt from the selection the Print button left behind; its first line's
        // second cell must be the emergency form's title.
        const std::vector<PrintLine> lines = BuildReport(w.App().store, w.App().lang);
        QVERIFY(!lines.empty());
        QCOMPARE(QString::fromStdString(lines.front().cells.at(1)),
                 QString::fromStdString(w.App().lang.ControlText(ctl::EmergencyForm)));
    }

    void previewShowsTheSelectedPagesAndClosingAsksNothing() {
        GuiWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        // Enough sections for more than one page (the channels alone take half of one).
        SelectPrintPages(w.App().store, {cmd::RadioInfo, cmd::Keys, cmd::Misc, cmd::Channels,
                                         cmd::Personalities, cmd::Scan, cmd::TestFreq});
        int pages = -1;
        bool closed = false;
        // Only the preview dialog is run; any other dialog is refused.
        f.PrintUi().runDialog = [&](QWidget* d) {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(d);
            if (!dlg)
                return false;
            dlg->show();
            auto* preview = dlg->findChild<QPrintPreviewWidget*>();
            if (preview) {
                // updatePreview renders the pages before pageCount is read; otherwise the count
                // could lag behind the report.
                preview->updatePreview();
                pages = preview->pageCount();
            }
            // Closing the program now asks no question.
            CHECK(f.printPreviewActive);
            closed = f.close();
            dlg->close();
            return true;
        };
        f.OnCommand(cmd::PrintPreview);
        const PageMetrics a4;
        // The same report laid out on default metrics, so the preview must show the same number of
        // pages.
        const int expected =
            LayOutPages(BuildReport(w.App().store, w.App().lang), a4.LinesPerPage()).pageCount;
        QVERIFY(expected >= 2);
        QCOMPARE(pages, expected);
        QVERIFY(closed);
        QVERIFY(w.messages.empty());
        // The flag is cleared once the preview has returned.
        QVERIFY(!f.printPreviewActive);
    }

    void selectionDialogInSpanishWithItsHelp() {
        GuiWorld w;
        // The settings file starts the program in Spanish with the reduced model, before Start
        // reads it.
        w.home.WriteFile("Settings.ini", "[Setting]\nLanguage=1\nModelID=ZX446A\n"
                                         "ModelName=Zevra P4\nFreqRange=446-446\n");
        w.Start();
        CMainFrame& f = w.Frame();
        QStringList buttons;
        QString anchor;
        f.PrintUi().runDialog = [&](QWidget* d) {
            auto* dlg = qobject_cast<CPrintTreeDlg*>(d);
            if (!dlg)
                return false;
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                buttons << b->text();
            // F1 in the tree opens help; the anchor it lands on is read straight away, while the
            // dialog is still open.
            QTest::keyClick(dlg->Tree(), Qt::Key_F1);
            anchor = f.HelpWindow()->Anchor();
            return false;
        };
        f.OnCommand(cmd::Print);
        QVERIFY2(buttons.contains(QStringLiteral("Seleccionar todo")),
                 qPrintable(buttons.join(',')));
        QVERIFY(buttons.contains(QStringLiteral("Quitar todo")));
        // The anchor must match this string exactly, and the page must be the Spanish help file.
        QCOMPARE(anchor, QStringLiteral("c7210"));
        QVERIFY(f.HelpWindow()->PagePath().endsWith(QStringLiteral("help/zevcps_S.html")));
        // The footer follows the language.
        QCOMPARE(QString::fromStdString(PrintPageText(w.App().lang, 2, 5)),
                 QStringLiteral("Página 2 de 5"));
    }

    void exportPdfWritesTheChosenSections() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        QTemporaryDir dir;
        // No extension is given; the export must add ".pdf".
        const QString out = dir.filePath(QStringLiteral("fleet"));
        f.PrintUi().runDialog = [&](QWidget* d) {
            if (auto* dlg = qobject_cast<CPrintTreeDlg*>(d)) {
                dlg->SetAll(true);
                return true;
            }
            return false;
        };
        // Replaces the file chooser with a fixed path.
        f.PrintUi().choosePdfPath = [&] { return out; };
        f.OnCommand(cmd::ExportPdf);
        QVERIFY(IsPdf(out + QStringLiteral(".pdf"))); // the extension is added
        // The status bar names the file written, extension and all.
        QCOMPARE(f.statusBar()->currentMessage(),
                 QStringLiteral("The report was written to %1.pdf").arg(out));
        // Select All in the tree is stored, the test frequencies included.
        QCOMPARE(SelectedCommands(w.App().store).count(cmd::TestFreq), 1u);
        // Before any print setup the PDF page is A4.
        QCOMPARE(f.PrintUi().PdfPageLayout().pageSize().id(), QPageSize::A4);

        // A folder that cannot be written: the message says so.
        f.PrintUi().choosePdfPath = [] { return QStringLiteral("/nonexistent-dir/x.pdf"); };
        f.statusBar()->clearMessage();
        f.OnCommand(cmd::ExportPdf);
        QCOMPARE(w.messages, (std::vector<int>{msg::PdfWriteFailed}));
        // The failure raises a message and leaves the status bar empty.
        QVERIFY(f.statusBar()->currentMessage().isEmpty()); // no word of a file not written

        // In Spanish too.
        w.App().lang.SelectLanguage(1, false);
        f.PrintUi().choosePdfPath = [&] { return out; };
        f.OnCommand(cmd::ExportPdf);
        QCOMPARE(f.statusBar()->currentMessage(),
                 QStringLiteral("El informe se ha guardado en %1.pdf").arg(out));
        // Back to English so the checks that follow compare English text.
        w.App().lang.SelectLanguage(0, false);

        // After a page size was chosen in the print setup, the PDF takes it.
        f.PrintUi().Printer().setPageSize(QPageSize(QPageSize::Letter));
        f.PrintUi().Printer().setPageOrientation(QPageLayout::Landscape);
        // Accepts only the page setup dialog, which keeps the printer's Letter landscape layout.
        f.PrintUi().runDialog = [](QWidget* d) {
            return QString::fromLatin1(d->metaObject()->className()) ==
                   QStringLiteral("QPageSetupDialog");
        };
        f.OnCommand(cmd::PrintSetup);
        const QPageLayout chosen = f.PrintUi().PdfPageLayout();
        QCOMPARE(chosen.pageSize().id(), QPageSize::Letter);
        // Landscape: the report is laid out on the turned page.
        const PageMetrics m = MetricsOf(chosen);
        // Letter is 215.9 by 279.4 mm; in landscape the width is the long side, given here in
        // tenths of a millimetre.
        QCOMPARE(m.paperWidth, 2794);
        QCOMPARE(m.paperHeight, 2159);
        // (2159 - 300) / 50 is 37 in integer division, minus 5 gives 32 lines.
        QCOMPARE(m.LinesPerPage(), (2159 - 300) / 50 - 5);
        const QString landscape = dir.filePath(QStringLiteral("wide.pdf"));
        f.PrintUi().runDialog = [&](QWidget* d) {
            if (auto* dlg = qobject_cast<CPrintTreeDlg*>(d)) {
                dlg->SetAll(true);
                return true;
            }
            return false;
        };
        f.PrintUi().choosePdfPath = [&] { return landscape; };
        f.OnCommand(cmd::ExportPdf);
        // The path already ends in ".pdf", so it is written as given, with no second extension.
        QVERIFY(IsPdf(landscape));
    }

    // A PDF that cannot be written whole leaves the old one as it was and says so; a name a
    // fixed temporary scheme would use, planted as a link, is never followed.
    void exportPdfNeverDamagesTheOldFile_data() {
        // The rows cover three failing file steps, a folder at the target name and a planted link.
        QTest::addColumn<int>("fault"); // a FileStep to fail with ENOSPC, -1 for none
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<bool>("written");
        QTest::newRow("disk full") << static_cast<int>(FileStep::Write) << false << false;
        QTest::newRow("flush fails") << static_cast<int>(FileStep::Sync) << false << false;
        QTest::newRow("rename fails") << static_cast<int>(FileStep::Rename) << false << false;
        QTest::newRow("a folder of that name") << -1 << true << false;
        QTest::newRow("link planted at the old temporary name") << -1 << false << true;
    }
    // In every row the symlink sits at the target name plus ".part"; the victim file must come
    // through unchanged.
    void exportPdfNeverDamagesTheOldFile() {
        QFETCH(int, fault);
        QFETCH(bool, folderInPlace);
        QFETCH(bool, written);
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("report.pdf"));
        // This is 31 bytes, too short for IsPdf, so the old file is checked byte for byte.
        const QByteArray old = "%PDF-1.4 the old report, whole\n";
        if (folderInPlace) {
            // A folder at the target's name must survive as a folder, with the export reported as
            // failed.
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("report.pdf")));
        } else {
            QFile file(out);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QString victim = dir.filePath(QStringLiteral("victim"));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("untouched");
        }
        // Writing through this link would overwrite the victim; the check at the end shows the
        // export uses some other temporary name.
        QVERIFY(QFile::link(victim, out + QStringLiteral(".part")));
        f.PrintUi().runDialog = [&](QWidget* d) {
            if (auto* dlg = qobject_cast<CPrintTreeDlg*>(d)) {
                dlg->SetAll(true);
                return true;
            }
            return false;
        };
        f.PrintUi().choosePdfPath = [&] { return out; };
        // Returns ENOSPC at the step this row names and 0 at every other step. The -1 rows never
        // equal a step this hook is called with, so nothing fails.
        SetFileFaultHook(
            [fault](FileStep step) { return static_cast<int>(step) == fault ? ENOSPC : 0; });
        f.OnCommand(cmd::ExportPdf);
        // Reset right away so that no later command hits the fault.
        SetFileFaultHook({});
        // Only the link row writes: the new report replaces the old, and no message is raised.
        if (written) {
            QVERIFY(IsPdf(out));
            QVERIFY(w.messages.empty());
        } else {
            QCOMPARE(w.messages, (std::vector<int>{msg::PdfWriteFailed}));
            if (!folderInPlace) {
                QFile file(out);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), old);
            } else {
                QVERIFY(QFileInfo(out).isDir());
            }
        }
        // Checked in every row, failures included: the planted link was never followed.
        QFile planted(victim);
        QVERIFY(planted.open(QIODevice::ReadOnly));
        QCOMPARE(planted.readAll(), QByteArray("untouched"));
    }
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
