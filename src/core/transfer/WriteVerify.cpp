/*
 * Verifies a write by reading back the frames it sent. WrittenBlocks rebuilds those frames with
 * the same chunking as the write loop, followed by the stamp. VerifyWritten switches the radio to
 * read mode, reads each frame into a copy of the sent image and passes both to CompareWritten,
 * which reports the lowest differing address. VerifyMessageId and VerifyText turn an outcome into
 * a message id and a localized text.
 */
#include "core/transfer/WriteVerify.h"

#include "core/transfer/Transfer.h"

#include "core/language/Language.h"
#include "core/link/LinkProtocol.h"
#include "core/shell/DataWatch.h"
#include "core/shell/ImageDiff.h"
#include "core/util/NumText.h"
#include "core/util/TextFormat.h"

#include <algorithm>

namespace zev {

namespace {
constexpr int BlockSize = 16;

std::string ByteText(int address, std::uint8_t value) {
    // A byte for which IsSecretByte holds shows as SecretCellText. Any other byte shows as "0x"
    // followed by two hex digits.
    return IsSecretByte(address) ? std::string(SecretCellText) : "0x" + FormatHex(value, 2);
}
} // namespace

std::vector<WrittenBlock> WrittenBlocks(bool serviceLevel) {
    std::vector<WrittenBlock> blocks;
    for (const WriteRange& r : WriteRanges(serviceLevel))
        for (int address = r.first; address <= r.last; address += BlockSize)
            blocks.push_back(WrittenBlock{address, std::min(BlockSize, r.last - address + 1)});
    blocks.push_back(WrittenBlock{area::Stamp.first, area::Stamp.size});
    return blocks;
}

VerifyOutcome CompareWritten(const MemoryImage& sent, const MemoryImage& readBack,
                             const std::vector<WrittenBlock>& blocks) {
    // The first address, not the first block: the stamp goes last but lies lowest.
    VerifyOutcome first;
    first.state = VerifyState::Verified;
    // Starting at ImageSize, above every valid address, lets the first difference found always
    // replace it.
    first.address = ImageSize;
    for (const WrittenBlock& b : blocks)
        for (int a = b.address; a < b.address + b.count; ++a) {
            const auto i = static_cast<std::size_t>(a);
            // Keeps the lowest address over all blocks. With differences at 500 and at 35 in the
            // stamp, 35 is reported even though the stamp block comes last.
            if (sent[i] != readBack[i] && a < first.address)
                first = VerifyOutcome{VerifyState::Differs, a, sent[i], readBack[i]};
        }
    if (first.state == VerifyState::Verified)
        first.address = 0;
    return first;
}

VerifyOutcome VerifyWritten(CRadioLink& link, const MemoryImage& sent,
                            const std::vector<WrittenBlock>& blocks, ITransferObserver& observer) {
    VerifyOutcome outcome;
    // An empty list sends no command and compares `sent` with itself, which yields Verified at
    // address 0.
    if (blocks.empty())
        return CompareWritten(sent, sent, blocks);
    if (link.SetMode(proto::ModeRead) == 0) {
        outcome.state = VerifyState::Unread;
        // A refused read mode is reported as Unread at the first frame's address.
        outcome.address = blocks.front().address;
        return outcome;
    }
    // The read-back starts as a copy of `sent`, so bytes outside the frames are equal. Only frame
    // bytes are compared anyway.
    MemoryImage readBack = sent;
    const int total = static_cast<int>(blocks.size());
    for (int k = 0; k < total; ++k) {
        const WrittenBlock& b = blocks[static_cast<std::size_t>(k)];
        if (!link.ReadBlock(static_cast<std::uint32_t>(b.address),
                            static_cast<std::uint16_t>(b.count), readBack.data() + b.address)) {
            outcome.state = VerifyState::Unread;
            outcome.address = b.address;
            return outcome;
        }
        // Percent of frames read back, reaching 100 after the last frame.
        observer.OnProgress(ReadProgressMessage, (k + 1) * 100 / total);
    }
    return CompareWritten(sent, readBack, blocks);
}

int VerifyMessageId(const VerifyOutcome& outcome) {
    switch (outcome.state) {
    case VerifyState::NotAsked:
        return 0;
    case VerifyState::Verified:
        return msg::WriteVerified;
    case VerifyState::Differs:
        return msg::VerifyDiffers;
    case VerifyState::Unread:
        return msg::VerifyUnread;
    }
    // Reached only for a value outside the four named states.
    return 0;
}

std::string VerifyText(const VerifyOutcome& outcome, const CLanguage& lang) {
    const int id = VerifyMessageId(outcome);
    if (id == 0)
        return {};
    const std::string text = lang.MessageText(id);
    switch (outcome.state) {
    case VerifyState::Differs: {
        const int a = outcome.address;
        return FormatText(
            text,
            {a,
             DifferenceOwnerText(a, static_cast<std::uint8_t>(outcome.sent ^ outcome.found), lang),
             ByteText(a, outcome.found), ByteText(a, outcome.sent)});
    }
    case VerifyState::Unread:
        return FormatText(text, {outcome.address});
    default:
        return text;
    }
}

} // namespace zev
