#pragma once
// The forms whose fields are described by field tables, with the block each one edits: what
// the data watch and `zev diff` ask to name the field that owns an image address, and what the
// round-trip test walks.

#include "core/store/FieldTable.h"
#include "core/store/MemoryMap.h"

#include <span>
#include <vector>

namespace zev {

class CParamStore;

struct FormFieldTable {
    int form;  // the form's dialog template (its caption text)
    Area area; // the block's image addresses
    FieldTable fields;
    CParamBlock& (*block)(CParamStore& store); // the (first) record the form edits
    int recordSize = 0; // a list of records in the area: the size of one; 0: one block
};

std::span<const FormFieldTable> FormFieldTables();

// A field with bits at an image address.
struct FieldOwner {
    int form = 0;
    const FieldSpec* field = nullptr;
    std::size_t offset = 0; // the address in the block
    std::uint8_t Mask() const { return field->MaskAt(offset); }
};
std::vector<FieldOwner> FieldOwnersAt(int address);

} // namespace zev
