#pragma once
// The DTMF system: a 16-byte record at 432.
//   0-3 primary ID digits, two per byte, first digit in the high nibble (E = '*', F = '#')
//   4   ID length (0-8)        5 PTT ID type (list 5308)
//   6   bit 0 side tone, bit 1 short beep, bit 2 transmit CTCSS/CDCSS,
//       bits 6-7 number of DTMF records - 1 (written by pack)
//   7   pretime (5343)         8 digit duration (5349)    9 digit interval (5351)

#include "store/ParamBlock.h"

namespace zev {

struct DtmfRecord {
    static constexpr std::size_t Id = 0;
    static constexpr std::size_t IdLength = 4;
    static constexpr std::size_t PttIdType = 5;
    static constexpr std::size_t Options = 6;
    static constexpr std::size_t Pretime = 7;
    static constexpr std::size_t DigitDuration = 8;
    static constexpr std::size_t DigitInterval = 9;
};

class CDtmfSystemBlock : public CZVEViewProc {
public:
    CDtmfSystemBlock() : CZVEViewProc(DtmfRecordSize) {}
    void Reset(const DefaultsContext& ctx) override;
};

} // namespace zev
