#pragma once
// One personality: an 8-byte record at 304 + 8i (up to 16). A record whose byte 1 is 0xFF
// ends the list in the image.
//   1 Tx admit (list 2321)   2 TX time-out (2325)   3 TOT pre-alert (2327)
//   4 TOT re-key (2329)      5 TOT reset (2331)     6 bits 0-3 TX optional signalling (2407)

#include "core/store/ParamBlock.h"

#include <string>
#include <vector>

namespace zev {

class CLanguage;

struct PersonalityRxTxForm {
    std::string txAdmit, timeOut, preAlert, rekey, resetTime;
};
struct PersonalitySignalForm {
    std::string txSignalling;
};

// The pre-alert list of the RXTX page for a time-out code: a code n offers the first n of
// the list's items (only the first when n is 0); the three TOT lists are enabled only when
// n is not 0; the selection stays when its text is still offered, else the first item.
struct PreAlertList {
    std::vector<std::string> items;
    int selected = -1;
    bool enabled = false; // 2327, 2329 and 2331
};
PreAlertList PreAlertItems(const std::vector<std::string>& allItems, int timeOutCode,
                           const std::string& selectedText);
bool HasSignallingPage(const CLanguage& lang);

struct PersonalityRecord {
    static constexpr std::size_t TxAdmit = 1;
    static constexpr std::size_t TimeOut = 2;
    static constexpr std::size_t PreAlert = 3;
    static constexpr std::size_t Rekey = 4;
    static constexpr std::size_t ResetTime = 5;
    static constexpr std::size_t Signalling = 6;
    static constexpr int SignallingBits = 4; // bits 0-3; bits 4-7 are not edited
};

class CPersonalityBlock : public CRecordBlock {
public:
    explicit CPersonalityBlock(int identity = 0) : CRecordBlock(PersonalityRecordSize, identity) {}
    void Reset(const DefaultsContext& ctx) override;

    PersonalityRxTxForm LoadRxTx(const CLanguage& lang) const;
    void StoreRxTx(const PersonalityRxTxForm& form, const CLanguage& lang);
    PersonalitySignalForm LoadSignal(const CLanguage& lang) const;
    void StoreSignal(const PersonalitySignalForm& form, const CLanguage& lang);
    int TimeOutCode() const { return m_buf[PersonalityRecord::TimeOut]; }
};

} // namespace zev
