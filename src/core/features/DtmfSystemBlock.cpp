#include "features/DtmfSystemBlock.h"

namespace zev {

void CDtmfSystemBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    Erase();
    auto& b = m_buf;
    b[0] = 0x12; // ID "12345678"
    b[1] = 0x34;
    b[2] = 0x56;
    b[3] = 0x78;
    b[DtmfRecord::IdLength] = 8;
    b[DtmfRecord::PttIdType] = 1;
    SetBits(DtmfRecord::Options, 0, 3, 0b110); // side tone off, short beep on, CTCSS/CDCSS on
    b[DtmfRecord::Pretime] = 25;
    b[DtmfRecord::DigitDuration] = 5;
    b[DtmfRecord::DigitInterval] = 5;
}

} // namespace zev
