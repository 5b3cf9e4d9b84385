// File > Import Channels and Export Channels in the desktop program, driven by the keyboard:
// the dialog ticks the first 16 rows that can be taken, Space ticks, Enter imports; the import
// is one undo step; a refused import names every bad cell in plain text and changes nothing.

#include "GuiFixture.h"

#include "channels/ChannelCsv.h"
#include "channels/ChannelCsvUi.h"
#include "channels/ViewChannel.h"
#include "language/TextIds.h"
#include "params/ParamStore.h"
#include "shell/ChildFrame.h"
#include "shell/HelpWindow.h"
#include "shell/UndoHistory.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

namespace {

const std::string kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                            "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode\r\n";

// 18 rows of 401, 402, ... MHz; row 2 lies outside the 400-470 MHz range.
std::string EighteenRows() {
    std::string text = kHeader;
    for (int r = 1; r <= 18; ++r) {
        const std::string mhz = r == 2 ? "480" : std::to_string(400 + r);
        text += std::to_string(r) + ",," + mhz + ".000000,,0,Tone,67.0,88.5,023,NN,023,,NFM\r\n";
    }
    return text;
}

std::vector<Qt::CheckState> Ticks(QTreeWidget* rows) {
    std::vector<Qt::CheckState> out;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        out.push_back(rows->topLevelItem(i)->checkState(0));
    return out;
}

struct PathAnswer {
    explicit PathAnswer(const std::string& path) {
        SetCsvPathHook([path](bool, QString& p) {
            p = QString::fromStdString(path);
            return true;
        });
    }
    ~PathAnswer() { SetCsvPathHook({}); }
};

} // namespace

class ChannelCsvTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFileMenuOffersBoth() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start();
        const QList<QAction*> file = w.Frame().TopMenu(0)->actions();
        QVERIFY(file.contains(w.Frame().Action(cmd::ImportChannels)));
        QVERIFY(file.contains(w.Frame().Action(cmd::ExportChannels)));
        // Mnemonics of the File menu do not clash.
        QSet<QChar> keys;
        for (QAction* a : file) {
            const QString t = a->text();
            const qsizetype amp = t.indexOf(QLatin1Char('&'));
            if (a->isSeparator() || amp < 0 || amp + 1 >= t.size())
                continue;
            const QChar key = t.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(t));
            keys.insert(key);
        }
    }

    // Row 2 cannot be taken: rows 1 and 3..17 are ticked. Space unticks row 1, Enter imports
    // the 15 others; one Ctrl+Z brings back the sixteen channels as they were.
    void importThenUndo() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        CParamStore& store = w.App().store;
        CUndoSteps& undo = w.App().undo;
        f.Action(cmd::Channels)->trigger(); // an open channel form follows the import
        auto* channel = qobject_cast<CViewChannel*>(f.ActiveChild()->View());
        QVERIFY(channel);
        QCOMPARE(int(store.Channels().size()), MaxChannels);
        const MemoryImage before = undo.Capture().image;

        w.home.WriteFile("in.csv", EighteenRows());
        PathAnswer answer(w.home.Path("in.csv"));
        QStringList texts;
        SetMessageHook([&texts, &w](const MessageRequest& r) {
            w.messages.push_back(r.messageId);
            texts << r.text;
            return QMessageBox::Ok;
        });
        std::vector<Qt::CheckState> ticks;
        zevguitest::WhenModal<CImportChannelsDlg>([&ticks](CImportChannelsDlg* dlg) {
            QTreeWidget* rows = dlg->Rows();
            ticks = Ticks(rows);
            QCOMPARE(rows->currentItem(), rows->topLevelItem(0));
            QTest::keyClick(rows, Qt::Key_Space);
            QCOMPARE(rows->topLevelItem(0)->checkState(0), Qt::Unchecked);
            QTest::keyClick(rows, Qt::Key_Return);
        });
        f.Action(cmd::ImportChannels)->trigger();
        std::vector<Qt::CheckState> expected(18, Qt::Checked);
        expected[1] = Qt::Unchecked;  // the bad row
        expected[17] = Qt::Unchecked; // the seventeenth row that could be taken
        QVERIFY(ticks == expected);
        QCOMPARE(w.messages, std::vector<int>{msg::CsvImported});
        // The message says what the import changed besides the channels.
        const QStringList lines = texts.value(0).split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 3, qPrintable(texts.value(0)));
        QCOMPARE(lines[1],
                 QStringLiteral("Channel 16 was removed: the import has fewer channels."));
        QCOMPARE(lines[2],
                 QStringLiteral("Scan list 1: channel 16 was removed, so it left the list "
                                "(15 entries now)."));
        QCOMPARE(int((*store.ScanLists()[0])[ScanListRecord::EntryCount]), 15);

        QCOMPARE(int(store.Channels().size()), 15);
        QCOMPARE(store.Channels()[0]->RxWord(), 0x40300000u); // row 3
        QCOMPARE(store.Channels()[14]->RxWord(), 0x41700000u);
        QCOMPARE(f.CountNodes(cmd::Channel), 15);
        QCOMPARE(f.Action(cmd::EditUndo)->text(), QStringLiteral("&Undo Import"));
        QCOMPARE(undo.History().UndoCount(), std::size_t{1});

        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Z,
                        Qt::ControlModifier);
        QCOMPARE(int(store.Channels().size()), MaxChannels);
        QVERIFY(undo.Capture().image == before);
        QCOMPARE(f.CountNodes(cmd::Channel), MaxChannels);
        QVERIFY(!f.Action(cmd::EditUndo)->isEnabled());
    }

    // Row 2 ticked by the keyboard: the import is refused with one plain line per bad cell,
    // and the configuration and the history stay as they were.
    void aRefusedImportChangesNothing() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        CUndoSteps& undo = w.App().undo;
        const MemoryImage before = undo.Capture().image;
        QStringList texts;
        SetMessageHook([&texts, &w](const MessageRequest& r) {
            w.messages.push_back(r.messageId);
            texts << r.text;
            return QMessageBox::Ok;
        });
        w.home.WriteFile("in.csv", "Location,Frequency,Tone,rToneFreq\r\n"
                                   "1,401,,\r\n"
                                   "2,480,Tone,60.0\r\n"
                                   "3,<b>402</b>,,\r\n");
        PathAnswer answer(w.home.Path("in.csv"));
        zevguitest::WhenModal<CImportChannelsDlg>([](CImportChannelsDlg* dlg) {
            QTreeWidget* rows = dlg->Rows();
            QCOMPARE(rows->topLevelItem(1)->checkState(0), Qt::Unchecked);
            QTest::keyClick(rows, Qt::Key_Down);
            QTest::keyClick(rows, Qt::Key_Space);
            QTest::keyClick(rows, Qt::Key_Down);
            QTest::keyClick(rows, Qt::Key_Space);
            QTest::keyClick(rows, Qt::Key_Return);
        });
        f.Action(cmd::ImportChannels)->trigger();
        QCOMPARE(w.messages, std::vector<int>{msg::CsvRefused});
        const QStringList lines = texts.value(0).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0],
                 QStringLiteral("The channels were not imported. Rows that cannot be taken: 2."));
        QVERIFY2(lines[1].startsWith(QStringLiteral("Row 2 (Location 2), column Frequency, value "
                                                    "\"480\": outside the range")),
                 qPrintable(lines[1]));
        QVERIFY(lines[2].startsWith(QStringLiteral("Row 2 (Location 2), column rToneFreq")));
        QVERIFY(lines[3].contains(QStringLiteral("<b>402</b>")));
        QCOMPARE(int(store.Channels().size()), MaxChannels);
        QVERIFY(undo.Capture().image == before);
        QVERIFY(!f.Action(cmd::EditUndo)->isEnabled());
    }

    // F1 opens the dialog's help section; Escape closes the dialog and nothing changes.
    void helpAndEscape() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        const MemoryImage before = w.App().undo.Capture().image;
        w.home.WriteFile("in.csv", EighteenRows());
        PathAnswer answer(w.home.Path("in.csv"));
        zevguitest::WhenModal<CImportChannelsDlg>([](CImportChannelsDlg* dlg) {
            QTest::keyClick(dlg->Rows(), Qt::Key_F1);
            QTest::keyClick(dlg->Rows(), Qt::Key_Escape);
        });
        f.Action(cmd::ImportChannels)->trigger();
        QCOMPARE(f.HelpWindow()->Anchor(), QStringLiteral("c1395"));
        QVERIFY(w.messages.empty());
        QVERIFY(w.App().undo.Capture().image == before);
    }

    void exportWritesTheChannels() {
        GuiWorld w;
        w.Start();
        PathAnswer answer(w.home.Path("out.csv"));
        w.Frame().Action(cmd::ExportChannels)->trigger();
        QCOMPARE(w.home.ReadFile("out.csv"), ExportChannelsCsv(w.App().store));
        QVERIFY(w.messages.empty());
    }
};

QTEST_MAIN(ChannelCsvTest)
#include "ChannelCsvTest.moc"
