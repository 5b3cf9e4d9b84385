/*
 * Holds the field tables of the DTMF system, personality, scan list and emergency pages. Each row
 * ties a control and its label to a byte offset, first bit and bit width, with a codec and, for
 * lists, the list's text id. Rows that share a byte must cover separate bits. The helpers turn a
 * record's list texts into positions or codes for the enable rules. They also move scan channel
 * references between a page's controls and the block's reference fields, rewriting the reference
 * bytes and clearing the control's log row.
 */
#include "core/features/FeatureForms.h"

#include "core/language/Language.h"
#include "core/store/InvalidLog.h"
#include "core/store/RecordLists.h"

#include <algorithm>

namespace zev {

using C = FieldCodec;
namespace {
constexpr FieldShow Hidden = FieldShow::Hidden;
using D = DtmfRecord;
using P = PersonalityRecord;
using S = ScanListRecord;
using E = EmergencyRecord;

// Returns the first exact text match, or -1 when no item has the text.
int PositionOf(const std::vector<ListItem>& items, const std::string& text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].text == text)
            return static_cast<int>(i);
    return -1;
}
} // namespace

// The check rows each own one bit of the options byte; the ID row's 40 bits span five bytes.
const std::array<FieldSpec, 5> DtmfBasicFields = {{
    {ctl::PrimaryId, ctl::PrimaryIdLabel, D::Id, 0, 40, C::Custom}, // digits and length, 0-4
    {lst::PttIdType, ctl::PttIdTypeLabel, D::PttIdType, 0, 8, C::List, lst::PttIdType},
    {ctl::SideTone, 0, D::Options, D::SideToneBit, 1, C::Check},
    {ctl::ShortBeep, 0, D::Options, D::ShortBeepBit, 1, C::Check},
    {ctl::TxToneOnDtmf, 0, D::Options, D::TxToneBit, 1, C::Check, 0, 0, Hidden},
}};

// Each row owns a whole byte from bit 0.
const std::array<FieldSpec, 3> DtmfAdvancedFields = {{
    {lst::DtmfPretime, ctl::PretimeLabel, D::Pretime, 0, 8, C::List, lst::DtmfPretime},
    {lst::DtmfDigitDuration, ctl::DigitDurationLabel, D::DigitDuration, 0, 8, C::List,
     lst::DtmfDigitDuration},
    {lst::DtmfDigitInterval, ctl::DigitIntervalLabel, D::DigitInterval, 0, 8, C::List,
     lst::DtmfDigitInterval},
}};

// Bytes 1-5 of the record, one list per whole byte.
const std::array<FieldSpec, 5> PersonalityRxTxFields = {{
    {lst::TxAdmit, ctl::TxAdmitLabel, P::TxAdmit, 0, 8, C::List, lst::TxAdmit},
    {lst::TimeOutTime, ctl::TimeOutLabel, P::TimeOut, 0, 8, C::List, lst::TimeOutTime},
    {lst::TotPreAlert, ctl::PreAlertLabel, P::PreAlert, 0, 8, C::List, lst::TotPreAlert},
    {lst::TotRekey, ctl::RekeyLabel, P::Rekey, 0, 8, C::List, lst::TotRekey},
    {lst::TotReset, ctl::ResetLabel, P::ResetTime, 0, 8, C::List, lst::TotReset},
}};

// A single list row owning the low SignallingBits bits of the signalling byte.
const std::array<FieldSpec, 1> PersonalitySignalFields = {{
    {lst::TxOptionalSignal, ctl::TxSignalLabel, P::Signalling, 0, P::SignallingBits, C::List,
     lst::TxOptionalSignal},
}};

// In the page's order: scan modes, TX, alerts, priority channels; the hidden rows last.
const std::array<FieldSpec, 19> ScanConfigFields = {{
    {lst::ScanToneMode, ctl::ScanToneModeLabel, S::ScanModes, S::CtcssScanModeFirstBit, 2, C::List,
     lst::ScanToneMode},
    {lst::ScanTxMode, ctl::ScanTxModeLabel, S::TxMode, S::TxModeFirstBit, 3, C::List,
     lst::ScanTxMode},
    {ctl::DesignatedChannel, ctl::DesignatedLabel, S::Designated, 0, 8, C::Custom},
    {ctl::Talkback, 0, S::TxMode, S::TalkbackBit, 1, C::Check},
    {lst::ScanHangTime, ctl::HangTimeLabel, S::HangTime, 0, 8, C::List, lst::ScanHangTime},
    {ctl::ScanStartAlert, 0, S::Alerts, S::StartAlertBit, 1, C::Check},
    {ctl::ScanEndAlert, 0, S::Alerts, S::EndAlertBit, 1, C::Check},
    {ctl::IncludeCurrent, 0, S::Alerts, S::IncludeCurrentBit, 1, C::Check},
    {lst::Priority1Mode, ctl::Priority1ModeLabel, S::PriorityModes, S::Priority1ModeFirstBit, 2,
     C::List, lst::Priority1Mode},
    {ctl::Priority1Channel, ctl::Priority1ChannelLabel, S::Priority1, 0, 8, C::Custom},
    {lst::PrioritySweep, ctl::PrioritySweepLabel, S::SweepTime, 0, 8, C::List, lst::PrioritySweep},
    {ctl::PriorityAlert, 0, S::Alerts, S::PriorityAlertBit, 1, C::Check, 0, 0, Hidden},
    {ctl::Priority1DeleteAdd, 0, S::PriorityModes, S::Priority1DeleteAddBit, 1, C::Check, 0, 0,
     Hidden},
    {lst::Priority2Mode, ctl::Priority2ModeLabel, S::PriorityModes, S::Priority2ModeFirstBit, 2,
     C::List, lst::Priority2Mode, 0, Hidden},
    {ctl::Priority2Channel, ctl::Priority2ChannelLabel, S::Priority2, 0, 8, C::Custom, 0, 0,
     Hidden},
    {ctl::Priority2DeleteAdd, 0, S::PriorityModes, S::Priority2DeleteAddBit, 1, C::Check, 0, 0,
     Hidden},
    {lst::ScanSignalMode, ctl::ScanSignalModeLabel, S::ScanModes, S::SignallingScanFirstBit, 2,
     C::List, lst::ScanSignalMode, 0, Hidden},
    {ctl::NuisanceDelete, 0, S::Alerts, S::NuisanceDeleteBit, 1, C::Check, 0, 0, Hidden},
    {ctl::NuisanceReset, 0, S::Nuisance, S::NuisanceResetBit, 1, C::Check, 0, 0, Hidden},
}};

namespace {
// The control and label ids are assumed consecutive, so Entry(3) is ScanEntry1 + 3 with its label
// EntryLabel1 + 3, owning byte Entries + 3 whole.
constexpr FieldSpec Entry(int i) {
    return {ctl::ScanEntry1 + i,
            ctl::EntryLabel1 + i,
            S::Entries + static_cast<std::size_t>(i),
            0,
            8,
            C::Custom};
}
} // namespace

// The entry count list comes first, then sixteen entry rows. ScanChannelRef and ChooseScanChannel
// rely on the same ScanEntry1..ScanEntry16 range.
const std::array<FieldSpec, 17> ScanChannelFields = {{
    {lst::ScanEntries, ctl::EntriesLabel, S::EntryCount, 0, 8, C::List, lst::ScanEntries},
    Entry(0),
    Entry(1),
    Entry(2),
    Entry(3),
    Entry(4),
    Entry(5),
    Entry(6),
    Entry(7),
    Entry(8),
    Entry(9),
    Entry(10),
    Entry(11),
    Entry(12),
    Entry(13),
    Entry(14),
    Entry(15),
}};

// Several rows share a byte at separate bits. Alarm mode takes bits 0-1 and alarm cycles mode bits
// 2-3 of byte 15. Squelch takes bits 0-1 and background tone bit 2 of byte 20. The 72-bit ID row
// covers the nine bytes 4-12.
const std::array<FieldSpec, 20> EmergencyFields = {{
    {ctl::RevertChannel, ctl::RevertChannelLabel, E::RevertChannel, 0, 8, C::Custom},
    {ctl::PowerSwitch, 0, E::Switches, E::PowerSwitchBit, 1, C::Check},
    {ctl::EmergencyId, ctl::EmergencyIdLabel, E::Id, 0, 72, C::Custom}, // bytes 4-12
    {lst::ImpoliteSends, ctl::ImpoliteLabel, E::ImpoliteTimes, 0, 8, C::List, lst::ImpoliteSends},
    {lst::AlarmMode, ctl::AlarmModeLabel, E::Alarm, 0, 2, C::List, lst::AlarmMode},
    {rng::AlarmDuration, ctl::AlarmDurationLabel, E::AlarmDuration, 0, 8, C::List,
     rng::AlarmDuration},
    {lst::AlarmCyclesMode, ctl::AlarmCyclesModeLabel, E::Alarm, 2, 2, C::List,
     lst::AlarmCyclesMode},
    {rng::AlarmCycles, ctl::AlarmCyclesLabel, E::AlarmCycles, 0, 8, C::List, rng::AlarmCycles},
    {lst::VoiceCyclesMode, ctl::VoiceCyclesModeLabel, E::VoiceMode, 0, 2, C::List,
     lst::VoiceCyclesMode},
    {rng::VoiceCycles, ctl::VoiceCyclesLabel, E::VoiceCycles, 0, 8, C::List, rng::VoiceCycles},
    {lst::EmergencySquelch, ctl::EmergencySquelchLabel, E::Squelch, 0, 2, C::List,
     lst::EmergencySquelch},
    {rng::TxDuration, ctl::TxDurationLabel, E::TxDuration, 0, 8, C::List, rng::TxDuration},
    {rng::RxDuration, ctl::RxDurationLabel, E::RxDuration, 0, 8, C::List, rng::RxDuration},
    {rng::LongPress, ctl::LongPressLabel, E::LongPress, 0, 8, C::List, rng::LongPress, 0, Hidden},
    {ctl::SecretEnable, 0, E::Switches, E::SecretBit, 1, C::Check, 0, 0, Hidden},
    {lst::EmergencySendMode, ctl::SendModeLabel, E::Switches, E::SendModeBit, 1, C::List,
     lst::EmergencySendMode, 0, Hidden},
    {lst::EmergencyIdType, ctl::IdTypeLabel, E::IdType, E::IdTypeFirstBit, 3, C::List,
     lst::EmergencyIdType, 0, Hidden},
    {ctl::SignalSystem, ctl::SignalSystemLabel, E::IdType, E::SystemFirstBit, 2, C::Custom, 0, 0,
     Hidden},
    {lst::PoliteSends, ctl::PoliteLabel, E::PoliteTimes, 0, 8, C::List, lst::PoliteSends, 0,
     Hidden},
    {ctl::BackgroundTone, 0, E::Squelch, E::BackgroundToneBit, 1, C::Check, 0, 0, Hidden},
}};

PreAlertChoice PersonalityPreAlert(const CLanguage& lang, const std::string& timeOutText,
                                   const std::string& preAlertText) {
    // The ListItems are kept alongside the plain texts so the result keeps each item's code.
    const std::vector<ListItem> all = lang.ListItems(lst::TotPreAlert);
    std::vector<std::string> texts;
    for (const ListItem& i : all)
        texts.push_back(i.text);
    // A time-out text missing from its list gives a negative code, which is passed on as 0.
    const int code = lang.ListItemCode(lst::TimeOutTime, timeOutText);
    PreAlertList l = PreAlertItems(texts, code < 0 ? 0 : code, preAlertText);
    PreAlertChoice out;
    out.enabled = l.enabled;
    // The offered items are the first ListItems, as many as PreAlertItems returned texts. selected
    // stays empty when it chose none.
    out.items.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(l.items.size()));
    if (l.selected >= 0)
        out.selected = l.items[static_cast<std::size_t>(l.selected)];
    return out;
}

// Passes the codes of the selected texts, not their positions.
ScanConfigEnable ScanConfigEnableOf(const CLanguage& lang, const CFormRecord& r) {
    return ScanConfigPageEnable(lang.ListItemCode(lst::ScanTxMode, r.Text(lst::ScanTxMode)),
                                lang.ListItemCode(lst::Priority1Mode, r.Text(lst::Priority1Mode)),
                                lang.ListItemCode(lst::Priority2Mode, r.Text(lst::Priority2Mode)));
}

// The alarm and voice lists use positions in the full language list. The ID type is located by
// code in the list filtered for the model's signal type. With signal 1, item 3 is dropped, so the
// code of item 4 sits at position 3. A code the model does not offer leaves position -1.
EmergencyEnable EmergencyEnableOf(const CLanguage& lang, const CFormRecord& r, int idTypeCode) {
    auto position = [&](int list) { return PositionOf(lang.ListItems(list), r.Text(list)); };
    int idPosition = -1;
    const std::vector<ListItem> types = EmergencyIdTypeItems(lang, lang.Model().signal);
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].code == idTypeCode)
            idPosition = static_cast<int>(i);
    return EmergencyPageEnable(position(lst::AlarmMode), position(lst::AlarmCyclesMode),
                               position(lst::VoiceCyclesMode), idPosition);
}

// Entry controls map to entryRef by their distance from ScanEntry1; any other control gives 0.
int ScanChannelRef(const CScanListBlock& scan, int control) {
    if (control == ctl::DesignatedChannel)
        return scan.designatedRef;
    if (control == ctl::Priority1Channel)
        return scan.priority1Ref;
    if (control == ctl::Priority2Channel)
        return scan.priority2Ref;
    if (control >= ctl::ScanEntry1 && control <= ctl::ScanEntry16)
        return scan.entryRef[static_cast<std::size_t>(control - ctl::ScanEntry1)];
    return 0;
}

// An unrecognised control returns before anything is written or cleared.
void ChooseScanChannel(CScanListBlock& scan, int control, int identity, IRecordLists& store) {
    if (control == ctl::DesignatedChannel)
        scan.designatedRef = identity;
    else if (control == ctl::Priority1Channel)
        scan.priority1Ref = identity;
    else if (control == ctl::Priority2Channel)
        scan.priority2Ref = identity;
    else if (control >= ctl::ScanEntry1 && control <= ctl::ScanEntry16)
        scan.entryRef[static_cast<std::size_t>(control - ctl::ScanEntry1)] = identity;
    else
        return;
    // Rewrites the reference bytes from the updated references before the control's invalid-data
    // row is removed.
    scan.WriteReferences(store);
    store.InvalidLog().ClearInvalid(scan.LogKey(control));
}

} // namespace zev
