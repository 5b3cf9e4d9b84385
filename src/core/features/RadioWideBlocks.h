#pragma once
// The small blocks that hold settings of the whole radio.
//
// Keys (120..130): 0 TK short, 1 TK long, 2 SK1 short, 3 SK1 long, 4 SK2 short, 5 SK2 long
//   (codes of list 6605); byte 10 bit 0 cleared by the defaults.
// Volume (131..144): 0 min, 1 max, 2 alert tone, 3 emergency alarm, 4 power-on tone,
//   5 key tone, 6 side tone, 7 warning tone, 8 lone worker tone (lists 4904..4920).
// Microphone (273..278): 0-1 internal gain, 2-3 external gain (16-bit, lists 6502, 6504).
// VOX (279..280): byte 0 bit 0 inhibit on receive, bits 1-3 gain, bit 4 proceed tone;
//   byte 1 delay (list 4432). A gain of 0 means VOX is off.
// Miscellaneous (281..294): 0 squelch level, 5 battery save delay, 6 bits 0-1 battery save
//   mode, bit 2 CTCSS tail revert, bit 4 power LED, bit 5 scan LED, bit 6 channel play,
//   bit 7 channel change beep.
// Mode (295..296): byte 1 bit 3 panel test, bit 4 clone, bit 5 destination, bit 6 factory clone.

#include "core/store/ParamBlock.h"

namespace zev {

struct KeyRecord {
    static constexpr std::size_t TkShort = 0;
    static constexpr std::size_t TkLong = 1;
    static constexpr std::size_t Sk1Short = 2;
    static constexpr std::size_t Sk1Long = 3;
    static constexpr std::size_t Sk2Short = 4;
    static constexpr std::size_t Sk2Long = 5;
    static constexpr std::size_t Flags = 10;
    static constexpr int VoxFunction = 75; // needs VOX on
};

class CKeyBlock : public CParamBlock {
public:
    CKeyBlock() : CParamBlock(static_cast<std::size_t>(area::Keys.size)) {}
    void Reset(const DefaultsContext& ctx) override;
    // The store's broadcast: a VOX gain of 0 clears the stored VOX key functions.
    void Notify(const ChangeEvent& event);
};

class CVolumeBlock : public CParamBlock {
public:
    CVolumeBlock() : CParamBlock(static_cast<std::size_t>(area::Volume.size)) {}
    void Reset(const DefaultsContext& ctx) override;
};

class CMicBlock : public CParamBlock {
public:
    CMicBlock() : CParamBlock(static_cast<std::size_t>(area::Mic.size)) {}
    // Bytes 4-5 are not defaulted: they keep what the buffer held.
    void Reset(const DefaultsContext& ctx) override;
};

struct VoxRecord {
    static constexpr std::size_t Switches = 0;
    static constexpr std::size_t Delay = 1;
    static constexpr int InhibitBit = 0;
    static constexpr int GainFirstBit = 1; // 3 bits
    static constexpr int ProceedToneBit = 4;
};

class CVoxBlock : public CParamBlock {
public:
    CVoxBlock() : CParamBlock(static_cast<std::size_t>(area::Vox.size)) {}
    void Reset(const DefaultsContext& ctx) override;
    int Gain() const { return Bits(VoxRecord::Switches, 1, 3); }
};

struct MiscRecord {
    static constexpr std::size_t Squelch = 0;
    static constexpr std::size_t BatterySaveDelay = 5;
    static constexpr std::size_t Switches = 6;
    static constexpr std::size_t SavedByte5 = 7;  // receives byte 5 in the version adjustment
    static constexpr int BatteryModeFirstBit = 0; // byte 6, 2 bits
    static constexpr int TailRevertBit = 2;
    static constexpr int PowerLedBit = 4;
    static constexpr int ScanLedBit = 5;
    static constexpr int ChannelPlayBit = 6;
    static constexpr int ChannelBeepBit = 7;
};

class CMiscBlock : public CRecordBlock {
public:
    explicit CMiscBlock(int identity = 0)
        : CRecordBlock(static_cast<std::size_t>(area::Misc.size), identity) {}
    void Reset(const DefaultsContext& ctx) override;
};

struct ModeRecord {
    static constexpr std::size_t Modes = 1;
    static constexpr int PanelTestBit = 3;
    static constexpr int CloneBit = 4;
    static constexpr int DestinationBit = 5;
    static constexpr int FactoryCloneBit = 6;
};

class CModeBlock : public CParamBlock {
public:
    CModeBlock() : CParamBlock(static_cast<std::size_t>(area::Mode.size)) {}
    void Reset(const DefaultsContext& ctx) override;
};

} // namespace zev
