#pragma once
// CRangeEdit: an edit for a scaled number that maps to an item code, configured from a
// language range item (start, step, end, divisor, first code, code step, decimals). It admits
// digits and the decimal separator; a commit clamps the value into the range, rewrites the
// text with the item's decimals and keeps the item code.

#include "gui/widgets/CellEdit.h"

#include "core/language/ListText.h"

namespace zev::gui {

class CRangeEdit : public CCellEdit {
    Q_OBJECT
public:
    explicit CRangeEdit(QWidget* parent = nullptr);

    // The range takes effect with the next commit or SetCode.
    void SetRange(const RangeSpec& range);
    const RangeSpec& Range() const { return m_range; }
    // The user's decimal separator, admitted besides the digits and used in the text shown.
    void SetDecimalPoint(char decimalPoint);

    // Shows the text of an item code; a code outside the range shows an empty text and is
    // kept as it is.
    void SetCode(int code);
    // The scaled value and item code of the last accepted text.
    int Value() const { return m_value; }
    int Code() const { return m_code; }

protected:
    Outcome Accept(const QString& typed) override;

private:
    RangeSpec m_range;
    int m_value = 0;
    int m_code = 0;
};

} // namespace zev::gui
