/*
 * Sets a personality record to its defaults: all bytes erased, TX admit 1, time-out 60 for a
 * reduced model, otherwise 0.
 */
#include "features/PersonalityBlock.h"

namespace zev {

void CPersonalityBlock::Reset(const DefaultsContext& ctx) {
    Erase();
    auto& b = m_buf;
    b[PersonalityRecord::TxAdmit] = 1;
    b[PersonalityRecord::TimeOut] = ctx.reducedModel ? 60 : 0;
    b[PersonalityRecord::PreAlert] = 0;
    b[PersonalityRecord::Rekey] = 0;
    b[PersonalityRecord::ResetTime] = 0;
    SetBits(PersonalityRecord::Signalling, 0, 6, 0); // signalling 0, bits 4-5 cleared
}

} // namespace zev
