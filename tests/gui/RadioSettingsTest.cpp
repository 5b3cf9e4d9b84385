// The radio-wide forms and radio information: opened from the Edit menu and from the tree
// with the keyboard, an edit by keyboard reaches the saved file at exactly its field's bits,
// the forms' rules, and a language change re-texting an open form.

#include "GuiFixture.h"

#include "core/document/ConfigFile.h"
#include "core/features/RadioWideForms.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/FormTables.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/FieldForm.h"
#include "gui/base/HelpWindow.h"
#include "gui/features/RadioWideViews.h"
#include "gui/widgets/FreqEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace zev;
using namespace zev::gui;
using zevguitest::FileAnswers;
using zevguitest::FileImage;
using zevguitest::GuiWorld;

namespace {

CFieldFormView* ActiveForm(CMainFrame& f) {
    return zevguitest::Active<CFieldFormView>(f);
}

// The table row of a form's field, with its block's image area.
std::pair<Area, const FieldSpec*> FieldOfForm(int form, int control) {
    for (const FormFieldTable& t : FormFieldTables())
        if (t.form == form)
            return {t.area, FieldOf(t.fields, control)};
    return {Area{0, 0}, nullptr};
}

// Changes a control as a user at the keyboard does: the next item of a list (the one before
// at the end of the list), or Space on a check box.
void EditByKeyboard(CFieldFormView* form, int control) {
    if (QComboBox* combo = form->Combo(control)) {
        combo->setFocus();
        QTest::keyClick(combo,
                        combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    } else if (QCheckBox* box = form->Check(control)) {
        box->setFocus();
        // Space toggles the box, so each call flips the stored bit once.
        QTest::keyClick(box, Qt::Key_Space);
    }
}

// A form with one frequency edit placed by hand, through the base's rows.
class CFreqProbeForm : public CFieldFormView {
public:
    // Parented to the form, so Qt deletes it with the form. The test types into it through this
    // pointer.
    CFreqEdit* edit;
    // The base gets the radio-information template, an empty list where forms pass their fields,
    // and a selector for the store's Mic block; the one control comes from AddRow.
    CFreqProbeForm(FormContext& c)
        : CFieldFormView(
              c, ViewClass::None, ctl::RadioInfoForm, {},
              [](CParamStore& s) -> CParamBlock& { return s.Mic(); }, nullptr),
          edit(new CFreqEdit(this)) {
        // Low and high are both 446, so the probe test's 470.5 is out of range and must raise
        // msg::FreqOutOfRange, leaving a value that starts with "446.".
        edit->SetRange(446, 446);
        edit->SetFamily(StepFamily::Family300);
        AddRow(new QLabel(QStringLiteral("Frequency"), this), edit);
    }
};

} // namespace

// Each slot builds its own GuiWorld, so no store, window or message list carries from one test to
// the next.
class RadioSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a command with the form template it must open; the same command id also finds
    // the form's tree node.
    void formsOpenFromTheEditMenuAndTheTree_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("form");
        QTest::newRow("radio information") << cmd::RadioInfo << ctl::RadioInfoForm;
        QTest::newRow("keys") << cmd::Keys << ctl::KeysForm;
        QTest::newRow("miscellaneous") << cmd::Misc << ctl::MiscForm;
        QTest::newRow("volume") << cmd::Volume << ctl::VolumeForm;
        QTest::newRow("vox") << cmd::Vox << ctl::VoxForm;
        QTest::newRow("mode") << cmd::Mode << ctl::ModeForm;
    }
    void formsOpenFromTheEditMenuAndTheTree() {
        QFETCH(int, command);
        QFETCH(int, form);
        GuiWorld w;
        w.Start(false, true);
        CMainFrame& f = w.Frame();

        // Triggering the action opens the form as its Edit menu item would.
        f.Action(command)->trigger();
        CFieldFormView* view = ActiveForm(f);
        QVERIFY(view);
        QCOMPARE(view->FormTemplate(), form);
        // The keyboard goes on in the form: its first control has the focus.
        QVERIFY(view->focusWidget() && view->isAncestorOf(view->focusWidget()));
        const QString title = f.ActiveChild()->parentWidget()->windowTitle();
        // The window title is the command's own text with '&', Qt's mnemonic marker, removed; a
        // text "&Vox" compares as "Vox".
        QCOMPARE(title, QString::fromStdString(w.App().lang.ControlText(command)).remove('&'));
        // All windows are closed first, so the form found after the tree's Enter can only come
        // from the tree.
        f.CloseAllWindows();
        QVERIFY(!f.ActiveChild());

        // The tree: the node by the keyboard, Enter opens it.
        QTreeWidgetItem* node = f.NodeOf(command);
        QVERIFY(node);
        f.Tree()->setFocus();
        f.Tree()->setCurrentItem(node);
        // Enter on the current node must open the form with no mouse use.
        QTest::keyClick(f.Tree(), Qt::Key_Return);
        view = ActiveForm(f);
        QVERIFY(view);
        QCOMPARE(view->FormTemplate(), form);
        // Every label of a shown list names its control.
        for (QComboBox* combo : view->findChildren<QComboBox*>()) {
            QVERIFY(combo->isEnabled());
            // ControlIdOf maps the widget back to its control id. The buddy check means the
            // label's mnemonic moves the focus to this list.
            QLabel* label = view->LabelOf(ControlIdOf(combo));
            QVERIFY(label && !label->text().isEmpty());
            QCOMPARE(label->buddy(), combo);
            QVERIFY(combo->currentIndex() >= 0); // the default set shows a value in each
        }
        // Opening with the default set raises no message.
        QVERIFY(w.messages.empty());

        // Its help, in both languages, at the form's own part of the page.
        QTest::mouseClick(f.ActiveChild()->BarButton(ctl::BarHelp), Qt::LeftButton);
        // The anchor is "c" followed by the form number: a form id of 7 gives "c7", and each help
        // page must contain name="c7".
        QCOMPARE(f.HelpWindow()->Anchor(), QStringLiteral("c%1").arg(form));
        for (const char* page : {"help/zevcps_E.html", "help/zevcps_S.html"}) {
            QFile file(QString::fromStdString(w.home.Path(page)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll().contains(QStringLiteral("name=\"c%1\"").arg(form).toUtf8()),
                     page);
        }
    }

    void aKeyboardEditReachesTheFileAtItsFieldOnly_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("control");
        QTest::newRow("side key") << cmd::Keys << ctl::KeysForm << lst::KeySk1Short;
        QTest::newRow("squelch") << cmd::Misc << ctl::MiscForm << lst::Squelch;
        QTest::newRow("tail revert, one bit of a list")
            << cmd::Misc << ctl::MiscForm << lst::CtcssTailRevert;
        QTest::newRow("power LED") << cmd::Misc << ctl::MiscForm << ctl::PowerLed;
        QTest::newRow("alert tone") << cmd::Volume << ctl::VolumeForm << lst::AlertVolume;
        QTest::newRow("vox delay") << cmd::Vox << ctl::VoxForm << lst::VoxDelay;
        QTest::newRow("panel test") << cmd::Mode << ctl::ModeForm << ctl::PanelTest;
    }
    void aKeyboardEditReachesTheFileAtItsFieldOnly() {
        QFETCH(int, command);
        QFETCH(int, form);
        QFETCH(int, control);
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        // Two files are saved, before and after the one edit, so they differ only by that edit.
        const std::string before = w.home.Path("before.zev");
        const std::string after = w.home.Path("after.zev");
        // Queued dialog answers, one per Save As. The empty-queue check after the second save
        // shows both dialogs were answered.
        FileAnswers files;
        files.answers = {{CDlgFile::Mode::Save, QString::fromStdString(before)},
                         {CDlgFile::Mode::Save, QString::fromStdString(after)}};
        f.OnCommand(cmd::FileSaveAs);

        f.Action(command)->trigger();
        CFieldFormView* view = ActiveForm(f);
        QVERIFY(view);
        EditByKeyboard(view, control);
        f.OnCommand(cmd::FileSaveAs);
        QVERIFY(files.answers.empty());
        QVERIFY(w.messages.empty());

        // For each address, mask is the field's bits if the address lies in the block's area from
        // first to last() inclusive, and 0 otherwise. Take area.first = 100 and a field whose mask
        // is 0x04 at offset 2: address 102 gets mask 0x04. A change from 0x00 to 0x04 there passes
        // and counts, while 0x00 to 0x0C fails with "102". changedBits counts bytes whose masked
        // bits changed, not bits.
        const auto [area, field] = FieldOfForm(form, control);
        QVERIFY(field);
        const MemoryImage a = FileImage(before);
        const MemoryImage b = FileImage(after);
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
        // Reopened, the form shows what was chosen.
        const QString chosen = view->Combo(control)
                                   ? view->Combo(control)->currentText()
                                   : QString::number(view->Check(control)->isChecked());
        // A new single Open answer replaces the spent Save answers.
        files.answers = {{CDlgFile::Mode::Open, QString::fromStdString(after)}};
        f.OnCommand(cmd::FileOpen);
        // The form is opened and looked up again, so the compared value comes from a form filled
        // from the loaded file.
        f.Action(command)->trigger();
        view = ActiveForm(f);
        QCOMPARE(view->Combo(control) ? view->Combo(control)->currentText()
                                      : QString::number(view->Check(control)->isChecked()),
                 chosen);
    }

    void keyPairingAndTheVoxKey() {
        GuiWorld w(0, "ZB510", "Zevra B5", "400-470"); // SK1 long starts as the VOX key here
        w.Start();
        CMainFrame& f = w.Frame();
        const CLanguage& lang = w.App().lang;
        // Maps a key-function code to its item text in the current language, so the checks hold
        // whichever texts the list uses.
        auto text = [&](int code) { return ToQ(lang.ListItemText(lst::KeyFunction, code)); };
        f.Action(cmd::Keys)->trigger();
        auto* keys = qobject_cast<CViewKeys*>(ActiveForm(f));
        QVERIFY(keys);
        QCOMPARE(keys->Combo(lst::KeySk1Long)->currentText(), text(75));

        // TK short takes code 28: TK long takes its partner 29, in the form and in the block.
        QComboBox* tkShort = keys->Combo(lst::KeyTkShort);
        tkShort->setFocus();
        // The loop walks one item per key press toward the pair's first code, so each item on the
        // way is chosen and handled as a user's steps would be.
        const int pairA = tkShort->findData(TkPairA);
        while (tkShort->currentIndex() != pairA)
            QTest::keyClick(tkShort, tkShort->currentIndex() < pairA ? Qt::Key_Down : Qt::Key_Up);
        // The partner must show in the TK long list and also be written to the store's key record.
        QCOMPARE(keys->Combo(lst::KeyTkLong)->currentText(), text(TkPairB));
        QCOMPARE(int(w.App().store.Keys()[KeyRecord::TkLong]), TkPairB);

        // VOX off on the VOX form: the stored VOX key goes, and the open keys form follows.
        f.Action(cmd::Vox)->trigger();
        CFieldFormView* vox = ActiveForm(f);
        QComboBox* gain = vox->Combo(lst::VoxGain);
        gain->setFocus();
        // Home selects the first item of the gain list, code 0. The store then holds gain 0 and
        // the SK1 long key is cleared to 0. The keys form, still open in its own window, shows the
        // item for code 0.
        QTest::keyClick(gain, Qt::Key_Home);
        QCOMPARE(CurrentCode(gain), 0);
        QCOMPARE(w.App().store.Vox().Gain(), 0);
        QCOMPARE(int(w.App().store.Keys()[KeyRecord::Sk1Long]), 0);
        QCOMPARE(keys->Combo(lst::KeySk1Long)->currentText(), text(0));

        // With VOX off a side key refuses the VOX function: message 1179, back to the first item.
        QComboBox* sk2Long = keys->Combo(lst::KeySk2Long);
        sk2Long->setFocus();
        const int voxItem = sk2Long->findData(KeyRecord::VoxFunction);
        QVERIFY(voxItem >= 0);
        // The walk stops at the first message as well as at the VOX item. The checks then require
        // exactly that one message and the list reset to index 0.
        while (sk2Long->currentIndex() != voxItem && w.messages.empty())
            QTest::keyClick(sk2Long, sk2Long->currentIndex() < voxItem ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(w.messages, std::vector<int>{msg::VoxOffForKey});
        QCOMPARE(sk2Long->currentIndex(), 0);
        QVERIFY(w.App().store.Keys()[KeyRecord::Sk2Long] != KeyRecord::VoxFunction);
    }

    void factoryCloneNeedsClone() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        f.Action(cmd::Mode)->trigger();
        CFieldFormView* mode = ActiveForm(f);
        QCheckBox* clone = mode->Check(ctl::CloneMode);
        QCheckBox* factory = mode->Check(ctl::FactoryClone);
        // The factory-clone box starts disabled and only becomes usable once clone mode is
        // checked.
        QVERIFY(!clone->isChecked());
        QVERIFY(!factory->isEnabled());
        clone->setFocus();
        QTest::keyClick(clone, Qt::Key_Space);
        QVERIFY(factory->isEnabled());
        factory->setFocus();
        QTest::keyClick(factory, Qt::Key_Space);
        // Bits reads one bit at FactoryCloneBit of the Modes byte; checking the box sets it in the
        // store at once.
        QVERIFY(w.App().store.Mode().Bits(ModeRecord::Modes, ModeRecord::FactoryCloneBit, 1));
        clone->setFocus();
        // Clearing clone mode must disable, uncheck and clear factory clone together, in the form
        // and in the store.
        QTest::keyClick(clone, Qt::Key_Space); // clone off takes factory clone with it
        QVERIFY(!factory->isEnabled());
        QVERIFY(!factory->isChecked());
        QVERIFY(!w.App().store.Mode().Bits(ModeRecord::Modes, ModeRecord::FactoryCloneBit, 1));
    }

    void reducedModelsGetTheirLists() {
        GuiWorld w; // family 300: a reduced model
        w.Start();
        CMainFrame& f = w.Frame();
        const CLanguage& lang = w.App().lang;
        f.Action(cmd::Vox)->trigger();
        // The reduced model's VOX gain and squelch lists take the lengths of their reduced item
        // lists, not the full ones.
        QCOMPARE(ActiveForm(f)->Combo(lst::VoxGain)->count(),
                 int(lang.ListItems(lst::VoxGainReduced).size()));
        f.Action(cmd::Misc)->trigger();
        CFieldFormView* misc = ActiveForm(f);
        QCOMPARE(misc->Combo(lst::Squelch)->count(),
                 int(lang.ListItems(lst::SquelchReduced).size()));
        // The battery-save list shows one item fewer than its full item list.
        QCOMPARE(misc->Combo(lst::BatterySaveMode)->count(),
                 int(lang.ListItems(lst::BatterySaveMode).size()) - 1);
        QVERIFY(misc->Check(ctl::ChannelBeep)->isHidden()); // family 310 only
        f.Action(cmd::Keys)->trigger();
        // Code 79 has no item in the reduced model's side-key list, so findData gives -1.
        QCOMPARE(ActiveForm(f)->Combo(lst::KeySk1Short)->findData(79), -1);
    }

    void anEditControlsWarningIsTheFormsMessage() {
        GuiWorld w;
        w.Start();
        // Built straight on the app's form context, outside any window, so only the frequency
        // edit's own rule is under test.
        CFreqProbeForm form(w.App().forms);
        // InitialUpdate runs before any typing.
        form.InitialUpdate();
        form.edit->setFocus();
        // Typing 470.5 then Return commits a value above the range of 446 to 446; the warning must
        // arrive as the form's message, and the edit falls back to a 446 value.
        QTest::keyClicks(form.edit, QStringLiteral("470.5"));
        QTest::keyClick(form.edit, Qt::Key_Return);
        QCOMPARE(w.messages, std::vector<int>{msg::FreqOutOfRange});
        QVERIFY(form.edit->text().startsWith(QStringLiteral("446.")));
    }

    void aLanguageChangeRetextsOpenForms() {
        GuiWorld w;
        w.Start();
        CMainFrame& f = w.Frame();
        f.Action(cmd::Keys)->trigger();
        CFieldFormView* keys = ActiveForm(f);
        // Both texts are read in the first language before the switch.
        const QString english = keys->LabelOf(lst::KeyTkShort)->text();
        const QString sk1 = keys->Combo(lst::KeySk1Short)->currentText();
        // Selecting the language alone does not re-text windows; ApplyLanguage on the frame
        // carries it to the open form.
        w.App().lang.SelectLanguage(1, false);
        f.ApplyLanguage();
        const QString spanish = keys->LabelOf(lst::KeyTkShort)->text();
        QCOMPARE(spanish, ToQ(w.App().lang.ControlText(ctl::TkShortLabel)));
        QVERIFY(spanish != english);
        // The list shows a new text, but its code still equals the stored key, so re-texting does
        // not change the value.
        QVERIFY(keys->Combo(lst::KeySk1Short)->currentText() != sk1); // the item in Spanish
        QCOMPARE(CurrentCode(keys->Combo(lst::KeySk1Short)),
                 int(w.App().store.Keys()[KeyRecord::Sk1Short]));
    }
};

QTEST_MAIN(RadioSettingsTest)
#include "RadioSettingsTest.moc"
