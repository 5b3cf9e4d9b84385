#include "core/service/AdjustSession.h"

#include "core/language/TextIds.h"
#include "core/service/ServiceLine.h"

#include <array>

namespace zev {

namespace {
constexpr std::uint8_t TransmitOnValue = 1;
constexpr std::uint8_t TransmitOffValue = 0;
constexpr std::size_t TuneValueLength = 2;
} // namespace

int TuneReadMessage(TuneOutcome outcome) {
    switch (outcome) {
    case TuneOutcome::Ok:
        return 0;
    case TuneOutcome::RadioError:
        return msg::TuneReadFailed;
    case TuneOutcome::NoAnswer:
        return msg::NoRadio;
    }
    return msg::NoRadio;
}

int TuneWriteMessage(TuneOutcome outcome) {
    switch (outcome) {
    case TuneOutcome::Ok:
        return 0;
    case TuneOutcome::RadioError:
        return msg::TuneWriteFailed;
    case TuneOutcome::NoAnswer:
        return msg::NoRadio;
    }
    return msg::NoRadio;
}

CAdjustSession::CAdjustSession(CRadioLink& link) : m_link(link) {}

CAdjustSession::~CAdjustSession() {
    Close();
}

TuneOutcome CAdjustSession::Outcome(int result) const {
    if (result == 1)
        return TuneOutcome::Ok;
    // A reply that came whole but said something else is the radio's error; silence, a short
    // reply or a dead line is no answer.
    if (result < 0 || m_link.TimedOut() || !m_link.IsOpen())
        return TuneOutcome::NoAnswer;
    return TuneOutcome::RadioError;
}

TuneOutcome CAdjustSession::ReadValue(std::uint16_t subItem, std::uint16_t& value) {
    std::array<std::uint8_t, TuneValueLength> bytes{};
    TuneOutcome outcome = Outcome(m_link.ReadTune(subItem, bytes.data(), bytes.size()));
    if (outcome == TuneOutcome::Ok)
        value = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    return outcome;
}

TuneOutcome CAdjustSession::WriteValue(std::uint16_t subItem, std::uint16_t value) {
    const std::array<std::uint8_t, TuneValueLength> bytes{static_cast<std::uint8_t>(value & 0xFF),
                                                          static_cast<std::uint8_t>(value >> 8)};
    return Outcome(m_link.WriteTune(subItem, bytes.data(), bytes.size()));
}

TransmitResult CAdjustSession::TransmitOn(std::uint8_t letter) {
    if (m_state != TransmitState::Off && letter != m_letter) {
        // Another letter while the transmitter may be on: off first.
        TransmitResult off = TransmitOff();
        if (!off.ok)
            return off;
    }
    m_letter = letter;
    // From the moment the command goes out the radio may transmit: an exit path must know.
    NoteTransmitter(letter);
    if (m_link.Output(letter, TransmitOnValue)) {
        m_state = TransmitState::On;
        return TransmitResult{true, m_state, 0, 0};
    }
    // The radio may have heard the command and not its reply: make sure it is off.
    m_state = TransmitState::Unknown;
    TransmitResult off = TransmitOff();
    off.ok = false;
    return off;
}

TransmitResult CAdjustSession::TransmitOff() {
    TransmitResult result;
    if (m_state == TransmitState::Off) {
        result.ok = true;
        return result;
    }
    for (int round = 0; round < OffRounds; ++round) {
        ++result.offAttempts;
        if (m_link.IsOpen() && m_link.Output(m_letter, TransmitOffValue)) {
            m_state = TransmitState::Off;
            NoteTransmitter(0);
            result.ok = true;
            result.state = m_state;
            return result;
        }
    }
    m_state = TransmitState::Unknown;
    result.state = m_state;
    result.messageId = msg::MayStillTransmit;
    return result;
}

int CAdjustSession::End(int flag, TransmitResult* tx) {
    TransmitResult off = TransmitOff();
    if (tx)
        *tx = off;
    return m_link.IsOpen() ? m_link.EndAdjust(flag) : 0;
}

TransmitResult CAdjustSession::Close() {
    return TransmitOff();
}

} // namespace zev
