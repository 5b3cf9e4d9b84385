#pragma once
// One channel: a 20-byte record of the channel ring at image 1408..1727.
//
//   0  u16 previous-record address    2  u16 next-record address   (rebuilt on pack)
//   4  u32 receive frequency word (0xFFFFFFFF = none: the channel is not in use)
//   8  u32 transmit frequency word (0xFFFFFFFF = receive only)
//   12 u16 receive tone word          14 u16 transmit tone word
//   16 step codes: bits 0-3 receive, bits 4-7 transmit
//   17 bits 0-3 channel spacing (list 3661), bits 4-7 power level (list 3663)
//   18 personality: 0-based position in the personality list (0xFF ends the list)
//   19 switches: bit 3 compandor, 4 scramble, 5 beat shift, 6 auto start scan

#include "core/language/TextIds.h"
#include "core/store/ParamBlock.h"

#include <array>
#include <string>

namespace zev {

class CLanguage;
class CInvalidLog;

enum class ChannelSide { Receive, Transmit };

// The record's layout, and one accessor per field over the record's bytes. Every reader and
// writer of a channel (the defaults, the forms, the grid, the copy to transmit, the CSV import
// and export, printing, `zev info`, packing) goes through these, so where a field lives and how
// it is coded is written here only.
struct ChannelRecord {
    static constexpr std::size_t Previous = 0;
    static constexpr std::size_t Next = 2;
    static constexpr std::size_t RxFreq = 4;
    static constexpr std::size_t TxFreq = 8;
    static constexpr std::size_t RxTone = 12;
    static constexpr std::size_t TxTone = 14;
    static constexpr std::size_t Steps = 16;
    static constexpr std::size_t SpacingPower = 17;
    static constexpr std::size_t Personality = 18;
    static constexpr std::size_t Switches = 19;

    static constexpr int CompandorBit = 3;
    static constexpr int ScrambleBit = 4;
    static constexpr int BeatShiftBit = 5;
    static constexpr int AutoScanBit = 6;

    // The frequency word (NoFreq: none) and its step code (bits 0-3 receive, 4-7 transmit).
    static std::uint32_t FreqWord(const std::uint8_t* rec, ChannelSide side);
    static int StepCode(const std::uint8_t* rec, ChannelSide side);
    // A frequency goes in with its step code.
    static void SetFreq(std::uint8_t* rec, ChannelSide side, std::uint32_t word, int stepCode);
    static void SetFreqWord(std::uint8_t* rec, ChannelSide side, std::uint32_t word);
    static void SetStepCode(std::uint8_t* rec, ChannelSide side, int stepCode);
    // The tone word: bits 15-14 the type (list 3668/3677), bit 13 a tone not in the table,
    // bits 7-0 the table index (ToneCodec.h).
    static std::uint16_t ToneWord(const std::uint8_t* rec, ChannelSide side);
    static void SetToneWord(std::uint8_t* rec, ChannelSide side, std::uint16_t word);
    static int ToneTypeCode(const std::uint8_t* rec, ChannelSide side);
    static void SetToneTypeCode(std::uint8_t* rec, ChannelSide side, int code);
    // Item codes of lists 3661 and 3663.
    static int Spacing(const std::uint8_t* rec);
    static void SetSpacing(std::uint8_t* rec, int code);
    static int Power(const std::uint8_t* rec);
    static void SetPower(std::uint8_t* rec, int code);
    static int PersonalityIndex(const std::uint8_t* rec);
    static void SetPersonalityIndex(std::uint8_t* rec, int index);
    static bool Switch(const std::uint8_t* rec, int bit);
    static void SetSwitch(std::uint8_t* rec, int bit, bool on);
    static void SetSwitches(std::uint8_t* rec, std::uint8_t bits); // the whole byte
    // The addresses of the previous and next record of the ring (set by packing).
    static int NextLink(const std::uint8_t* rec);
    static void SetLinks(std::uint8_t* rec, int previous, int next);
};

// The exchange record between a channel and its views. Frequencies stay words; tones,
// spacing and power are texts; the switches are bits 1 to 7 of byte 19 in bit order.
struct ChannelForm {
    std::uint32_t rxWord = NoFreq;
    std::uint32_t txWord = NoFreq;
    std::string rxCtcss, rxDcs, rxType;
    std::string txCtcss, txDcs, txType;
    std::string alias; // has no place in the record
    std::uint8_t rxStep = 0;
    std::uint8_t txStep = 0;
    std::string spacing, power;
    int personality = 0;           // 0-based position in the personality list
    std::array<int, 7> switches{}; // [0] = bit 1 ... [6] = bit 7
    static constexpr int SwitchIndex(int bit) { return bit - 1; }
};

// The default frequency of a new channel outside the fixed bands wraps back to the start of
// the range once it passes the top; the position of the first wrap is kept for the run.
struct ChannelWrapState {
    int wrapCount = 0; // 0 until the first wrap
};

class CChannelBlock : public CRecordBlock {
public:
    explicit CChannelBlock(int identity = 0) : CRecordBlock(ChannelRecordSize, identity) {}

    // Defaults for the position the new channel takes (0-based).
    void ResetFor(const DefaultsContext& ctx, int position, ChannelWrapState& wrap);
    void Reset(const DefaultsContext& ctx) override;

    std::uint32_t RxWord() const { return ChannelRecord::FreqWord(Buffer(), ChannelSide::Receive); }
    std::uint32_t TxWord() const {
        return ChannelRecord::FreqWord(Buffer(), ChannelSide::Transmit);
    }
    void SetUsedFromRecord() { used = RxWord() != NoFreq ? 1 : 0; }
    void SetUsed(bool u) { used = u ? 1 : 0; }

    // Identity of the personality block that byte 18 designates, 0 for none.
    int resolvedPersonality = 0;
    void LinkUp(IRecordLists& store) override;
    // A validation pass or a delete: a channel whose personality is gone is logged.
    void Notify(const ChangeEvent& event, IRecordLists& store) override;
    void WithdrawLogEntries(CInvalidLog& log) const;
    int LogKey() const { return Identity() + lst::PersonalityNumber + 0xFFFF; }

    // Record to form texts. A tone index outside its table shows as the table's first tone;
    // the record keeps it until RepairToneIndexes.
    ChannelForm ToForm(const CLanguage& lang) const;
    // A tone index outside its table becomes 1, the tone the forms show for it. The channel
    // forms do this when they show a channel (they hold what they show), and FromForm first.
    void RepairToneIndexes();
    // Form to record: the tone repair, spacing, power, tone types, frequencies (clamped into
    // the range, the transmit frequency forced empty without a receive frequency), tones and
    // step codes.
    // A fixed band's range text names whole MHz ("446-446"), so there the clamp uses the
    // band's own channels instead; the whole-MHz limits would pull every channel onto one.
    void FromForm(const ChannelForm& form, const CLanguage& lang, int lowMHz, int highMHz);
    void SwitchesToForm(ChannelForm& form) const;
    // Byte 18 from the personality position, bits 1-6 of byte 19; bits 0 and 7 are kept.
    void SwitchesFromForm(const ChannelForm& form);
};

// The sixteen default entries of a fixed band (433, 446 or 448 MHz).
struct BandDefault {
    std::uint32_t units;
    int toneType; // 0 none, 1 CTCSS (value in tenths of a hertz), 2 CDCSS (code)
    int toneValue;
};
BandDefault FixedBandDefault(int lowMHz, int position);
// The lowest and highest channel a fixed band (433, 446, 448) offers, in units; false for
// any other range.
bool FixedBandSpan(int lowMHz, std::uint32_t& first, std::uint32_t& last);

} // namespace zev
