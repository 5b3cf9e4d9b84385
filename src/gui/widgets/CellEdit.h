#pragma once
// CCellEdit: the keyboard of the edit controls for coded values, shared by the frequency,
// digit and range edits. It works like a spreadsheet cell: typing changes only the text;
// Tab, Enter and losing the focus commit it (the control's rule rewrites the text and keeps
// the value); Escape brings back the last accepted text.
//
// Enter and Escape are consumed only when there is typing to commit or to drop. Otherwise
// they go on to the window, so a dialog's default button (Enter) or its cancel (Escape)
// still works from a field that holds an accepted value; the first Enter after typing only
// commits, the second one reaches the default button.
//
// Typed, pasted and dropped characters pass the control's character class (a paste holding a
// refused character is refused whole). Characters the class refuses but that the accepted
// text already holds stay editable (a loaded DTMF text may hold letters its class does not
// admit for typing).
//
// A text set with setText counts as accepted: Escape brings it back and committing it
// again changes nothing.

#include "core/store/EditRules.h"

#include <QLineEdit>
#include <QString>

#include <memory>
#include <string>

namespace zev::gui {

class CCellEdit : public QLineEdit {
    Q_OBJECT
public:
    ~CCellEdit() override;

    // Runs the control's rule on the typed text, as Tab, Enter and focus-out do. Does nothing
    // when nothing was typed since the last accepted text.
    void Commit();
    // Drops the typing: shows the last accepted text again.
    void Restore();
    const QString& AcceptedText() const { return m_accepted; }
    char DecimalPoint() const { return m_decimalPoint; }

Q_SIGNALS:
    // A commit was accepted and the value or the text changed.
    void committed();
    // The control asks its form to show language message `id` (1141).
    void pageMessage(int id);

protected:
    explicit CCellEdit(const CharClass& cls, QWidget* parent);

    // What the rule made of a typed text.
    struct Outcome {
        QString text;              // the text to show
        bool valueChanged = false; // the value differs from the last accepted one
        int message = 0;           // language message for the form, 0 for none
    };
    virtual Outcome Accept(const QString& typed) = 0;

    // Selects the characters typing admits (the decimal separator besides the class's own,
    // when not 0). The length cap stays with the control. A new separator is also put into
    // the accepted text.
    void SetCharClass(const CharClass& cls, char decimalPoint);
    // Shows a text as the accepted one.
    void ShowAccepted(const QString& text);
    // The core writes numbers with '.'; the edit shows the user's separator.
    QString ShownNumber(const std::string& text) const;

    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    class CClassFilter;
    std::unique_ptr<CClassFilter> m_filter;
    QString m_accepted;
    char m_decimalPoint = 0;
};

} // namespace zev::gui
