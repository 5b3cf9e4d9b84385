#pragma once
// The checks a connected radio must pass before a transfer, and the taking over of its
// identity after a read. The identify exchange itself is CRadioLink::Identify.

#include "document/ModelCatalog.h"
#include "link/RadioIdentity.h"

#include <string>

namespace zev {

class CLanguage;

// What a transfer is about to do with the radio.
inline constexpr int PurposeRead = 0;
inline constexpr int PurposeWrite = 1;

// Results of CheckRadio.
inline constexpr int RadioAccepted = 0;
inline constexpr int RadioWrongModel = 1;
inline constexpr int RadioWrongGeneration = 2;

// Checks the radio against the current configuration. 0 accepts it and fills `range` with the
// decoded range record; 1 (message 1172) when the model does not match: for a write the
// radio's identifier must equal `modelId`, for a read it must be model family 300; 2 when its
// protocol generation is higher (1140) or lower (1141) than ours. `messageId` gets the
// message for the caller to show, 0 when accepted.
int CheckRadio(const CLanguage& settings, int purpose, const RadioIdentity& identity,
               FreqRangeEntry& range, int& messageId);

// The radio's range text "%d-%d".
std::string RadioRangeText(const FreqRangeEntry& range);

// The transfers' band check: the radio's low limit equals the first number of `freqRange`.
// The upper limits are not compared.
bool RangeMatches(const CLanguage& settings, const FreqRangeEntry& range);

// After an accepted read: the settings take the radio's identity and range.
void AdoptRadio(CLanguage& settings, const RadioIdentity& identity, const FreqRangeEntry& range);

} // namespace zev
