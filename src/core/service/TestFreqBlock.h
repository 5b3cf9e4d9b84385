#pragma once
// Test frequencies (image 624..823): sixteen test channels and five alignment points.
//   10k, k = 0..15: +0 receive word, +4 transmit word, +8 receive step, +9 transmit step
//   160 + 4i, i = 0..4: point i transmit word      180 + 4i: point i receive word

#include "core/store/ParamBlock.h"

#include <array>
#include <string>

namespace zev {

// The text form of the test-frequency block: "%.5f" MHz, empty for an erased or zero word.
struct TestFreqTexts {
    std::array<std::string, 16> rx, tx;          // test channels
    std::array<std::string, 5> pointRx, pointTx; // alignment points
};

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

    TestFreqTexts LoadTexts() const;
    // A text that changed is read as MHz, put on the raster (test channels also get its step
    // code; the points have none) and encoded; an emptied text stores 0 with step 0, as the
    // unused test channels of a new configuration hold. Unchanged texts keep their bytes.
    void StoreTexts(const TestFreqTexts& texts, StepFamily family);

private:
    std::string WordText(std::size_t at) const;
    void StoreText(std::size_t at, std::size_t stepAt, bool withStep, const std::string& text,
                   StepFamily family);
};

class CTuneDataBlock : public CParamBlock {
public:
    CTuneDataBlock() : CParamBlock(static_cast<std::size_t>(area::TuneData.size)) {}
};

} // namespace zev
