/*
 * Checks typed characters and turns edit-control text into stored values and back, with no widgets
 * involved. Characters are checked in one of two ways: against a class's character list
 * (ClassAdmits, with ClassAdmitsText adding the length cap) or against a grid cell's input kind,
 * which may also raise the letter to upper case. A frequency commit parses the text into 10 Hz
 * units, clamps them to the band, lets the step rule lower them onto its raster, and returns the
 * word and the text of that final value. Range edits map a scaled number to an item code in a
 * straight line from `firstCode`, and RangeEditShow inverts that for codes inside the range.
 */
#include "core/store/EditRules.h"

#include "core/util/NumText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace zev {

// Only kinds 2, 3 and 4 have their own classes; every other value, 0 and negatives included, gets
// plain DTMF digits.
const CharClass& DigitEditClass(int kind) {
    switch (kind) {
    case 2:
        return DtmfCodeFullClass;
    case 3:
        return DtmfCodeDecimalDeClass;
    case 4:
        return DecimalNumberClass;
    default:
        return DtmfDigitsClass;
    }
}

bool ClassAdmits(const CharClass& cls, char32_t c, char decimalPoint) {
    // A class with no list admits codes up to 128 inclusive, so 128 passes here but fails a listed
    // class below.
    if (!cls.chars)
        return c <= 128;
    // The separator is tested before the list, so a ',' separator passes even though FreqClass
    // lists no separator at all.
    if (decimalPoint && c == static_cast<unsigned char>(decimalPoint))
        return true;
    // c != 0 is required because strchr also finds the string's terminating null.
    return c < 128 && c != 0 && std::strchr(cls.chars, static_cast<int>(c)) != nullptr;
}

bool ClassAdmitsText(const CharClass& cls, std::string_view text, char decimalPoint) {
    // The cap counts bytes, not characters; an empty text passes.
    if (cls.lengthCap > 0 && text.size() > static_cast<std::size_t>(cls.lengthCap))
        return false;
    return std::all_of(text.begin(), text.end(), [&](char c) {
        // Each byte is widened as unsigned, so the bytes of a multi-byte character are 128 or more
        // and any listed class refuses them.
        return ClassAdmits(cls, static_cast<unsigned char>(c), decimalPoint);
    });
}

bool InputKindAdmits(int kind, char32_t& c, char decimalPoint) {
    if (c == '\b')
        return true;
    auto digit = [c] { return c >= '0' && c <= '9'; };
    // Only letters within [from, to] are raised: kind 3 turns 'c' into 'C' but leaves 'f', which
    // then fails the A-E test.
    auto raise = [&c](char32_t from, char32_t to) {
        if (c >= from && c <= to)
            c = c - 'a' + 'A';
    };
    // With no decimal point given (0), no character counts as the separator.
    bool sep = decimalPoint && c == static_cast<unsigned char>(decimalPoint);
    switch (kind) {
    case 1:
        return digit() || c == '-';
    case 2:
        return digit();
    case 3:
        raise('a', 'e');
        return digit() || (c >= 'A' && c <= 'E');
    case 4:
        raise('a', 'f');
        return digit() || (c >= 'A' && c <= 'F');
    case 5:
        return digit() || sep;
    case 6:
        raise('a', 'd');
        return digit() || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
    case 7:
        if (c == 'd' || c == 'i' || c == 'n')
            c = c - 'a' + 'A';
        return digit() || sep || c == 'D' || c == 'I' || c == 'N';
    case 8:
        return c <= 128;
    default:
        return true;
    }
}

FreqEditResult FreqEditCommit(std::string_view text, std::uint32_t lowUnits,
                              std::uint32_t highUnits, StepFamily family, char decimalPoint) {
    FreqEditResult r;
    // An empty text returns NoFreq and StepNone, with outOfRange false.
    if (text.empty())
        return r; // no frequency: the text stays empty
    // Rounding is on: "446.006255" reads 44600625 units plus one for the sixth digit 5, giving
    // 44600626.
    std::uint32_t units = ParseFreq(text, true, decimalPoint);
    if (units < lowUnits) {
        units = lowUnits;
        r.outOfRange = true;
    } else if (units > highUnits) {
        units = highUnits;
        r.outOfRange = true;
    }
    // The step rule runs after clamping and may lower the units further; family Other, 44600300
    // units has the remainder 300 by 625, so the word and text become 446.00000.
    r.stepCode = FreqStepCode(units, family);
    r.word = EncodeFreq(units);
    r.text = FormatUnits(units);
    return r;
}

FreqEditResult FreqEditShow(std::uint32_t word, StepFamily family) {
    FreqEditResult r;
    // A word off the raster is shown, and returned, lowered by the step rule, just as a commit
    // would store it.
    if (word == NoFreq)
        return r;
    std::uint32_t units = DecodeFreq(word);
    r.stepCode = FreqStepCode(units, family);
    r.word = EncodeFreq(units);
    r.text = FormatUnits(units);
    return r;
}

namespace {

std::string RangeEditText(int value, const RangeSpec& range) {
    // A divisor of 0 counts as 1 here and in RangeEditCommit.
    int divisor = range.divisor == 0 ? 1 : range.divisor;
    return FormatFixed(static_cast<double>(value) / divisor, range.decimals);
}

} // namespace

RangeEditResult RangeEditCommit(std::string_view text, const RangeSpec& range, char decimalPoint) {
    RangeEditResult r;
    double f = AtoF(text, decimalPoint);
    int divisor = range.divisor == 0 ? 1 : range.divisor;
    // Clamped while still a floating value: a long number (or infinity) does not fit an int.
    double entered = std::trunc(static_cast<double>(static_cast<float>(divisor * f)) + 0.0005);
    if (!(entered >= range.start)) // also NaN
        entered = range.start;
    if (entered > range.end)
        entered = range.end;
    r.value = static_cast<int>(entered);
    r.text = RangeEditText(r.value, range);
    int step = range.step == 0 ? 1 : range.step;
    // Codes are linear in the value: start 0, step 5, firstCode 0, codeStep 1 and value 17 give 17
    // / 5 = 3, the lower code, because the division truncates.
    long long code =
        range.firstCode + (static_cast<long long>(r.value) - range.start) * range.codeStep / step;
    // The product is kept in long long and clamped so that wide ranges cannot overflow int.
    r.code = static_cast<int>(std::clamp<long long>(code, INT_MIN, INT_MAX));
    return r;
}

RangeEditResult RangeEditShow(int code, const RangeSpec& range) {
    RangeEditResult r;
    r.code = code;
    // A degenerate range keeps the code with value 0 and empty text.
    if (range.step == 0 || range.codeStep == 0 || range.end < range.start)
        return r;
    // Start 0, end 50, step 5, codeStep 1 and firstCode 0 give lastCode 10.
    long long lastCode = range.firstCode + static_cast<long long>(range.codeStep) *
                                               (range.end - range.start) / range.step;
    // Taking the smaller and larger end also handles a negative codeStep, where codes fall as the
    // value rises.
    if (code < std::min<long long>(range.firstCode, lastCode) ||
        code > std::max<long long>(range.firstCode, lastCode))
        return r;
    // Code 3 in that range gives 0 + 5 × 3 / 1 = 15, formatted with the range's decimals.
    r.value = static_cast<int>(range.start + static_cast<long long>(range.step) *
                                                 (code - static_cast<long long>(range.firstCode)) /
                                                 range.codeStep);
    r.text = RangeEditText(r.value, range);
    return r;
}

} // namespace zev
