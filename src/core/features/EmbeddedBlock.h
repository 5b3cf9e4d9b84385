#pragma once
// Embedded messages (image 1024..1167): 0-7 access password, 8-15 a second 8-character
// field, then four 32-character messages at 16, 48, 80, 112; all space-padded.

#include "store/ParamBlock.h"

namespace zev {

struct EmbeddedRecord {
    static constexpr std::size_t Password = 0;
    static constexpr std::size_t SecondField = 8;
    static constexpr std::size_t FieldWidth = 8;
    static constexpr std::size_t Message1 = 16;
    static constexpr std::size_t MessageWidth = 32;
    static constexpr int Messages = 4;
};

class CEmbeddedBlock : public CParamBlock {
public:
    CEmbeddedBlock() : CParamBlock(static_cast<std::size_t>(area::Embedded.size)) {}
    void Reset(const DefaultsContext& ctx) override {
        (void)ctx;
        std::fill(m_buf.begin(), m_buf.end(), 0);
    }
};

} // namespace zev
