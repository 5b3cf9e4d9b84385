#pragma once
// The field tables of the radio-wide forms and the rules those forms follow: key pairing, the
// VOX-dependent key function, the mode rule and the lists the reduced models and the family
// 510 adjust.

#include "core/features/RadioWideBlocks.h"
#include "core/language/ListText.h"
#include "core/language/TextIds.h"
#include "core/store/FieldTable.h"

#include <array>
#include <string>
#include <vector>

namespace zev {

class CLanguage;
class CTextCatalog;
class ModelContext;

// The volume form's lists, in the order of the block's bytes 0..8.
constexpr std::array<int, 9> VolumeLists = {
    lst::MinVolume,      lst::MaxVolume,     lst::AlertVolume,
    lst::AlarmVolume,    lst::PowerOnVolume, lst::KeyToneVolume,
    lst::SideToneVolume, lst::WarningVolume, lst::LoneWorkerVolume};

// The field tables of the radio-wide forms, in the order of their bytes.
extern const std::array<FieldSpec, 6> KeyFields;    // form 6601: the six key presses
extern const std::array<FieldSpec, 9> VolumeFields; // form 4900: only 4908 is shown
extern const std::array<FieldSpec, 2> MicFields;    // form 6500 (no command opens it)
extern const std::array<FieldSpec, 4> VoxFields;    // form 4420
extern const std::array<FieldSpec, 8> MiscFields;   // form 1400
extern const std::array<FieldSpec, 4> ModeFields;   // form 4650

// The six key lists in the order of bytes 0-5: TK short, TK long, SK1 short and long, SK2
// short and long. Their codes come from list 6605.
constexpr std::array<int, 6> KeyControls = {lst::KeyTkShort, lst::KeyTkLong,   lst::KeySk1Short,
                                            lst::KeySk1Long, lst::KeySk2Short, lst::KeySk2Long};

constexpr int TkPairA = 28;
constexpr int TkPairB = 29;
// Key pairing of the two TK presses: the code the other TK list takes when one TK list holds
// `changed` and the other `other`.
int PairedTkCode(int changed, int other);
// The same on the form: `changedControl` is 6608 (TK short, also on refresh) or 6610.
void ApplyKeyPairing(CFormRecord& keys, int changedControl, const CLanguage& lang);

// A side key may hold the VOX function 75 only while VOX is on (gain code not 0).
struct SideKeyChoice {
    int code = 0;    // the code the list keeps
    int message = 0; // 1179 when the choice was refused
};
SideKeyChoice ChooseSideKey(int code, int voxGain, const std::vector<ListItem>& offered);
// A new VOX gain reached an open keys form: with gain 0 every side key holding 75 goes back
// to the first item. Returns whether anything changed.
bool ApplyVoxGainToKeys(CFormRecord& keys, int voxGain, const std::vector<ListItem>& offered);
// The event the VOX form broadcasts after storing a new gain.
ChangeEvent VoxGainEvent(const void* source, int gain);

// The model's rules take the model context and the texts; the CLanguage forms pass the current
// ones.
// The items the six key lists offer: code 79 leaves for the reduced models and family 510.
std::vector<ListItem> KeyListItems(const CTextCatalog& texts, const ModelContext& model);
std::vector<ListItem> KeyListItems(const CLanguage& lang);
int KeyPictureBitmap(const ModelContext& model);
int KeyPictureBitmap(const CLanguage& lang);

int VoxGainList(const ModelContext& model); // 4440 for the reduced models
int VoxGainList(const CLanguage& lang);
int SquelchList(const ModelContext& model); // 1405 for the reduced models
int SquelchList(const CLanguage& lang);
std::vector<ListItem> BatterySaveModeItems(const CTextCatalog& texts, const ModelContext& model);
std::vector<ListItem> BatterySaveModeItems(const CLanguage& lang);
struct MiscVisibility {
    bool channelPlay = false; // 1417 is always hidden
    bool channelBeep = false; // 1418 only for the family 310
};
MiscVisibility MiscPageVisibility(const ModelContext& model);
MiscVisibility MiscPageVisibility(const CLanguage& lang);

// Factory clone needs clone: clearing clone clears it. Returns whether 4658 is enabled.
bool ApplyModeRule(CFormRecord& mode);

} // namespace zev
