/*
 * Moves the base-band bytes of a tune-data block to and from the radio in two block transfers at
 * fixed radio addresses, and reports the outcome as a message id.
 */
#include "core/service/BaseBandExchange.h"

#include "core/language/TextIds.h"
#include "core/link/RadioLink.h"
#include "core/service/BaseBand.h"

#include <array>
#include <cstring>

namespace zev {

namespace {
using R = BaseBandRecord;
} // namespace

int WriteBaseBand(CRadioLink& link, const CTuneDataBlock& block) {
    // The second write runs only after the first succeeded, so a failed second piece can leave the
    // first piece already written on the radio.
    const bool ok =
        link.WriteBlock(R::FirstRangeAddress, BaseBandFirstCount, block.Buffer() + R::FirstRange) &&
        link.WriteBlock(R::SecondRangeAddress, BaseBandSecondCount,
                        block.Buffer() + R::SecondRange);
    return ok ? msg::TuneDataWritten : msg::TuneWriteFailed;
}

int ReadBaseBand(CRadioLink& link, CTuneDataBlock& block) {
    std::array<std::uint8_t, BaseBandFirstCount> first{};
    std::array<std::uint8_t, BaseBandSecondCount> second{};
    if (!link.ReadBlock(R::FirstRangeAddress, BaseBandFirstCount, first.data()) ||
        !link.ReadBlock(R::SecondRangeAddress, BaseBandSecondCount, second.data()))
        return msg::TuneReadFailed;
    // Both pieces are read into locals first, so the block changes only when both reads succeeded.
    std::memcpy(block.Buffer() + R::FirstRange, first.data(), first.size());
    std::memcpy(block.Buffer() + R::SecondRange, second.data(), second.size());
    return msg::BaseBandRead;
}

} // namespace zev
