/*
 * Binds the cell edit to the core's frequency codec: SetWord and Accept both pass through it and
 * keep its word and step code, which the next commit compares against to decide whether the value
 * changed.
 */
#include "gui/widgets/FreqEdit.h"

#include "core/language/TextIds.h"

#include <algorithm>

namespace zev::gui {

CFreqEdit::CFreqEdit(QWidget* parent) : CCellEdit(FreqClass, parent) {
    // Starts with '.' as the separator; SetDecimalPoint later swaps in the user's one and rewrites
    // untouched accepted text.
    SetCharClass(FreqClass, '.');
    setMaxLength(FreqClass.lengthCap);
}

void CFreqEdit::SetRange(int lowMHz, int highMHz) {
    // Negative limits count as 0; the limits are kept in codec units.
    m_lowUnits = static_cast<std::uint32_t>(std::max(lowMHz, 0)) * UnitsPerMHz;
    m_highUnits = static_cast<std::uint32_t>(std::max(highMHz, 0)) * UnitsPerMHz;
}

void CFreqEdit::SetFamily(StepFamily family) {
    m_family = family;
}

void CFreqEdit::SetDecimalPoint(char decimalPoint) {
    SetCharClass(FreqClass, decimalPoint);
}

void CFreqEdit::SetWord(std::uint32_t word) {
    FreqEditResult r = FreqEditShow(word, m_family);
    m_word = r.word;
    m_stepCode = r.stepCode;
    ShowAccepted(ShownNumber(r.text));
}

CCellEdit::Outcome CFreqEdit::Accept(const QString& typed) {
    FreqEditResult r =
        FreqEditCommit(typed.toStdString(), m_lowUnits, m_highUnits, m_family, DecimalPoint());
    Outcome out;
    // A new step code alone also counts as a change, so committed fires.
    out.valueChanged = r.word != m_word || r.stepCode != m_stepCode;
    out.text = ShownNumber(r.text);
    out.message = r.outOfRange ? msg::FreqOutOfRange : 0;
    m_word = r.word;
    m_stepCode = r.stepCode;
    return out;
}

} // namespace zev::gui
