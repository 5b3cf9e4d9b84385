#pragma once
// CDigitEdit: an edit for DTMF codes, DTMF digit strings and short decimal numbers. Its kind
// selects the characters typing admits and the length cap (2 full DTMF code, 3 decimal plus
// D and E, 4 decimal number, any other DTMF digits). Letters stay as typed: the classes admit
// both cases and the DTMF codec reads both.

#include "gui/widgets/CellEdit.h"

namespace zev::gui {

class CDigitEdit : public CCellEdit {
    Q_OBJECT
public:
    explicit CDigitEdit(QWidget* parent = nullptr);

    // Selects the class; a text longer than the new cap is cut.
    void SetClass(int kind);
    int Class() const { return m_kind; }
    // Selects a class of the form's own (a DTMF ID of up to eight digits, an emergency ID);
    // a text longer than its cap is cut. The edit keeps its own copy (the filter holds on to it).
    void UseClass(const CharClass& cls);

protected:
    Outcome Accept(const QString& typed) override;

private:
    int m_kind = 0;
    CharClass m_class = DtmfDigitsClass;
};

} // namespace zev::gui
