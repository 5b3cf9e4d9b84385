#include "features/EmergencyBlock.h"

namespace zev {

void CEmergencyBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    Erase();
    auto& b = m_buf;
    b[EmergencyRecord::LongPress] = 10;
    b[EmergencyRecord::RevertChannel] = 0;
    SetBits(EmergencyRecord::Switches, 0, 3, 0);
    SetBits(EmergencyRecord::IdType, 0, 5, 2); // ID type 2, system index 0
    b[EmergencyRecord::Id + 0] = 0x00;
    b[EmergencyRecord::Id + 1] = 0x01;
    b[EmergencyRecord::Id + 2] = 0x02;
    b[EmergencyRecord::Id + 3] = 0x03;
    b[EmergencyRecord::IdLength] = 4;
    b[EmergencyRecord::ImpoliteTimes] = 10;
    b[EmergencyRecord::PoliteTimes] = 10;
    SetBits(EmergencyRecord::Alarm, 0, 4, 0b10'00); // alarm mode 0, cycles mode 2
    b[EmergencyRecord::AlarmCycles] = 10;
    b[EmergencyRecord::AlarmDuration] = 10;
    SetBits(EmergencyRecord::VoiceMode, 0, 2, 2);
    b[EmergencyRecord::VoiceCycles] = 10;
    SetBits(EmergencyRecord::Squelch, 0, 3, 0b1'01); // squelch mode 1, background tone on
    b[EmergencyRecord::TxDuration] = 20;
    b[EmergencyRecord::RxDuration] = 20;
}

} // namespace zev
