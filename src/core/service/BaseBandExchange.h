#pragma once
// The base-band settings to and from a radio held in a service mode: block offsets 169..184
// at radio address 1001 and 185..191 at 1017.

#include "core/service/TestFreqBlock.h"

#include <array>
#include <cstdint>

namespace zev {

class CRadioLink;

// The tune-data block as plain bytes, for a copy that a dialog keeps.
using TuneDataBytes = std::array<std::uint8_t, area::TuneData.size>;

constexpr int BaseBandFirstCount = 16;
constexpr int BaseBandSecondCount = 7;

// Both pieces; 1153 when both were acknowledged, else 1155 (the first piece may have gone).
int WriteBaseBand(CRadioLink& link, const CTuneDataBlock& block);
// Both pieces; 1154 and the block takes them when both arrived, else 1156 and the block is
// unchanged.
int ReadBaseBand(CRadioLink& link, CTuneDataBlock& block);

} // namespace zev
