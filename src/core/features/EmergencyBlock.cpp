/*
 * Keeps the emergency settings record and its links to the channel list and the DTMF systems. Byte
 * 1 stores the revert channel by list number and the ID-type byte stores a system position; LinkUp
 * turns them into identities (revertRef, systemRef), so they survive renumbering and can be
 * checked. On reference-checking events, Notify reports an identity that is no longer in use to
 * the invalid-data log, or repairs the revert channel when the form is not offered. Load and Store
 * exchange the form through the FormFields helpers. Store writes byte 1 back from the identity,
 * and the ID bytes only when the ID or its type changed.
 */
#include "core/features/EmergencyBlock.h"

#include "core/channels/ChannelPages.h"
#include "core/features/ChannelReferences.h"
#include "core/features/DtmfSystemBlock.h"
#include "core/features/EmergencyRules.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/FormFields.h"
#include "core/store/InvalidLog.h"
#include "core/store/RecordLists.h"
#include "core/store/ToneCodec.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

void CEmergencyBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    // Resetting starts from the erased buffer; the lines below set the defaults.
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

namespace {

using R = EmergencyRecord;

// The DTMF system at a list position when it is in use.
CDtmfSystemBlock* SystemAt(IRecordLists& store, int index) {
    auto& list = store.DtmfSystems();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    CDtmfSystemBlock* d = list[static_cast<std::size_t>(index)].get();
    // A system whose used flag is zero counts as none.
    return d->used ? d : nullptr;
}

bool SystemInUse(IRecordLists& store, int identity) {
    for (const auto& d : store.DtmfSystems())
        if (d->Identity() == identity)
            return d->used != 0;
    return false;
}

} // namespace

std::string CEmergencyBlock::IdText() const {
    return EmergencyIdText(Buffer(), IdType());
}

void CEmergencyBlock::LinkUp(IRecordLists& store) {
    revertRef = 0;
    int number = m_buf[R::RevertChannel];
    const auto& chans = store.Channels();
    // A number of 0, one past the list, or one naming an unused channel leaves revertRef at 0, so
    // Notify has nothing to check.
    if (number >= 1 && number <= static_cast<int>(chans.size()) &&
        chans[static_cast<std::size_t>(number - 1)]->used)
        revertRef = chans[static_cast<std::size_t>(number - 1)]->Identity();
    // A signalling system belongs to a DTMF ID: the page lists and checks it for that type.
    systemRef = 0;
    // For any other ID type systemRef stays 0, so no system problem can be reported.
    if (IdType() == EmergencyIdDtmf)
        if (CDtmfSystemBlock* d = SystemAt(store, SystemIndex()))
            systemRef = d->Identity();
}

void CEmergencyBlock::Notify(const ChangeEvent& event, IRecordLists& store) {
    // Other events leave the log as it is.
    if (!event.ChecksReferences())
        return;
    const CLanguage& lang = store.Language();
    auto report = [&](int key, int control, int label, std::string problem) {
        InvalidEntry e{key, control, lang.ControlText(label), lang.ControlText(ctl::EmergencyPage),
                       std::move(problem)};
        e.form = cmd::Emergency;
        store.InvalidLog().ReportInvalid(e);
    };
    if (revertRef != 0 && ChannelNumberInUse(store, revertRef) == 0) {
        // Where the form is not offered nobody could correct it, and the row would block
        // Save and Write for good: the radio gets no revert channel instead, and is told.
        if (EmergencyFormOffered(lang))
            report(emergid::RevertKey, ctl::RevertChannel, ctl::RevertChannelLabel,
                   ReferenceProblemText(store, revertRef, m_buf[R::RevertChannel], lang));
        else
            RepairRevertChannel(store);
    }
    // A system problem is reported only while the ID type is DTMF.
    if (IdType() == EmergencyIdDtmf && systemRef != 0 && !SystemInUse(store, systemRef))
        report(emergid::SystemKey, ctl::SignalSystem, ctl::SignalSystemLabel,
               lang.MessageText(msg::SystemNotInUse));
}

void CEmergencyBlock::RepairRevertChannel(IRecordLists& store) {
    const CLanguage& lang = store.Language();
    RepairEntry repair;
    repair.source =
        lang.ControlText(ctl::EmergencyPage) + ": " + lang.ControlText(ctl::RevertChannelLabel);
    repair.oldValue =
        lang.ControlText(ctl::ChannelForm) + " " + FormatInt(m_buf[EmergencyRecord::RevertChannel]);
    repair.newValue = lang.ControlText(ctl::RevertChannel);
    // Both the identity and byte 1 are cleared, so a later LinkUp or Store cannot bring the
    // channel back.
    revertRef = 0;
    m_buf[EmergencyRecord::RevertChannel] = 0;
    store.InvalidLog().NoteRepair(std::move(repair));
}

void CEmergencyBlock::WithdrawLogEntries(CInvalidLog& log) const {
    log.ClearInvalid(emergid::RevertKey);
    log.ClearInvalid(emergid::SystemKey);
}

void CEmergencyBlock::ChooseRevertChannel(int identity, CInvalidLog& log) {
    revertRef = identity;
    // Only the revert-channel row is withdrawn; any system row stays.
    log.ClearInvalid(emergid::RevertKey);
}

EmergencyForm CEmergencyBlock::Load(const CLanguage& lang) const {
    EmergencyForm f;
    f.longPress = LoadCodedByte(*this, R::LongPress, rng::LongPress, lang);
    // The form carries the channel's identity, not its list number.
    f.revertChannel = revertRef;
    f.powerSwitch = LoadBit(*this, R::Switches, R::PowerSwitchBit);
    f.secret = LoadBit(*this, R::Switches, R::SecretBit);
    f.sendMode = LoadCoded(*this, R::Switches, R::SendModeBit, 1, lst::EmergencySendMode, lang);
    f.idType = LoadCoded(*this, R::IdType, R::IdTypeFirstBit, 3, lst::EmergencyIdType, lang);
    // -1 means no system picked; Store then leaves the system bits and systemRef alone.
    f.signallingSystem = -1;
    f.id = IdText();
    f.impoliteTimes = LoadCodedByte(*this, R::ImpoliteTimes, lst::ImpoliteSends, lang);
    f.politeTimes = LoadCodedByte(*this, R::PoliteTimes, lst::PoliteSends, lang);
    f.alarmMode = LoadCoded(*this, R::Alarm, 0, 2, lst::AlarmMode, lang);
    f.alarmCyclesMode = LoadCoded(*this, R::Alarm, 2, 2, lst::AlarmCyclesMode, lang);
    f.alarmCycles = LoadCodedByte(*this, R::AlarmCycles, rng::AlarmCycles, lang);
    f.alarmDuration = LoadCodedByte(*this, R::AlarmDuration, rng::AlarmDuration, lang);
    f.voiceMode = LoadCoded(*this, R::VoiceMode, 0, 2, lst::VoiceCyclesMode, lang);
    f.voiceCycles = LoadCodedByte(*this, R::VoiceCycles, rng::VoiceCycles, lang);
    f.squelchMode = LoadCoded(*this, R::Squelch, 0, 2, lst::EmergencySquelch, lang);
    f.backgroundTone = LoadBit(*this, R::Squelch, R::BackgroundToneBit);
    f.txDuration = LoadCodedByte(*this, R::TxDuration, rng::TxDuration, lang);
    f.rxDuration = LoadCodedByte(*this, R::RxDuration, rng::RxDuration, lang);
    return f;
}

void CEmergencyBlock::Store(const EmergencyForm& f, IRecordLists& store) {
    const CLanguage& lang = store.Language();
    // These are taken before the stores below, because the StoreCoded call for the ID type may
    // change the type.
    const int oldType = IdType();
    const std::string oldId = IdText();

    StoreCodedByte(*this, R::LongPress, rng::LongPress, f.longPress, lang);
    StoreBit(*this, R::Switches, R::PowerSwitchBit, f.powerSwitch);
    StoreBit(*this, R::Switches, R::SecretBit, f.secret);
    StoreCoded(*this, R::Switches, R::SendModeBit, 1, lst::EmergencySendMode, f.sendMode, lang);
    StoreCoded(*this, R::IdType, R::IdTypeFirstBit, 3, lst::EmergencyIdType, f.idType, lang);
    StoreCodedByte(*this, R::ImpoliteTimes, lst::ImpoliteSends, f.impoliteTimes, lang);
    StoreCodedByte(*this, R::PoliteTimes, lst::PoliteSends, f.politeTimes, lang);
    StoreCoded(*this, R::Alarm, 0, 2, lst::AlarmMode, f.alarmMode, lang);
    StoreCoded(*this, R::Alarm, 2, 2, lst::AlarmCyclesMode, f.alarmCyclesMode, lang);
    StoreCodedByte(*this, R::AlarmCycles, rng::AlarmCycles, f.alarmCycles, lang);
    StoreCodedByte(*this, R::AlarmDuration, rng::AlarmDuration, f.alarmDuration, lang);
    StoreCoded(*this, R::VoiceMode, 0, 2, lst::VoiceCyclesMode, f.voiceMode, lang);
    StoreCodedByte(*this, R::VoiceCycles, rng::VoiceCycles, f.voiceCycles, lang);
    StoreCoded(*this, R::Squelch, 0, 2, lst::EmergencySquelch, f.squelchMode, lang);
    StoreBit(*this, R::Squelch, R::BackgroundToneBit, f.backgroundTone);
    StoreCodedByte(*this, R::TxDuration, rng::TxDuration, f.txDuration, lang);
    StoreCodedByte(*this, R::RxDuration, rng::RxDuration, f.rxDuration, lang);

    // The revert channel: a new choice, or the old one at its present number (it moves when
    // channels before it are deleted). No revert channel chosen keeps byte 1.
    const bool revertChosen = f.revertChannel != revertRef;
    revertRef = f.revertChannel;
    if (revertChosen || revertRef != 0)
        m_buf[R::RevertChannel] = static_cast<std::uint8_t>(ChannelNumberInUse(store, revertRef));

    if (f.signallingSystem >= 0) {
        // A position that names no used system changes nothing.
        if (CDtmfSystemBlock* d = SystemAt(store, f.signallingSystem)) {
            systemRef = d->Identity();
            SetBits(R::IdType, R::SystemFirstBit, 2, f.signallingSystem);
        }
    }

    // The ID bytes change only with the ID or its type.
    const int type = IdType();
    // An unchanged ID and type keep every ID byte, including those past the length.
    if (type == oldType && f.id == oldId)
        return;
    if (type == EmergencyIdDtmf) {
        std::vector<std::uint8_t> codes = DtmfTextToCodes(f.id, 4);
        std::size_t n = codes.size();
        for (std::size_t i = 0; i < n; ++i)
            m_buf[R::Id + i] = codes[i];
        // At most three bytes after the codes are cleared, and never past IdBytes.
        for (std::size_t i = n; i < std::min(n + 3, R::IdBytes); ++i)
            m_buf[R::Id + i] = 0;
        m_buf[R::IdLength] = static_cast<std::uint8_t>(n);
    } else {
        // Other ID types leave the ID bytes alone and store only the length EmergencyIdLength
        // gives for the type.
        m_buf[R::IdLength] = static_cast<std::uint8_t>(EmergencyIdLength(type, 0));
    }
}

} // namespace zev
