/*
 * Limits a text by the byte size of its UTF-8 encoding, not its character count.
 */
#include "gui/widgets/ByteLengthValidator.h"

namespace zev::gui {

CByteLengthValidator::CByteLengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State CByteLengthValidator::validate(QString& input, int&) const {
    // With 4 bytes, "éé" (4) passes, "ééa" (5) is refused.
    return input.toUtf8().size() <= m_maxBytes ? Acceptable : Invalid;
}

} // namespace zev::gui
