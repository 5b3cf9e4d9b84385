#include "channels/ChannelBlock.h"

#include "features/PersonalityBlock.h"
#include "language/Language.h"
#include "store/FormFields.h"
#include "store/InvalidLog.h"
#include "store/RecordLists.h"
#include "store/ToneCodec.h"
#include "util/TextFormat.h"

#include <algorithm>
#include <tuple>

namespace zev {

namespace {

// The 446 MHz band table: frequency and tone of each position.
constexpr BandDefault Pmr446[16] = {
    {44604375, 0, 0},    {44600625, 0, 0},    {44609375, 0, 0},    {44605625, 0, 0},
    {44605625, 1, 670},  {44605625, 1, 2503}, {44604375, 2, 23},   {44604375, 2, 754},
    {44609375, 1, 1273}, {44608125, 1, 670},  {44600625, 1, 2503}, {44608125, 2, 23},
    {44601875, 2, 754},  {44606875, 2, 23},   {44600625, 2, 754},  {44605625, 0, 0},
};

// Tone type bits 15-14 of a tone word are bits 7-6 of its high byte.
constexpr int ToneTypeFirstBit = 6;
constexpr int ToneTypeBits = 2;

std::string ActiveToneText(int type, const std::string& ctcss, const std::string& dcs) {
    return type == ToneCtcss ? ctcss : dcs;
}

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

void CChannelBlock::LinkUp(IRecordLists& store) {
    resolvedPersonality = 0;
    std::size_t index = (*this)[ChannelRecord::Personality];
    const auto& list = store.Personalities();
    if (index < list.size() && list[index]->used)
        resolvedPersonality = list[index]->Identity();
}

void CChannelBlock::Notify(const Notification& n, IRecordLists& store) {
    if (n.action != action::Delete)
        return;
    const auto& persons = store.Personalities();
    auto it = std::find_if(persons.begin(), persons.end(), [this](const auto& p) {
        return resolvedPersonality != 0 && p->Identity() == resolvedPersonality;
    });
    if (it != persons.end() && (*it)->used)
        return;

    const auto& chans = store.Channels();
    auto self =
        std::find_if(chans.begin(), chans.end(), [this](const auto& c) { return c.get() == this; });
    unsigned position = self == chans.end() ? 0u : static_cast<unsigned>(self - chans.begin() + 1);
    const CLanguage& lang = store.Language();
    InvalidEntry e;
    e.key = LogKey();
    e.controlId = lst::PersonalityNumber;
    e.label = lang.ControlText(ctl::PersonalityLabel);
    e.location = lang.ControlText(ctl::ChannelForm) + FormatText(" - %u: ", {position}) +
                 lang.ControlText(ctl::ChannelMiscPage);
    e.problem = FormatText(lang.MessageText(msg::PersonalityNotInUse),
                           {static_cast<int>((*this)[ChannelRecord::Personality]) + 1});
    e.form = cmd::Channel;
    e.record = static_cast<int>(position);
    store.InvalidLog().ReportInvalid(e);
}

void CChannelBlock::WithdrawLogEntries(CInvalidLog& log) const {
    log.ClearInvalid(LogKey());
}

ChannelForm CChannelBlock::ToForm(const CLanguage& lang) {
    ChannelForm f;
    std::uint8_t* b = Buffer();
    f.spacing = LoadCoded(*this, ChannelRecord::SpacingPower, 0, 4, lst::ChannelSpacing, lang);
    f.power = LoadCoded(*this, ChannelRecord::SpacingPower, 4, 4, lst::PowerLevel, lang);
    f.rxType = LoadCoded(*this, ChannelRecord::RxTone + 1, ToneTypeFirstBit, ToneTypeBits,
                         lst::RxToneType, lang);
    f.txType = LoadCoded(*this, ChannelRecord::TxTone + 1, ToneTypeFirstBit, ToneTypeBits,
                         lst::TxToneType, lang);
    f.rxWord = RxWord();
    f.txWord = TxWord();
    for (auto [at, ctcss, dcs] : {std::tuple{ChannelRecord::RxTone, &f.rxCtcss, &f.rxDcs},
                                  std::tuple{ChannelRecord::TxTone, &f.txCtcss, &f.txDcs}}) {
        std::uint16_t word = GetU16(b + at);
        ToneTextPair t = ToneTexts(word);
        PutU16(b + at, word);
        *ctcss = t.ctcss;
        *dcs = t.dcs;
    }
    f.rxStep = static_cast<std::uint8_t>(Bits(ChannelRecord::Steps, 0, 4));
    f.txStep = static_cast<std::uint8_t>(Bits(ChannelRecord::Steps, 4, 4));
    SwitchesToForm(f);
    return f;
}

void CChannelBlock::FromForm(const ChannelForm& f, const CLanguage& lang, int lowMHz, int highMHz) {
    std::uint8_t* b = Buffer();
    StoreCoded(*this, ChannelRecord::SpacingPower, 0, 4, lst::ChannelSpacing, f.spacing, lang);
    StoreCoded(*this, ChannelRecord::SpacingPower, 4, 4, lst::PowerLevel, f.power, lang);
    StoreCoded(*this, ChannelRecord::RxTone + 1, ToneTypeFirstBit, ToneTypeBits, lst::RxToneType,
               f.rxType, lang);
    StoreCoded(*this, ChannelRecord::TxTone + 1, ToneTypeFirstBit, ToneTypeBits, lst::TxToneType,
               f.txType, lang);

    // Words compare like the frequencies they hold, so the clamp works on words.
    std::uint32_t lowUnits = static_cast<std::uint32_t>(lowMHz) * UnitsPerMHz;
    std::uint32_t highUnits = static_cast<std::uint32_t>(highMHz) * UnitsPerMHz;
    FixedBandSpan(lowMHz, lowUnits, highUnits);
    const std::uint32_t low = EncodeFreq(lowUnits);
    const std::uint32_t high = EncodeFreq(highUnits);
    std::uint32_t rx = f.rxWord;
    std::uint32_t tx = f.txWord;
    if (rx == NoFreq) {
        tx = NoFreq;
    } else if (tx != NoFreq) {
        rx = std::clamp(rx, low, high);
        tx = std::clamp(tx, low, high);
    }
    PutU32(b + ChannelRecord::RxFreq, rx);
    PutU32(b + ChannelRecord::TxFreq, tx);

    for (auto [at, ctcss, dcs] : {std::tuple{ChannelRecord::RxTone, &f.rxCtcss, &f.rxDcs},
                                  std::tuple{ChannelRecord::TxTone, &f.txCtcss, &f.txDcs}}) {
        std::uint16_t word = GetU16(b + at);
        int type = ToneType(word);
        if (type != ToneNone) {
            ToneFromText(word, ActiveToneText(type, *ctcss, *dcs));
            PutU16(b + at, word);
        }
    }
    b[ChannelRecord::Steps] = static_cast<std::uint8_t>((f.rxStep & 0xF) | (f.txStep & 0xF) << 4);
    SetUsedFromRecord();
}

void CChannelBlock::SwitchesToForm(ChannelForm& f) const {
    f.personality = (*this)[ChannelRecord::Personality];
    for (int bit = 1; bit <= 7; ++bit)
        f.switches[static_cast<std::size_t>(ChannelForm::SwitchIndex(bit))] =
            Bits(ChannelRecord::Switches, bit, 1);
}

void CChannelBlock::SwitchesFromForm(const ChannelForm& f) {
    (*this)[ChannelRecord::Personality] = static_cast<std::uint8_t>(f.personality);
    for (int bit = 1; bit <= 6; ++bit)
        SetBits(ChannelRecord::Switches, bit, 1,
                f.switches[static_cast<std::size_t>(ChannelForm::SwitchIndex(bit))] ? 1 : 0);
}

} // namespace zev
