// Every model and range of the shipped catalogue in the desktop program, driven by "Model.dat"
// itself (a row added to the file is tested without a code change): with `--simulate` the
// simulated radio is of that model and range; every form of the tree opens without a message;
// Read, Write and Embedded Messages work; the Program menu's service entries reach the radio.
// And the simulated radio follows a model change.

#include "GuiFixture.h"

#include "core/features/EmergencyBlock.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/ModelCatalog.h"
#include "core/util/TextFormat.h"
#include "gui/document/ModelDlg.h"
#include "gui/features/ViewEmbedded.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/NavTree.h"
#include "gui/service/BaseBandDlg.h"
#include "gui/service/FactoryDlg.h"
#include "gui/service/TuningDlg.h"
#include "gui/transfer/SimSession.h"
#include "gui/transfer/TransferDlg.h"
#include "sim/SimRadio.h"

#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <set>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

Q_DECLARE_METATYPE(zev::FreqRangeEntry)

namespace {

// Presses OK in the next transfer dialog.
void ArmTransfer(bool* pressed) {
    zevguitest::WhenModal<CTransferDlg>([pressed](CTransferDlg* dlg) {
        QVERIFY(dlg->OkButton()->isEnabled());
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        *pressed = true;
    });
}

std::vector<QTreeWidgetItem*> Nodes(QTreeWidgetItem* item) {
    std::vector<QTreeWidgetItem*> out{item};
    for (int i = 0; i < item->childCount(); ++i) {
        auto more = Nodes(item->child(i));
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// The mode switches the radio received, in order.
std::vector<long long> Modes(const sim::CSimRadio& radio) {
    std::vector<long long> out;
    for (const sim::SimLogEntry& e : radio.Log())
        if (e.command == "Ma")
            out.push_back(e.where);
    return out;
}

bool Reached(const sim::CSimRadio& radio, long long mode) {
    const auto modes = Modes(radio);
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

void ExpectRadioOf(GuiWorld& w, const std::string& modelId, int low, int high) {
    const sim::SimIdentity id = w.App().sim->Radio().Identity();
    QCOMPARE(id.modelId, modelId);
    QCOMPARE(id.lowUnits, static_cast<std::uint32_t>(low) * 100000u);
    QCOMPARE(id.highUnits, static_cast<std::uint32_t>(high) * 100000u);
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyModelAndRange_data() {
        QTest::addColumn<QString>("modelId");
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<FreqRangeEntry>("range");
        zevtest::TestHome shipped;
        CModelFile file(shipped.Dir(), "");
        int rows = 0;
        for (const std::string& id : file.ModelIds()) {
            file.SetModelId(id);
            const auto names = file.NamesOf(id);
            for (int i = 0; i < file.number; ++i) {
                FreqRangeEntry e;
                if (!file.ReadRange(i, e))
                    continue;
                const std::string name = id + " " + RangeText(e.lowMHz, e.highMHz);
                QTest::newRow(name.c_str())
                    << QString::fromStdString(id)
                    << QString::fromStdString(names.empty() ? id : names.front()) << e;
                ++rows;
            }
        }
        QVERIFY2(rows > 0, "the shipped catalogue lists no model");
    }

    void everyModelAndRange() {
        QFETCH(QString, modelId);
        QFETCH(QString, modelName);
        QFETCH(FreqRangeEntry, range);
        const std::string id = modelId.toStdString();
        const std::string rangeText = RangeText(range.lowMHz, range.highMHz);
        GuiWorld w(FullServiceLevel, id, modelName.toStdString(), rangeText);
        w.Start(true, true);
        CMainFrame& f = w.Frame();
        sim::CSimRadio& radio = w.App().sim->Radio();
        ExpectRadioOf(w, id, range.lowMHz, range.highMHz);
        QCOMPARE(radio.Identity().rangeFlags, static_cast<std::uint8_t>(range.flags & 0xFF));

        // Every form of the tree opens from its node, without a message (the first node of a
        // record branch stands for the branch; Embedded Messages, which reads the radio when
        // it opens, comes after Read and Write).
        std::set<int> opened;
        for (QTreeWidgetItem* node : Nodes(f.Tree()->topLevelItem(0))) {
            const int command = node->data(0, Qt::UserRole).toInt();
            if (command == 0 || command == cmd::Embedded || !opened.insert(command).second)
                continue;
            Q_EMIT f.Tree()->itemDoubleClicked(node, 0);
            QVERIFY2(f.ActiveChild(), qPrintable(node->text(0)));
            QVERIFY2(w.messages.empty(), qPrintable(node->text(0)));
        }
        QVERIFY(opened.size() > 5);
        f.OnCommand(cmd::CloseAll);

        // Read, Write and Embedded Messages on the simulated radio of this model and range.
        bool pressed = false;
        ArmTransfer(&pressed);
        f.OnCommand(cmd::ReadRadio);
        QVERIFY(pressed);
        QCOMPARE(w.messages, std::vector<int>{msg::ReadComplete});
        QCOMPARE(w.App().lang.Model().modelId, id);
        QCOMPARE(w.App().lang.Model().freqRange, rangeText);
        pressed = false;
        ArmTransfer(&pressed);
        f.OnCommand(cmd::WriteRadio);
        QVERIFY(pressed);
        QCOMPARE(w.messages, (std::vector<int>{msg::ReadComplete, msg::WriteComplete}));
        w.messages.clear();

        f.activateWindow();
        QVERIFY(f.NodeOf(cmd::Embedded));
        Q_EMIT f.Tree()->itemDoubleClicked(f.NodeOf(cmd::Embedded), 0);
        auto* embedded = zevguitest::Active<CViewEmbedded>(f);
        QVERIFY(embedded);
        QVERIFY(zevguitest::WaitFor([embedded] { return embedded->Loaded(); }));
        QVERIFY2(w.messages.empty(), "the embedded messages were read");
        f.OnCommand(cmd::CloseAll);

        // The Program menu's service entries reach the radio: the adjustment (mode 6), the base
        // band (mode 3), the tune data and the factory dialog.
        bool tuning = false;
        zevguitest::WhenModal<CTuningDlg>([&](CTuningDlg* dlg) {
            tuning = true;
            QVERIFY(dlg->Items()->count() > 0);
            dlg->reject();
        });
        f.OnCommand(cmd::Adjustment);
        QVERIFY(tuning);
        QVERIFY(Reached(radio, 6));
        bool baseBand = false;
        zevguitest::WhenModal<CBaseBandDlg>([&](CBaseBandDlg* dlg) {
            baseBand = true;
            dlg->reject();
        });
        f.OnCommand(cmd::BaseBand);
        QVERIFY(baseBand);
        QVERIFY(Reached(radio, 3));
        f.OnCommand(cmd::WriteTuneData);
        bool factory = false;
        zevguitest::WhenModal<CFactoryDlg>([&](CFactoryDlg* dlg) {
            factory = true;
            dlg->ReadFromRadio();
            dlg->reject();
        });
        w.answer = QMessageBox::No; // whatever the radio's identity area says, keep the model
        f.OnCommand(cmd::FactoryMode);
        QVERIFY(factory);
        QVERIFY(w.messages.size() >= 2);
        QCOMPARE(w.messages[0], msg::TuneDataWritten);
        QCOMPARE(w.messages[1], msg::ReadComplete);
        QCOMPARE(w.App().lang.Model().modelId, id);
        QCOMPARE(radio.Mode(), 1);
    }

    // On a reduced model the emergency form is not offered: a revert channel that goes with its
    // channel becomes none (the reference follows its channel), the log view gets a row saying
    // so, and nothing of it blocks Save.
    void aGoneRevertChannelIsARowOfTheLogView() {
        GuiWorld w(0, "ZX446A", "Zevra P4", "446-446");
        w.Start();
        CMainFrame& f = w.Frame();
        CParamStore& store = w.App().store;
        EmergencyForm form = store.Emergency().Load(w.App().lang);
        form.revertChannel = store.Channels()[2]->Identity();
        store.Emergency().Store(form, store);
        auto* log = qobject_cast<QTreeWidget*>(f.LogDock()->widget());
        QVERIFY(log);
        QCOMPARE(log->topLevelItemCount(), 0);

        CChildFrame* child = f.OpenView(cmd::Channel, QStringLiteral("Channel 3"));
        QVERIFY(child && child->BarButton(ctl::BarDelete)->isEnabled());
        QTest::mouseClick(child->BarButton(ctl::BarDelete), Qt::LeftButton);
        QCOMPARE(store.Channels().size(), std::size_t{15});
        // One row per reference that named channel 3: the default scan list's entry and the
        // revert channel.
        const CLanguage& lang = w.App().lang;
        const QString revertLine = QString::fromStdString(FormatText(
            lang.MessageText(msg::RefRevertNone), {lang.ControlText(ctl::RevertChannelLabel), 3}));
        QStringList rows;
        for (int i = 0; i < log->topLevelItemCount(); ++i)
            rows << log->topLevelItem(i)->text(1);
        QVERIFY2(rows.contains(revertLine), qPrintable(rows.join(QLatin1Char('|'))));
        const int said = log->topLevelItemCount();
        QVERIFY(!f.LogDock()->isHidden());
        QCOMPARE(store.Emergency().revertRef, 0);

        // The validation of Save and Write finds nothing of the emergency form to list.
        store.Validate();
        QVERIFY(!store.InvalidLog().Contains(emergid::RevertKey));
        QCOMPARE(store.Emergency()[EmergencyRecord::RevertChannel], std::uint8_t{0});
        QCOMPARE(log->topLevelItemCount(), said); // said once
    }

    // A model change makes the simulated radio one of the new model and range, with that
    // model's default set; Undo makes it the old one again. Read works at every step.
    void theSimulatedRadioFollowsTheModel() {
        GuiWorld w(0, "ZX446A", "Zevra P4", "446-446");
        w.Start(true);
        CMainFrame& f = w.Frame();
        ExpectRadioOf(w, "ZX446A", 446, 446);
        const std::string device = w.App().sim->Device();

        zevguitest::WhenModal<CModelDlg>([](CModelDlg* dlg) {
            dlg->NameCombo()->setCurrentIndex(
                dlg->NameCombo()->findText(QStringLiteral("Zevra V7")));
            dlg->accept();
        });
        f.OnCommand(cmd::ModelInfo);
        QCOMPARE(w.App().lang.Model().modelId, std::string("ZV170"));
        ExpectRadioOf(w, "ZV170", 136, 174);
        QCOMPARE(w.App().sim->Device(), device); // the same line, identified anew
        QCOMPARE(w.App().sim->Radio().Identity().modelName, std::string("Zevra V7"));
        // It holds the new model's default set: what the tool loaded for the model change.
        const MemoryImage defaults = w.App().store.ImageCopy();
        const auto memory = w.App().sim->Radio().Memory();
        for (int a = 1408; a < ImageSize; ++a)
            QCOMPARE(memory[static_cast<std::size_t>(a)], defaults[static_cast<std::size_t>(a)]);

        // Undo puts the old model back, and the radio with it; Redo the new one.
        f.OnCommand(cmd::EditUndo);
        QCOMPARE(w.App().lang.Model().modelId, std::string("ZX446A"));
        ExpectRadioOf(w, "ZX446A", 446, 446);
        f.OnCommand(cmd::EditRedo);
        ExpectRadioOf(w, "ZV170", 136, 174);

        // A read takes the radio as the configuration's model and range.
        w.messages.clear();
        bool pressed = false;
        ArmTransfer(&pressed);
        f.OnCommand(cmd::ReadRadio);
        QVERIFY(pressed);
        QVERIFY(!w.messages.empty());
        QCOMPARE(w.messages.back(), msg::ReadComplete);
        QCOMPARE(w.App().lang.Model().modelId, std::string("ZV170"));
        QCOMPARE(w.App().lang.Model().freqRange, std::string("136-174"));
    }
};

QTEST_MAIN(CatalogueTest)
#include "CatalogueTest.moc"
