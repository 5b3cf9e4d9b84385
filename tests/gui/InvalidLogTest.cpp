// The invalid-data log as a user meets it: a read of an erased radio says so once and lists
// the settings without a value; each row says what is wrong, and Enter or a double click on
// it opens the form at that setting with its control focused.

#include "GuiFixture.h"
#include "core/features/EmergencyBlock.h"
#include "core/features/FeatureForms.h"
#include "core/features/RadioWideForms.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/UnsetFields.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/FormView.h"
#include "gui/frame/LogPanes.h"
#include "gui/transfer/SimSession.h"
#include "gui/transfer/TransferDlg.h"

#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

namespace {

// The row of the log whose setting is `control`, -1 when none.
int RowOf(CParamStore& store, int control) {
    const auto& rows = store.InvalidLog().Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].controlId == control)
            return static_cast<int>(i);
    return -1;
}

// A code of the field's width that no item of its list names.
int CodeOutsideList(const FieldSpec& f, const CLanguage& lang) {
    for (int code = (1 << f.bitCount) - 1; code >= 0; --code)
        if (lang.ListItemText(f.ListFor(lang), code).empty())
            return code;
    return -1;
}

const FieldSpec& FirstKeyList() {
    for (const FieldSpec& f : KeyFields)
        if (f.codec == FieldCodec::List && f.show == FieldShow::Shown)
            return f;
    throw std::logic_error("no list field");
}

} // namespace

class InvalidLogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The simulated radio's memory erased: the read completes, then says once that the
    // radio is erased, with the log in front listing the settings; Save and Write refuse.
    void anErasedRadioIsSaidOnceAfterTheRead() {
        GuiWorld w;
        w.Start(true);
        CSimSession& sim = *w.App().sim;
        sim::SimMemory erased;
        erased.fill(0xFF);
        sim.Radio().Reidentify(sim.Radio().Identity(), &erased);
        zevguitest::WhenModal<CTransferDlg>(
            [](CTransferDlg* dlg) { QTest::mouseClick(dlg->OkButton(), Qt::LeftButton); });
        w.Frame().OnCommand(cmd::ReadRadio);
        QCOMPARE(w.messages, (std::vector<int>{msg::ReadComplete, msg::RadioErased}));
        CParamStore& store = w.App().store;
        QVERIFY(store.InvalidLog().Count() > 0);
        QVERIFY(!w.Frame().InvalidDock()->isHidden());
        QCOMPARE(w.Frame().InvalidPane()->topLevelItemCount(), store.InvalidLog().Count());
        // The keys form's first list field is one of them, with what is wrong in its row.
        const int row = RowOf(store, FirstKeyList().control);
        QVERIFY(row >= 0);
        const QString problem = w.Frame().InvalidPane()->topLevelItem(row)->text(1);
        QCOMPARE(problem, ToQ(FormatText(w.App().lang.MessageText(msg::UnsetFieldCode),
                                         {CodeOutsideList(FirstKeyList(), w.App().lang)})));

        // Save and Write refuse with message 814; nothing reaches the radio.
        w.messages.clear();
        {
            zevguitest::FileAnswers files;
            files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(w.home.Path("b.zev"))}};
            w.Frame().OnCommand(cmd::FileSaveAs);
        }
        bool transferShown = false;
        auto polling = zevguitest::WhenModal<CTransferDlg>([&](CTransferDlg* dlg) {
            transferShown = true;
            dlg->reject();
        });
        w.Frame().OnCommand(cmd::WriteRadio);
        *polling = false; // the window must not open; nor may a later test's be taken
        QCOMPARE(w.messages, (std::vector<int>{msg::InvalidData, msg::InvalidData}));
        QVERIFY(!transferShown);
        QVERIFY(!QFile::exists(QString::fromStdString(w.home.Path("b.zev"))));
    }

    // A row of the log opens its form at the setting, by Enter or by a double click, in
    // either language. Rows: the language, how the row is opened, the spoiled setting, the
    // control that must have the focus, the form's window title and what the row says.
    void aRowOpensTheFormAtItsSetting_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("problem");
        enum { Key = 0, ScanEntry = 1, Personality = 2, Revert = 3 };
        QTest::newRow("keys: a code outside the list, Enter")
            << 0 << false << int(Key) << FirstKeyList().control << QString();
        QTest::newRow("scan entry: channel not in use, Enter")
            << 0 << false << int(ScanEntry) << ctl::ScanEntry1 + 1
            << QStringLiteral("Channel 2 is not in use.");
        QTest::newRow("scan entry in Spanish, double click")
            << 1 << true << int(ScanEntry) << ctl::ScanEntry1 + 1
            << QStringLiteral("El canal 2 no está en uso.");
        QTest::newRow("channel 4's personality, double click")
            << 0 << true << int(Personality) << int(lst::PersonalityNumber)
            << QStringLiteral("Personality 6 is not in use.");
        QTest::newRow("emergency revert channel, Enter")
            << 0 << false << int(Revert) << int(ctl::RevertChannel)
            << QStringLiteral("Channel 9 is not in use.");
    }
    void aRowOpensTheFormAtItsSetting() {
        QFETCH(int, language);
        QFETCH(bool, byMouse);
        QFETCH(int, what);
        QFETCH(int, control);
        QFETCH(QString, problem);
        GuiWorld w(FullServiceLevel, "ZB510", "Zevra B5", "400-470");
        if (language != 0)
            CIniFile(w.home.Path("Settings.ini"))
                .WriteString("Setting", "Language", std::to_string(language));
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        const CLanguage& lang = w.App().lang;
        QCOMPARE(lang.LanguageIndex(), language);
        for (auto& ch : store.Channels())
            ch->LinkUp(store);
        store.ScanLists()[0]->LinkUp(store);
        int record = 0;
        switch (what) {
        case 0: {
            const FieldSpec& field = FirstKeyList();
            store.Keys().SetBits(field.byte, field.firstBit, field.bitCount,
                                 CodeOutsideList(field, lang));
            problem = ToQ(
                FormatText(lang.MessageText(msg::UnsetFieldCode), {CodeOutsideList(field, lang)}));
            break;
        }
        case 1:
            store.Channels()[1]->SetUsed(false);
            record = 1;
            break;
        case 2:
            (*store.Channels()[3])[ChannelRecord::Personality] = 5; // no such personality
            store.Channels()[3]->LinkUp(store);
            record = 4;
            break;
        case 3:
            store.Emergency()[EmergencyRecord::RevertChannel] = 9;
            store.Emergency().LinkUp(store);
            store.Channels()[8]->SetUsed(false);
            break;
        }
        ValidateConfiguration(store);
        f.ShowInvalidLog();
        CInvalidLogPane* pane = f.InvalidPane();
        const int row = RowOf(store, control);
        QVERIFY(row >= 0);
        QTreeWidgetItem* item = pane->topLevelItem(row);
        QCOMPARE(item->text(1), problem);
        QCOMPARE(f.MdiArea()->subWindowList().size(), 0);

        pane->setFocus();
        pane->setCurrentItem(item);
        if (byMouse) {
            const QRect rect = pane->visualItemRect(item);
            QVERIFY(rect.isValid() && pane->viewport()->isVisible());
            QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            QTest::keyClick(pane, Qt::Key_Return);
        }
        CChildFrame* child = f.ActiveChild();
        QVERIFY(child);
        if (record > 0) {
            int number = 0, count = 0;
            if (!child->View()->RecordPosition(number, count))
                QVERIFY2(zevguitest::Title(f).endsWith(QString::number(record)),
                         qPrintable(zevguitest::Title(f)));
            else
                QCOMPARE(number, record);
        }
        QWidget* setting = FindControl(child, control);
        QVERIFY(setting);
        QVERIFY(setting->isVisible()); // its page is in front
        QVERIFY(zevguitest::WaitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == setting || setting->isAncestorOf(focus));
        }));
    }
};

QTEST_MAIN(InvalidLogTest)
#include "InvalidLogTest.moc"
