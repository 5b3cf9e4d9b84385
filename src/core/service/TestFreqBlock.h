#pragma once
// Test frequencies (image 624..823): sixteen test channels and five alignment points.
//   10k, k = 0..15: +0 receive word, +4 transmit word, +8 receive step, +9 transmit step
//   160 + 4i, i = 0..4: point i transmit word      180 + 4i: point i receive word

#include "store/ParamBlock.h"

namespace zev {

struct TestFreqRecord {
    static constexpr int Channels = 16;
    static constexpr int Points = 5;
    static constexpr std::size_t ChannelSize = 10;
    static constexpr std::size_t RxOffset = 0;
    static constexpr std::size_t TxOffset = 4;
    static constexpr std::size_t RxStep = 8;
    static constexpr std::size_t TxStep = 9;
    static constexpr std::size_t PointTx = 160;
    static constexpr std::size_t PointRx = 180;
};

class CTestFreqBlock : public CParamBlock {
public:
    CTestFreqBlock() : CParamBlock(static_cast<std::size_t>(area::TestFreq.size)) {}
    // Built from the current range.
    void Reset(const DefaultsContext& ctx) override;
};

class CTuneDataBlock : public CParamBlock {
public:
    CTuneDataBlock() : CParamBlock(static_cast<std::size_t>(area::TuneData.size)) {}
};

} // namespace zev
