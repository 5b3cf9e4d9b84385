#pragma once
// The emergency settings: 32 bytes at 592.
//   0 key long-press duration   1 revert channel (number, 0 = none)
//   2 bit 0 power switch, bit 1 secret, bit 2 send mode (7312)
//   3 bits 0-2 ID type (7314), bits 3-4 signalling system index
//   4-11 ID bytes   12 ID length   13 impolite send times (7322)   14 polite (7324)
//   15 bits 0-1 alarm mode (7326), bits 2-3 alarm cycles mode (7331)
//   16 alarm cycles   17 alarm duration   18 bits 0-1 voice cycles mode (7336)
//   19 voice cycles   20 bits 0-1 squelch mode (7341), bit 2 background tone
//   21 TX duration    22 RX duration

#include "core/store/ParamBlock.h"

#include <string>

namespace zev {

class CLanguage;
class CInvalidLog;

// Keys of the emergency settings' rows in the invalid-data log.
namespace emergid {
constexpr int RevertKey = 0x11C8D;
constexpr int SystemKey = 0x11C95;
} // namespace emergid

// ID types of byte 3 bits 0-2.
constexpr int EmergencyIdDtmf = 2;
constexpr int EmergencyIdFour = 3; // four digits of 0-9, D, E
constexpr int EmergencyIdSix = 4;  // six decimal digits

// The emergency page. Every list and spin edit is a text of the language list with the
// control's id; the revert channel is a channel identity (0 = none); the signalling system
// is a position in the DTMF list (-1 = nothing selected).
struct EmergencyForm {
    std::string longPress;
    int revertChannel = 0;
    bool powerSwitch = false, secret = false;
    std::string sendMode, idType;
    int signallingSystem = -1;
    std::string id;
    std::string impoliteTimes, politeTimes;
    std::string alarmMode, alarmCyclesMode, alarmCycles, alarmDuration;
    std::string voiceMode, voiceCycles;
    std::string squelchMode;
    bool backgroundTone = false;
    std::string txDuration, rxDuration;
};

struct EmergencyRecord {
    static constexpr std::size_t LongPress = 0;
    static constexpr std::size_t RevertChannel = 1;
    static constexpr std::size_t Switches = 2;
    static constexpr std::size_t IdType = 3;
    static constexpr std::size_t Id = 4;
    static constexpr std::size_t IdLength = 12;
    static constexpr std::size_t ImpoliteTimes = 13;
    static constexpr std::size_t PoliteTimes = 14;
    static constexpr std::size_t Alarm = 15;
    static constexpr std::size_t AlarmCycles = 16;
    static constexpr std::size_t AlarmDuration = 17;
    static constexpr std::size_t VoiceMode = 18;
    static constexpr std::size_t VoiceCycles = 19;
    static constexpr std::size_t Squelch = 20;
    static constexpr std::size_t TxDuration = 21;
    static constexpr std::size_t RxDuration = 22;
    static constexpr std::size_t IdBytes = 8; // bytes 4-11
    static constexpr int PowerSwitchBit = 0;  // byte 2
    static constexpr int SecretBit = 1;
    static constexpr int SendModeBit = 2;
    static constexpr int IdTypeFirstBit = 0;    // byte 3, 3 bits
    static constexpr int SystemFirstBit = 3;    // byte 3, 2 bits
    static constexpr int BackgroundToneBit = 2; // byte 20
};

class CEmergencyBlock : public CRecordBlock {
public:
    explicit CEmergencyBlock(int identity = 0)
        : CRecordBlock(static_cast<std::size_t>(area::Emergency.size), identity) {}
    void Reset(const DefaultsContext& ctx) override;

    // Resolved references: a channel identity and a DTMF system identity, 0 for none.
    int revertRef = 0;
    int systemRef = 0;

    int IdType() const { return Bits(EmergencyRecord::IdType, EmergencyRecord::IdTypeFirstBit, 3); }
    int SystemIndex() const {
        return Bits(EmergencyRecord::IdType, EmergencyRecord::SystemFirstBit, 2);
    }
    std::string IdText() const; // the ID as the form shows it for the stored type

    void LinkUp(IRecordLists& store) override;
    // A validation pass or a delete: a revert channel or signalling system that is gone.
    void Notify(const ChangeEvent& event, IRecordLists& store) override;
    void WithdrawLogEntries(CInvalidLog& log) const;
    // The user picked an item of the revert channel list.
    void ChooseRevertChannel(int identity, CInvalidLog& log);

    EmergencyForm Load(const CLanguage& lang) const;
    void Store(const EmergencyForm& form, IRecordLists& store);

private:
    // A revert channel that is gone where the form is not offered becomes none, noted in the
    // invalid-data log's repairs.
    void RepairRevertChannel(IRecordLists& store);
};

} // namespace zev
