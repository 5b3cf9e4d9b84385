/*
 * Builds, formats and stores the test-frequency block. Reset fills sixteen test channels and five
 * alignment points from the model's range, LoadTexts turns each word into MHz text, and StoreTexts
 * parses edited texts back. StoreTexts goes through StoreText, which compares each text with
 * WordText's rendering of the stored word, so only edited cells are encoded again. Each test
 * channel also carries a receive and a transmit step byte, and Reset and StoreText write it
 * together with its word.
 */
#include "core/service/TestFreqBlock.h"

namespace zev {

void CTestFreqBlock::Reset(const DefaultsContext& ctx) {
    Erase();
    const long L = ctx.lowMHz, H = ctx.highMHz;
    // Midpoint and quartiles are whole MHz with integer division: L 400 and H 470 give M 435, Q1
    // 417 and Q3 452.
    const long M = (L + H) / 2, Q1 = (L + M) / 2, Q3 = (H + M) / 2;
    constexpr long Offset = 15000; // 0.15 MHz
    auto units = [](long mhz, long offset) {
        // A negative result is clamped to 0 before the unsigned cast.
        long u = mhz * static_cast<long>(UnitsPerMHz) + offset;
        return static_cast<std::uint32_t>(u < 0 ? 0 : u);
    };
    auto put = [this, &ctx](std::size_t at, std::uint32_t u, std::size_t stepAt, bool withStep) {
        // The step code is worked out for every word but written only when withStep is set,
        // because alignment points have no step byte.
        int step = FreqStepCode(u, ctx.family);
        PutU32(Buffer() + at, EncodeFreq(u));
        if (withStep)
            m_buf[stepAt] = static_cast<std::uint8_t>(step);
    };

    struct Pair {
        long rxMHz, rxOffset, txMHz, txOffset;
    };
    // The top point's transmit word goes 15000 units down instead of up, so it stays below H
    // rather than above it.
    const Pair points[TestFreqRecord::Points] = {
        {L, 0, L, Offset},   {Q1, 0, Q1, Offset}, {M, 0, M, Offset},
        {Q3, 0, Q3, Offset}, {H, 0, H, -Offset},
    };
    for (std::size_t i = 0; i < TestFreqRecord::Points; ++i) {
        put(TestFreqRecord::PointRx + 4 * i, units(points[i].rxMHz, points[i].rxOffset), 0, false);
        put(TestFreqRecord::PointTx + 4 * i, units(points[i].txMHz, points[i].txOffset), 0, false);
    }

    // Nine channels sit at L, the quartiles, M, H and the midpoints between them, each receive
    // word 15000 units off, up at L and down at H.
    const Pair channels[9] = {
        {L, Offset, L, 0},    {(L + Q1) / 2, Offset, (L + Q1) / 2, 0},
        {Q1, -Offset, Q1, 0}, {(M + Q1) / 2, -Offset, (M + Q1) / 2, 0},
        {M, Offset, M, 0},    {(M + Q3) / 2, Offset, (M + Q3) / 2, 0},
        {Q3, -Offset, Q3, 0}, {(H + Q3) / 2, -Offset, (H + Q3) / 2, 0},
        {H, -Offset, H, 0},
    };
    for (std::size_t k = 0; k < TestFreqRecord::Channels; ++k) {
        std::size_t at = k * TestFreqRecord::ChannelSize;
        if (k < 9) {
            put(at + TestFreqRecord::RxOffset, units(channels[k].rxMHz, channels[k].rxOffset),
                at + TestFreqRecord::RxStep, true);
            put(at + TestFreqRecord::TxOffset, units(channels[k].txMHz, channels[k].txOffset),
                at + TestFreqRecord::TxStep, true);
        } else {
            PutU32(Buffer() + at + TestFreqRecord::RxOffset, 0);
            PutU32(Buffer() + at + TestFreqRecord::TxOffset, 0);
            m_buf[at + TestFreqRecord::RxStep] = 0;
            m_buf[at + TestFreqRecord::TxStep] = 0;
        }
    }
}

std::string CTestFreqBlock::WordText(std::size_t at) const {
    std::uint32_t w = GetU32(Buffer() + at);
    // An erased word (NoFreq) and a zero word both read as empty text.
    return (w == NoFreq || w == 0) ? std::string() : FormatFreq(w, false);
}

TestFreqTexts CTestFreqBlock::LoadTexts() const {
    using R = TestFreqRecord;
    TestFreqTexts t;
    for (std::size_t k = 0; k < R::Channels; ++k) {
        t.rx[k] = WordText(k * R::ChannelSize + R::RxOffset);
        t.tx[k] = WordText(k * R::ChannelSize + R::TxOffset);
    }
    for (std::size_t i = 0; i < R::Points; ++i) {
        t.pointRx[i] = WordText(R::PointRx + 4 * i);
        t.pointTx[i] = WordText(R::PointTx + 4 * i);
    }
    return t;
}

void CTestFreqBlock::StoreText(std::size_t at, std::size_t stepAt, bool withStep,
                               const std::string& text, StepFamily family) {
    // Unchanged text keeps its bytes, step code included. An empty text over an erased word also
    // returns here, so that word keeps NoFreq instead of becoming 0.
    if (text == WordText(at))
        return;
    std::uint32_t word = 0;
    int step = 0;
    if (!text.empty()) {
        std::uint32_t units = ParseFreq(text, false);
        step = FreqStepCode(units, family);
        word = EncodeFreq(units);
    }
    PutU32(Buffer() + at, word);
    if (withStep)
        m_buf[stepAt] = static_cast<std::uint8_t>(step);
}

void CTestFreqBlock::StoreTexts(const TestFreqTexts& t, StepFamily family) {
    using R = TestFreqRecord;
    for (std::size_t k = 0; k < R::Channels; ++k) {
        std::size_t at = k * R::ChannelSize;
        StoreText(at + R::RxOffset, at + R::RxStep, true, t.rx[k], family);
        StoreText(at + R::TxOffset, at + R::TxStep, true, t.tx[k], family);
    }
    for (std::size_t i = 0; i < R::Points; ++i) {
        StoreText(R::PointRx + 4 * i, 0, false, t.pointRx[i], family);
        StoreText(R::PointTx + 4 * i, 0, false, t.pointTx[i], family);
    }
}

} // namespace zev
