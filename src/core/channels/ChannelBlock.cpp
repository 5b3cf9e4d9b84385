/*
 * Reads and writes the fields of a raw channel record through ChannelRecord's static accessors,
 * which work at fixed offsets: 32-bit frequency words, 16-bit tone words with the tone type in the
 * top two bits, step, spacing and power packed as nibbles, one switch byte, and 16-bit links.
 * CChannelBlock fills a record with band or model defaults in ResetFor, and converts it to and
 * from a ChannelForm of list texts through CLanguage. LinkUp turns the stored personality index
 * into an identity, and Notify later reports the channel to the invalid log when that identity is
 * no longer in use. ResetFor and FromForm both end with SetUsedFromRecord, after every field is
 * written.
 */
#include "core/channels/ChannelBlock.h"

#include "core/channels/PersonalityBlock.h"
#include "core/language/Language.h"
#include "core/store/InvalidLog.h"
#include "core/store/RecordLists.h"
#include "core/store/ToneCodec.h"
#include "core/util/TextFormat.h"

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

// Called from FromForm only when the type is not ToneNone, so any type other than CTCSS takes the
// DCS text.
std::string ActiveToneText(int type, const std::string& ctcss, const std::string& dcs) {
    return type == ToneCtcss ? ctcss : dcs;
}

} // namespace

// The position wraps modulo 16, so position 17 gets the values of position 1. For 433, position 3
// gives 43307500 + 3 * 2500 = 43315000. For 448, positions 0 to 14 step by 1250 from 44875000, but
// position 15 breaks the pattern with 44915000. Any other lowMHz reads the Pmr446 table.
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

namespace {

using R = ChannelRecord;

std::size_t FreqAt(ChannelSide side) {
    return side == ChannelSide::Receive ? R::RxFreq : R::TxFreq;
}
std::size_t ToneAt(ChannelSide side) {
    return side == ChannelSide::Receive ? R::RxTone : R::TxTone;
}
// The Steps byte holds the receive step code in its low nibble and the transmit step code in its
// high nibble.
int StepShift(ChannelSide side) {
    return side == ChannelSide::Receive ? 0 : 4;
}

int NibbleAt(const std::uint8_t* rec, std::size_t at, int shift) {
    return (rec[at] >> shift) & 0xF;
}
void SetNibbleAt(std::uint8_t* rec, std::size_t at, int shift, int value) {
    // Clears the four bits at the shift, then ORs in the value cut to four bits. A value of 0x12
    // at shift 4 stores 2 in the high nibble and leaves the low nibble as it was.
    rec[at] = static_cast<std::uint8_t>((rec[at] & ~(0xF << shift)) | ((value & 0xF) << shift));
}

} // namespace

std::uint32_t ChannelRecord::FreqWord(const std::uint8_t* rec, ChannelSide side) {
    return GetU32(rec + FreqAt(side));
}
int ChannelRecord::StepCode(const std::uint8_t* rec, ChannelSide side) {
    return NibbleAt(rec, Steps, StepShift(side));
}
void ChannelRecord::SetFreq(std::uint8_t* rec, ChannelSide side, std::uint32_t word, int stepCode) {
    SetFreqWord(rec, side, word);
    SetStepCode(rec, side, stepCode);
}
void ChannelRecord::SetFreqWord(std::uint8_t* rec, ChannelSide side, std::uint32_t word) {
    PutU32(rec + FreqAt(side), word);
}
void ChannelRecord::SetStepCode(std::uint8_t* rec, ChannelSide side, int stepCode) {
    SetNibbleAt(rec, Steps, StepShift(side), stepCode);
}
std::uint16_t ChannelRecord::ToneWord(const std::uint8_t* rec, ChannelSide side) {
    return GetU16(rec + ToneAt(side));
}
void ChannelRecord::SetToneWord(std::uint8_t* rec, ChannelSide side, std::uint16_t word) {
    PutU16(rec + ToneAt(side), word);
}
int ChannelRecord::ToneTypeCode(const std::uint8_t* rec, ChannelSide side) {
    return ToneType(ToneWord(rec, side));
}
void ChannelRecord::SetToneTypeCode(std::uint8_t* rec, ChannelSide side, int code) {
    const std::uint16_t word = ToneWord(rec, side);
    // Keeps the low 14 bits and puts the code in the top two. For example, word 0x4014 with code 2
    // becomes 0x0014 | 0x8000 = 0x8014.
    SetToneWord(rec, side, static_cast<std::uint16_t>((word & 0x3FFF) | ((code & 0x3) << 14)));
}
// The SpacingPower byte holds spacing in its low nibble and power in its high nibble.
int ChannelRecord::Spacing(const std::uint8_t* rec) {
    return NibbleAt(rec, SpacingPower, 0);
}
void ChannelRecord::SetSpacing(std::uint8_t* rec, int code) {
    SetNibbleAt(rec, SpacingPower, 0, code);
}
int ChannelRecord::Power(const std::uint8_t* rec) {
    return NibbleAt(rec, SpacingPower, 4);
}
void ChannelRecord::SetPower(std::uint8_t* rec, int code) {
    SetNibbleAt(rec, SpacingPower, 4, code);
}
int ChannelRecord::PersonalityIndex(const std::uint8_t* rec) {
    return rec[Personality];
}
void ChannelRecord::SetPersonalityIndex(std::uint8_t* rec, int index) {
    rec[Personality] = static_cast<std::uint8_t>(index);
}
bool ChannelRecord::Switch(const std::uint8_t* rec, int bit) {
    return (rec[Switches] >> bit) & 1;
}
void ChannelRecord::SetSwitch(std::uint8_t* rec, int bit, bool on) {
    rec[Switches] = static_cast<std::uint8_t>((rec[Switches] & ~(1 << bit)) | (on ? 1 << bit : 0));
}
void ChannelRecord::SetSwitches(std::uint8_t* rec, std::uint8_t bits) {
    rec[Switches] = bits;
}
int ChannelRecord::NextLink(const std::uint8_t* rec) {
    return GetU16(rec + Next);
}
// Both links are cut to 16 bits when stored.
void ChannelRecord::SetLinks(std::uint8_t* rec, int previous, int next) {
    PutU16(rec + Previous, static_cast<std::uint16_t>(previous));
    PutU16(rec + Next, static_cast<std::uint16_t>(next));
}

// Uses position 0 and a scratch wrap state, so any wrap count found here is thrown away.
void CChannelBlock::Reset(const DefaultsContext& ctx) {
    ChannelWrapState scratch;
    ResetFor(ctx, 0, scratch);
}

void CChannelBlock::ResetFor(const DefaultsContext& ctx, int p, ChannelWrapState& wrap) {
    Erase();
    std::uint8_t* b = Buffer();
    std::uint32_t units = 0;
    // This is read after Erase, so it is the erased record's tone word. Its 0x1000 bit is carried
    // into the variable-band tone below, and the whole word is passed to MakeToneWord for fixed
    // bands.
    std::uint16_t rxTone = R::ToneWord(b, ChannelSide::Receive);
    std::uint16_t tone = 0;
    int spacing = 0;
    int power = 0;
    std::uint8_t switches = 0;

    if (ctx.fixedBand) {
        BandDefault d = FixedBandDefault(ctx.lowMHz, p);
        units = d.units;
        tone = MakeToneWord(rxTone, d.toneType, d.toneValue);
        if (!ctx.reducedModel)
            switches |= 1u << R::CompandorBit;
    } else {
        std::uint32_t base =
            static_cast<std::uint32_t>(ctx.reducedModel ? ctx.lowMHz + 6 : ctx.lowMHz) *
            UnitsPerMHz;
        // Each position is 50000 units above the last. Position 2 gives base + 32500 + 100000 =
        // base + 132500.
        units = base + 32500u + static_cast<std::uint32_t>(p) * 50000u;
        std::uint32_t top = static_cast<std::uint32_t>(ctx.highMHz) * UnitsPerMHz;
        // The first position past the top that reaches this code with a given wrap state fixes
        // wrapCount to that position (1 for position 0). Later positions then repeat from the
        // start: with wrapCount 10, position 12 gets the frequency of position 2. The result
        // depends on the order in which callers pass positions with the same state.
        if (units > top) {
            if (wrap.wrapCount == 0)
                wrap.wrapCount = p == 0 ? 1 : p;
            units = base + 32500u + static_cast<std::uint32_t>(p % wrap.wrapCount) * 50000u;
        }
        // Reduced models have no tone from position 13 on. The index runs 20 to 39: position 3
        // gives 23, position 25 gives 25. The word holds the type in bits 14-15, the kept 0x1000
        // bit, and the index below them.
        int type = (p >= 13 && ctx.reducedModel) ? ToneNone : ToneCtcss;
        int index = (p % 20) + 20;
        tone = static_cast<std::uint16_t>((type << 14) | (rxTone & 0x1000) | index);
        spacing = 2; // 25 kHz
        power = 2;
    }
    // Position 15 gets auto scan in both the fixed and the variable band.
    if (p == 15)
        switches |= 1u << R::AutoScanBit;

    // Both sides get the same frequency word, step code and tone word.
    int step = FreqStepCode(units, ctx.family);
    std::uint32_t word = EncodeFreq(units);
    for (ChannelSide side : {ChannelSide::Receive, ChannelSide::Transmit}) {
        R::SetFreq(b, side, word, step);
        R::SetToneWord(b, side, tone);
    }
    R::SetSpacing(b, spacing);
    R::SetPower(b, power);
    R::SetPersonalityIndex(b, 0);
    R::SetSwitches(b, switches);
    SetUsedFromRecord();
}

// The identity stays 0 when the index is outside the personality list or names an unused entry.
void CChannelBlock::LinkUp(IRecordLists& store) {
    resolvedPersonality = 0;
    const auto index = static_cast<std::size_t>(R::PersonalityIndex(Buffer()));
    const auto& list = store.Personalities();
    if (index < list.size() && list[index]->used)
        resolvedPersonality = list[index]->Identity();
}

void CChannelBlock::Notify(const ChangeEvent& event, IRecordLists& store) {
    if (!event.ChecksReferences())
        return;
    const auto& persons = store.Personalities();
    // A resolved identity of 0 never matches, so Notify then always goes on to report.
    auto it = std::find_if(persons.begin(), persons.end(), [this](const auto& p) {
        return resolvedPersonality != 0 && p->Identity() == resolvedPersonality;
    });
    if (it != persons.end() && (*it)->used)
        return;

    const auto& chans = store.Channels();
    auto self =
        std::find_if(chans.begin(), chans.end(), [this](const auto& c) { return c.get() == this; });
    // The channel's place in the store counts from 1; 0 means the block is not in the channel
    // list.
    unsigned position = self == chans.end() ? 0u : static_cast<unsigned>(self - chans.begin() + 1);
    const CLanguage& lang = store.Language();
    InvalidEntry e;
    e.key = LogKey();
    e.controlId = lst::PersonalityNumber;
    e.label = lang.ControlText(ctl::PersonalityLabel);
    e.location = lang.ControlText(ctl::ChannelForm) + FormatText(" - %u: ", {position}) +
                 lang.ControlText(ctl::ChannelMiscPage);
    // The stored personality index is shown counted from 1.
    e.problem = FormatText(lang.MessageText(msg::PersonalityNotInUse),
                           {static_cast<int>((*this)[ChannelRecord::Personality]) + 1});
    e.form = cmd::Channel;
    e.record = static_cast<int>(position);
    store.InvalidLog().ReportInvalid(e);
}

void CChannelBlock::WithdrawLogEntries(CInvalidLog& log) const {
    log.ClearInvalid(LogKey());
}

ChannelForm CChannelBlock::ToForm(const CLanguage& lang) const {
    ChannelForm f;
    const std::uint8_t* b = Buffer();
    f.spacing = lang.ListItemText(lst::ChannelSpacing, R::Spacing(b));
    f.power = lang.ListItemText(lst::PowerLevel, R::Power(b));
    for (auto [side, type, word, step, ctcss, dcs, list] :
         {std::tuple{ChannelSide::Receive, &f.rxType, &f.rxWord, &f.rxStep, &f.rxCtcss, &f.rxDcs,
                     lst::RxToneType},
          std::tuple{ChannelSide::Transmit, &f.txType, &f.txWord, &f.txStep, &f.txCtcss, &f.txDcs,
                     lst::TxToneType}}) {
        *type = lang.ListItemText(list, R::ToneTypeCode(b, side));
        *word = R::FreqWord(b, side);
        *step = static_cast<std::uint8_t>(R::StepCode(b, side));
        // ToneTexts gets a local copy of the word, so nothing it changes reaches the const record.
        std::uint16_t tone = R::ToneWord(b, side); // the texts of a repaired index
        ToneTextPair t = ToneTexts(tone);
        *ctcss = t.ctcss;
        *dcs = t.dcs;
    }
    SwitchesToForm(f);
    return f;
}

// Passes each side's tone word through ToneTexts and stores the word back, so the record keeps
// whatever ToneTexts changed.
void CChannelBlock::RepairToneIndexes() {
    for (ChannelSide side : {ChannelSide::Receive, ChannelSide::Transmit}) {
        std::uint16_t tone = R::ToneWord(Buffer(), side);
        ToneTexts(tone);
        R::SetToneWord(Buffer(), side, tone);
    }
}

void CChannelBlock::FromForm(const ChannelForm& f, const CLanguage& lang, int lowMHz, int highMHz) {
    std::uint8_t* b = Buffer();
    // The repair runs first, so the tone type codes compared below and the tone words rewritten at
    // the end start from repaired words.
    RepairToneIndexes();
    // A text that is what the code already shows keeps the code, listed or not; a text that is
    // not in the list gives -1, cut to the field.
    auto storeCode = [&lang](int list, const std::string& text, int code, auto set) {
        // Nothing is written when the text matches the current code. A -1 stored by SetSpacing or
        // SetPower becomes 15, and one stored by SetToneTypeCode becomes 3.
        if (text != lang.ListItemText(list, code))
            set(lang.ListItemCode(list, text));
    };
    storeCode(lst::ChannelSpacing, f.spacing, R::Spacing(b),
              [b](int code) { R::SetSpacing(b, code); });
    storeCode(lst::PowerLevel, f.power, R::Power(b), [b](int code) { R::SetPower(b, code); });
    for (auto [bound, type, list] :
         {std::tuple{ChannelSide::Receive, &f.rxType, lst::RxToneType},
          std::tuple{ChannelSide::Transmit, &f.txType, lst::TxToneType}}) {
        const ChannelSide side = bound; // a lambda cannot capture a structured binding in clang
        storeCode(list, *type, R::ToneTypeCode(b, side),
                  [b, side](int code) { R::SetToneTypeCode(b, side, code); });
    }

    // Words compare like the frequencies they hold, so the clamp works on words.
    std::uint32_t lowUnits = static_cast<std::uint32_t>(lowMHz) * UnitsPerMHz;
    std::uint32_t highUnits = static_cast<std::uint32_t>(highMHz) * UnitsPerMHz;
    // The band limits in units pass through FixedBandSpan before they are encoded as words.
    FixedBandSpan(lowMHz, lowUnits, highUnits);
    const std::uint32_t low = EncodeFreq(lowUnits);
    const std::uint32_t high = EncodeFreq(highUnits);
    std::uint32_t rx = f.rxWord;
    std::uint32_t tx = f.txWord;
    // With no receive frequency, transmit is cleared as well. With no transmit frequency, receive
    // is stored unclamped. Only a pair with both set is clamped, so a receive word above high
    // becomes high.
    if (rx == NoFreq) {
        tx = NoFreq;
    } else if (tx != NoFreq) {
        rx = std::clamp(rx, low, high);
        tx = std::clamp(tx, low, high);
    }
    R::SetFreq(b, ChannelSide::Receive, rx, f.rxStep);
    R::SetFreq(b, ChannelSide::Transmit, tx, f.txStep);

    for (auto [side, ctcss, dcs] : {std::tuple{ChannelSide::Receive, &f.rxCtcss, &f.rxDcs},
                                    std::tuple{ChannelSide::Transmit, &f.txCtcss, &f.txDcs}}) {
        std::uint16_t word = R::ToneWord(b, side);
        int type = ToneType(word);
        // Only a side with a tone type gets a new tone value, taken from the text of its active
        // type. A ToneNone side keeps its repaired word.
        if (type != ToneNone) {
            ToneFromText(word, ActiveToneText(type, *ctcss, *dcs));
            R::SetToneWord(b, side, word);
        }
    }
    SetUsedFromRecord();
}

void CChannelBlock::SwitchesToForm(ChannelForm& f) const {
    f.personality = R::PersonalityIndex(Buffer());
    // Reads switch bits 1 to 7, but SwitchesFromForm writes back only bits 1 to 6. Bits 0 and 7
    // therefore keep their stored values through an edit.
    for (int bit = 1; bit <= 7; ++bit)
        f.switches[static_cast<std::size_t>(ChannelForm::SwitchIndex(bit))] =
            R::Switch(Buffer(), bit) ? 1 : 0;
}

void CChannelBlock::SwitchesFromForm(const ChannelForm& f) {
    R::SetPersonalityIndex(Buffer(), f.personality);
    for (int bit = 1; bit <= 6; ++bit)
        R::SetSwitch(Buffer(), bit,
                     f.switches[static_cast<std::size_t>(ChannelForm::SwitchIndex(bit))] != 0);
}

} // namespace zev
