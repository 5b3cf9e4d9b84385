#pragma once
// One scan list: a 32-byte record at 528 + 32i (up to 2).
//   4  number of entries (list 3943)
//   5  bits 1-2 CTCSS/CDCSS scan mode (3830), bits 3-4 signalling scan mode (3832)
//   6  bits 0-1 priority 1 mode (3834), bit 2 priority 1 delete/add,
//      bits 3-4 priority 2 mode (3839), bit 5 priority 2 delete/add
//   7  priority sweep time (3844)   8 priority channel 1   9 priority channel 2
//   10 bits 0-2 scan TX mode (3846), bit 3 talkback      11 designated channel
//   12 hang time (3848)
//   13 bit 0 start alert, 1 end alert, 2 priority alert, 4 include current, 7 nuisance delete
//   14 bit 0 nuisance reset
//   16-31 scan list entries 1-16
// Channel references are channel numbers 1-16, 255 = none.

#include "store/ParamBlock.h"

namespace zev {

struct ScanListRecord {
    static constexpr std::size_t EntryCount = 4;
    static constexpr std::size_t ScanModes = 5;
    static constexpr std::size_t PriorityModes = 6;
    static constexpr std::size_t SweepTime = 7;
    static constexpr std::size_t Priority1 = 8;
    static constexpr std::size_t Priority2 = 9;
    static constexpr std::size_t TxMode = 10;
    static constexpr std::size_t Designated = 11;
    static constexpr std::size_t HangTime = 12;
    static constexpr std::size_t Alerts = 13;
    static constexpr std::size_t Nuisance = 14;
    static constexpr std::size_t Entries = 16;
    static constexpr int EntrySlots = 16;
};

class CScanListBlock : public CZVEViewProc {
public:
    CScanListBlock() : CZVEViewProc(ScanListRecordSize) {}
    void Reset(const DefaultsContext& ctx) override;
};

} // namespace zev
