#include "widgets/DigitEdit.h"

namespace zev::gui {

namespace {

// QLineEdit's own limit stands for "no cap".
constexpr int NoCap = 32767;

} // namespace

CDigitEdit::CDigitEdit(QWidget* parent) : CCellEdit(DigitEditClass(0), parent) {
    SetClass(0);
}

void CDigitEdit::SetClass(int kind) {
    m_kind = kind;
    UseClass(DigitEditClass(kind));
}

void CDigitEdit::UseClass(const CharClass& cls) {
    SetCharClass(cls, 0);
    setMaxLength(cls.lengthCap > 0 ? cls.lengthCap : NoCap);
}

CCellEdit::Outcome CDigitEdit::Accept(const QString& typed) {
    // The text is the value; the filter has already kept out what the class refuses.
    Outcome out;
    out.text = typed;
    out.valueChanged = typed != AcceptedText();
    return out;
}

} // namespace zev::gui
