/*
 * Checks each candidate text against the character class: a text over a positive length cap, or
 * holding any character the class refuses, is Invalid.
 */
#include "gui/widgets/CharClassValidator.h"

namespace zev::gui {

CCharClassValidator::CCharClassValidator(const CharClass& cls, char decimalPoint, QObject* parent)
    : QValidator(parent), m_class(cls), m_decimalPoint(decimalPoint) {}

QValidator::State CCharClassValidator::validate(QString& input, int& pos) const {
    (void)pos;
    // A cap of 0 or less means no cap; size() counts UTF-16 units, not bytes.
    if (m_class.lengthCap > 0 && input.size() > m_class.lengthCap)
        return Invalid;
    for (QChar ch : input)
        if (!ClassAdmits(m_class, ch.unicode(), m_decimalPoint))
            return Invalid;
    return Acceptable;
}

} // namespace zev::gui
