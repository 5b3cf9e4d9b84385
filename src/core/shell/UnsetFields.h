#pragma once
// Settings without a valid value. A radio whose memory is erased (all 0xFF), or that holds
// codes no list of ours names, reads without an error, but its settings mean nothing: a
// list field shows an empty item and would go back to the radio as it came. The check walks
// the field tables of the forms the user is offered and lists every shown list field whose
// stored code no item of its list names; each becomes a row of the invalid-data log, so Save
// and Write refuse until it is corrected, and the row opens its form at the field.

#include "core/params/ParamStore.h"
#include "core/store/FieldTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

// One shown list field whose stored code names no item of its list.
struct UnsetField {
    int table = 0;   // its field table's form (FormFieldTable::form)
    int command = 0; // the command that opens its form
    int record = 0;  // the record's position in its list, from 1; 0: one block
    const FieldSpec* field = nullptr;
    int code = 0; // the stored code
};

// The fields without a valid value, form by form in the order of the form tables, record by
// record. Forms the current model and user level do not offer are left out (nobody could
// correct them there), and so are records not in use.
std::vector<UnsetField> FindUnsetFields(CParamStore& store);

// The invalid-data log row of a field without a valid value.
InvalidEntry UnsetFieldEntry(const UnsetField& unset, const CLanguage& lang);

// The whole validation: the store's (references, personalities) and then the fields without
// a valid value. Returns the number of rows; `hooks` as for CParamStore::Validate.
int ValidateConfiguration(CParamStore& store, IValidationHooks* hooks = nullptr);

// Every byte of the image is erased (0xFF): a radio that holds no configuration.
bool IsErasedImage(const std::uint8_t* image);

// What a read found in the radio's memory.
struct ReadFindings {
    bool erased = false; // the memory was erased
    int unsetFields = 0; // fields without a valid value
    bool Any() const { return erased || unsetFields > 0; }
};
// The read's findings for the user; empty when there are none.
std::string ReadFindingsText(const ReadFindings& findings, const CLanguage& lang);

} // namespace zev
