#pragma once
// Field tables: a form record describes each of its fields once, as data. A row names the
// control that shows the field, where its bits live in the block, how they are coded and the
// language list the codes come from. Loading a block into its form record, storing the record
// back, finding the field that owns a byte (data watch, `zev diff`) and the round-trip test
// all read the same table. Rules that tie fields together stay code beside the table.
//
// A form never changes bits the user did not edit: storing a value that is what the bits
// already show keeps them, even when their code has no item in the list; hidden fields are
// never stored.

#include "core/store/ParamBlock.h"

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

enum class FieldCodec {
    Check,    // one bit; the record holds the check state
    List,     // the item code of a language list in `bitCount` bits at `firstBit`
    ListWord, // the item code of a language list as a 16-bit little-endian word
    Custom,   // coded by the form's own rules (a digit string, a channel reference): loading
              // and storing leave it to the form; the row names the bits it owns, whole bytes
              // from `byte` when `bitCount` is more than 8
};

enum class FieldShow {
    Shown,  // an edit control of the form
    Hidden, // a control the form never shows: loaded for the record, never stored
};

struct FieldSpec {
    int control;      // the control id (a check box's text shares the number)
    int label;        // the label beside the control; 0: none (a check box)
    std::size_t byte; // offset in the block
    int firstBit;     // least significant bit of the field
    int bitCount;     // 1 for a check box, 16 for a word
    FieldCodec codec;
    int list = 0;        // the list of the codes; 0: none (a check box)
    int reducedList = 0; // the list the reduced models use instead; 0: `list`
    FieldShow show = FieldShow::Shown;

    int ListFor(const CLanguage& lang) const;
    bool Owns(std::size_t at) const { return MaskAt(at) != 0; } // it has bits in byte `at`
    std::uint8_t MaskAt(std::size_t at) const; // its bits in byte `at` of the block
};

using FieldTable = std::span<const FieldSpec>;

// One field's value in a form record: the item text of a list field, or a check state.
struct FieldValue {
    std::string text;
    bool checked = false;
    bool operator==(const FieldValue&) const = default;
};

// A form record: the values of its fields by control id.
class CFormRecord {
public:
    std::string& Text(int control) { return m_values[control].text; }
    const std::string& Text(int control) const;
    bool& Check(int control) { return m_values[control].checked; }
    bool Check(int control) const;
    bool Has(int control) const { return m_values.count(control) != 0; }
    const std::map<int, FieldValue>& Values() const { return m_values; }
    bool operator==(const CFormRecord&) const = default;

private:
    std::map<int, FieldValue> m_values;
};

// The block's fields as the form shows them.
CFormRecord LoadFields(const CParamBlock& block, FieldTable table, const CLanguage& lang);
// Every shown field back into the block. A text that is not in its list gives the code -1
// cut to the field width (all ones), as a list lookup does.
void StoreFields(CParamBlock& block, FieldTable table, const CFormRecord& record,
                 const CLanguage& lang);

// The fields with bits in byte `at` of the block, in table order.
std::vector<const FieldSpec*> FieldsAt(FieldTable table, std::size_t at);
// The field a control id names, nullptr when the table has none.
const FieldSpec* FieldOf(FieldTable table, int control);

} // namespace zev
