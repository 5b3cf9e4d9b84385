/*
 * Reads and writes the DTMF system record as the Basic and Advanced form texts. The ID is held as
 * packed hex nibbles plus a length: IdText unpacks the nibbles and turns E and F into '*' and '#',
 * and SetIdText does the reverse. StoreBasic calls SetIdText only when the form's text differs
 * from IdText, so digit bytes past the length survive an unchanged ID. Coded bytes and option bits
 * go through the FormFields helpers with the language lists.
 */
#include "core/features/DtmfSystemBlock.h"

#include "core/language/TextIds.h"
#include "core/store/FormFields.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

void CDtmfSystemBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    Erase();
    auto& b = m_buf;
    b[0] = 0x12; // ID "12345678"
    b[1] = 0x34;
    b[2] = 0x56;
    b[3] = 0x78;
    b[DtmfRecord::IdLength] = 8;
    b[DtmfRecord::PttIdType] = 1;
    SetBits(DtmfRecord::Options, 0, 3, 0b110); // side tone off, short beep on, CTCSS/CDCSS on
    b[DtmfRecord::Pretime] = 25;
    b[DtmfRecord::DigitDuration] = 5;
    b[DtmfRecord::DigitInterval] = 5;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0; // the edit admits only DTMF characters
}

} // namespace

std::string CDtmfSystemBlock::IdText() const {
    std::string hex;
    // Each byte gives two digits, high nibble first; bytes 0x12 0x34 0x56 0x78 with length 5 read
    // "12345".
    for (std::size_t i = 0; i < 4; ++i)
        hex += FormatHex(m_buf[DtmfRecord::Id + i], 2);
    // A stored length above eight is capped, so the resize only cuts and never pads.
    std::size_t n = std::min<std::size_t>(m_buf[DtmfRecord::IdLength], DtmfRecord::MaxIdDigits);
    hex.resize(n);
    for (char& c : hex)
        c = c == 'E' ? '*' : c == 'F' ? '#' : c;
    return hex;
}

void CDtmfSystemBlock::SetIdText(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    // Any text past eight digits is cut off.
    if (digits.size() > DtmfRecord::MaxIdDigits)
        digits.resize(DtmfRecord::MaxIdDigits); // the edit's limit; never past byte 3
    // The length is written before the empty check, so an empty ID stores length 0 and leaves the
    // digit bytes as they were.
    m_buf[DtmfRecord::IdLength] = static_cast<std::uint8_t>(digits.size());
    if (digits.empty())
        return;
    for (char& c : digits)
        c = c == '*' ? 'E' : c == '#' ? 'F' : c;
    // Padding with '0' keeps every index up to 7 inside the string for short or odd IDs: "12*"
    // becomes "12E00000000" and packs 0x12 0xE0 0x00 0x00, clearing the nibbles past the length.
    digits.append(8, '0');
    for (std::size_t i = 0; i < 4; ++i)
        m_buf[DtmfRecord::Id + i] =
            static_cast<std::uint8_t>(HexDigit(digits[2 * i]) << 4 | HexDigit(digits[2 * i + 1]));
}

DtmfBasicForm CDtmfSystemBlock::LoadBasic(const CLanguage& lang) const {
    DtmfBasicForm f;
    f.id = IdText();
    f.pttIdType = LoadCodedByte(*this, DtmfRecord::PttIdType, lst::PttIdType, lang);
    f.sideTone = LoadBit(*this, DtmfRecord::Options, DtmfRecord::SideToneBit);
    f.shortBeep = LoadBit(*this, DtmfRecord::Options, DtmfRecord::ShortBeepBit);
    f.txTone = LoadBit(*this, DtmfRecord::Options, DtmfRecord::TxToneBit);
    return f;
}

void CDtmfSystemBlock::StoreBasic(const DtmfBasicForm& f, const CLanguage& lang) {
    // An ID the user left alone keeps its bytes (the digits past the length included).
    if (f.id != IdText())
        SetIdText(f.id);
    StoreCodedByte(*this, DtmfRecord::PttIdType, lst::PttIdType, f.pttIdType, lang);
    StoreBit(*this, DtmfRecord::Options, DtmfRecord::SideToneBit, f.sideTone);
    StoreBit(*this, DtmfRecord::Options, DtmfRecord::ShortBeepBit, f.shortBeep);
    StoreBit(*this, DtmfRecord::Options, DtmfRecord::TxToneBit, f.txTone);
}

DtmfAdvancedForm CDtmfSystemBlock::LoadAdvanced(const CLanguage& lang) const {
    // The braces fill pretime, digit duration and digit interval in the order of
    // DtmfAdvancedForm's members.
    return {LoadCodedByte(*this, DtmfRecord::Pretime, lst::DtmfPretime, lang),
            LoadCodedByte(*this, DtmfRecord::DigitDuration, lst::DtmfDigitDuration, lang),
            LoadCodedByte(*this, DtmfRecord::DigitInterval, lst::DtmfDigitInterval, lang)};
}

void CDtmfSystemBlock::StoreAdvanced(const DtmfAdvancedForm& f, const CLanguage& lang) {
    StoreCodedByte(*this, DtmfRecord::Pretime, lst::DtmfPretime, f.pretime, lang);
    StoreCodedByte(*this, DtmfRecord::DigitDuration, lst::DtmfDigitDuration, f.digitDuration, lang);
    StoreCodedByte(*this, DtmfRecord::DigitInterval, lst::DtmfDigitInterval, f.digitInterval, lang);
}

} // namespace zev
