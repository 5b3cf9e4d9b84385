/*
 * Reads and edits single cells of the test-frequency grids. TestFreqCell takes a row's receive or
 * transmit text from CTestFreqBlock::LoadTexts. CommitTestFreqCell runs a typed text through
 * FreqEditCommit and writes the resulting word straight into the block, plus the step byte for a
 * test channel.
 */
#include "core/service/TestFreqGrid.h"

#include "core/language/Language.h"
#include "core/store/EditRules.h"

namespace zev {

namespace {

using R = TestFreqRecord;

// Block offset of a cell's word: channel row 3 transmit is 3*10+4 = 34, and point row 2 receive is
// 180+8 = 188.
std::size_t WordAt(TestFreqGridKind kind, int row, bool tx) {
    const auto r = static_cast<std::size_t>(row);
    if (kind == TestFreqGridKind::Channels)
        return r * R::ChannelSize + (tx ? R::TxOffset : R::RxOffset);
    return (tx ? R::PointTx : R::PointRx) + 4 * r;
}

// Only spaces and tabs are trimmed, so an all-blank text becomes empty.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

int TestFreqRows(TestFreqGridKind kind) {
    return kind == TestFreqGridKind::Channels ? R::Channels : R::Points;
}

std::string TestFreqCell(const CTestFreqBlock& block, TestFreqGridKind kind, int row, bool tx) {
    const TestFreqTexts t = block.LoadTexts();
    const auto r = static_cast<std::size_t>(row);
    if (kind == TestFreqGridKind::Channels)
        return tx ? t.tx.at(r) : t.rx.at(r);
    return tx ? t.pointTx.at(r) : t.pointRx.at(r);
}

bool CommitTestFreqCell(CTestFreqBlock& block, TestFreqGridKind kind, int row, bool tx,
                        std::string_view typed, const GridContext& ctx) {
    if (row < 0 || row >= TestFreqRows(kind))
        return false;
    const std::string text = Trimmed(typed);
    // A fixed band names one MHz number for the whole band ("446-446"): its alignment points
    // lie above it, so it sets no limits here.
    const bool limited = !ctx.fixedBand && ctx.highMHz > ctx.lowMHz;
    // The bounds are lowMHz and highMHz scaled to units, or 0 to MaxFreqUnits when unlimited,
    // which also covers a range whose high MHz is not above its low.
    const FreqEditResult r = FreqEditCommit(
        text, limited ? static_cast<std::uint32_t>(ctx.lowMHz) * UnitsPerMHz : 0,
        limited ? static_cast<std::uint32_t>(ctx.highMHz) * UnitsPerMHz : MaxFreqUnits, ctx.family,
        ctx.lang.DecimalPoint());
    const std::size_t at = WordAt(kind, row, tx);
    const bool none = text.empty();
    // The check after this one compares formatted text, so a typed value that clamps onto the
    // stored frequency leaves the bytes alone but still reports the clamping.
    if (none && TestFreqCell(block, kind, row, tx).empty())
        return false; // nothing there, nothing typed
    // An unchanged frequency keeps its bytes (and its step code).
    if (!none && TestFreqCell(block, kind, row, tx) == FormatUnits(DecodeFreq(r.word)))
        return r.outOfRange;
    // An emptied cell writes word 0, and for a channel also step 0; points have no step byte.
    PutU32(block.Buffer() + at, none ? 0 : r.word);
    if (kind == TestFreqGridKind::Channels) {
        const std::size_t stepAt =
            static_cast<std::size_t>(row) * R::ChannelSize + (tx ? R::TxStep : R::RxStep);
        block[stepAt] = static_cast<std::uint8_t>(none ? 0 : r.stepCode);
    }
    return r.outOfRange;
}

} // namespace zev
