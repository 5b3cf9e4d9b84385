#pragma once
// The channel record's fields as the two channel pages show them, as field tables: what the
// data watch, `zev diff` and the report name when a channel byte changes. The pages themselves
// move the record through ChannelForm (ToForm/FromForm), whose frequency and tone rules are
// code; those fields are custom rows here. The power level is shown and never edited (the
// radio always gets code 0), so its row is hidden.

#include "core/store/FieldTable.h"

#include <array>

namespace zev {

extern const std::array<FieldSpec, 12> ChannelBasicFields; // page 3656
extern const std::array<FieldSpec, 5> ChannelMiscFields;   // page 3657

// The group (receive or transmit) of a Basic page field whose label does not say the side
// (frequency, step code, tone); 0 for the others.
int ChannelFieldGroup(const FieldSpec& field);

} // namespace zev
