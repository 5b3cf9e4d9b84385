/*
 * Moves a block's fields into a form record keyed by control id and back again, as the rows of a
 * field table describe them. RawCode and PutRawCode pick a little-endian 16-bit word or a bit
 * range, so list fields of either width share one lookup between item code and item text.
 * LoadFields fills every row except custom ones, hidden rows included; StoreFields writes only
 * shown rows that the record holds, and only when the text differs from what the current bits
 * show. FieldsAt and FieldOf scan the table in order.
 */
#include "core/store/FieldTable.h"

#include "core/language/Language.h"
#include "core/store/FreqCodec.h"

namespace zev {

namespace {

int RawCode(const CParamBlock& block, const FieldSpec& f) {
    if (f.codec == FieldCodec::ListWord)
        return GetU16(block.Buffer() + f.byte);
    return block.Bits(f.byte, f.firstBit, f.bitCount);
}

void PutRawCode(CParamBlock& block, const FieldSpec& f, int code) {
    if (f.codec == FieldCodec::ListWord)
        PutU16(block.Buffer() + f.byte, static_cast<std::uint16_t>(code));
    else
        block.SetBits(f.byte, f.firstBit, f.bitCount, code);
}

// A shared static empty value lets the const Text return a reference for an absent control without
// inserting one.
const FieldValue& NoValue() {
    static const FieldValue none;
    return none;
}

} // namespace

int FieldSpec::ListFor(const CLanguage& lang) const {
    // The reduced list applies only when it is set and the language reports a reduced model.
    return reducedList != 0 && lang.IsReducedModel() ? reducedList : list;
}

std::uint8_t FieldSpec::MaskAt(std::size_t at) const {
    // A word field owns two consecutive whole bytes, whatever firstBit says.
    if (codec == FieldCodec::ListWord)
        return at == byte || at == byte + 1 ? 0xFF : 0;
    // bitCount / 8 rounds down: 16 bits at byte 10 own bytes 10 and 11, but 12 bits would own byte
    // 10 only.
    if (bitCount > 8) // a custom field over whole bytes
        return at >= byte && at < byte + static_cast<std::size_t>(bitCount / 8) ? 0xFF : 0;
    if (at != byte)
        return 0;
    // firstBit 2 and bitCount 3 give 0x1C; 8 bits from 0 give 0xFF.
    return static_cast<std::uint8_t>(((1u << bitCount) - 1u) << firstBit);
}

const std::string& CFormRecord::Text(int control) const {
    auto it = m_values.find(control);
    return it == m_values.end() ? NoValue().text : it->second.text;
}

bool CFormRecord::Check(int control) const {
    auto it = m_values.find(control);
    return it != m_values.end() && it->second.checked;
}

CFormRecord LoadFields(const CParamBlock& block, FieldTable table, const CLanguage& lang) {
    CFormRecord record;
    for (const FieldSpec& f : table) {
        if (f.codec == FieldCodec::Custom)
            continue;
        if (f.codec == FieldCodec::Check)
            record.Check(f.control) = block.Bits(f.byte, f.firstBit, 1) != 0;
        else
            record.Text(f.control) = lang.ListItemText(f.ListFor(lang), RawCode(block, f));
    }
    return record;
}

void StoreFields(CParamBlock& block, FieldTable table, const CFormRecord& record,
                 const CLanguage& lang) {
    for (const FieldSpec& f : table) {
        // A control that is missing from the record leaves its bits untouched.
        if (f.show == FieldShow::Hidden || f.codec == FieldCodec::Custom || !record.Has(f.control))
            continue;
        if (f.codec == FieldCodec::Check) {
            block.SetBits(f.byte, f.firstBit, 1, record.Check(f.control) ? 1 : 0);
            continue;
        }
        const int list = f.ListFor(lang);
        const std::string& text = record.Text(f.control);
        // A code with no list item shows an empty text; if the record still holds that empty text,
        // the bits are kept as they are.
        if (text == lang.ListItemText(list, RawCode(block, f)))
            continue; // unchanged: the bits stay, listed or not
        PutRawCode(block, f, lang.ListItemCode(list, text));
    }
}

std::vector<const FieldSpec*> FieldsAt(FieldTable table, std::size_t at) {
    std::vector<const FieldSpec*> out;
    for (const FieldSpec& f : table)
        if (f.Owns(at))
            out.push_back(&f);
    return out;
}

const FieldSpec* FieldOf(FieldTable table, int control) {
    // The first row with that control wins.
    for (const FieldSpec& f : table)
        if (f.control == control)
            return &f;
    return nullptr;
}

} // namespace zev
