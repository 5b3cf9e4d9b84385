/*
 * Decides which Basic-page controls are enabled, lists the channels of a fixed band, and builds
 * the channel and personality drop-downs from the record store. Fixed bands are kept as runs of
 * evenly spaced frequencies, and both the band's span and its choice texts are derived from those
 * runs. The drop-downs number entries by their position in the whole store list and carry
 * identities as item data, and the selection functions match on those identities.
 */
#include "core/channels/ChannelPages.h"

#include "core/channels/PersonalityBlock.h"
#include "core/store/InvalidLog.h"
#include "core/store/RecordLists.h"
#include "core/store/ToneCodec.h"
#include "core/util/NumText.h"

namespace zev {

namespace {

bool IsDcsPosition(int p) {
    return p == ToneDcs || p == ToneDcsInverted;
}

} // namespace

ChannelBasicEnable ChannelBasicPageEnable(bool fixedBand, std::uint32_t rxWord,
                                          std::uint32_t txWord, int rxTypePosition,
                                          int txTypePosition) {
    ChannelBasicEnable e;
    // Whether the channel is off depends on the receive word alone. On a free band it only
    // disables the transmit frequency, and rxType and txType keep their default true.
    const bool off = rxWord == NoFreq;
    if (!fixedBand) {
        // The edits: tone controls follow the types alone.
        e.txFreq = !off;
        e.rxCtcss = rxTypePosition == ToneCtcss;
        e.rxDcs = IsDcsPosition(rxTypePosition);
        e.txCtcss = txTypePosition == ToneCtcss;
        e.txDcs = IsDcsPosition(txTypePosition);
        return e;
    }
    // The choice lists: no receive frequency switches the whole channel off.
    e.txFreq = !off;
    // With rxWord set and txWord == NoFreq, txFreq stays true so a transmit channel can still be
    // picked, while txType and both transmit tone controls are false.
    e.rxType = !off;
    e.rxCtcss = !off && rxTypePosition == ToneCtcss;
    e.rxDcs = !off && IsDcsPosition(rxTypePosition);
    e.txType = !off && txWord != NoFreq;
    e.txCtcss = e.txType && txTypePosition == ToneCtcss;
    e.txDcs = e.txType && IsDcsPosition(txTypePosition);
    return e;
}

namespace {

struct Run {
    std::uint32_t first, step;
    int count;
};

// The channels a fixed band offers, as runs of evenly spaced frequencies (in units).
std::vector<Run> FixedBandRuns(int lowMHz) {
    // Any other low edge yields no runs: FixedBandSpan then returns false and FixedFreqChoices
    // holds only "None".
    switch (lowMHz) {
    case 446:
        return {{44600625, 1250, 8}};
    case 433:
        return {{43307500, 2500, 69}};
    case 448:
        return {{44875000, 1250, 15}, {44915000, 1250, 10}};
    default:
        return {};
    }
}

} // namespace

bool FixedBandSpan(int lowMHz, std::uint32_t& first, std::uint32_t& last) {
    std::vector<Run> runs = FixedBandRuns(lowMHz);
    if (runs.empty())
        return false;
    first = runs.front().first;
    // The last channel is the final run's first frequency plus count - 1 steps; for 448 that is
    // 44915000 + 1250 × 9 = 44926250 units.
    last = runs.back().first + runs.back().step * static_cast<std::uint32_t>(runs.back().count - 1);
    return true;
}

std::vector<std::string> FixedFreqChoices(int lowMHz) {
    // Position 0 always means no frequency; the band's channels follow from position 1.
    std::vector<std::string> out{"None"};
    for (const Run& r : FixedBandRuns(lowMHz))
        for (int k = 0; k < r.count; ++k)
            out.push_back(FormatUnits(r.first + r.step * static_cast<std::uint32_t>(k)));
    return out;
}

FreqEditResult FixedChoiceToWord(const std::string& text, StepFamily family) {
    FreqEditResult r;
    if (text.empty() || text == "None")
        return r;
    std::uint32_t units = ParseFreq(text, false);
    r.stepCode = FreqStepCode(units, family);
    r.word = EncodeFreq(units);
    r.text = FormatUnits(units);
    return r;
}

void CopyReceiveToTransmit(CChannelBlock& channel) {
    // The transmit step code stays: the page stores it with the frequency it shows.
    std::uint8_t* b = channel.Buffer();
    ChannelRecord::SetFreqWord(b, ChannelSide::Transmit, channel.RxWord());
    ChannelRecord::SetToneWord(b, ChannelSide::Transmit,
                               ChannelRecord::ToneWord(b, ChannelSide::Receive));
}

std::vector<ChannelChoice> ChannelChoices(IRecordLists& store) {
    std::vector<ChannelChoice> out;
    const auto& list = store.Channels();
    // Numbers come from the position i in the whole list, not from a count of used entries: with
    // only the first and third channels in use, the texts are "1" and "3".
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->used)
            out.push_back({FormatInt(static_cast<long long>(i) + 1), list[i]->Identity(),
                           static_cast<int>(i) + 1});
    return out;
}

int SelectedChannel(const std::vector<ChannelChoice>& choices, int identity) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (identity != 0 && choices[i].identity == identity)
            return static_cast<int>(i);
    return -1;
}

int ChannelNumberInUse(IRecordLists& store, int identity) {
    if (identity == 0)
        return 0;
    const auto& list = store.Channels();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->Identity() == identity)
            return list[i]->used ? static_cast<int>(i) + 1 : 0;
    return 0;
}

std::vector<PersonalityChoice> PersonalityChoices(IRecordLists& store) {
    std::vector<PersonalityChoice> out;
    const auto& list = store.Personalities();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->used)
            out.push_back({FormatInt(static_cast<long long>(i) + 1), list[i]->Identity(),
                           static_cast<int>(i)});
    return out;
}

int SelectedPersonality(const std::vector<PersonalityChoice>& choices, int resolved) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (resolved != 0 && choices[i].identity == resolved)
            return static_cast<int>(i);
    return -1;
}

void ChoosePersonality(CChannelBlock& channel, ChannelForm& form, const PersonalityChoice& c,
                       CInvalidLog& log) {
    channel.resolvedPersonality = c.identity;
    form.personality = c.index; // the position in the whole list, as the unpack reads it
    // SwitchesFromForm runs after form.personality is set, so it sees the new index; the log
    // entries are withdrawn last.
    channel.SwitchesFromForm(form);
    channel.WithdrawLogEntries(log);
}

} // namespace zev
