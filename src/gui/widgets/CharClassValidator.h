#pragma once
// CCharClassValidator: a line edit or an editable list takes only what the core's character
// class of its field admits (store/EditRules.h), up to the class's length cap. A key or a
// paste that brings in anything else does nothing.

#include "core/store/EditRules.h"

#include <QValidator>

namespace zev::gui {

class CCharClassValidator : public QValidator {
    Q_OBJECT
public:
    CCharClassValidator(const CharClass& cls, char decimalPoint, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    const CharClass& m_class;
    char m_decimalPoint;
};

} // namespace zev::gui
