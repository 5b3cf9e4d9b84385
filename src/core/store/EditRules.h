#pragma once
// What the edit controls admit and what they do when they lose focus, without widgets.

#include "core/language/ListText.h"
#include "core/store/FreqCodec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zev {

// Character classes of edit controls for coded values.
struct CharClass {
    const char* chars; // admitted characters; nullptr = character codes 0..128
    int lengthCap;     // 0 = no cap
};
// A frequency in MHz: digits and the decimal separator (the user's in a page's edit, '.' in
// the channel list), at most nine characters.
constexpr CharClass FreqClass{"0123456789", 9};
// A fixed band's channel typed into its choice list: a frequency, or the "None" item.
constexpr CharClass FixedFreqChoiceClass{"0123456789.NnOoEe", 9};
// A tone typed into a tone list: a CTCSS frequency in Hz ("67.0") or a CDCSS code ("023").
constexpr CharClass CtcssToneClass{"0123456789.", 5};
constexpr CharClass DcsToneClass{"0123456789", 3};
constexpr CharClass DtmfCodeFullClass{"0123456789abcdABCD*#", 4};
constexpr CharClass DtmfCodeDecimalDeClass{"0123456789DEde", 4};
constexpr CharClass DecimalNumberClass{"0123456789", 6};
constexpr CharClass DtmfDigitsClass{"0123456789*#", 0};
constexpr CharClass DtmfIdClass{"0123456789abcdABCD*#", 8}; // the DTMF primary ID
constexpr CharClass AliasClass{nullptr, 0};

// The class of a digit edit (`CDigitEdit::SetClass`): 2 full DTMF code, 3 decimal plus D
// and E, 4 decimal number, any other DTMF digits.
const CharClass& DigitEditClass(int kind);
bool ClassAdmits(const CharClass& cls, char32_t c, char decimalPoint = 0);
// Every character of `text` is admitted and the text is within the class's length cap.
bool ClassAdmitsText(const CharClass& cls, std::string_view text, char decimalPoint = 0);

// The grid's in-place editor filters typed characters by the input kind of its cell.
// Returns false when the character is refused; `c` may be raised to upper case.
bool InputKindAdmits(int kind, char32_t& c, char decimalPoint);

// Frequency edit, on losing focus.
struct FreqEditResult {
    std::uint32_t word = NoFreq;
    int stepCode = StepNone;
    std::string text;
    bool outOfRange = false; // the value was clamped: the page shows the range warning
};
FreqEditResult FreqEditCommit(std::string_view text, std::uint32_t lowUnits,
                              std::uint32_t highUnits, StepFamily family, char decimalPoint);
// Showing a word in a frequency edit (`SetWord`).
FreqEditResult FreqEditShow(std::uint32_t word, StepFamily family);

// Scaled-number edit configured from a language range item, on losing focus.
struct RangeEditResult {
    int value = 0;
    int code = 0;
    std::string text;
};
RangeEditResult RangeEditCommit(std::string_view text, const RangeSpec& range, char decimalPoint);
// Showing an item code in a range edit (`SetCode`): the text a commit of that value would
// leave. A code the range does not hold shows an empty text (value 0) and is kept, so a field
// nobody edits stores back the code it was given.
RangeEditResult RangeEditShow(int code, const RangeSpec& range);

} // namespace zev
