// The File commands through the frame: open, save under another name and reopen, the
// refused save with invalid data, New's question, the recent files and Exit.

#include "GuiFixture.h"

#include "core/document/ConfigFile.h"
#include "core/document/FileInfo.h"
#include "core/language/TextIds.h"
#include "core/shell/UndoHistory.h"
#include "core/store/MemoryMap.h"
#include "gui/document/DlgFile.h"
#include "gui/document/ModelDlg.h"
#include "gui/frame/LanguageDlg.h"
#include "gui/frame/LogPanes.h"
#include "gui/transfer/TransferDlg.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <array>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace zev;
using namespace zev::gui;
using zevguitest::FileAnswers;
using zevguitest::FileImage;
using zevguitest::GuiWorld;

namespace {

using Image = std::array<std::uint8_t, ImageSize>;

Image StoreImage(GuiWorld& w) {
    Image image{};
    std::memcpy(image.data(), w.App().store.Image(), ImageSize);
    return image;
}

// Marks every personality unused: each channel then names a personality that is not there,
// which the validation reports.
void BreakPersonalities(GuiWorld& w) {
    for (auto& p : w.App().store.Personalities())
        p->used = 0;
}

// An unsaved edit, as a form makes one: a bit of channel 1 changed and the step recorded.
// Returns the edited byte.
std::uint8_t Edit(GuiWorld& w) {
    auto& c = *w.App().store.Channels().front();
    c[ChannelRecord::Switches] ^= 1u << ChannelRecord::CompandorBit;
    w.App().undo.RecordStep();
    return c[ChannelRecord::Switches];
}

std::uint8_t EditedByte(GuiWorld& w) {
    return (*w.App().store.Channels().front())[ChannelRecord::Switches];
}

} // namespace

class DocumentUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveUnderAnotherNameAndReopenKeepsTheImage() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        const std::string a = w.home.Path("first.zev");
        const std::string b = w.home.Path("second.zev");
        FileAnswers files;
        files.comment = QStringLiteral("before the trip");
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(a)},
                         {CDlgFile::Mode::Open, QString::fromStdString(a)},
                         {CDlgFile::Mode::Save, QString::fromStdString(b)},
                         {CDlgFile::Mode::Open, QString::fromStdString(b)}};

        f.OnCommand(cmd::FileSaveAs); // the configuration into a file of ours
        f.OnCommand(cmd::FileOpen);
        const Image opened = StoreImage(w);
        QVERIFY(opened == FileImage(a));
        QVERIFY(f.windowTitle().endsWith(QStringLiteral("[ %1 ]").arg(QString::fromStdString(a))));

        files.comment = QStringLiteral("after the trip");
        f.OnCommand(cmd::FileSaveAs);
        QVERIFY(FileImage(b) == FileImage(a));
        QCOMPARE(FileInfo(b).comment, std::string("after the trip"));
        QCOMPARE(FileInfo(a).comment, std::string("before the trip"));

        w.App().store.Image()[1500] ^= 0xFF; // the image in the tool changes; the file does not
        f.OnCommand(cmd::FileOpen);
        QVERIFY(StoreImage(w) == opened);
        QCOMPARE(files.asked, 4);
        QVERIFY(files.answers.empty());
        QVERIFY(w.messages.empty());
        // Newest first in the recent-file list.
        QCOMPARE(w.App().recentFiles.size(), 2);
        QCOMPARE(w.App().recentFiles.front(),
                 QFileInfo(QString::fromStdString(b)).absoluteFilePath());
        QVERIFY(f.Action(cmd::RecentFile1)->isVisible());
        QVERIFY(!f.Action(cmd::RecentFile1 + 2)->isVisible());
        // The list lives beside Settings.ini: this program directory's own, and another one
        // starts without it.
        const std::string kept = w.home.ReadFile("recent.ini");
        QVERIFY(kept.find("File1=" +
                          QFileInfo(QString::fromStdString(b)).absoluteFilePath().toStdString()) !=
                std::string::npos);
        GuiWorld other;
        other.Start();
        QVERIFY(other.App().recentFiles.isEmpty());
    }

    // Open and Save As start in the folder used last (Open in its folder, Save As there
    // under the configuration's name); the folder is kept beside the recent-file list, so
    // each program directory has its own.
    void fileDialogsStartInTheFolderUsedLast() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        const QString home = QString::fromStdString(w.home.Dir());
        QVERIFY(QDir(home).mkpath(QStringLiteral("a")) && QDir(home).mkpath(QStringLiteral("b")));
        const QString a = home + QStringLiteral("a/one.zev");
        const QString b = home + QStringLiteral("b/two.zev");
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, a},
                         {CDlgFile::Mode::Open, a},
                         {CDlgFile::Mode::Save, b},
                         {CDlgFile::Mode::Open, b},
                         {CDlgFile::Mode::Save, b}};
        f.OnCommand(cmd::FileSaveAs);
        f.OnCommand(cmd::FileOpen);
        QCOMPARE(files.started.at(1), home + QStringLiteral("a/one.zev"));
        f.OnCommand(cmd::FileSaveAs);
        QCOMPARE(files.started.at(2), home + QStringLiteral("a/one.zev"));
        // b was used last: Open starts there, though the file opened last is in a.
        w.App().doc->currentPath = a.toStdString();
        f.OnCommand(cmd::FileOpen);
        QCOMPARE(files.started.at(3), home + QStringLiteral("b"));
        f.OnCommand(cmd::FileSaveAs);
        QCOMPARE(files.started.at(4), home + QStringLiteral("b/two.zev"));
        QVERIFY(files.answers.empty());
        QVERIFY(w.messages.empty());

        const std::string kept = w.home.ReadFile("recent.ini");
        QVERIFY2(kept.find("Last=" + (home + QStringLiteral("b")).toStdString()) !=
                     std::string::npos,
                 kept.c_str());
        // A folder that is gone is no start: the file's own folder is.
        QVERIFY(QDir(home + QStringLiteral("b")).removeRecursively());
        QVERIFY(w.App().LastFolder().isEmpty());
        GuiWorld other;
        other.Start();
        QVERIFY(other.App().LastFolder().isEmpty());
    }

    void saveWithInvalidDataShowsTheLogAndWritesNothing() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        const std::string path = w.home.Path("never.zev");
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(path)}};
        BreakPersonalities(w);
        QVERIFY(f.InvalidDock()->isHidden());

        for (int command : {cmd::FileSave, cmd::FileSaveAs, cmd::WriteRadio}) {
            w.messages.clear();
            f.OnCommand(command);
            QCOMPARE(w.messages, std::vector<int>{msg::InvalidData});
        }
        QVERIFY(!QFileInfo::exists(QString::fromStdString(path)));
        QCOMPARE(files.asked, 0);
        QVERIFY(!f.InvalidDock()->isHidden());
        const int rows = w.App().store.InvalidLog().Count();
        QVERIFY(rows > 0);
        QCOMPARE(f.InvalidPane()->topLevelItemCount(), rows);
        QCOMPARE(f.InvalidPane()->KeyOf(0), w.App().store.InvalidLog().Rows().front().key);
        QVERIFY(!f.InvalidPane()->topLevelItem(0)->text(0).isEmpty());
        QVERIFY(f.Action(cmd::InvalidView)->isChecked());
    }

    void newAsksAfterStartUpAndNoKeepsTheConfiguration() {
        GuiWorld w;
        w.Start();
        const std::uint8_t edited = Edit(w);
        w.answer = QMessageBox::No;
        w.Frame().OnCommand(cmd::FileNew);
        QCOMPARE(w.messages, std::vector<int>{msg::ConfirmDiscard});
        QCOMPARE(EditedByte(w), edited);
        w.answer = QMessageBox::Yes;
        w.Frame().OnCommand(cmd::FileNew);
        QCOMPARE(w.messages.size(), std::size_t{2});
        QVERIFY(EditedByte(w) != edited);
    }

    // Every command that replaces the configuration asks question 800 when there are unsaved
    // edits, and only then; a language change and Exit without edits ask nothing. Rows: the
    // command, whether there is an unsaved edit, the answer, whether it asks, whether the edit
    // is still there afterwards.
    void replacingAsksOnlyForUnsavedEdits_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("kept");
        const int yes = QMessageBox::Yes, no = QMessageBox::No, none = 0;
        const int discard = msg::ConfirmDiscard;
        QTest::newRow("New, edited, No") << int(cmd::FileNew) << true << no << discard << true;
        QTest::newRow("New, unedited") << int(cmd::FileNew) << false << no << none << true;
        QTest::newRow("Open, edited, No") << int(cmd::FileOpen) << true << no << discard << true;
        QTest::newRow("Open, edited, Yes") << int(cmd::FileOpen) << true << yes << discard << false;
        QTest::newRow("Open, unedited") << int(cmd::FileOpen) << false << no << none << true;
        QTest::newRow("recent file, edited, No")
            << int(cmd::RecentFile1) << true << no << discard << true;
        QTest::newRow("recent file, edited, Yes")
            << int(cmd::RecentFile1) << true << yes << discard << false;
        QTest::newRow("recent file, unedited")
            << int(cmd::RecentFile1) << false << no << none << true;
        QTest::newRow("Read, edited, No") << int(cmd::ReadRadio) << true << no << discard << true;
        QTest::newRow("Read, edited, Yes: the transfer dialog comes")
            << int(cmd::ReadRadio) << true << yes << discard << true;
        QTest::newRow("Read, unedited: the transfer dialog comes at once")
            << int(cmd::ReadRadio) << false << no << none << true;
        // Model Information with another model chosen.
        QTest::newRow("model change, edited, No")
            << int(cmd::ModelInfo) << true << no << discard << true;
        QTest::newRow("model change, edited, Yes")
            << int(cmd::ModelInfo) << true << yes << discard << false;
        QTest::newRow("model change, unedited")
            << int(cmd::ModelInfo) << false << no << none << false;
        QTest::newRow("language, edited") << int(cmd::Language) << true << no << none << true;
    }
    void replacingAsksOnlyForUnsavedEdits() {
        QFETCH(int, command);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(int, asked);
        QFETCH(bool, kept);
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // A file of the configuration as it starts, saved: the history is unmodified.
        const QString other = QString::fromStdString(w.home.Path("other.zev"));
        {
            FileAnswers files;
            files.answers = {{CDlgFile::Mode::Save, other}};
            f.OnCommand(cmd::FileSaveAs);
        }
        w.App().AddRecent(other);
        f.RebuildMenus();
        const std::string path = w.App().doc->currentPath;
        const std::uint8_t before = EditedByte(w);
        const std::uint8_t after = edited ? Edit(w) : before;
        QCOMPARE(w.App().undo.IsModified(), edited);
        w.messages.clear();
        w.answer = static_cast<QMessageBox::StandardButton>(answer);

        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Open, other}};
        bool transferShown = false;
        std::vector<std::shared_ptr<bool>> polls;
        if (command == cmd::ReadRadio)
            polls.push_back(zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
                transferShown = true;
                dlg->reject();
            }));
        if (command == cmd::ModelInfo)
            polls.push_back(zevguitest::WhenModal<CModelDlg>([](CModelDlg* dlg) {
                dlg->NameCombo()->setCurrentIndex(
                    dlg->NameCombo()->findText(QStringLiteral("Zevra B5")));
                dlg->accept();
            }));
        if (command == cmd::Language)
            polls.push_back(zevguitest::WhenModal<CLanguageDlg>([](CLanguageDlg* dlg) {
                dlg->Combo()->setCurrentIndex(1);
                dlg->accept();
            }));
        f.OnCommand(command);
        for (auto& polling : polls)
            *polling = false; // a window that never opened: the next row's is not taken

        QCOMPARE(w.messages, asked ? std::vector<int>{asked} : std::vector<int>{});
        if (command == cmd::ModelInfo) // kept: the model and the edit; else the other model
            QCOMPARE(w.App().lang.Model().modelId, std::string(kept ? "ZX446A" : "ZB510"));
        if (command != cmd::ModelInfo || kept)
            QCOMPARE(EditedByte(w), kept ? after : before);
        if (command == cmd::ReadRadio)
            QCOMPARE(transferShown, !asked || answer == QMessageBox::Yes);
        if (command == cmd::Language) {
            // Re-texted only: the same file, the same history.
            QCOMPARE(w.App().lang.LanguageIndex(), 1);
            QCOMPARE(w.App().doc->currentPath, path);
            QVERIFY(w.App().undo.IsModified());
            QVERIFY(w.App().undo.CanUndo());
            QVERIFY(w.Frame().windowTitle().endsWith(QStringLiteral(" *")));
        }
    }

    // Exit without unsaved edits closes at once.
    void exitWithoutEditsAsksNothing() {
        GuiWorld w;
        w.Start();
        w.Frame().show();
        QVERIFY(w.Frame().close());
        QVERIFY(w.messages.empty());
    }

    void unreadableRecentFileLeavesTheList() {
        GuiWorld w;
        w.Start();
        w.App().AddRecent(QString::fromStdString(w.home.Path("gone.zev")));
        w.Frame().RebuildMenus();
        w.Frame().OnCommand(cmd::RecentFile1);
        QCOMPARE(w.messages, std::vector<int>{msg::RecentFileUnreadable});
        QVERIFY(w.App().recentFiles.isEmpty());
        QVERIFY(!w.Frame().Action(cmd::RecentFile1)->isVisible());
    }

    // Rows: the answer to the question, whether the data is valid, whether the window closes.
    void exitClosesOnlyWhenTheSaveWentThrough_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no") << int(QMessageBox::No) << false << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("yes, saved") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("yes, refused") << int(QMessageBox::Yes) << false << false;
    }
    void exitClosesOnlyWhenTheSaveWentThrough() {
        QFETCH(int, answer);
        QFETCH(bool, valid);
        QFETCH(bool, closes);
        GuiWorld w;
        w.Start();
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(w.home.Path("exit.zev"))}};
        if (!valid)
            BreakPersonalities(w);
        Edit(w); // only unsaved edits make Exit ask
        w.answer = static_cast<QMessageBox::StandardButton>(answer);
        w.Frame().show();
        QCOMPARE(w.Frame().close(), closes);
        QCOMPARE(w.messages.front(), msg::ConfirmExitSave);
        QCOMPARE(QFileInfo::exists(QString::fromStdString(w.home.Path("exit.zev"))),
                 answer == QMessageBox::Yes && valid);
    }

    // Settings.ini is written while the window is still there to say that it failed.
    void exitSaysWhenTheSettingsCannotBeSaved_data() {
        QTest::addColumn<bool>("folderInPlace");
        QTest::newRow("saved") << false;
        QTest::newRow("a folder where Settings.ini was") << true;
    }
    void exitSaysWhenTheSettingsCannotBeSaved() {
        QFETCH(bool, folderInPlace);
        GuiWorld w;
        w.Start();
        const QString settings = QString::fromStdString(w.home.Path("Settings.ini"));
        if (folderInPlace) {
            QVERIFY(QFile::remove(settings));
            QVERIFY(QDir().mkdir(settings));
        }
        w.answer = QMessageBox::No;
        w.Frame().show();
        QVERIFY(w.Frame().close());
        // Nothing was edited, so Exit asks nothing; only the failure is said.
        const std::vector<int> expected =
            folderInPlace ? std::vector<int>{msg::SettingsSaveFailed} : std::vector<int>{};
        QCOMPARE(w.messages, expected);
        if (!folderInPlace)
            QVERIFY(w.home.ReadFile("Settings.ini").find("ModelID=ZX446A") != std::string::npos);
        // The program's end does not try (and fail silently) a second time.
        const std::size_t shown = w.messages.size();
        w.app.reset();
        QCOMPARE(w.messages.size(), shown);
    }

    // The preview never waits on a pipe, and never allocates what a damaged comment claims.
    void openDialogPreviewOfFilesItCannotShow_data() {
        QTest::addColumn<int>("kind"); // 0 a FIFO, 1 a sparse file claiming a 512 MiB comment
        QTest::newRow("FIFO") << 0;
        QTest::newRow("comment claiming 512 MiB") << 1;
    }
    void openDialogPreviewOfFilesItCannotShow() {
        QFETCH(int, kind);
        GuiWorld w;
        w.Start();
        const std::string path = w.home.Path("odd.zev");
        if (kind == 0) {
            QCOMPARE(mkfifo(path.c_str(), 0600), 0);
        } else {
            CConfigFile file;
            file.SetHeader(BuildHeader("ZX446A", "Zevra P4", "446-446", 1, 0, "1.01.05"));
            Image image{};
            QVERIFY(file.Write(path, nullptr, 0, image.data(), ImageSize, "c"));
            // The comment length (after magic, header and tag) claims 512 MiB; the file is
            // made that long without taking the space.
            std::string bytes = w.home.ReadFile("odd.zev");
            const std::uint32_t claimed = 512u * 1024 * 1024;
            std::memcpy(bytes.data() + ConfigFirstBlock + 4, &claimed, 4);
            w.home.WriteFile("odd.zev", bytes);
            QCOMPARE(truncate(path.c_str(), static_cast<off_t>(claimed) + 4096), 0);
        }
        CDlgFile dlg(CDlgFile::Mode::Open, w.App().lang, &w.Frame());
        dlg.ShowFile(QString::fromStdString(path));
        QVERIFY(dlg.CommentField()->toPlainText().isEmpty());
        if (kind == 0)
            QVERIFY(dlg.ModelField()->text().isEmpty());
        else
            QCOMPARE(dlg.ModelField()->text(), QStringLiteral("Zevra P4"));
    }

    void openDialogShowsTheSelectedFile() {
        GuiWorld w;
        w.Start();
        CConfigFile file;
        file.SetHeader(BuildHeader("ZX446A", "Zevra P4+", "446-446", 1, 0, "1.01.07.2"));
        Image image{};
        const std::string path = w.home.Path("shown.zev");
        QVERIFY(file.Write(path, nullptr, 0, image.data(), ImageSize, "club radios"));
        CDlgFile dlg(CDlgFile::Mode::Open, w.App().lang, &w.Frame());
        dlg.ShowFile(QString::fromStdString(path));
        QCOMPARE(dlg.RangeField()->text(), QStringLiteral("446 - 446MHz"));
        QCOMPARE(dlg.ModelField()->text(), QStringLiteral("Zevra P4+"));
        QCOMPARE(dlg.VersionField()->text(), QStringLiteral("1.01.07"));
        QCOMPARE(dlg.CommentField()->toPlainText(), QStringLiteral("club radios"));
        QVERIFY(dlg.CommentField()->isReadOnly());
        dlg.ShowFile(QString::fromStdString(w.home.Path("Model.dat")));
        QVERIFY(dlg.RangeField()->text().isEmpty());
        QVERIFY(dlg.CommentField()->toPlainText().isEmpty());

        CDlgFile save(CDlgFile::Mode::Save, w.App().lang, &w.Frame());
        QVERIFY(!save.CommentField()->isReadOnly());
    }
};

QTEST_MAIN(DocumentUiTest)
#include "DocumentUiTest.moc"
