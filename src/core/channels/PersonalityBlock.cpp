/*
 * Sets a personality record to its defaults and moves its time-out, pre-alert, re-key, reset and
 * signalling bytes to and from the text forms of the RXTX and signalling pages through the
 * language's coded lists. It also builds the pre-alert list, whose length and enable state follow
 * the chosen time-out code.
 */
#include "core/channels/PersonalityBlock.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/FormFields.h"

#include <algorithm>

namespace zev {

void CPersonalityBlock::Reset(const DefaultsContext& ctx) {
    // Erase runs first, so bytes not set below start from whatever Erase leaves; a reduced model
    // then gets time-out code 60, others 0.
    Erase();
    auto& b = m_buf;
    b[PersonalityRecord::TxAdmit] = 1;
    b[PersonalityRecord::TimeOut] = ctx.reducedModel ? 60 : 0;
    b[PersonalityRecord::PreAlert] = 0;
    b[PersonalityRecord::Rekey] = 0;
    b[PersonalityRecord::ResetTime] = 0;
    SetBits(PersonalityRecord::Signalling, 0, 6, 0); // signalling 0, bits 4-5 cleared
}

namespace {
using R = PersonalityRecord;
}

PersonalityRxTxForm CPersonalityBlock::LoadRxTx(const CLanguage& lang) const {
    return {LoadCodedByte(*this, R::TxAdmit, lst::TxAdmit, lang),
            LoadCodedByte(*this, R::TimeOut, lst::TimeOutTime, lang),
            LoadCodedByte(*this, R::PreAlert, lst::TotPreAlert, lang),
            LoadCodedByte(*this, R::Rekey, lst::TotRekey, lang),
            LoadCodedByte(*this, R::ResetTime, lst::TotReset, lang)};
}

void CPersonalityBlock::StoreRxTx(const PersonalityRxTxForm& f, const CLanguage& lang) {
    StoreCodedByte(*this, R::TxAdmit, lst::TxAdmit, f.txAdmit, lang);
    StoreCodedByte(*this, R::TimeOut, lst::TimeOutTime, f.timeOut, lang);
    StoreCodedByte(*this, R::PreAlert, lst::TotPreAlert, f.preAlert, lang);
    StoreCodedByte(*this, R::Rekey, lst::TotRekey, f.rekey, lang);
    StoreCodedByte(*this, R::ResetTime, lst::TotReset, f.resetTime, lang);
}

PersonalitySignalForm CPersonalityBlock::LoadSignal(const CLanguage& lang) const {
    return {LoadCoded(*this, R::Signalling, 0, R::SignallingBits, lst::TxOptionalSignal, lang)};
}

void CPersonalityBlock::StoreSignal(const PersonalitySignalForm& f, const CLanguage& lang) {
    // Only the SignallingBits low bits from bit 0 are mapped to the list, the same span LoadSignal
    // reads.
    StoreCoded(*this, R::Signalling, 0, R::SignallingBits, lst::TxOptionalSignal, f.txSignalling,
               lang);
}

PreAlertList PreAlertItems(const std::vector<std::string>& all, int timeOutCode,
                           const std::string& selectedText) {
    PreAlertList l;
    l.enabled = timeOutCode != 0;
    // With ten items, code 3 offers the first three and code 0 only the first; a negative code
    // clamps to no items, leaving selection -1 while enabled is true.
    std::size_t n = timeOutCode != 0
                        ? std::min(static_cast<std::size_t>(std::max(timeOutCode, 0)), all.size())
                        : std::min<std::size_t>(1, all.size());
    l.items.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    auto it = std::find(l.items.begin(), l.items.end(), selectedText);
    // A selection no longer offered falls back to the first item, or to -1 when nothing is
    // offered.
    l.selected = it != l.items.end() ? static_cast<int>(it - l.items.begin())
                 : l.items.empty()   ? -1
                                     : 0;
    return l;
}

bool HasSignallingPage(const CLanguage& lang) {
    return lang.IsFamily(family::Business);
}

} // namespace zev
