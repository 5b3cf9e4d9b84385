// The edit controls for coded values: what typing admits, what Tab, Enter and losing the
// focus make of a text, Escape, and the range and separator the language file gives them.

#include "TestHome.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/widgets/DigitEdit.h"
#include "gui/widgets/FreqEdit.h"
#include "gui/widgets/RangeEdit.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zev;
using namespace zev::gui;

// Registering StepFamily as a meta-type lets frequencyCommits_data use it as a column type and
// frequencyCommits read it back with QFETCH.
Q_DECLARE_METATYPE(zev::StepFamily)

namespace {

// 0.5 .. 25.5 in steps of 0.5, codes 0, 1, 2, ...
const RangeSpec HalfSteps{5, 5, 255, 10, 0, 1, 1};

// An edit of the named control: "freq", "range" or "digit" (with its class).
std::unique_ptr<CCellEdit> MakeEdit(const QString& control, int kind, char decimalPoint) {
    // Any control name other than "freq" or "range" gives a digit edit. The kind argument reaches
    // only that digit edit, and decimalPoint is never applied to it.
    if (control == "freq") {
        auto edit = std::make_unique<CFreqEdit>();
        edit->SetDecimalPoint(decimalPoint);
        return edit;
    }
    if (control == "range") {
        auto edit = std::make_unique<CRangeEdit>();
        // The range edits built here use HalfSteps, so "2.5x" in the filter table and SetCode(4)
        // in the Escape test both stay inside its span.
        edit->SetRange(HalfSteps);
        edit->SetDecimalPoint(decimalPoint);
        return edit;
    }
    auto edit = std::make_unique<CDigitEdit>();
    edit->SetClass(kind);
    return edit;
}

// A window holding the edit under test and a second field that can take the focus.
struct Window {
    // The host parents both edits, so they are deleted with it. Members initialise in declaration
    // order, so host exists before the two initialisers below pass its address.
    QWidget host;
    CFreqEdit* edit = new CFreqEdit(&host);
    CDigitEdit* other = new CDigitEdit(&host);

    Window() {
        // This 400..470 span is what the out-of-range rows clamp to: typed 480 becomes 470.00000,
        // and typed 3 becomes 400.00000.
        edit->SetRange(400, 470);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The window is shown and activated so that qWaitForWindowActive can succeed; focus moves,
        // and so focus-out commits, need an active window.
        host.show();
        host.activateWindow();
    }
};

} // namespace

// Each slot builds its own widgets, so no edit state passes from one test function to the next.
class EditControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row types into a new edit and states the text it keeps. For example, "44x6.00 625"
    // loses the 'x' and the space and shows 446.00625.
    void typedKeysAreFilteredByClass_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("kind");
        QTest::addColumn<char>("decimalPoint");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("freq: digits and '.'") << "freq" << 0 << '.' << "44x6.00 625"
                                              << "446.00625";
        QTest::newRow("freq: cap of 9") << "freq" << 0 << '.' << "4460062512"
                                        << "446006251";
        // With ',' as the separator, '.' is refused and ',' is admitted, so "446.0,5" shows
        // "4460,5".
        QTest::newRow("freq: ',' replaces '.'") << "freq" << 0 << ',' << "446.0,5"
                                                << "4460,5";
        QTest::newRow("freq: ',' refused") << "freq" << 0 << '.' << "1,5-"
                                           << "15";
        // Kind 2 keeps digits, the letters a–d in the case typed, '*' and '#', and refuses 'x' and
        // 'E'. The next row shows it stops at four characters.
        QTest::newRow("full DTMF code") << "digit" << 2 << '.' << "xa*E#9"
                                        << "a*#9";
        QTest::newRow("full DTMF code: cap") << "digit" << 2 << '.' << "ABCD1"
                                             << "ABCD";
        // Kind 3 keeps digits, d and E, and refuses a, F and '#', so "aFdE7#" keeps "dE7".
        QTest::newRow("decimal plus D, E") << "digit" << 3 << '.' << "aFdE7#"
                                           << "dE7";
        // Kind 4 takes digits only, at most six: "12a3#45678" keeps 1, 2, 3, 4, 5, 6 and stops.
        QTest::newRow("decimal number") << "digit" << 4 << '.' << "12a3#45678"
                                        << "123456";
        // Kind 0 keeps digits, '*' and '#', drops letters and spaces, and here keeps all fourteen
        // admitted characters.
        QTest::newRow("DTMF digits, no cap") << "digit" << 0 << '.' << "1*#A b90123456789"
                                             << "1*#90123456789";
        QTest::newRow("other kinds are DTMF digits") << "digit" << 7 << '.' << "a1*D"
                                                     << "1*";
        QTest::newRow("range: ','") << "range" << 0 << ',' << "1.5,5"
                                    << "15,5";
        // The '-' is refused, so no negative value can be typed into a range edit.
        QTest::newRow("range: '.', no sign") << "range" << 0 << '.' << "-2.5x"
                                             << "2.5";
    }
    // Only keystrokes happen here, with no Tab, Enter or focus change, so the text is checked
    // before any commit could reformat it.
    void typedKeysAreFilteredByClass() {
        QFETCH(QString, control);
        QFETCH(int, kind);
        QFETCH(char, decimalPoint);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto edit = MakeEdit(control, kind, decimalPoint);
        QTest::keyClicks(edit.get(), typed);
        QCOMPARE(edit->text(), shown);
    }

    // Letters a loaded text holds stay editable even where typing would refuse them; a new
    // class cuts the text to its cap.
    void loadedTextStaysEditableAndFollowsTheClass() {
        // The default class refuses the typed 'B' yet keeps the loaded 'A'. After Home and Delete
        // remove the '1', typing 'A' is admitted because the text already holds an A, giving
        // "AA2".
        CDigitEdit edit;
        edit.setText("1A");
        QTest::keyClicks(&edit, "2B");
        QCOMPARE(edit.text(), QString("1A2"));
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, "A");
        QCOMPARE(edit.text(), QString("AA2"));
        // Escape goes back to "1A", so text set with setText counts as the accepted text.
        QTest::keyClick(&edit, Qt::Key_Escape);
        QCOMPARE(edit.text(), QString("1A"));

        // Class 2 cuts the nine digits to its cap of four, "1234". Class 4 then allows six, so
        // typing "5678" adds only "56".
        edit.setText("123456789");
        edit.SetClass(2);
        QCOMPARE(edit.text(), QString("1234"));
        edit.SetClass(4);
        QTest::keyClicks(&edit, "5678");
        QCOMPARE(edit.text(), QString("123456"));
    }

    // The hex digits of word spell the shown digits: 446.00625 is 0x44600625. Step is the raster
    // the commit settled on.
    void frequencyCommits_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<StepFamily>("family");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<uint>("word");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("warned");
        const auto other = StepFamily::Other;
        QTest::newRow("focus-out, on the raster")
            << "focus-out" << other << "446.00625"
            << "446.00625" << 0x44600625u << Step6k25 << false;
        QTest::newRow("Tab, on the raster") << "tab" << other << "446.00625"
                                            << "446.00625" << 0x44600625u << Step6k25 << false;
        QTest::newRow("Enter, on the raster") << "enter" << other << "446.00625"
                                              << "446.00625" << 0x44600625u << Step6k25 << false;
        QTest::newRow("keypad Enter, whole MHz") << "keypad" << other << "446"
                                                 << "446.00000" << 0x44600000u << Step6k25 << false;
        QTest::newRow("5 kHz kept") << "tab" << other << "446.005"
                                    << "446.00500" << 0x44600500u << Step5k << false;
        // On the 6.25 kHz raster the points near here are 446.00000 and 446.00625. 446.0061 lies
        // below the second point, so it is lowered to the first.
        QTest::newRow("lowered onto 6.25 kHz") << "focus-out" << other << "446.0061"
                                               << "446.00000" << 0x44600000u << Step6k25 << false;
        // Family 300 has no 5 kHz step, so 446.005 is lowered onto 12.5 kHz and becomes 446.00000.
        // Family 310 keeps 446.00500 on the 5 kHz step.
        QTest::newRow("family 300 drops 5 kHz") << "enter" << StepFamily::Family300 << "446.005"
                                                << "446.00000" << 0x44600000u << Step12k5 << false;
        QTest::newRow("family 310 keeps 5 kHz") << "enter" << StepFamily::Family310 << "446.005"
                                                << "446.00500" << 0x44600500u << Step5k << false;
        QTest::newRow("above the range") << "focus-out" << other << "480"
                                         << "470.00000" << 0x47000000u << Step6k25 << true;
        QTest::newRow("below the range") << "tab" << other << "3"
                                         << "400.00000" << 0x40000000u << Step6k25 << true;
        // 999 is first clamped to 470, which already lies on the 12.5 kHz raster, so the text
        // shows 470.00000 and a range warning is raised.
        QTest::newRow("clamped, then stepped") << "enter" << StepFamily::Family300 << "999"
                                               << "470.00000" << 0x47000000u << Step12k5 << true;
        // A separator with no digits is read as below the range, giving 400.00000 and a warning.
        QTest::newRow("a lone separator") << "enter" << other << "."
                                          << "400.00000" << 0x40000000u << Step6k25 << true;
        // Emptying the field commits NoFreq with StepNone and raises no warning.
        QTest::newRow("emptied") << "focus-out" << other << ""
                                 << "" << NoFreq << StepNone << false;
    }
    void frequencyCommits() {
        QFETCH(QString, how);
        QFETCH(StepFamily, family);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(uint, word);
        QFETCH(int, step);
        QFETCH(bool, warned);
        // The second field in Window is what the focus-out rows move the focus to.
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.host));
        CFreqEdit& edit = *w.edit;
        edit.SetFamily(family);
        // The starting word 441.00000 differs from every row's result, so the check after typing
        // can show that Word has not changed yet.
        edit.SetWord(0x44100000);
        edit.setFocus();
        QVERIFY(edit.hasFocus());
        // The spies are attached after SetWord, so loading a value is never counted as a commit.
        QSignalSpy committed(&edit, &CCellEdit::committed);
        QSignalSpy messages(&edit, &CCellEdit::pageMessage);

        edit.selectAll();
        // For the "emptied" row, Delete on the selected text clears the field.
        if (typed.isEmpty())
            QTest::keyClick(&edit, Qt::Key_Delete);
        else
            QTest::keyClicks(&edit, typed);
        // Typing alone commits nothing.
        QCOMPARE(edit.Word(), 0x44100000u);
        QCOMPARE(committed.count(), 0);

        // Keypad Enter is sent as Key_Enter with KeypadModifier, which is how Qt reports that key,
        // unlike Key_Return.
        if (how == "focus-out")
            w.other->setFocus();
        else if (how == "tab")
            QTest::keyClick(&edit, Qt::Key_Tab);
        else if (how == "enter")
            QTest::keyClick(&edit, Qt::Key_Return);
        else
            QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.Word(), word);
        QCOMPARE(edit.StepCode(), step);
        QCOMPARE(committed.count(), 1);
        QCOMPARE(messages.count(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(messages.first().first().toInt(), msg::FreqOutOfRange);

        // Nothing typed since: focus moving around again neither commits nor warns.
        edit.setFocus();
        w.other->setFocus();
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCOMPARE(committed.count(), 1);
        QCOMPARE(messages.count(), warned ? 1 : 0);
    }

    // Retyping the accepted value is a commit that changes nothing.
    void retypingTheSameFrequencyIsNoChange() {
        // No window is needed here: Return commits without any focus change.
        CFreqEdit edit;
        edit.SetRange(400, 470);
        edit.SetWord(0x44600625);
        QSignalSpy committed(&edit, &CCellEdit::committed);
        edit.selectAll();
        QTest::keyClicks(&edit, "446.00625");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(committed.count(), 0);
        edit.selectAll();
        // 446.0063 lies above 446.00625 and below the next raster point, so it is lowered back
        // onto the accepted word and nothing is committed.
        QTest::keyClicks(&edit, "446.0063"); // lowered onto the same raster point
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), QString("446.00625"));
        QCOMPARE(committed.count(), 0);
    }

    void escapeRestoresTheAcceptedText_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::newRow("freq") << "freq"
                              << "9";
        QTest::newRow("range") << "range"
                               << "0";
        QTest::newRow("digit") << "digit"
                               << "#";
    }
    void escapeRestoresTheAcceptedText() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        auto edit = MakeEdit(control, 0, '.');
        // qobject_cast decides which setter loads an accepted value; a digit edit simply takes
        // "12".
        auto* freq = qobject_cast<CFreqEdit*>(edit.get());
        auto* range = qobject_cast<CRangeEdit*>(edit.get());
        if (freq)
            freq->SetWord(0x44600625);
        else if (range)
            range->SetCode(4);
        else
            edit->setText("12");
        const QString accepted = edit->text();
        QSignalSpy committed(edit.get(), &CCellEdit::committed);

        // Backspace followed by the typed key always changes the text. For example, the range edit
        // at code 4 shows "2.5", which becomes "2.0", and the digit edit's "12" becomes "1#".
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QTest::keyClicks(edit.get(), typed);
        QVERIFY(edit->text() != accepted);
        QTest::keyClick(edit.get(), Qt::Key_Escape);
        QCOMPARE(edit->text(), accepted);
        // Commit straight after Escape finds the accepted text again, so it emits nothing and the
        // value stays.
        edit->Commit();
        QCOMPARE(committed.count(), 0);
        if (freq)
            QCOMPARE(freq->Word(), 0x44600625u);
        if (range)
            QCOMPARE(range->Code(), 4);
    }

    // Enter and Escape with typing pending belong to the edit; with nothing pending they reach
    // the dialog's default button and its cancel.
    void enterAndEscapeReachTheDialogOnlyWhenNothingIsPending_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapeReachTheDialogOnlyWhenNothingIsPending() {
        QFETCH(int, key);
        QDialog dialog;
        auto* edit = new CDigitEdit(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        // The button is the dialog's default, so a Return that the edit does not use presses it.
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QSignalSpy finished(&dialog, &QDialog::finished);

        // With "12" pending, Enter commits it and keeps "12", while Escape goes back to the new
        // edit's accepted text, which is empty. In both cases the dialog stays open.
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(edit->text(), QString(key == Qt::Key_Escape ? "" : "12"));
        QCOMPARE(finished.count(), 0);
        QVERIFY(dialog.isVisible());

        // With nothing pending, the same key reaches the dialog: Return presses OK and gives
        // Accepted, and Escape gives Rejected.
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(),
                 int(key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted));
    }

    // Value is in tenths, and under HalfSteps each code is one half step above 0.5. So 1.5 is
    // value 15 and code 2, and 3 shows as "3.0" with code 5.
    void rangeEditCommitsValueAndCode_data() {
        QTest::addColumn<char>("decimalPoint");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("code");
        QTest::newRow("inside") << '.' << "1.5"
                                << "1.5" << 15 << 2;
        QTest::newRow("whole number") << '.' << "3"
                                      << "3.0" << 30 << 5;
        QTest::newRow("above") << '.' << "99"
                               << "25.5" << 255 << 50;
        QTest::newRow("below") << '.' << "0"
                               << "0.5" << 5 << 0;
        QTest::newRow("empty is below") << '.' << ""
                                        << "0.5" << 5 << 0;
        QTest::newRow("','") << ',' << "2,5"
                             << "2,5" << 25 << 4;
        // The text keeps one decimal, so 1,26 becomes value 12. The code is 1, the one for 1.0.
        QTest::newRow("',' between steps") << ',' << "1,26"
                                           << "1,2" << 12 << 1;
    }
    void rangeEditCommitsValueAndCode() {
        QFETCH(char, decimalPoint);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        QFETCH(int, code);
        CRangeEdit edit;
        edit.SetRange(HalfSteps);
        edit.SetDecimalPoint(decimalPoint);
        // Code 10 is value 55, which no row ends on, so each Tab makes exactly one real commit.
        edit.SetCode(10);
        QSignalSpy committed(&edit, &CCellEdit::committed);
        edit.selectAll();
        // Selecting and deleting empties the field, so the "empty is below" row commits an empty
        // text, which is raised to 0.5.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, typed);
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.Value(), value);
        QCOMPARE(edit.Code(), code);
        QCOMPARE(committed.count(), 1);
    }

    // A code the range does not hold shows nothing and is kept, so storing the untouched
    // field writes back what was read.
    void rangeEditShowsCodes_data() {
        QTest::addColumn<char>("decimalPoint");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("first") << '.' << 0 << "0.5" << 5;
        QTest::newRow("','") << ',' << 4 << "2,5" << 25;
        // Code 50 is 0.5 plus fifty half steps, which gives 255 and shows "25.5".
        QTest::newRow("last") << '.' << 50 << "25.5" << 255;
        QTest::newRow("past the last") << '.' << 51 << "" << 0;
        QTest::newRow("erased byte") << ',' << 0xFF << "" << 0;
    }
    void rangeEditShowsCodes() {
        QFETCH(char, decimalPoint);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(int, value);
        CRangeEdit edit;
        edit.SetRange(HalfSteps);
        edit.SetDecimalPoint(decimalPoint);
        // The spy is in place before SetCode, so the zero count also shows that loading a code
        // emits no commit.
        QSignalSpy committed(&edit, &CCellEdit::committed);
        edit.SetCode(code);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.Code(), code);
        QCOMPARE(edit.Value(), value);
        // Tab without any typing leaves even an out-of-range code such as 0xFF in place.
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCOMPARE(edit.Code(), code);
        QCOMPARE(committed.count(), 0);
    }

    // The language file gives a range edit its whole range item and both number edits the
    // user's separator.
    void applyTextsConfiguresTheNumberEdits() {
        zevtest::TestHome home;
        // The second argument is the user's separator, which ApplyTexts passes on to both number
        // edits.
        CLanguage lang(home.Dir(), ',');
        QWidget form;
        auto* range = new CRangeEdit(&form);
        auto* freq = new CFreqEdit(&form);
        SetControlId(range, 7307); // 0.5 .. 5.0, codes 5, 10, ... 50
        SetControlId(freq, 7308);
        freq->SetWord(0x44600625);
        ApplyTexts(&form, 7300, lang);

        // In this range item the first code is 5 and codes step by 5, so 0.5 is code 5 and 5.0 is
        // code 50.
        QVERIFY(range->Range() == (RangeSpec{5, 5, 50, 10, 5, 5, 1}));
        QCOMPARE(freq->text(), QString("446,00625"));
        // 9,9 lies above 5.0, so Return clamps it to "5,0", which is code 50.
        QTest::keyClicks(range, "9,9");
        QTest::keyClick(range, Qt::Key_Return);
        QCOMPARE(range->text(), QString("5,0"));
        QCOMPARE(range->Code(), 50);
        // With ',' as the separator, '.' is refused, and a second ',' is refused because the text
        // already holds one.
        QTest::keyClicks(freq, ".,");
        QCOMPARE(freq->text(), QString("446,00625"));
        freq->selectAll();
        QTest::keyClick(freq, Qt::Key_Backspace);
        // The leading '.' is refused, so only "446,1" reaches the field.
        QTest::keyClicks(freq, ".446,1");
        QCOMPARE(freq->text(), QString("446,1"));
    }
};

// QTEST_MAIN supplies a main with a QApplication, which every widget here needs. The .moc include
// builds the meta-object code for this file's Q_OBJECT class.
QTEST_MAIN(EditControlsTest)
#include "EditControlsTest.moc"
