/*
 * Describes the channel record's bytes as field rows for the two channel pages, and says whether a
 * Basic page row belongs to the receive or the transmit side when its label does not.
 */
#include "core/channels/ChannelFields.h"

#include "core/channels/ChannelBlock.h"
#include "core/language/TextIds.h"

namespace zev {

namespace {
using R = ChannelRecord;
constexpr auto Custom = FieldCodec::Custom;
constexpr auto List = FieldCodec::List;
constexpr auto Check = FieldCodec::Check;
} // namespace

// Each tone takes two bytes: the first byte and the low six bits of the next form the tone's
// index, and that next byte's top two bits hold the tone type. The Steps byte holds the receive
// step code in its low four bits and the transmit one in its high four.
const std::array<FieldSpec, 12> ChannelBasicFields = {{
    {ctl::RxFreqEdit, ctl::RxFreqLabel, R::RxFreq, 0, 32, Custom},
    {ctl::RxFreqEdit, ctl::RxFreqLabel, R::Steps, 0, 4, Custom}, // its step code
    {lst::RxToneType, ctl::RxTypeLabel, R::RxTone + 1, 6, 2, List, lst::RxToneType},
    {ctl::RxCtcss, ctl::RxCtcssLabel, R::RxTone, 0, 8, Custom}, // the tone's index, low byte
    {ctl::RxCtcss, ctl::RxCtcssLabel, R::RxTone + 1, 0, 6, Custom},
    {ctl::TxFreqEdit, ctl::TxFreqLabel, R::TxFreq, 0, 32, Custom},
    {ctl::TxFreqEdit, ctl::TxFreqLabel, R::Steps, 4, 4, Custom},
    {lst::TxToneType, ctl::TxTypeLabel, R::TxTone + 1, 6, 2, List, lst::TxToneType},
    {ctl::TxCtcss, ctl::TxCtcssLabel, R::TxTone, 0, 8, Custom},
    {ctl::TxCtcss, ctl::TxCtcssLabel, R::TxTone + 1, 0, 6, Custom},
    {lst::ChannelSpacing, ctl::SpacingLabel, R::SpacingPower, 0, 4, List, lst::ChannelSpacing},
    {lst::PowerLevel, ctl::PowerLabel, R::SpacingPower, 4, 4, List, lst::PowerLevel, 0,
     FieldShow::Hidden},
}};

// The personality takes a whole byte; the four switches are single bits of one byte, each a check
// box row.
const std::array<FieldSpec, 5> ChannelMiscFields = {{
    {lst::PersonalityNumber, ctl::PersonalityLabel, R::Personality, 0, 8, Custom},
    {ctl::AutoStartScan, 0, R::Switches, R::AutoScanBit, 1, Check},
    {ctl::BeatShift, 0, R::Switches, R::BeatShiftBit, 1, Check},
    {ctl::Compandor, 0, R::Switches, R::CompandorBit, 1, Check},
    {ctl::Scramble, 0, R::Switches, R::ScrambleBit, 1, Check},
}};

// The frequency and step rows share RxFreqEdit or TxFreqEdit, and both tone index rows share
// RxCtcss or TxCtcss, so one case groups all of a side's rows; the tone type lists fall to 0.
int ChannelFieldGroup(const FieldSpec& field) {
    switch (field.control) {
    case ctl::RxFreqEdit:
    case ctl::RxCtcss:
        return ctl::ReceiveGroup;
    case ctl::TxFreqEdit:
    case ctl::TxCtcss:
        return ctl::TransmitGroup;
    default:
        return 0;
    }
}

} // namespace zev
