#pragma once
// One personality: an 8-byte record at 304 + 8i (up to 16). A record whose byte 1 is 0xFF
// ends the list in the image.
//   1 Tx admit (list 2321)   2 TX time-out (2325)   3 TOT pre-alert (2327)
//   4 TOT re-key (2329)      5 TOT reset (2331)     6 bits 0-3 TX optional signalling (2407)

#include "store/ParamBlock.h"

namespace zev {

struct PersonalityRecord {
    static constexpr std::size_t TxAdmit = 1;
    static constexpr std::size_t TimeOut = 2;
    static constexpr std::size_t PreAlert = 3;
    static constexpr std::size_t Rekey = 4;
    static constexpr std::size_t ResetTime = 5;
    static constexpr std::size_t Signalling = 6;
};

class CPersonalityBlock : public CZVEViewProc {
public:
    CPersonalityBlock() : CZVEViewProc(PersonalityRecordSize) {}
    void Reset(const DefaultsContext& ctx) override;
};

} // namespace zev
