#pragma once
// What the channel pages decide without widgets: which controls are enabled, what the
// fixed-frequency and personality lists offer, and the copy from receive to transmit.

#include "core/channels/ChannelBlock.h"
#include "core/store/EditRules.h"

#include <string>
#include <vector>

namespace zev {

class IRecordLists;

// Enable states of the Basic page.
struct ChannelBasicEnable {
    bool power = false; // 3663 is never enabled: the radio always gets power code 0
    bool txFreq = true; // 3675 or 3685
    bool rxType = true; // 3668
    bool rxCtcss = false, rxDcs = false; // 3670, 3672
    bool txType = true;                  // 3677
    bool txCtcss = false, txDcs = false; // 3679, 3681
    bool operator==(const ChannelBasicEnable&) const = default;
};

// Type positions are the selected positions of the type lists (their item codes when the
// list gives the codes 0-3 in order).
ChannelBasicEnable ChannelBasicPageEnable(bool fixedBand, std::uint32_t rxWord,
                                          std::uint32_t txWord, int rxTypePosition,
                                          int txTypePosition);

// The choice lists of a fixed band: "None", then the channels of the band as "%.5f".
std::vector<std::string> FixedFreqChoices(int lowMHz);
// A chosen text to a word and step code ("None" or nothing chosen: no frequency). The texts
// are exact, so the value is cut without adding half a unit.
FreqEditResult FixedChoiceToWord(const std::string& text, StepFamily family);

// The copy button: transmit frequency and tone become the receive ones.
void CopyReceiveToTransmit(CChannelBlock& channel);

// The channel drop-down lists of other features (scan lists, emergency): every channel in
// use, "%d" of its one-based number, with its identity as item data.
struct ChannelChoice {
    std::string text;
    int identity = 0;
    int number = 0; // 1-based
};
std::vector<ChannelChoice> ChannelChoices(IRecordLists& store);
// The item whose data is `identity`, -1 when none.
int SelectedChannel(const std::vector<ChannelChoice>& choices, int identity);
// The 1-based number of the channel with this identity when it is in use, 0 otherwise.
int ChannelNumberInUse(IRecordLists& store, int identity);

// The personality list of the Miscellaneous page: every personality in use, "%d" of its
// one-based position, with its identity as item data.
struct PersonalityChoice {
    std::string text;
    int identity = 0;
    int index = 0; // 0-based position in the whole personality list (stored in byte 18)
};
std::vector<PersonalityChoice> PersonalityChoices(IRecordLists& store);
// The item selected for the channel's resolved personality, -1 when none.
int SelectedPersonality(const std::vector<PersonalityChoice>& choices, int resolved);
// The user picked a personality: the channel refers to it and its log entry goes.
void ChoosePersonality(CChannelBlock& channel, ChannelForm& form, const PersonalityChoice& c,
                       CInvalidLog& log);

} // namespace zev
