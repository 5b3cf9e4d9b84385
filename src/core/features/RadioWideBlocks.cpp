#include "core/features/RadioWideBlocks.h"

namespace zev {

void CKeyBlock::Reset(const DefaultsContext& ctx) {
    Erase();
    auto& b = m_buf;
    b[KeyRecord::TkShort] = 29;
    b[KeyRecord::TkLong] = 28;
    b[KeyRecord::Sk1Short] = 66;
    b[KeyRecord::Sk1Long] = ctx.reducedModel ? 0 : KeyRecord::VoxFunction;
    b[KeyRecord::Sk2Short] = 66;
    b[KeyRecord::Sk2Long] = 80;
    SetBits(KeyRecord::Flags, 0, 1, 0);
}

void CKeyBlock::Notify(const ChangeEvent& event) {
    if (event.kind != ChangeKind::VoxGainChanged || event.value != 0)
        return;
    for (std::size_t i = KeyRecord::Sk1Short; i <= KeyRecord::Sk2Long; ++i)
        if (m_buf[i] == KeyRecord::VoxFunction)
            m_buf[i] = 0;
}

void CVolumeBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    Erase();
    const std::uint8_t defaults[] = {1, 127, 255, 127, 15, 15, 15, 15, 15};
    for (std::size_t i = 0; i < sizeof defaults; ++i)
        m_buf[i] = defaults[i];
}

void CMicBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    PutU16(Buffer() + 0, 4);
    PutU16(Buffer() + 2, 4);
}

void CVoxBlock::Reset(const DefaultsContext& ctx) {
    Erase();
    // Inhibit on receive and proceed tone on, gain 3 (4 for the reduced model).
    SetBits(VoxRecord::Switches, 0, 5, 0b1'000'1 | ((ctx.reducedModel ? 4 : 3) << 1));
    m_buf[VoxRecord::Delay] = 15;
}

void CMiscBlock::Reset(const DefaultsContext& ctx) {
    Erase();
    auto& b = m_buf;
    bool reduced = ctx.reducedModel;
    b[MiscRecord::Squelch] = 5;
    b[MiscRecord::BatterySaveDelay] = reduced ? 6 : 2;
    int sw = (reduced ? 0 : 1)        // battery save mode
             | 1 << 2                 // CTCSS tail revert
             | (reduced ? 0 : 1) << 4 // power LED
             | 1 << 5;                // scan LED; bit 3, channel play and beep off
    b[MiscRecord::Switches] = static_cast<std::uint8_t>(sw);
}

void CModeBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    Erase();
    SetBits(1, 3, 4, 0); // panel test, clone, destination and factory clone off
}

} // namespace zev
