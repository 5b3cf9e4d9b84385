#pragma once
// One channel: a 20-byte record of the channel ring at image 1408..1727.
//
//   0  u16 previous-record address    2  u16 next-record address   (rebuilt on pack)
//   4  u32 receive frequency word (0xFFFFFFFF = none: the channel is not in use)
//   8  u32 transmit frequency word (0xFFFFFFFF = receive only)
//   12 u16 receive tone word          14 u16 transmit tone word
//   16 step codes: bits 0-3 receive, bits 4-7 transmit
//   17 bits 0-3 channel spacing (list 3661), bits 4-7 power level (list 3663)
//   18 personality: 0-based position in the personality list (0xFF ends the list)
//   19 switches: bit 3 compandor, 4 scramble, 5 beat shift, 6 auto start scan

#include "store/ParamBlock.h"

namespace zev {

struct ChannelRecord {
    static constexpr std::size_t Previous = 0;
    static constexpr std::size_t Next = 2;
    static constexpr std::size_t RxFreq = 4;
    static constexpr std::size_t TxFreq = 8;
    static constexpr std::size_t RxTone = 12;
    static constexpr std::size_t TxTone = 14;
    static constexpr std::size_t Steps = 16;
    static constexpr std::size_t SpacingPower = 17;
    static constexpr std::size_t Personality = 18;
    static constexpr std::size_t Switches = 19;

    static constexpr int CompandorBit = 3;
    static constexpr int ScrambleBit = 4;
    static constexpr int BeatShiftBit = 5;
    static constexpr int AutoScanBit = 6;
};

// The default frequency of a new channel outside the fixed bands wraps back to the start of
// the range once it passes the top; the position of the first wrap is kept for the run.
struct ChannelWrapState {
    int wrapCount = 0; // 0 until the first wrap
};

class CChannelBlock : public CZVEViewProc {
public:
    CChannelBlock() : CZVEViewProc(ChannelRecordSize) {}

    // Defaults for the position the new channel takes (0-based).
    void ResetFor(const DefaultsContext& ctx, int position, ChannelWrapState& wrap);
    void Reset(const DefaultsContext& ctx) override;

    std::uint32_t RxWord() const { return GetU32(Buffer() + ChannelRecord::RxFreq); }
    std::uint32_t TxWord() const { return GetU32(Buffer() + ChannelRecord::TxFreq); }
    void SetUsedFromRecord() { used = RxWord() != NoFreq ? 1 : 0; }
    void SetUsed(bool u) { used = u ? 1 : 0; }

    // Identity of the personality block that byte 18 designates, 0 for none.
    int resolvedPersonality = 0;
    void LinkUp(CParamStore& store) override;
};

// The sixteen default entries of a fixed band (433, 446 or 448 MHz).
struct BandDefault {
    std::uint32_t units;
    int toneType; // 0 none, 1 CTCSS (value in tenths of a hertz), 2 CDCSS (code)
    int toneValue;
};
BandDefault FixedBandDefault(int lowMHz, int position);

} // namespace zev
