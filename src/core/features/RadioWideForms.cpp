#include "features/RadioWideForms.h"

#include "language/Language.h"
#include "store/FormFields.h"

#include <algorithm>
#include <tuple>

namespace zev {

namespace {

constexpr int KeyFunctionHiddenForSome = 79;
constexpr std::size_t FirstSideKey = 2; // SK1 short; the side keys are 2-5

bool IsTkPair(int code) {
    return code == TkPairA || code == TkPairB;
}

int FirstCode(const std::vector<ListItem>& offered) {
    return offered.empty() ? 0 : offered.front().code;
}

using VoxR = VoxRecord;
using MiscR = MiscRecord;
using ModeR = ModeRecord;
constexpr int BatterySaveModeDroppedIndex = 2;

} // namespace

KeyForm LoadKeys(const CKeyBlock& block, const CLanguage& lang) {
    KeyForm f;
    for (std::size_t i = 0; i < f.keys.size(); ++i)
        f.keys[i] = LoadCodedByte(block, i, lst::KeyFunction, lang);
    return f;
}

void StoreKeys(CKeyBlock& block, const KeyForm& f, const CLanguage& lang) {
    for (std::size_t i = 0; i < f.keys.size(); ++i)
        StoreCodedByte(block, i, lst::KeyFunction, f.keys[i], lang);
}

int PairedTkCode(int changed, int other) {
    if (changed == TkPairA)
        return TkPairB;
    if (changed == TkPairB)
        return TkPairA;
    return IsTkPair(other) ? 0 : other;
}

void ApplyKeyPairing(KeyForm& f, int changedIndex, const CLanguage& lang) {
    std::size_t changed = changedIndex == 1 ? KeyRecord::TkLong : KeyRecord::TkShort;
    std::size_t other = changed == KeyRecord::TkShort ? KeyRecord::TkLong : KeyRecord::TkShort;
    int c = lang.ListItemCode(lst::KeyFunction, f.keys[changed]);
    int o = lang.ListItemCode(lst::KeyFunction, f.keys[other]);
    int paired = PairedTkCode(c, o);
    if (paired != o)
        f.keys[other] = lang.ListItemText(lst::KeyFunction, paired);
}

SideKeyChoice ChooseSideKey(int code, int voxGain, const std::vector<ListItem>& offered) {
    if (code == KeyRecord::VoxFunction && voxGain == 0)
        return {FirstCode(offered), msg::VoxOffForKey};
    return {code, 0};
}

bool ApplyVoxGainToKeys(KeyForm& f, int voxGain, const std::vector<ListItem>& offered) {
    if (voxGain != 0 || offered.empty())
        return false;
    auto vox = std::find_if(offered.begin(), offered.end(),
                            [](const ListItem& i) { return i.code == KeyRecord::VoxFunction; });
    if (vox == offered.end())
        return false;
    bool changed = false;
    for (std::size_t i = FirstSideKey; i < f.keys.size(); ++i)
        if (f.keys[i] == vox->text) {
            f.keys[i] = offered.front().text;
            changed = true;
        }
    return changed;
}

Notification VoxGainNotification(const void* source, int gain) {
    Notification n;
    n.source = source;
    n.action = action::VoxGainChanged;
    n.value = gain;
    return n;
}

std::vector<ListItem> KeyListItems(const CLanguage& lang) {
    std::vector<ListItem> items = lang.ListItems(lst::KeyFunction);
    if (lang.IsReducedModel() || lang.IsFamily(family::Business))
        std::erase_if(items, [](const ListItem& i) { return i.code == KeyFunctionHiddenForSome; });
    return items;
}

int KeyPictureBitmap(const CLanguage& lang) {
    return lang.IsFamily(family::Business) ? ctl::KeyBitmapFamily510 : ctl::KeyBitmapOther;
}

VolumeForm LoadVolume(const CVolumeBlock& block, const CLanguage& lang) {
    VolumeForm f;
    for (std::size_t i = 0; i < f.volumes.size(); ++i)
        f.volumes[i] = LoadCodedByte(block, i, VolumeLists[i], lang);
    return f;
}

void StoreVolume(CVolumeBlock& block, const VolumeForm& f, const CLanguage& lang) {
    for (std::size_t i = 0; i < f.volumes.size(); ++i) {
        int list = VolumeLists[i];
        if (list == lst::AlertVolume || list == lst::AlarmVolume)
            StoreCodedByte(block, i, list, f.volumes[i], lang);
    }
}

MicForm LoadMic(const CMicBlock& block, const CLanguage& lang) {
    return {lang.ListItemText(lst::MicGainInternal, GetU16(block.Buffer() + 0)),
            lang.ListItemText(lst::MicGainExternal, GetU16(block.Buffer() + 2))};
}

void StoreMic(CMicBlock& block, const MicForm& f, const CLanguage& lang) {
    for (auto [at, list, text] :
         {std::tuple{std::size_t{0}, lst::MicGainInternal, &f.internalGain},
          std::tuple{std::size_t{2}, lst::MicGainExternal, &f.externalGain}}) {
        if (*text == lang.ListItemText(list, GetU16(block.Buffer() + at)))
            continue;
        PutU16(block.Buffer() + at, static_cast<std::uint16_t>(lang.ListItemCode(list, *text)));
    }
}

int VoxGainList(const CLanguage& lang) {
    return lang.IsReducedModel() ? lst::VoxGainReduced : lst::VoxGain;
}

VoxForm LoadVox(const CVoxBlock& block, const CLanguage& lang) {
    VoxForm f;
    f.inhibitOnReceive = LoadBit(block, VoxRecord::Switches, VoxR::InhibitBit);
    f.gain = LoadCoded(block, VoxRecord::Switches, VoxR::GainFirstBit, 3, VoxGainList(lang), lang);
    f.proceedTone = LoadBit(block, VoxRecord::Switches, VoxR::ProceedToneBit);
    f.delay = LoadCodedByte(block, VoxRecord::Delay, lst::VoxDelay, lang);
    return f;
}

void StoreVox(CVoxBlock& block, const VoxForm& f, const CLanguage& lang) {
    StoreBit(block, VoxRecord::Switches, VoxR::InhibitBit, f.inhibitOnReceive);
    StoreCoded(block, VoxRecord::Switches, VoxR::GainFirstBit, 3, VoxGainList(lang), f.gain, lang);
    StoreBit(block, VoxRecord::Switches, VoxR::ProceedToneBit, f.proceedTone);
    StoreCodedByte(block, VoxRecord::Delay, lst::VoxDelay, f.delay, lang);
}

int SquelchList(const CLanguage& lang) {
    return lang.IsReducedModel() ? lst::SquelchReduced : lst::Squelch;
}

std::vector<ListItem> BatterySaveModeItems(const CLanguage& lang) {
    std::vector<ListItem> items = lang.ListItems(lst::BatterySaveMode);
    if (lang.IsReducedModel() && items.size() > BatterySaveModeDroppedIndex)
        items.erase(items.begin() + BatterySaveModeDroppedIndex);
    return items;
}

MiscVisibility MiscPageVisibility(const CLanguage& lang) {
    return {false, lang.IsFamily(family::Reduced)};
}

MiscForm LoadMisc(const CMiscBlock& block, const CLanguage& lang) {
    MiscForm f;
    f.squelch = LoadCodedByte(block, MiscRecord::Squelch, SquelchList(lang), lang);
    f.batterySaveDelay =
        LoadCodedByte(block, MiscRecord::BatterySaveDelay, lst::BatterySaveDelay, lang);
    f.batterySaveMode = LoadCoded(block, MiscRecord::Switches, MiscR::BatteryModeFirstBit, 2,
                                  lst::BatterySaveMode, lang);
    f.tailRevert =
        LoadCoded(block, MiscRecord::Switches, MiscR::TailRevertBit, 1, lst::CtcssTailRevert, lang);
    f.powerLed = LoadBit(block, MiscRecord::Switches, MiscR::PowerLedBit);
    f.scanLed = LoadBit(block, MiscRecord::Switches, MiscR::ScanLedBit);
    f.channelPlay = LoadBit(block, MiscRecord::Switches, MiscR::ChannelPlayBit);
    f.channelBeep = LoadBit(block, MiscRecord::Switches, MiscR::ChannelBeepBit);
    return f;
}

void StoreMisc(CMiscBlock& block, const MiscForm& f, const CLanguage& lang) {
    StoreCodedByte(block, MiscRecord::Squelch, SquelchList(lang), f.squelch, lang);
    StoreCodedByte(block, MiscRecord::BatterySaveDelay, lst::BatterySaveDelay, f.batterySaveDelay,
                   lang);
    StoreCoded(block, MiscRecord::Switches, MiscR::BatteryModeFirstBit, 2, lst::BatterySaveMode,
               f.batterySaveMode, lang);
    StoreCoded(block, MiscRecord::Switches, MiscR::TailRevertBit, 1, lst::CtcssTailRevert,
               f.tailRevert, lang);
    StoreBit(block, MiscRecord::Switches, MiscR::PowerLedBit, f.powerLed);
    StoreBit(block, MiscRecord::Switches, MiscR::ScanLedBit, f.scanLed);
    StoreBit(block, MiscRecord::Switches, MiscR::ChannelPlayBit, f.channelPlay);
    StoreBit(block, MiscRecord::Switches, MiscR::ChannelBeepBit, f.channelBeep);
}

ModeForm LoadMode(const CModeBlock& block) {
    return {LoadBit(block, ModeR::Modes, ModeR::PanelTestBit),
            LoadBit(block, ModeR::Modes, ModeR::CloneBit),
            LoadBit(block, ModeR::Modes, ModeR::DestinationBit),
            LoadBit(block, ModeR::Modes, ModeR::FactoryCloneBit)};
}

void StoreMode(CModeBlock& block, const ModeForm& f) {
    StoreBit(block, ModeR::Modes, ModeR::PanelTestBit, f.panelTest);
    StoreBit(block, ModeR::Modes, ModeR::CloneBit, f.clone);
    StoreBit(block, ModeR::Modes, ModeR::DestinationBit, f.destination);
    StoreBit(block, ModeR::Modes, ModeR::FactoryCloneBit, f.factoryClone);
}

bool ApplyModeRule(ModeForm& f) {
    if (!f.clone)
        f.factoryClone = false;
    return f.clone;
}

} // namespace zev
