/*
 * Binds the cell edit to the core's range codec: SetCode shows a code's text, Accept reads typed
 * text back into a value and code, and both keep them for the next change check.
 */
#include "gui/widgets/RangeEdit.h"

namespace zev::gui {

namespace {

constexpr CharClass RangeClass{"0123456789", 0}; // plus the user's decimal separator

} // namespace

CRangeEdit::CRangeEdit(QWidget* parent) : CCellEdit(RangeClass, parent) {
    // Starts with '.' until SetDecimalPoint supplies the user's separator.
    SetCharClass(RangeClass, '.');
}

void CRangeEdit::SetRange(const RangeSpec& range) {
    m_range = range;
}

void CRangeEdit::SetDecimalPoint(char decimalPoint) {
    SetCharClass(RangeClass, decimalPoint);
}

void CRangeEdit::SetCode(int code) {
    RangeEditResult r = RangeEditShow(code, m_range);
    m_value = r.value;
    m_code = r.code;
    ShowAccepted(ShownNumber(r.text));
}

CCellEdit::Outcome CRangeEdit::Accept(const QString& typed) {
    RangeEditResult r = RangeEditCommit(typed.toStdString(), m_range, DecimalPoint());
    Outcome out;
    out.text = ShownNumber(r.text);
    // A differing value or code makes the commit emit committed even when the text reads the same.
    out.valueChanged = r.value != m_value || r.code != m_code;
    m_value = r.value;
    m_code = r.code;
    return out;
}

} // namespace zev::gui
