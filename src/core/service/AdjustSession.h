#pragma once
// CAdjustSession: the live tuning exchange with a radio held in mode 6 (the link is the
// service session's). It reads and writes single tune values and switches the transmitter,
// and it keeps track of the transmitter so that it is never left on: switching off is tried
// again when the radio does not answer, and it is done on every way out (End, Close, the
// destructor). When the radio will not confirm the off command the caller is told that the
// radio may still be transmitting, and the session keeps trying on its way out.

#include "core/link/RadioLink.h"

#include <cstdint>

namespace zev {

enum class TuneOutcome {
    Ok,
    RadioError, // the radio answered with something else (1156 for a read, 1155 for a write)
    NoAnswer,   // nothing came back (1143)
};
int TuneReadMessage(TuneOutcome outcome);  // 0, 1156 or 1143
int TuneWriteMessage(TuneOutcome outcome); // 0, 1155 or 1143

// The transmitter as far as the tool knows it.
enum class TransmitState {
    Off,
    On,
    Unknown, // an on or off command got no confirmation: the radio may be transmitting
};

struct TransmitResult {
    bool ok = false; // the command was confirmed
    TransmitState state = TransmitState::Off;
    int messageId = 0;   // 1430 when the radio may still be transmitting, else 0
    int offAttempts = 0; // rounds of the off command sent
};

class CAdjustSession {
public:
    // Rounds of the off command (each of them the link's three tries) before giving up.
    static constexpr int OffRounds = 4;

    explicit CAdjustSession(CRadioLink& link);
    ~CAdjustSession(); // switches the transmitter off when it may be on
    CAdjustSession(const CAdjustSession&) = delete;
    CAdjustSession& operator=(const CAdjustSession&) = delete;

    // A tune value: two bytes, low byte first.
    TuneOutcome ReadValue(std::uint16_t subItem, std::uint16_t& value);
    TuneOutcome WriteValue(std::uint16_t subItem, std::uint16_t value);

    // On with `letter`; a failed on is followed by the off command, since the radio may have
    // heard it. Off uses the letter the transmitter was switched on with.
    TransmitResult TransmitOn(std::uint8_t letter);
    TransmitResult TransmitOff();
    TransmitState Transmitter() const { return m_state; }

    // Ends the exchange (flag 1 after OK, 0 otherwise), the transmitter off first. `tx` tells
    // how the off went; the result is 1 when the radio acknowledged the end.
    int End(int flag, TransmitResult* tx = nullptr);
    // The transmitter off when it may be on; nothing else.
    TransmitResult Close();

private:
    TuneOutcome Outcome(int result) const;

    CRadioLink& m_link;
    TransmitState m_state = TransmitState::Off;
    std::uint8_t m_letter = 'a';
};

} // namespace zev
