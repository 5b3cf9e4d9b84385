#pragma once
// The form records of the radio-wide blocks and the rules their forms follow: key pairing,
// the VOX-dependent key function, the mode rule and the lists the reduced models and the
// family 510 adjust.

#include "features/RadioWideBlocks.h"
#include "language/ListText.h"
#include "language/TextIds.h"

#include <array>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

// The volume form's lists, in the order of the block's bytes 0..8.
constexpr std::array<int, 9> VolumeLists = {
    lst::MinVolume,      lst::MaxVolume,     lst::AlertVolume,
    lst::AlarmVolume,    lst::PowerOnVolume, lst::KeyToneVolume,
    lst::SideToneVolume, lst::WarningVolume, lst::LoneWorkerVolume};

// Keys: TK short, TK long, SK1 short, SK1 long, SK2 short, SK2 long (texts of list 6605).
struct KeyForm {
    std::array<std::string, 6> keys;
};
KeyForm LoadKeys(const CKeyBlock& block, const CLanguage& lang);
void StoreKeys(CKeyBlock& block, const KeyForm& form, const CLanguage& lang);

constexpr int TkPairA = 28;
constexpr int TkPairB = 29;
// Key pairing of the two TK presses: the code the other TK list takes when one TK list holds
// `changed` and the other `other`.
int PairedTkCode(int changed, int other);
// The same on the form: `changedIndex` is 0 (TK short, also on refresh) or 1 (TK long).
void ApplyKeyPairing(KeyForm& form, int changedIndex, const CLanguage& lang);

// A side key may hold the VOX function 75 only while VOX is on (gain code not 0).
struct SideKeyChoice {
    int code = 0;    // the code the list keeps
    int message = 0; // 1179 when the choice was refused
};
SideKeyChoice ChooseSideKey(int code, int voxGain, const std::vector<ListItem>& offered);
// A new VOX gain reached an open keys form: with gain 0 every side key holding 75 goes back
// to the first item. Returns whether anything changed.
bool ApplyVoxGainToKeys(KeyForm& form, int voxGain, const std::vector<ListItem>& offered);
// The notification the VOX form broadcasts after storing a new gain.
Notification VoxGainNotification(const void* source, int gain);

// The items the six key lists offer: code 79 leaves for the reduced models and family 510.
std::vector<ListItem> KeyListItems(const CLanguage& lang);
int KeyPictureBitmap(const CLanguage& lang);

// Volume: the nine texts are shown; only the alert tone and alarm volumes are edited, the
// hidden ones keep their bytes.
struct VolumeForm {
    std::array<std::string, 9> volumes;
};
VolumeForm LoadVolume(const CVolumeBlock& block, const CLanguage& lang);
void StoreVolume(CVolumeBlock& block, const VolumeForm& form, const CLanguage& lang);

struct MicForm {
    std::string internalGain, externalGain;
};
MicForm LoadMic(const CMicBlock& block, const CLanguage& lang);
void StoreMic(CMicBlock& block, const MicForm& form, const CLanguage& lang);

struct VoxForm {
    bool inhibitOnReceive = false;
    std::string gain;
    bool proceedTone = false;
    std::string delay;
};
int VoxGainList(const CLanguage& lang); // 4440 for the reduced models
VoxForm LoadVox(const CVoxBlock& block, const CLanguage& lang);
void StoreVox(CVoxBlock& block, const VoxForm& form, const CLanguage& lang);

struct MiscForm {
    std::string squelch, batterySaveDelay, batterySaveMode, tailRevert;
    bool powerLed = false, scanLed = false, channelPlay = false, channelBeep = false;
};
int SquelchList(const CLanguage& lang); // 1405 for the reduced models
std::vector<ListItem> BatterySaveModeItems(const CLanguage& lang);
struct MiscVisibility {
    bool channelPlay = false; // 1417 is always hidden
    bool channelBeep = false; // 1418 only for the family 310
};
MiscVisibility MiscPageVisibility(const CLanguage& lang);
MiscForm LoadMisc(const CMiscBlock& block, const CLanguage& lang);
void StoreMisc(CMiscBlock& block, const MiscForm& form, const CLanguage& lang);

struct ModeForm {
    bool panelTest = false, clone = false, destination = false, factoryClone = false;
};
ModeForm LoadMode(const CModeBlock& block);
void StoreMode(CModeBlock& block, const ModeForm& form);
// Factory clone needs clone: clearing clone clears it. Returns whether 4658 is enabled.
bool ApplyModeRule(ModeForm& form);

} // namespace zev
