#pragma once
// One scan list: a 32-byte record at 528 + 32i (up to 2).
//   4  number of entries (list 3943)
//   5  bits 1-2 CTCSS/CDCSS scan mode (3830), bits 3-4 signalling scan mode (3832)
//   6  bits 0-1 priority 1 mode (3834), bit 2 priority 1 delete/add,
//      bits 3-4 priority 2 mode (3839), bit 5 priority 2 delete/add
//   7  priority sweep time (3844)   8 priority channel 1   9 priority channel 2
//   10 bits 0-2 scan TX mode (3846), bit 3 talkback      11 designated channel
//   12 hang time (3848)
//   13 bit 0 start alert, 1 end alert, 2 priority alert, 4 include current, 7 nuisance delete
//   14 bit 0 nuisance reset
//   16-31 scan list entries 1-16
// Channel references are channel numbers 1-16, 255 = none.

#include "core/store/ParamBlock.h"

#include <array>
#include <string>

namespace zev {

class CLanguage;
class CInvalidLog;

// The configuration page. Channel references are block identities of channels; 0 in a form
// means nothing is selected.
struct ScanConfigForm {
    std::string ctcssScanMode, signallingScanMode, priority1Mode, priority2Mode;
    std::string sweepTime, txMode, hangTime;
    bool startAlert = false, endAlert = false, priorityAlert = false, includeCurrent = false;
    bool talkback = false, nuisanceDelete = false, nuisanceReset = false;
    bool priority1DeleteAdd = false, priority2DeleteAdd = false;
    int designated = 0, priority1 = 0, priority2 = 0;
};
// The channel-list page.
struct ScanChannelsForm {
    std::string entryCount;
    std::array<int, 16> entries{};
};

// Enable states of the configuration page, from the item codes of its lists.
struct ScanConfigEnable {
    bool designated = false;                                   // 3850
    bool priority1Mode = true;                                 // 3834
    bool priority1Channel = false, priority1DeleteAdd = false; // 3836, 3837
    bool priority2Mode = false;                                // 3839
    bool priority2Channel = false, priority2DeleteAdd = false; // 3841, 3842
    bool sweepTime = false;                                    // 3844
    bool priorityAlert = true;                                 // 3860
    bool operator==(const ScanConfigEnable&) const = default;
};
ScanConfigEnable ScanConfigPageEnable(int txModeCode, int priority1Code, int priority2Code);
// The channel-list page enables the first n entry lists; n is read from the entry-count text.
std::array<bool, 16> ScanEntryEnable(const std::string& entryCountText);

struct ScanListRecord {
    static constexpr std::size_t EntryCount = 4;
    static constexpr std::size_t ScanModes = 5;
    static constexpr std::size_t PriorityModes = 6;
    static constexpr std::size_t SweepTime = 7;
    static constexpr std::size_t Priority1 = 8;
    static constexpr std::size_t Priority2 = 9;
    static constexpr std::size_t TxMode = 10;
    static constexpr std::size_t Designated = 11;
    static constexpr std::size_t HangTime = 12;
    static constexpr std::size_t Alerts = 13;
    static constexpr std::size_t Nuisance = 14;
    static constexpr std::size_t Entries = 16;
    static constexpr int EntrySlots = 16;
    static constexpr int CtcssScanModeFirstBit = 1;  // byte 5, 2 bits
    static constexpr int SignallingScanFirstBit = 3; // byte 5, 2 bits
    static constexpr int Priority1ModeFirstBit = 0;  // byte 6, 2 bits
    static constexpr int Priority1DeleteAddBit = 2;
    static constexpr int Priority2ModeFirstBit = 3; // byte 6, 2 bits
    static constexpr int Priority2DeleteAddBit = 5;
    static constexpr int TxModeFirstBit = 0; // byte 10, 3 bits
    static constexpr int TalkbackBit = 3;
    static constexpr int StartAlertBit = 0; // byte 13
    static constexpr int EndAlertBit = 1;
    static constexpr int PriorityAlertBit = 2;
    static constexpr int IncludeCurrentBit = 4;
    static constexpr int NuisanceDeleteBit = 7;
    static constexpr int NuisanceResetBit = 0; // byte 14
    static constexpr std::uint8_t NoChannel = 255;
};

class CScanListBlock : public CRecordBlock {
public:
    explicit CScanListBlock(int identity = 0) : CRecordBlock(ScanListRecordSize, identity) {}
    void Reset(const DefaultsContext& ctx) override;

    // The nineteen resolved channel references: identities of channels in use, 0 for none.
    std::array<int, ScanListRecord::EntrySlots> entryRef{};
    int designatedRef = 0;
    int priority1Ref = 0;
    int priority2Ref = 0;

    // Resolves bytes 11, 8, 9 and 16-31 against the channel list.
    void LinkUp(IRecordLists& store) override;
    // A validation pass, a delete or a channel's use changed: logs every reference that no
    // longer names a channel in use.
    void Notify(const ChangeEvent& event, IRecordLists& store) override;
    void WithdrawLogEntries(CInvalidLog& log) const;
    int LogKey(int controlId) const { return Identity() + 0x10000 + controlId - 1; }

    int EntryCount() const { return m_buf[ScanListRecord::EntryCount]; }

    ScanConfigForm LoadConfig(const CLanguage& lang) const;
    void StoreConfig(const ScanConfigForm& form, IRecordLists& store);
    ScanChannelsForm LoadChannels(const CLanguage& lang) const;
    void StoreChannels(const ScanChannelsForm& form, IRecordLists& store);
    // Bytes 11, 8, 9 and 16-31 from the references.
    void WriteReferences(IRecordLists& store);
};

} // namespace zev
