#pragma once
// The memory map of the radio's 2048-byte configuration memory: which block owns which
// addresses and what a write to the radio sends. Pack, unpack, the write transfer, the
// data-watch view and `zev diff` all read this one table.

#include <array>
#include <cstdint>

namespace zev {

constexpr int ImageSize = 2048;
constexpr std::uint8_t Erased = 0xFF;
// A whole memory image, address 0 first: what a read returns and a write takes.
using MemoryImage = std::array<std::uint8_t, ImageSize>;

struct Area {
    int first;
    int size;
    constexpr int last() const { return first + size - 1; }
};

namespace area {
constexpr Area RadioInfo{16, 104};
constexpr Area Stamp{32, 8};
constexpr Area Keys{120, 11};
constexpr Area Volume{131, 14};
constexpr Area Mic{273, 6};
constexpr Area Vox{279, 2};
constexpr Area Misc{281, 14};
constexpr Area Mode{295, 2};
constexpr Area Personalities{304, 128};
constexpr Area Dtmf{432, 16};
constexpr Area ScanLists{528, 64};
constexpr Area Emergency{592, 32};
constexpr Area TestFreq{624, 200};
constexpr Area TuneData{832, 192};
constexpr Area Embedded{1024, 144};
constexpr Area Channels{1408, 320};
} // namespace area

constexpr int LayoutByte = 825; // pack sets it to LayoutByteValue
constexpr std::uint8_t LayoutByteValue = 8;

constexpr int ChannelRecordSize = 20;
constexpr int PersonalityRecordSize = 8;
constexpr int ScanListRecordSize = 32;
constexpr int DtmfRecordSize = 16;

// What the image can hold.
constexpr int MaxChannels = 16;
constexpr int MaxPersonalities = 16;
constexpr int MaxScanLists = 2;
constexpr int MaxDtmfSystems = 1;

enum class Owner {
    None,
    RadioInfo,
    Keys,
    Volume,
    Mic,
    Vox,
    Misc,
    Mode,
    Personality,
    Dtmf,
    ScanList,
    Emergency,
    TestFreq,
    TuneData,
    Embedded,
    Channel,
};

// How the write transfer treats a range.
enum class WriteKind {
    Never,    // never written by a transfer
    Normal,   // every write
    Service,  // only at a service level
    Stamp,    // the programming stamp, written last by every write
    TuneData, // only by the tune-data write of the service commands
};

struct MapRow {
    int first;
    int last;
    Owner owner;
    WriteKind write;
};

constexpr std::array<MapRow, 26> MemoryMap = {{
    {0, 15, Owner::None, WriteKind::Never},
    {16, 31, Owner::RadioInfo, WriteKind::Never},
    {32, 39, Owner::RadioInfo, WriteKind::Stamp},
    {40, 119, Owner::RadioInfo, WriteKind::Never},
    {120, 130, Owner::Keys, WriteKind::Normal},
    {131, 144, Owner::Volume, WriteKind::Normal},
    {145, 272, Owner::None, WriteKind::Normal},
    {273, 278, Owner::Mic, WriteKind::Normal},
    {279, 280, Owner::Vox, WriteKind::Normal},
    {281, 294, Owner::Misc, WriteKind::Normal},
    {295, 296, Owner::Mode, WriteKind::Normal},
    {297, 303, Owner::None, WriteKind::Normal},
    {304, 431, Owner::Personality, WriteKind::Normal},
    {432, 447, Owner::Dtmf, WriteKind::Normal},
    {448, 527, Owner::None, WriteKind::Normal},
    {528, 591, Owner::ScanList, WriteKind::Normal},
    {592, 623, Owner::Emergency, WriteKind::Normal},
    {624, 783, Owner::TestFreq, WriteKind::Normal},
    {784, 823, Owner::TestFreq, WriteKind::Service},
    {824, 824, Owner::None, WriteKind::Service},
    {825, 831, Owner::None, WriteKind::Never},
    {832, 1023, Owner::TuneData, WriteKind::TuneData},
    {1024, 1167, Owner::Embedded, WriteKind::Never},
    {1168, 1407, Owner::None, WriteKind::Never},
    {1408, 1727, Owner::Channel, WriteKind::Normal},
    {1728, 2047, Owner::None, WriteKind::Normal},
}};

// The row that holds an address (0..2047).
const MapRow& MapRowOf(int address);
const char* OwnerName(Owner owner);
// A readable name of the owner of an address, with the record number for list areas
// (for example "channel 3", "personality 1", "test frequencies").
const char* OwnerNameOf(int address);
int RecordNumberOf(int address); // 1-based record of a list area, 0 elsewhere

} // namespace zev
