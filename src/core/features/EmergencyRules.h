#pragma once
// What the emergency page decides without widgets: the ID forms by type, the contents of its
// lists and the enable rules.

#include "core/features/EmergencyBlock.h"
#include "core/language/ListText.h"
#include "core/store/EditRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zev {

class IRecordLists;

// The ID text of bytes 4-12 for an ID type.
std::string EmergencyIdText(const std::uint8_t* record, int idType);
// The four-digit form: a top nibble E or F becomes D, other nibbles F become E, 0 becomes 1.
std::uint16_t LimitFourDigitId(std::uint16_t value);
// The text when the user leaves the ID edit (the limits for type 3, "000001" for a short
// type 4 text; other types unchanged).
std::string EmergencyIdCommit(int idType, const std::string& text);
// Characters and length the ID edit admits; right after a type change a DTMF ID admits the
// full DTMF code class.
CharClass EmergencyIdEditClass(int idType, bool typeJustChanged);
// The length byte for a stored ID of this type.
int EmergencyIdLength(int idType, int digitCount);

struct ChoiceItem {
    std::string text;
    int data = 0; // a channel identity, a DTMF list position or a code
    bool operator==(const ChoiceItem&) const = default;
};
// "None" (language text 7310, data 0), then every channel in use.
std::vector<ChoiceItem> RevertChannelItems(IRecordLists& store);
// For a DTMF ID: every DTMF system in use with its list position; empty for other types.
std::vector<ChoiceItem> SignallingSystemItems(IRecordLists& store, int idType);
// The ID type list: item 3 leaves for signalling type 1, item 2 for type 2.
std::vector<ListItem> EmergencyIdTypeItems(const CLanguage& lang, int signal);
// The send mode list holds one item: item 0 of list 7312 for a DTMF ID, item 1 for type 4,
// without the two characters of its code; nothing for the other types.
std::vector<std::string> EmergencySendModeItems(const CLanguage& lang, int idType);

// Whether the emergency form is offered: at the full service level, for a model that is not
// reduced. The frame's tree and Edit menu follow it, and a setting of the form that turns
// invalid where it is not offered is put right by the validation instead of being listed.
bool EmergencyFormOffered(int userLevel, bool reducedModel);
bool EmergencyFormOffered(const CLanguage& lang);

// Enable states; the arguments are the selected positions of the lists.
struct EmergencyEnable {
    bool alarmDuration = false, alarmCyclesMode = false, alarmCycles = false; // 7328, 7331, 7333
    bool voiceCycles = false, squelchMode = false, txDuration = false;        // 7338, 7341, 7343
    bool rxDuration = false, backgroundTone = false;                          // 7346, 7348
    bool sendMode = false, impoliteTimes = false, politeTimes = false;        // 7312, 7322, 7324
    bool signallingSystem = false, id = false;                                // 7318, 7320
    int sendModeSelection = 0; // the item the send mode list selects
    bool operator==(const EmergencyEnable&) const = default;
};
EmergencyEnable EmergencyPageEnable(int alarmMode, int alarmCyclesMode, int voiceMode, int idType);

} // namespace zev
