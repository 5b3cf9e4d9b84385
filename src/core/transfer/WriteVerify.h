#pragma once
// Verify after write: the radio's memory is read back where the write put bytes and compared
// with what was sent, the programming stamp included. It reads exactly the blocks the write
// sent, at their addresses and lengths, so it costs no more than reading the written ranges.

#include "core/store/MemoryMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zev {

class CLanguage;
class CRadioLink;
class ITransferObserver;

// One frame of a write: its address and length.
struct WrittenBlock {
    int address;
    int count;
};
// The frames a write sends, in order: the blocks of the ranges, then the stamp.
std::vector<WrittenBlock> WrittenBlocks(bool serviceLevel);

enum class VerifyState {
    NotAsked, // no verify was asked for (or the write did not get that far)
    Verified, // every written byte reads back as it was sent
    Differs,  // `address` reads back as `found`, `sent` was written
    Unread,   // the block at `address` could not be read back (or the read mode was refused)
};

struct VerifyOutcome {
    VerifyState state = VerifyState::NotAsked;
    int address = 0;
    std::uint8_t sent = 0;
    std::uint8_t found = 0;
    bool operator==(const VerifyOutcome&) const = default;
};

// The first byte of `blocks` at which `readBack` differs from `sent`; Verified when none.
VerifyOutcome CompareWritten(const MemoryImage& sent, const MemoryImage& readBack,
                             const std::vector<WrittenBlock>& blocks);

// Switches the radio to read mode and reads `blocks` back, reporting the read's progress
// (ReadProgressMessage) after each; then compares them with `sent` (the image as written, the
// stamp in 32..39). It stops at the first block that cannot be read. The radio is left in
// read mode: the caller ends the session (after a block that failed, as after a failed
// read, nothing more is sent).
VerifyOutcome VerifyWritten(CRadioLink& link, const MemoryImage& sent,
                            const std::vector<WrittenBlock>& blocks, ITransferObserver& observer);

// The message of an outcome in the texts of `lang`: "verified", or the first differing
// address with its owner (ImageDiff's `DifferenceOwnerText`) and both values, or the block
// that could not be read. Empty for NotAsked. The password's values are never shown.
std::string VerifyText(const VerifyOutcome& outcome, const CLanguage& lang);
// The message id of an outcome (0 for NotAsked).
int VerifyMessageId(const VerifyOutcome& outcome);

} // namespace zev
