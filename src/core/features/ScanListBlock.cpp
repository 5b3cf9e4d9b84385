#include "features/ScanListBlock.h"

namespace zev {

void CScanListBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    Erase();
    auto& b = m_buf;
    b[ScanListRecord::EntryCount] = 16;
    SetBits(ScanListRecord::ScanModes, 0, 5, 0b00'11'0); // CTCSS/CDCSS scan mode 3
    SetBits(ScanListRecord::PriorityModes, 0, 6, 0);
    b[ScanListRecord::SweepTime] = 8;
    b[ScanListRecord::Priority1] = 1;
    b[ScanListRecord::Priority2] = 1;
    SetBits(ScanListRecord::TxMode, 0, 4, 0b1'000); // scan TX mode 0, talkback on
    b[ScanListRecord::Designated] = 1;
    b[ScanListRecord::HangTime] = 3;
    b[ScanListRecord::Alerts] = 0b0'00'0'1111; // start, end, priority alerts; bit 3 set
    SetBits(ScanListRecord::Nuisance, 0, 2, 0b10);
    for (int i = 0; i < ScanListRecord::EntrySlots; ++i)
        b[ScanListRecord::Entries + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
}

} // namespace zev
