#include "gui/widgets/DigitEdit.h"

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
    m_class = cls;
    SetCharClass(m_class, 0);
    setMaxLength(m_class.lengthCap > 0 ? m_class.lengthCap : NoCap);
}

CCellEdit::Outcome CDigitEdit::Accept(const QString& typed) {
    // The text is the value; the filter has already kept out what the class refuses.
    Outcome out;
    out.text = typed;
    out.valueChanged = typed != AcceptedText();
    return out;
}

} // namespace zev::gui
