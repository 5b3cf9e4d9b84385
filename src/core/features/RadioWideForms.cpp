/*
 * Defines the field tables of the key, volume, microphone, VOX, miscellaneous and mode forms. Each
 * row ties a control to a byte offset, a first bit and a bit width in its block, with a codec and
 * a list. The file also implements the list changes each model needs and the rules that link
 * fields to one another. The CLanguage overloads only forward the language's text catalog and
 * model context to the ModelContext versions. Key pairing and the VOX key rule work on the form's
 * list texts and convert them to and from codes through the key function list.
 */
#include "core/features/RadioWideForms.h"

#include "core/language/Language.h"

#include <algorithm>

namespace zev {

namespace {

// This key function code is removed from every key list for the reduced models and for the
// business family.
constexpr int KeyFunctionHiddenForSome = 79;
// This is an index into KeyControls; indices 0 and 1 are the two TK presses and are never touched
// by the VOX rule.
constexpr std::size_t FirstSideKey = 2; // SK1 short; the side keys are 2-5

bool IsTkPair(int code) {
    return code == TkPairA || code == TkPairB;
}

// This is the code that replaces a refused VOX choice; it is 0 when the list offers nothing.
int FirstCode(const std::vector<ListItem>& offered) {
    return offered.empty() ? 0 : offered.front().code;
}

// This is the battery save mode item that the reduced models lose; a list with two items or fewer
// is left unchanged.
constexpr int BatterySaveModeDroppedIndex = 2;

} // namespace

using C = FieldCodec;
constexpr FieldShow Hidden = FieldShow::Hidden;

// Rows give the control, label, byte, first bit, bit width, codec and list. All six key presses
// are whole bytes that draw on the same key function list.
const std::array<FieldSpec, 6> KeyFields = {{
    {lst::KeyTkShort, ctl::TkShortLabel, KeyRecord::TkShort, 0, 8, C::List, lst::KeyFunction},
    {lst::KeyTkLong, ctl::TkLongLabel, KeyRecord::TkLong, 0, 8, C::List, lst::KeyFunction},
    {lst::KeySk1Short, ctl::Sk1ShortLabel, KeyRecord::Sk1Short, 0, 8, C::List, lst::KeyFunction},
    {lst::KeySk1Long, ctl::Sk1LongLabel, KeyRecord::Sk1Long, 0, 8, C::List, lst::KeyFunction},
    {lst::KeySk2Short, ctl::Sk2ShortLabel, KeyRecord::Sk2Short, 0, 8, C::List, lst::KeyFunction},
    {lst::KeySk2Long, ctl::Sk2LongLabel, KeyRecord::Sk2Long, 0, 8, C::List, lst::KeyFunction},
}};

// Only the alert tone row at byte 2 is visible; the other eight are still loaded and stored but
// hidden.
const std::array<FieldSpec, 9> VolumeFields = {{
    {lst::MinVolume, ctl::MinVolumeLabel, 0, 0, 8, C::List, lst::MinVolume, 0, Hidden},
    {lst::MaxVolume, ctl::MaxVolumeLabel, 1, 0, 8, C::List, lst::MaxVolume, 0, Hidden},
    {lst::AlertVolume, ctl::AlertVolumeLabel, 2, 0, 8, C::List, lst::AlertVolume},
    {lst::AlarmVolume, ctl::AlarmVolumeLabel, 3, 0, 8, C::List, lst::AlarmVolume, 0, Hidden},
    {lst::PowerOnVolume, ctl::PowerOnVolumeLabel, 4, 0, 8, C::List, lst::PowerOnVolume, 0, Hidden},
    {lst::KeyToneVolume, ctl::KeyToneVolumeLabel, 5, 0, 8, C::List, lst::KeyToneVolume, 0, Hidden},
    {lst::SideToneVolume, ctl::SideToneVolumeLabel, 6, 0, 8, C::List, lst::SideToneVolume, 0,
     Hidden},
    {lst::WarningVolume, ctl::WarningVolumeLabel, 7, 0, 8, C::List, lst::WarningVolume, 0, Hidden},
    {lst::LoneWorkerVolume, ctl::LoneWorkerVolumeLabel, 8, 0, 8, C::List, lst::LoneWorkerVolume, 0,
     Hidden},
}};

// Both gains are 16-bit words, at bytes 0 and 2, read with the word codec.
const std::array<FieldSpec, 2> MicFields = {{
    {lst::MicGainInternal, ctl::MicInternalLabel, 0, 0, 16, C::ListWord, lst::MicGainInternal},
    {lst::MicGainExternal, ctl::MicExternalLabel, 2, 0, 16, C::ListWord, lst::MicGainExternal},
}};

// The inhibit check, the 3-bit gain at bits 1-3 and the proceed tone check share byte 0. The two
// checks are hidden, and the gain row carries a second list.
const std::array<FieldSpec, 4> VoxFields = {{
    {ctl::VoxInhibit, 0, VoxRecord::Switches, VoxRecord::InhibitBit, 1, C::Check, 0, 0, Hidden},
    {lst::VoxGain, ctl::VoxGainLabel, VoxRecord::Switches, VoxRecord::GainFirstBit, 3, C::List,
     lst::VoxGain, lst::VoxGainReduced},
    {ctl::VoxProceedTone, 0, VoxRecord::Switches, VoxRecord::ProceedToneBit, 1, C::Check, 0, 0,
     Hidden},
    {lst::VoxDelay, ctl::VoxDelayLabel, VoxRecord::Delay, 0, 8, C::List, lst::VoxDelay},
}};

// Six fields share byte 6: the battery mode in bits 0-1, tail revert in bit 2, and single-bit
// checks in bits 4-7. No field covers bit 3.
const std::array<FieldSpec, 8> MiscFields = {{
    {lst::Squelch, ctl::SquelchLabel, MiscRecord::Squelch, 0, 8, C::List, lst::Squelch,
     lst::SquelchReduced},
    {lst::BatterySaveDelay, ctl::BatterySaveDelayLabel, MiscRecord::BatterySaveDelay, 0, 8, C::List,
     lst::BatterySaveDelay},
    {lst::BatterySaveMode, ctl::BatterySaveModeLabel, MiscRecord::Switches,
     MiscRecord::BatteryModeFirstBit, 2, C::List, lst::BatterySaveMode},
    {lst::CtcssTailRevert, ctl::CtcssTailRevertLabel, MiscRecord::Switches,
     MiscRecord::TailRevertBit, 1, C::List, lst::CtcssTailRevert},
    {ctl::PowerLed, 0, MiscRecord::Switches, MiscRecord::PowerLedBit, 1, C::Check},
    {ctl::ScanLed, 0, MiscRecord::Switches, MiscRecord::ScanLedBit, 1, C::Check},
    {ctl::ChannelPlay, 0, MiscRecord::Switches, MiscRecord::ChannelPlayBit, 1, C::Check, 0, 0,
     Hidden},
    {ctl::ChannelBeep, 0, MiscRecord::Switches, MiscRecord::ChannelBeepBit, 1, C::Check},
}};

// All four checks are bits of byte 1. The rows are not in bit order, because factory clone (bit 6)
// comes before destination (bit 5).
const std::array<FieldSpec, 4> ModeFields = {{
    {ctl::PanelTest, 0, ModeRecord::Modes, ModeRecord::PanelTestBit, 1, C::Check},
    {ctl::CloneMode, 0, ModeRecord::Modes, ModeRecord::CloneBit, 1, C::Check},
    {ctl::FactoryClone, 0, ModeRecord::Modes, ModeRecord::FactoryCloneBit, 1, C::Check},
    {ctl::DestinationMode, 0, ModeRecord::Modes, ModeRecord::DestinationBit, 1, C::Check, 0, 0,
     Hidden},
}};

// When the changed press takes one code of the pair, the other press must take its partner, so 28
// gives 29 and 29 gives 28. Otherwise the other press keeps its code, except that a leftover pair
// code is cleared to 0. This means a pair is never left half set.
int PairedTkCode(int changed, int other) {
    if (changed == TkPairA)
        return TkPairB;
    if (changed == TkPairB)
        return TkPairA;
    return IsTkPair(other) ? 0 : other;
}

void ApplyKeyPairing(CFormRecord& keys, int changedControl, const CLanguage& lang) {
    // Any control other than TK long is treated as TK short, which is the path a refresh takes.
    const int changed = changedControl == lst::KeyTkLong ? lst::KeyTkLong : lst::KeyTkShort;
    const int other = changed == lst::KeyTkShort ? lst::KeyTkLong : lst::KeyTkShort;
    int c = lang.ListItemCode(lst::KeyFunction, keys.Text(changed));
    int o = lang.ListItemCode(lst::KeyFunction, keys.Text(other));
    int paired = PairedTkCode(c, o);
    // The other list's text is rewritten only when pairing changed its code.
    if (paired != o)
        keys.Text(other) = lang.ListItemText(lst::KeyFunction, paired);
}

// The VOX function is refused only while the gain is 0; the first offered code and the VOX-off
// message are returned instead. Every other combination passes the code through with message 0.
SideKeyChoice ChooseSideKey(int code, int voxGain, const std::vector<ListItem>& offered) {
    if (code == KeyRecord::VoxFunction && voxGain == 0)
        return {FirstCode(offered), msg::VoxOffForKey};
    return {code, 0};
}

// This returns false early when the gain is not 0, the list is empty, or the list does not offer
// the VOX function. The comparison is made on texts: any side key showing the VOX item's text is
// switched to the first offered item's text.
bool ApplyVoxGainToKeys(CFormRecord& keys, int voxGain, const std::vector<ListItem>& offered) {
    if (voxGain != 0 || offered.empty())
        return false;
    auto vox = std::find_if(offered.begin(), offered.end(),
                            [](const ListItem& i) { return i.code == KeyRecord::VoxFunction; });
    if (vox == offered.end())
        return false;
    bool changed = false;
    for (std::size_t i = FirstSideKey; i < KeyControls.size(); ++i)
        if (keys.Text(KeyControls[i]) == vox->text) {
            keys.Text(KeyControls[i]) = offered.front().text;
            changed = true;
        }
    return changed;
}

// The source lets receivers tell who sent the event, and the value carries the new gain code that
// CKeyBlock::Notify tests for 0.
ChangeEvent VoxGainEvent(const void* source, int gain) {
    ChangeEvent e;
    e.kind = ChangeKind::VoxGainChanged;
    e.source = source;
    e.value = gain;
    return e;
}

// This starts from the full key function list and removes code 79 for the reduced models or the
// business family.
std::vector<ListItem> KeyListItems(const CTextCatalog& texts, const ModelContext& model) {
    std::vector<ListItem> items = texts.ListItems(lst::KeyFunction);
    if (model.IsReduced() || model.IsFamily(family::Business))
        std::erase_if(items, [](const ListItem& i) { return i.code == KeyFunctionHiddenForSome; });
    return items;
}

std::vector<ListItem> KeyListItems(const CLanguage& lang) {
    return KeyListItems(*lang.Texts(), lang.Context());
}

int KeyPictureBitmap(const ModelContext& model) {
    return model.IsFamily(family::Business) ? ctl::KeyBitmapFamily510 : ctl::KeyBitmapOther;
}

int KeyPictureBitmap(const CLanguage& lang) {
    return KeyPictureBitmap(lang.Context());
}

int VoxGainList(const ModelContext& model) {
    return model.IsReduced() ? lst::VoxGainReduced : lst::VoxGain;
}

int VoxGainList(const CLanguage& lang) {
    return VoxGainList(lang.Context());
}

int SquelchList(const ModelContext& model) {
    return model.IsReduced() ? lst::SquelchReduced : lst::Squelch;
}

int SquelchList(const CLanguage& lang) {
    return SquelchList(lang.Context());
}

// For the reduced models this erases the item at index 2, so the items after it move up one place.
std::vector<ListItem> BatterySaveModeItems(const CTextCatalog& texts, const ModelContext& model) {
    std::vector<ListItem> items = texts.ListItems(lst::BatterySaveMode);
    if (model.IsReduced() && items.size() > BatterySaveModeDroppedIndex)
        items.erase(items.begin() + BatterySaveModeDroppedIndex);
    return items;
}

std::vector<ListItem> BatterySaveModeItems(const CLanguage& lang) {
    return BatterySaveModeItems(*lang.Texts(), lang.Context());
}

// Channel play is always hidden, while channel beep shows only for the family::Reduced models.
MiscVisibility MiscPageVisibility(const ModelContext& model) {
    return {false, model.IsFamily(family::Reduced)};
}

MiscVisibility MiscPageVisibility(const CLanguage& lang) {
    return MiscPageVisibility(lang.Context());
}

// Clearing clone forces factory clone off, but setting clone leaves factory clone as it was. The
// returned clone state enables the factory clone check.
bool ApplyModeRule(CFormRecord& mode) {
    if (!mode.Check(ctl::CloneMode))
        mode.Check(ctl::FactoryClone) = false;
    return mode.Check(ctl::CloneMode);
}

} // namespace zev
