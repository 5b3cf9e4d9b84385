#include "channels/ChannelBlock.h"

#include "features/PersonalityBlock.h"
#include "store/ParamStore.h"
#include "store/ToneCodec.h"

namespace zev {

namespace {

// The 446 MHz band table: frequency and tone of each position.
constexpr BandDefault Pmr446[16] = {
    {44604375, 0, 0},    {44600625, 0, 0},    {44609375, 0, 0},    {44605625, 0, 0},
    {44605625, 1, 670},  {44605625, 1, 2503}, {44604375, 2, 23},   {44604375, 2, 754},
    {44609375, 1, 1273}, {44608125, 1, 670},  {44600625, 1, 2503}, {44608125, 2, 23},
    {44601875, 2, 754},  {44606875, 2, 23},   {44600625, 2, 754},  {44605625, 0, 0},
};

} // namespace

BandDefault FixedBandDefault(int lowMHz, int position) {
    int p = position % 16;
    switch (lowMHz) {
    case 433:
        return {43307500u + 2500u * static_cast<std::uint32_t>(p), 0, 0};
    case 448:
        if (p == 15)
            return {44915000u, 0, 0};
        return {44875000u + 1250u * static_cast<std::uint32_t>(p), 0, 0};
    default:
        return Pmr446[p];
    }
}

void CChannelBlock::Reset(const DefaultsContext& ctx) {
    ChannelWrapState scratch;
    ResetFor(ctx, 0, scratch);
}

void CChannelBlock::ResetFor(const DefaultsContext& ctx, int p, ChannelWrapState& wrap) {
    Erase();
    std::uint8_t* b = Buffer();
    std::uint32_t units = 0;
    std::uint16_t rxTone = GetU16(b + ChannelRecord::RxTone);
    std::uint16_t tone = 0;
    std::uint8_t spacingPower = 0;
    std::uint8_t switches = 0;

    if (ctx.fixedBand) {
        BandDefault d = FixedBandDefault(ctx.lowMHz, p);
        units = d.units;
        tone = MakeToneWord(rxTone, d.toneType, d.toneValue);
        spacingPower = 0;
        if (!ctx.reducedModel)
            switches |= 1u << ChannelRecord::CompandorBit;
    } else {
        std::uint32_t base =
            static_cast<std::uint32_t>(ctx.reducedModel ? ctx.lowMHz + 6 : ctx.lowMHz) *
            UnitsPerMHz;
        units = base + 32500u + static_cast<std::uint32_t>(p) * 50000u;
        std::uint32_t top = static_cast<std::uint32_t>(ctx.highMHz) * UnitsPerMHz;
        if (units > top) {
            if (wrap.wrapCount == 0)
                wrap.wrapCount = p == 0 ? 1 : p;
            units = base + 32500u + static_cast<std::uint32_t>(p % wrap.wrapCount) * 50000u;
        }
        int type = (p >= 13 && ctx.reducedModel) ? ToneNone : ToneCtcss;
        int index = (p % 20) + 20;
        tone = static_cast<std::uint16_t>((type << 14) | (rxTone & 0x1000) | index);
        spacingPower = 0x22;
    }
    if (p == 15)
        switches |= 1u << ChannelRecord::AutoScanBit;

    int step = FreqStepCode(units, ctx.family);
    std::uint32_t word = EncodeFreq(units);
    PutU32(b + ChannelRecord::RxFreq, word);
    PutU32(b + ChannelRecord::TxFreq, word);
    PutU16(b + ChannelRecord::RxTone, tone);
    PutU16(b + ChannelRecord::TxTone, tone);
    b[ChannelRecord::Steps] = static_cast<std::uint8_t>((step & 0xF) | (step & 0xF) << 4);
    b[ChannelRecord::SpacingPower] = spacingPower;
    b[ChannelRecord::Personality] = 0;
    b[ChannelRecord::Switches] = switches;
    SetUsedFromRecord();
}

void CChannelBlock::LinkUp(CParamStore& store) {
    resolvedPersonality = 0;
    std::size_t index = (*this)[ChannelRecord::Personality];
    const auto& list = store.Personalities();
    if (index < list.size() && list[index]->used)
        resolvedPersonality = list[index]->Identity();
}

} // namespace zev
