/*
 * Looks up addresses in the MemoryMap table: the row that holds an address, the name of its owner
 * and, for list areas, the record number counted from the start of that area.
 */
#include "core/store/MemoryMap.h"

namespace zev {

const MapRow& MapRowOf(int address) {
    for (const auto& row : MemoryMap)
        if (address >= row.first && address <= row.last)
            return row;
    // An address outside 0..2047 falls through to the first row, whose owner is None.
    return MemoryMap.front();
}

const char* OwnerName(Owner owner) {
    switch (owner) {
    case Owner::None:
        return "unowned";
    case Owner::RadioInfo:
        return "radio information";
    case Owner::Keys:
        return "programmable keys";
    case Owner::Volume:
        return "volume";
    case Owner::Mic:
        return "microphone";
    case Owner::Vox:
        return "VOX";
    case Owner::Misc:
        return "miscellaneous";
    case Owner::Mode:
        return "mode";
    case Owner::Personality:
        return "personality";
    case Owner::Dtmf:
        return "DTMF system";
    case Owner::ScanList:
        return "scan list";
    case Owner::Emergency:
        return "emergency";
    case Owner::TestFreq:
        return "test frequencies";
    case Owner::TuneData:
        return "tune data";
    case Owner::Embedded:
        return "embedded messages";
    case Owner::Channel:
        return "channel";
    }
    // Reached only for a value outside the enumerators.
    return "unowned";
}

const char* OwnerNameOf(int address) {
    return OwnerName(MapRowOf(address).owner);
}

int RecordNumberOf(int address) {
    switch (MapRowOf(address).owner) {
    case Owner::Channel:
        // Address 1448: (1448 - 1408) / 20 + 1 gives channel 3.
        return (address - area::Channels.first) / ChannelRecordSize + 1;
    case Owner::Personality:
        // Address 320: (320 - 304) / 8 + 1 gives personality 3.
        return (address - area::Personalities.first) / PersonalityRecordSize + 1;
    case Owner::ScanList:
        return (address - area::ScanLists.first) / ScanListRecordSize + 1;
    case Owner::Dtmf:
        // The DTMF area holds one system, so any of its addresses is record 1.
        return 1;
    default:
        return 0;
    }
}

} // namespace zev
