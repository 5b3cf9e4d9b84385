#pragma once
// The DTMF system: a 16-byte record at 432.
//   0-3 primary ID digits, two per byte, first digit in the high nibble (E = '*', F = '#')
//   4   ID length (0-8)        5 PTT ID type (list 5308)
//   6   bit 0 side tone, bit 1 short beep, bit 2 transmit CTCSS/CDCSS,
//       bits 6-7 number of DTMF records - 1 (written by pack)
//   7   pretime (5343)         8 digit duration (5349)    9 digit interval (5351)

#include "core/store/ParamBlock.h"

#include <string>

namespace zev {

class CLanguage;

// The Basic page: primary ID, PTT ID type, side tone, short beep, transmit CTCSS/CDCSS.
struct DtmfBasicForm {
    std::string id;
    std::string pttIdType;
    bool sideTone = false;
    bool shortBeep = false;
    bool txTone = false;
};
// The Advanced page: the three timing lists.
struct DtmfAdvancedForm {
    std::string pretime;
    std::string digitDuration;
    std::string digitInterval;
};

struct DtmfRecord {
    static constexpr std::size_t Id = 0;
    static constexpr std::size_t IdLength = 4;
    static constexpr std::size_t PttIdType = 5;
    static constexpr std::size_t Options = 6;
    static constexpr std::size_t Pretime = 7;
    static constexpr std::size_t DigitDuration = 8;
    static constexpr std::size_t DigitInterval = 9;
    static constexpr int SideToneBit = 0;
    static constexpr int ShortBeepBit = 1;
    static constexpr int TxToneBit = 2;
    static constexpr int CountFirstBit = 6; // bits 6-7: number of records - 1
    static constexpr std::size_t MaxIdDigits = 8;
};

class CDtmfSystemBlock : public CRecordBlock {
public:
    explicit CDtmfSystemBlock(int identity = 0) : CRecordBlock(DtmfRecordSize, identity) {}
    void Reset(const DefaultsContext& ctx) override;

    DtmfBasicForm LoadBasic(const CLanguage& lang) const;
    void StoreBasic(const DtmfBasicForm& form, const CLanguage& lang);
    DtmfAdvancedForm LoadAdvanced(const CLanguage& lang) const;
    void StoreAdvanced(const DtmfAdvancedForm& form, const CLanguage& lang);

    std::string IdText() const;
    // Spaces are dropped; an empty ID keeps the digit bytes and stores length 0.
    void SetIdText(const std::string& text);
};

} // namespace zev
