/*
 * Holds one scan list: its coded scan settings, an entry count, 16 entry bytes, and the designated
 * and two priority channel bytes. LinkUp turns the stored 1-based channel numbers into channel
 * identities, and WriteReferences turns the identities back into current positions, so the
 * references follow channels that move. LinkUp must therefore run on the loaded buffer before the
 * forms or WriteReferences use the identities. The Load and Store pairs move data between the
 * buffer and the two form records, and each Store writes the references back at once. Notify
 * reports entries whose channel is no longer in use to the invalid log.
 */
#include "core/features/ScanListBlock.h"

#include "core/channels/ChannelBlock.h"
#include "core/channels/ChannelPages.h"
#include "core/features/ChannelReferences.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/FormFields.h"
#include "core/store/InvalidLog.h"
#include "core/store/RecordLists.h"
#include "core/util/NumText.h"
#include "core/util/TextFormat.h"

#include <algorithm>

namespace zev {

void CScanListBlock::Reset(const DefaultsContext& ctx) {
    (void)ctx;
    Erase();
    auto& b = m_buf;
    b[ScanListRecord::EntryCount] = 16;
    // The value 0b00110 sets bits 1-2 to 3 (the CTCSS/CDCSS scan mode) and clears bits 0, 3 and 4.
    SetBits(ScanListRecord::ScanModes, 0, 5, 0b00'11'0); // CTCSS/CDCSS scan mode 3
    SetBits(ScanListRecord::PriorityModes, 0, 6, 0);
    b[ScanListRecord::SweepTime] = 8;
    b[ScanListRecord::Priority1] = 1;
    b[ScanListRecord::Priority2] = 1;
    // This sets bit 3 (talkback) and leaves the 3-bit scan TX mode at 0.
    SetBits(ScanListRecord::TxMode, 0, 4, 0b1'000); // scan TX mode 0, talkback on
    b[ScanListRecord::Designated] = 1;
    b[ScanListRecord::HangTime] = 3;
    // The low four bits are set and the upper four are cleared.
    b[ScanListRecord::Alerts] = 0b0'00'0'1111; // start, end, priority alerts; bit 3 set
    SetBits(ScanListRecord::Nuisance, 0, 2, 0b10);
    // The entry slots default to channels 1, 2, 3 and so on, in order.
    for (int i = 0; i < ScanListRecord::EntrySlots; ++i)
        b[ScanListRecord::Entries + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
}

namespace {

using R = ScanListRecord;

// Channel number n (1-based) to the identity of that channel when it is in use.
int Resolve(IRecordLists& store, int number) {
    // Channel number 0, a number past the channel count, or an unused channel all give identity 0.
    const auto& chans = store.Channels();
    if (number < 1 || number > static_cast<int>(chans.size()))
        return 0;
    const CChannelBlock& c = *chans[static_cast<std::size_t>(number - 1)];
    return c.used ? c.Identity() : 0;
}

// When ChannelNumberInUse finds no position (0), the byte becomes R::NoChannel; otherwise it
// becomes the channel's current 1-based position.
std::uint8_t ReferenceByte(IRecordLists& store, int identity) {
    int p = ChannelNumberInUse(store, identity);
    return p == 0 ? R::NoChannel : static_cast<std::uint8_t>(p);
}

} // namespace

// The designated channel is enabled only for TX mode code 1. While the priority 1 code is 0, every
// priority control stays off. For example, codes (1, 2, 1) enable the designated channel, priority
// 1 delete/add, priority 2 mode, sweep time, the priority 2 channel and priority 2 delete/add, but
// not the priority 1 channel.
ScanConfigEnable ScanConfigPageEnable(int txModeCode, int priority1Code, int priority2Code) {
    ScanConfigEnable e;
    e.designated = txModeCode == 1;
    if (priority1Code != 0) {
        e.priority1Channel = priority1Code == 1;
        e.priority1DeleteAdd = true;
        e.priority2Mode = true;
        e.sweepTime = true;
        e.priority2Channel = priority2Code == 1;
        e.priority2DeleteAdd = priority2Code != 0;
    }
    return e;
}

// Slot i is enabled when i is below the parsed count. The text "5" enables slots 0-4, a count of 0
// or less enables none, and 16 or more enables all.
std::array<bool, 16> ScanEntryEnable(const std::string& entryCountText) {
    std::array<bool, 16> on{};
    int n = AtoI(entryCountText);
    for (int i = 0; i < 16; ++i)
        on[static_cast<std::size_t>(i)] = i < n;
    return on;
}

// Every slot is resolved, including those past the entry count, so their channels can still be
// followed when the list is written back.
void CScanListBlock::LinkUp(IRecordLists& store) {
    designatedRef = Resolve(store, m_buf[R::Designated]);
    priority1Ref = Resolve(store, m_buf[R::Priority1]);
    priority2Ref = Resolve(store, m_buf[R::Priority2]);
    for (std::size_t i = 0; i < entryRef.size(); ++i)
        entryRef[i] = Resolve(store, m_buf[R::Entries + i]);
}

void CScanListBlock::WriteReferences(IRecordLists& store) {
    m_buf[R::Designated] = ReferenceByte(store, designatedRef);
    m_buf[R::Priority1] = ReferenceByte(store, priority1Ref);
    m_buf[R::Priority2] = ReferenceByte(store, priority2Ref);
    const int n = EntryCount();
    for (std::size_t i = 0; i < entryRef.size(); ++i) {
        // Entries past the entry count are not edited: unless their channel is still known
        // they keep the number they hold.
        int position = ChannelNumberInUse(store, entryRef[i]);
        // With a count of 3, a deleted channel in slot 1 becomes NoChannel, while the same case in
        // slot 5 keeps the old byte.
        if (static_cast<int>(i) < n)
            m_buf[R::Entries + i] =
                position == 0 ? R::NoChannel : static_cast<std::uint8_t>(position);
        else if (position != 0)
            m_buf[R::Entries + i] = static_cast<std::uint8_t>(position);
    }
}

// Only events that check references, or a change to a channel's used state, trigger this check.
void CScanListBlock::Notify(const ChangeEvent& event, IRecordLists& store) {
    if (!event.ChecksReferences() && event.kind != ChangeKind::UsedChanged)
        return;
    const CLanguage& lang = store.Language();
    const auto& lists = store.ScanLists();
    auto self =
        std::find_if(lists.begin(), lists.end(), [this](const auto& s) { return s.get() == this; });
    // This is the list's 1-based position among the store's scan lists, or 0 if it is not found;
    // it is used in the location text and as the record number.
    unsigned position = self == lists.end() ? 0u : static_cast<unsigned>(self - lists.begin() + 1);
    const std::string prefix = lang.ControlText(ctl::ScanForm) + FormatText(" - %u: ", {position});

    // This reports one reference whose channel is not in use and passes the stored byte at `at`
    // for the problem text. References still in use report nothing and clear nothing.
    auto check = [&](int identity, int controlId, int labelId, int pageId, std::size_t at) {
        if (ChannelNumberInUse(store, identity) != 0)
            return;
        InvalidEntry e;
        e.key = LogKey(controlId);
        e.controlId = controlId;
        e.label = lang.ControlText(labelId);
        e.location = prefix + lang.ControlText(pageId);
        e.problem = ReferenceProblemText(store, identity, m_buf[at], lang);
        e.form = cmd::Scan;
        e.record = static_cast<int>(position);
        store.InvalidLog().ReportInvalid(e);
    };
    // Only the slots within the entry count are checked, capped at the number of slots.
    const int count = std::min(EntryCount(), R::EntrySlots);
    for (int i = 0; i < count; ++i) {
        int control = ctl::ScanEntry1 + i;
        check(entryRef[static_cast<std::size_t>(i)], control, ctl::EntryLabel1 + i,
              ctl::ScanChannelPage, R::Entries + static_cast<std::size_t>(i));
    }
    // Each channel reference is checked only under the mode code (1) that enables its control in
    // ScanConfigPageEnable.
    if (Bits(R::TxMode, R::TxModeFirstBit, 3) == 1)
        check(designatedRef, ctl::DesignatedChannel, ctl::DesignatedLabel, ctl::ScanConfigPage,
              R::Designated);
    if (Bits(R::PriorityModes, R::Priority1ModeFirstBit, 2) == 1)
        check(priority1Ref, ctl::Priority1Channel, ctl::Priority1ChannelLabel, ctl::ScanConfigPage,
              R::Priority1);
    if (Bits(R::PriorityModes, R::Priority2ModeFirstBit, 2) == 1)
        check(priority2Ref, ctl::Priority2Channel, ctl::Priority2ChannelLabel, ctl::ScanConfigPage,
              R::Priority2);
}

// This clears every key this list could report, all 16 slots and the three channel controls,
// whether or not they were reported.
void CScanListBlock::WithdrawLogEntries(CInvalidLog& log) const {
    for (int i = 0; i < R::EntrySlots; ++i)
        log.ClearInvalid(LogKey(ctl::ScanEntry1 + i));
    for (int id : {ctl::DesignatedChannel, ctl::Priority1Channel, ctl::Priority2Channel})
        log.ClearInvalid(LogKey(id));
}

// Coded fields are translated through their lists into texts, and the three channel references are
// passed as identities, not channel numbers.
ScanConfigForm CScanListBlock::LoadConfig(const CLanguage& lang) const {
    ScanConfigForm f;
    f.ctcssScanMode =
        LoadCoded(*this, R::ScanModes, R::CtcssScanModeFirstBit, 2, lst::ScanToneMode, lang);
    f.signallingScanMode =
        LoadCoded(*this, R::ScanModes, R::SignallingScanFirstBit, 2, lst::ScanSignalMode, lang);
    f.priority1Mode =
        LoadCoded(*this, R::PriorityModes, R::Priority1ModeFirstBit, 2, lst::Priority1Mode, lang);
    f.priority2Mode =
        LoadCoded(*this, R::PriorityModes, R::Priority2ModeFirstBit, 2, lst::Priority2Mode, lang);
    f.sweepTime = LoadCodedByte(*this, R::SweepTime, lst::PrioritySweep, lang);
    f.txMode = LoadCoded(*this, R::TxMode, R::TxModeFirstBit, 3, lst::ScanTxMode, lang);
    f.hangTime = LoadCodedByte(*this, R::HangTime, lst::ScanHangTime, lang);
    f.startAlert = LoadBit(*this, R::Alerts, R::StartAlertBit);
    f.endAlert = LoadBit(*this, R::Alerts, R::EndAlertBit);
    f.priorityAlert = LoadBit(*this, R::Alerts, R::PriorityAlertBit);
    f.includeCurrent = LoadBit(*this, R::Alerts, R::IncludeCurrentBit);
    f.nuisanceDelete = LoadBit(*this, R::Alerts, R::NuisanceDeleteBit);
    f.nuisanceReset = LoadBit(*this, R::Nuisance, R::NuisanceResetBit);
    f.talkback = LoadBit(*this, R::TxMode, R::TalkbackBit);
    f.priority1DeleteAdd = LoadBit(*this, R::PriorityModes, R::Priority1DeleteAddBit);
    f.priority2DeleteAdd = LoadBit(*this, R::PriorityModes, R::Priority2DeleteAddBit);
    f.designated = designatedRef;
    f.priority1 = priority1Ref;
    f.priority2 = priority2Ref;
    return f;
}

void CScanListBlock::StoreConfig(const ScanConfigForm& f, IRecordLists& store) {
    const CLanguage& lang = store.Language();
    StoreCoded(*this, R::ScanModes, R::CtcssScanModeFirstBit, 2, lst::ScanToneMode, f.ctcssScanMode,
               lang);
    StoreCoded(*this, R::ScanModes, R::SignallingScanFirstBit, 2, lst::ScanSignalMode,
               f.signallingScanMode, lang);
    StoreCoded(*this, R::PriorityModes, R::Priority1ModeFirstBit, 2, lst::Priority1Mode,
               f.priority1Mode, lang);
    StoreCoded(*this, R::PriorityModes, R::Priority2ModeFirstBit, 2, lst::Priority2Mode,
               f.priority2Mode, lang);
    StoreCodedByte(*this, R::SweepTime, lst::PrioritySweep, f.sweepTime, lang);
    StoreCoded(*this, R::TxMode, R::TxModeFirstBit, 3, lst::ScanTxMode, f.txMode, lang);
    StoreCodedByte(*this, R::HangTime, lst::ScanHangTime, f.hangTime, lang);
    StoreBit(*this, R::Alerts, R::StartAlertBit, f.startAlert);
    StoreBit(*this, R::Alerts, R::EndAlertBit, f.endAlert);
    StoreBit(*this, R::Alerts, R::PriorityAlertBit, f.priorityAlert);
    StoreBit(*this, R::Alerts, R::IncludeCurrentBit, f.includeCurrent);
    StoreBit(*this, R::Alerts, R::NuisanceDeleteBit, f.nuisanceDelete);
    StoreBit(*this, R::Nuisance, R::NuisanceResetBit, f.nuisanceReset);
    StoreBit(*this, R::TxMode, R::TalkbackBit, f.talkback);
    StoreBit(*this, R::PriorityModes, R::Priority1DeleteAddBit, f.priority1DeleteAdd);
    StoreBit(*this, R::PriorityModes, R::Priority2DeleteAddBit, f.priority2DeleteAdd);
    // Nothing selected keeps the reference.
    if (f.designated != 0)
        designatedRef = f.designated;
    if (f.priority1 != 0)
        priority1Ref = f.priority1;
    if (f.priority2 != 0)
        priority2Ref = f.priority2;
    // All the channel bytes, the entries included, are re-encoded from the identities after the
    // settings are stored.
    WriteReferences(store);
}

ScanChannelsForm CScanListBlock::LoadChannels(const CLanguage& lang) const {
    ScanChannelsForm f;
    f.entryCount = LoadCodedByte(*this, R::EntryCount, lst::ScanEntries, lang);
    // All 16 identities are copied, whatever the entry count.
    f.entries = entryRef;
    return f;
}

void CScanListBlock::StoreChannels(const ScanChannelsForm& f, IRecordLists& store) {
    // The count is stored before WriteReferences runs, so the new count decides which empty slots
    // turn into NoChannel.
    StoreCodedByte(*this, R::EntryCount, lst::ScanEntries, f.entryCount, store.Language());
    entryRef = f.entries;
    WriteReferences(store);
}

} // namespace zev
