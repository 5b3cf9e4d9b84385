// File > Import Channels and Export Channels in the desktop program, driven by the keyboard:
// the dialog ticks the first 16 rows that can be taken, Space ticks, Enter imports; the import
// is one undo step; a refused import names every bad cell in plain text and changes nothing.

#include "GuiFixture.h"

#include "core/channels/ChannelCsv.h"
#include "core/channels/ChannelGrid.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/UndoHistory.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/HelpWindow.h"
#include "gui/channels/ViewChannel.h"
#include "gui/frame/ChannelCsvUi.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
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
    // The header is copied first so that every data row lands under the same thirteen column
    // names, with CRLF line ends as a spreadsheet writes them.
    std::string text = kHeader;
    for (int r = 1; r <= 18; ++r) {
        // Only r == 2 is swapped to 480, so the rows read 401, 480, 403 ... 418 MHz. Row 1, for
        // example, becomes "1,,401.000000,,0,Tone,67.0,88.5,023,NN,023,,NFM".
        const std::string mhz = r == 2 ? "480" : std::to_string(400 + r);
        text += std::to_string(r) + ",," + mhz + ".000000,,0,Tone,67.0,88.5,023,NN,023,,NFM\r\n";
    }
    return text;
}

// Reads the tick in column 0 of each top-level row, in row order, so the result can be compared
// with an expected vector position by position.
std::vector<Qt::CheckState> Ticks(QTreeWidget* rows) {
    std::vector<Qt::CheckState> out;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        out.push_back(rows->topLevelItem(i)->checkState(0));
    return out;
}

// While the object is in scope, it answers the CSV path request with one fixed path. The
// destructor installs an empty hook when the test's scope ends.
struct PathAnswer {
    explicit PathAnswer(const std::string& path) {
        // Whatever the bool argument is, the lambda writes the same path and returns true. This
        // lets one object serve the import test and the export test alike.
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
    // Checks that both CSV commands sit in the first top menu, and that no two File items share an
    // access key.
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
            // Separators, items with no '&', and items whose '&' is the last character are
            // skipped. "&Import Channels", for example, yields the key 'i'.
            const qsizetype amp = t.indexOf(QLatin1Char('&'));
            if (a->isSeparator() || amp < 0 || amp + 1 >= t.size())
                continue;
            const QChar key = t.at(amp + 1).toLower();
            // The message names the text of the item whose key was already taken.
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
        // The frame must be the active window for the key clicks that follow to reach its widgets.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        CParamStore& store = w.App().store;
        CUndoSteps& undo = w.App().undo;
        // A channel form is opened first, so the import also has to keep an open form and the tree
        // in step.
        f.Action(cmd::Channels)->trigger(); // an open channel form follows the import
        auto* channel = qobject_cast<CViewChannel*>(f.ActiveChild()->View());
        QVERIFY(channel);
        QCOMPARE(int(store.Channels().size()), MaxChannels);
        // This image of the whole configuration is compared again after Ctrl+Z.
        const MemoryImage before = undo.Capture().image;

        w.home.WriteFile("in.csv", EighteenRows());
        PathAnswer answer(w.home.Path("in.csv"));
        QStringList texts;
        // Records each message id and its text, and answers Ok, so no message box waits for a
        // user.
        SetMessageHook([&texts, &w](const MessageRequest& r) {
            w.messages.push_back(r.messageId);
            texts << r.text;
            return QMessageBox::Ok;
        });
        std::vector<Qt::CheckState> ticks;
        // The handler is set up before the trigger at the next command; the ticks it reads are
        // checked after the trigger returns.
        zevguitest::WhenModal<CImportChannelsDlg>([&ticks](CImportChannelsDlg* dlg) {
            QTreeWidget* rows = dlg->Rows();
            // The ticks are read before the Space key, so they show what the dialog chose on its
            // own.
            ticks = Ticks(rows);
            // Row 1 is current, so the Space below acts on it.
            QCOMPARE(rows->currentItem(), rows->topLevelItem(0));
            QTest::keyClick(rows, Qt::Key_Space);
            QCOMPARE(rows->topLevelItem(0)->checkState(0), Qt::Unchecked);
            QTest::keyClick(rows, Qt::Key_Return);
        });
        f.Action(cmd::ImportChannels)->trigger();
        // The takeable rows are indexes 0 and 2..17, which is 17 rows. The first 16 of them (0 and
        // 2..16) are ticked, and index 17 is not.
        std::vector<Qt::CheckState> expected(18, Qt::Checked);
        expected[1] = Qt::Unchecked;  // the bad row
        expected[17] = Qt::Unchecked; // the seventeenth row that could be taken
        QVERIFY(ticks == expected);
        QCOMPARE(w.messages, std::vector<int>{msg::CsvImported});
        // The message says what the import changed besides the channels.
        const QStringList lines = texts.value(0).split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 3, qPrintable(texts.value(0)));
        // The import keeps 15 channels where there were 16, so channel 16 goes, and the scan list
        // that named it falls from 16 entries to 15.
        QCOMPARE(lines[1],
                 QStringLiteral("Channel 16 was removed: the import has fewer channels."));
        QCOMPARE(lines[2],
                 QStringLiteral("Scan list 1: channel 16 was removed, so it left the list "
                                "(15 entries now)."));
        QCOMPARE(int((*store.ScanLists()[0])[ScanListRecord::EntryCount]), 15);

        QCOMPARE(int(store.Channels().size()), 15);
        // The first kept channel is row 3, because row 1 was unticked and row 2 was refused. Index
        // 14 is row 17.
        QCOMPARE(store.Channels()[0]->RxWord(), 0x40300000u); // row 3
        QCOMPARE(store.Channels()[14]->RxWord(), 0x41700000u);
        QCOMPARE(f.CountNodes(cmd::Channel), 15);
        // The undo item is named after the import, and the history holds exactly one step.
        QCOMPARE(f.Action(cmd::EditUndo)->text(), QStringLiteral("&Undo Import"));
        QCOMPARE(undo.History().UndoCount(), std::size_t{1});

        // The dialog has closed, so the frame is made active again. Ctrl+Z goes to the focused
        // widget, or to the frame when nothing has focus.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Z,
                        Qt::ControlModifier);
        QCOMPARE(int(store.Channels().size()), MaxChannels);
        // A single undo brings back the image byte for byte, and it empties the history, so Undo
        // is disabled.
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
        // A four-column file. Row 2 has both a frequency above 470 and a tone of 60.0, and row 3
        // carries markup in its frequency cell.
        w.home.WriteFile("in.csv", "Location,Frequency,Tone,rToneFreq\r\n"
                                   "1,401,,\r\n"
                                   "2,480,Tone,60.0\r\n"
                                   "3,<b>402</b>,,\r\n");
        PathAnswer answer(w.home.Path("in.csv"));
        zevguitest::WhenModal<CImportChannelsDlg>([](CImportChannelsDlg* dlg) {
            QTreeWidget* rows = dlg->Rows();
            // Row 2 starts unticked because it cannot be taken.
            QCOMPARE(rows->topLevelItem(1)->checkState(0), Qt::Unchecked);
            // Down moves the current row and Space toggles its tick. The first pair ticks row 2 by
            // the keyboard, and the second pair acts on row 3.
            QTest::keyClick(rows, Qt::Key_Down);
            QTest::keyClick(rows, Qt::Key_Space);
            QTest::keyClick(rows, Qt::Key_Down);
            QTest::keyClick(rows, Qt::Key_Space);
            QTest::keyClick(rows, Qt::Key_Return);
        });
        f.Action(cmd::ImportChannels)->trigger();
        QCOMPARE(w.messages, std::vector<int>{msg::CsvRefused});
        const QStringList lines = texts.value(0).split(QLatin1Char('\n'));
        // One summary line and three cell lines, with no more.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0],
                 QStringLiteral("The channels were not imported. Rows that cannot be taken: 2."));
        QVERIFY2(lines[1].startsWith(QStringLiteral("Row 2 (Location 2), column Frequency, value "
                                                    "\"480\": outside the range")),
                 qPrintable(lines[1]));
        QVERIFY(lines[2].startsWith(QStringLiteral("Row 2 (Location 2), column rToneFreq")));
        // The markup appears as literal characters, which shows that the message is plain text.
        QVERIFY(lines[3].contains(QStringLiteral("<b>402</b>")));
        // Nothing was applied, and no undo step was added.
        QCOMPARE(int(store.Channels().size()), MaxChannels);
        QVERIFY(undo.Capture().image == before);
        QVERIFY(!f.Action(cmd::EditUndo)->isEnabled());
    }

    // F1 opens the dialog's help section; Escape closes the dialog and nothing changes.
    // Each row shows its name, its tones each way as the channel list will show them and its
    // power; the count of ticks follows every tick; a tick past what the radio holds does not
    // stay and the dialog says why at once; Select None clears every tick. Both languages.
    void rowsShowNameTonesPowerAndTheTickCount_data() {
        // One data row per language, by index (0 English, 1 Spanish), with the count texts and the
        // refusal note expected in that language.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("none");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("English") << 0 << QStringLiteral("16 of 16 ticked")
                                 << QStringLiteral("0 of 16 ticked")
                                 << QStringLiteral("The radio holds 16 channels: untick a row "
                                                   "before you tick another.");
        QTest::newRow("Spanish") << 1 << QStringLiteral("16 de 16 marcadas")
                                 << QStringLiteral("0 de 16 marcadas")
                                 << QStringLiteral("La radio admite 16 canales: desmarque una fila "
                                                   "antes de marcar otra.");
    }
    void rowsShowNameTonesPowerAndTheTickCount() {
        QFETCH(int, language);
        QFETCH(QString, full);
        QFETCH(QString, none);
        QFETCH(QString, refusal);
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        // The language is chosen and applied to the frame before the dialog opens, so its headers
        // and notes come in that language.
        w.App().lang.SelectLanguage(language, false);
        w.Frame().ApplyLanguage();
        // Two rows on one frequency that differ only by their tones; 17 usable rows in all.
        std::string text = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                           "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,Power\r\n"
                           "1,PMR1,446.012500,,0,,88.5,88.5,023,NN,023,,NFM,High\r\n"
                           "2,PMR1-01 TSQL 67,446.012500,,0,TSQL,88.5,67.0,023,NN,023,,NFM,Low\r\n"
                           "3,Dcs,441.000000,,0,DTCS,88.5,88.5,023,NN,023,,NFM,High\r\n";
        // Rows 4..17 add fourteen channels on 404..417 MHz. With the three rows above, there are
        // 17 usable rows, one more than the 16 the radio holds.
        for (int r = 4; r <= 17; ++r)
            text += std::to_string(r) + ",Ch" + std::to_string(r) + "," + std::to_string(400 + r) +
                    ".000000,,0,,88.5,88.5,023,NN,023,,NFM,High\r\n";
        w.home.WriteFile("in.csv", text);
        PathAnswer answer(w.home.Path("in.csv"));
        bool looked = false;
        zevguitest::WhenModal<CImportChannelsDlg>([&](CImportChannelsDlg* dlg) {
            looked = true;
            QTreeWidget* rows = dlg->Rows();
            QStringList headers;
            for (int c = 0; c < rows->columnCount(); ++c)
                headers << rows->headerItem()->text(c);
            // Finds a column by its header text, giving -1 when no header matches.
            auto column = [&](const QString& name) { return headers.indexOf(name); };
            const int name = column(QStringLiteral("Name"));
            const CLanguage& lang = w.App().lang;
            // A tone column's header is the group's text and the grid header joined by one space,
            // such as the receive group's text followed by the CTCSS column header.
            auto tone = [&](int group, int col) {
                return column(QString::fromStdString(lang.ControlText(group) + " " +
                                                     GridHeaderText(col, lang)));
            };
            const int rxCtcss = tone(ctl::ReceiveGroup, gridcol::RxCtcss);
            const int txCtcss = tone(ctl::TransmitGroup, gridcol::TxCtcss);
            const int rxDcs = tone(ctl::ReceiveGroup, gridcol::RxDcs);
            const int txDcs = tone(ctl::TransmitGroup, gridcol::TxDcs);
            const int power = column(QString::fromStdString(GridHeaderText(gridcol::Power, lang)));
            // Column 0 holds the ticks, so each looked-up column must be above 0. A missing header
            // (-1) fails too, and the message lists every header.
            for (int c : {name, rxCtcss, txCtcss, rxDcs, txDcs, power})
                QVERIFY2(c > 0, qPrintable(headers.join(QLatin1Char('|'))));
            QTreeWidgetItem* plain = rows->topLevelItem(0);
            QTreeWidgetItem* tsql = rows->topLevelItem(1);
            QTreeWidgetItem* dcs = rows->topLevelItem(2);
            QCOMPARE(plain->text(name), QStringLiteral("PMR1"));
            QCOMPARE(tsql->text(name), QStringLiteral("PMR1-01 TSQL 67"));
            // The first row has an empty Tone mode, so its tone cells stay empty even though the
            // file gives 88.5.
            QCOMPARE(plain->text(rxCtcss), QString());
            QCOMPARE(plain->text(txCtcss), QString());
            // A TSQL row shows the cToneFreq value, 67.0, on both the receive and the transmit
            // side.
            QVERIFY(tsql->text(rxCtcss).startsWith(QStringLiteral("67.0")));
            QVERIFY(tsql->text(txCtcss).startsWith(QStringLiteral("67.0")));
            QCOMPARE(tsql->text(rxDcs), QString());
            // A DTCS row shows code 023 each way, and no CTCSS.
            QVERIFY(dcs->text(rxDcs).startsWith(QStringLiteral("023")));
            QVERIFY(dcs->text(txDcs).startsWith(QStringLiteral("023")));
            QCOMPARE(dcs->text(rxCtcss), QString());
            QVERIFY(!plain->text(power).isEmpty());
            QVERIFY(plain->text(power) != tsql->text(power)); // High and Low

            // The first 16 are ticked; the 17th tick is refused at once and says why.
            QCOMPARE(dlg->CountText(), full);
            QVERIFY(dlg->NoteText().isEmpty());
            // Index 16 is the 17th row. Its tick is refused at once: the row stays unticked, the
            // count stays full, the note gives the reason, and 16 rows remain chosen.
            rows->setCurrentItem(rows->topLevelItem(16));
            QTest::keyClick(rows, Qt::Key_Space);
            QCOMPARE(rows->topLevelItem(16)->checkState(0), Qt::Unchecked);
            QCOMPARE(dlg->CountText(), full);
            QCOMPARE(dlg->NoteText(), refusal);
            QCOMPARE(dlg->ChosenRows().size(), std::size_t{16});
            // Untick one: the count follows, the reason goes; now the 17th row takes the tick.
            rows->setCurrentItem(rows->topLevelItem(0));
            QTest::keyClick(rows, Qt::Key_Space);
            QVERIFY(dlg->NoteText().isEmpty());
            QVERIFY(dlg->CountText() != full);
            rows->setCurrentItem(rows->topLevelItem(16));
            QTest::keyClick(rows, Qt::Key_Space);
            QCOMPARE(rows->topLevelItem(16)->checkState(0), Qt::Checked);
            QCOMPARE(dlg->CountText(), full);

            // Select None by its mnemonic's button: nothing ticked, and Enter says so.
            QVERIFY(dlg->SelectNoneButton()->text().contains(QLatin1Char('&')));
            QTest::mouseClick(dlg->SelectNoneButton(), Qt::LeftButton);
            QVERIFY(dlg->ChosenRows().empty());
            QCOMPARE(dlg->CountText(), none);
            rows->setCurrentItem(rows->topLevelItem(1));
            QTest::keyClick(rows, Qt::Key_Space);
            // Rows are chosen by zero-based index, so ticking the second row gives {1}.
            QCOMPARE(dlg->ChosenRows(), std::vector<int>{1});
            // The dialog is cancelled, so no message follows and nothing is imported.
            dlg->reject();
        });
        w.Frame().Action(cmd::ImportChannels)->trigger();
        QVERIFY(looked);
        QVERIFY(w.messages.empty());
    }

    // F1 and Escape are both sent to the row list: help opens, then the dialog closes without any
    // change.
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
        // The help window is left at the anchor of the import dialog's section.
        QCOMPARE(f.HelpWindow()->Anchor(), QStringLiteral("c1395"));
        QVERIFY(w.messages.empty());
        QVERIFY(w.App().undo.Capture().image == before);
    }

    // Export writes through the same path hook. The file must equal what the core's own CSV export
    // makes from the same store.
    void exportWritesTheChannels() {
        GuiWorld w;
        w.Start();
        PathAnswer answer(w.home.Path("out.csv"));
        w.Frame().Action(cmd::ExportChannels)->trigger();
        QCOMPARE(w.home.ReadFile("out.csv"), ExportChannelsCsv(w.App().store));
        QVERIFY(w.messages.empty());
    }
};

// Runs every private slot as a test. A slot ending in _data supplies the rows for the slot of the
// same name without it.
QTEST_MAIN(ChannelCsvTest)
#include "ChannelCsvTest.moc"
