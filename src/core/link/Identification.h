#pragma once
// The checks a connected radio must pass before a transfer, and the identity a read takes
// over from it. The identify exchange itself is CRadioLink::Identify.

#include "core/language/Language.h"
#include "core/link/RadioIdentity.h"
#include "core/store/FreqRange.h"

#include <string>

namespace zev {

// What a transfer is about to do with the radio.
inline constexpr int PurposeRead = 0;
inline constexpr int PurposeWrite = 1;

// Results of CheckRadio.
inline constexpr int RadioAccepted = 0;
inline constexpr int RadioWrongModel = 1;
inline constexpr int RadioWrongGeneration = 2;

// Checks the radio against the configuration's model `modelId`. 0 accepts it and fills
// `range` with the decoded range record; 1 (message 1172) when the model does not match: for a
// write the radio's identifier must equal `modelId`, for a read it must be a model that the
// catalogue of `settings` lists ("Model.dat"); 2 when its protocol generation is higher (1140) or
// lower (1141) than ours. `messageId` gets the message for the caller to show, 0 when accepted.
int CheckRadio(const CLanguage& settings, const std::string& modelId, int purpose,
               const RadioIdentity& identity, FreqRangeEntry& range, int& messageId);

// The radio's range text "%d-%d".
std::string RadioRangeText(const FreqRangeEntry& range);

// The transfers' band check: the radio's low limit equals the first number of `freqRange`
// (the configuration's range text). The upper limits are not compared.
bool RangeMatches(const std::string& freqRange, const FreqRangeEntry& range);

// The model and identity a configuration takes over from a radio after a complete read.
ModelIdentity RadioModel(const RadioIdentity& identity, const FreqRangeEntry& range);

} // namespace zev
