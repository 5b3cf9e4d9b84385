#pragma once
// The emergency settings: 32 bytes at 592.
//   0 key long-press duration   1 revert channel (number, 0 = none)
//   2 bit 0 power switch, bit 1 secret, bit 2 send mode (7312)
//   3 bits 0-2 ID type (7314), bits 3-4 signalling system index
//   4-11 ID bytes   12 ID length   13 impolite send times (7322)   14 polite (7324)
//   15 bits 0-1 alarm mode (7326), bits 2-3 alarm cycles mode (7331)
//   16 alarm cycles   17 alarm duration   18 bits 0-1 voice cycles mode (7336)
//   19 voice cycles   20 bits 0-1 squelch mode (7341), bit 2 background tone
//   21 TX duration    22 RX duration

#include "store/ParamBlock.h"

namespace zev {

struct EmergencyRecord {
    static constexpr std::size_t LongPress = 0;
    static constexpr std::size_t RevertChannel = 1;
    static constexpr std::size_t Switches = 2;
    static constexpr std::size_t IdType = 3;
    static constexpr std::size_t Id = 4;
    static constexpr std::size_t IdLength = 12;
    static constexpr std::size_t ImpoliteTimes = 13;
    static constexpr std::size_t PoliteTimes = 14;
    static constexpr std::size_t Alarm = 15;
    static constexpr std::size_t AlarmCycles = 16;
    static constexpr std::size_t AlarmDuration = 17;
    static constexpr std::size_t VoiceMode = 18;
    static constexpr std::size_t VoiceCycles = 19;
    static constexpr std::size_t Squelch = 20;
    static constexpr std::size_t TxDuration = 21;
    static constexpr std::size_t RxDuration = 22;
};

class CEmergencyBlock : public CZVEViewProc {
public:
    CEmergencyBlock() : CZVEViewProc(32) {}
    void Reset(const DefaultsContext& ctx) override;
};

} // namespace zev
