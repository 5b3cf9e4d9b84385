#pragma once
// CFreqEdit: the edit control for one frequency. It admits digits and the decimal separator,
// at most 9 characters; a commit reads the text as MHz, clamps it into the model's range
// (asking the form for the range warning, 1164), puts it on the step raster of the model
// family and rewrites it with five decimals. An empty text means no frequency.

#include "gui/widgets/CellEdit.h"

#include "core/store/FreqCodec.h"

#include <cstdint>

namespace zev::gui {

class CFreqEdit : public CCellEdit {
    Q_OBJECT
public:
    explicit CFreqEdit(QWidget* parent = nullptr);

    // The model's limits in whole MHz.
    void SetRange(int lowMHz, int highMHz);
    void SetFamily(StepFamily family);
    // The user's decimal separator, admitted besides the digits and used in the text shown.
    void SetDecimalPoint(char decimalPoint);

    // Shows a frequency word (NoFreq: empty); the word is put on the step raster.
    void SetWord(std::uint32_t word);
    // The word and step code of the last accepted text: NoFreq and StepNone when empty.
    std::uint32_t Word() const { return m_word; }
    int StepCode() const { return m_stepCode; }

protected:
    Outcome Accept(const QString& typed) override;

private:
    std::uint32_t m_lowUnits = 0;
    std::uint32_t m_highUnits = MaxFreqUnits;
    StepFamily m_family = StepFamily::Other;
    std::uint32_t m_word = NoFreq;
    int m_stepCode = StepNone;
};

} // namespace zev::gui
