#pragma once
// CSimResponder: the simulated radio itself, without a line. Bytes the tool sent go in, one
// at a time; each completed request frame comes out as an action: the reply bytes with the
// injected faults applied, the delay before the reply, and whether the line should hang up
// afterwards. It keeps the radio's state (memory, tune values, mode) and its own findings.
// No threads, no terminal, no clock: the line that owns it does the timing.

#include "sim/SimFrameParser.h"
#include "sim/SimImage.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zev::sim {

// The identity items the radio reports.
struct SimIdentity {
    std::string modelName = "QX Demo";  // item 0x03, up to 12 bytes
    std::string modelId = "QX300";      // item 0x22, up to 16 bytes
    std::string version = "1.01.00";    // item 0x21, up to 16 bytes
    std::uint8_t rangeFlags = 0x80;     // item 0x05: flags byte
    std::uint32_t lowUnits = 40000000;  // item 0x05: low limit in 10 Hz units (400 MHz)
    std::uint32_t highUnits = 47000000; // item 0x05: high limit (470 MHz)
    std::uint8_t signal = 0;            // item 0x07
    bool operator==(const SimIdentity&) const = default;
};
// A range limit the radio reports as empty (all bytes 0xFF).
inline constexpr std::uint32_t NoLimit = 0xFFFFFFFFu;

enum class FaultKind {
    NoAnswer,    // the frame is ignored
    BadChecksum, // the reply's checksum (or, without one, a data byte) is wrong
    Garbage,     // `value` junk bytes go out before the reply (default 3)
    ShortReply,  // the last `value` bytes of the reply are left out (default 1)
    WrongAck,    // byte 4 of the reply is changed (an acknowledgement of something else)
    Late,        // the reply starts `value` ms later than it would
    HangUp,      // `value` bytes of the reply go out, then the line is hung up
    ChangedByte, // a write that covers address `where` is acknowledged, but the radio keeps
                 // that byte as `value` (0: the byte sent, inverted)
};

struct SimFault {
    FaultKind kind = FaultKind::NoAnswer;
    std::string command;  // "Pa" "Ma" "Eb" "Ea" "Bb" "Vb" "Va" "Vj" "Vk" "O"; empty: any
    long long where = -1; // address, mode code, identify item, tune index, output code; -1: any
    int times = -1;       // how many matching frames it hits; -1: every one
    int value = 0;
    bool whileTransmitting = false; // hits only while the radio transmits
};

// How the radio behaves, apart from its line.
struct SimBehaviour {
    SimIdentity identity;
    unsigned replyDelayMs = 0;
    std::map<std::uint16_t, std::vector<std::uint8_t>> tune; // tune values by index
    std::size_t tuneLength = 2;                              // length of a tune value not in `tune`
    std::set<std::uint16_t> modesAnsweredC;                  // answered 02 'A' 'c' 'M' 'a' 03
    std::set<std::uint16_t> modesIgnored;                    // not answered at all (a refusal)
    std::vector<SimFault> faults;
    int hangUpAfterFrames = -1; // hang up once this many frames were answered; -1: never
};

// Output control 'O': codes 'a' and 'b' switch the transmitter, value 1 on and 0 off.
inline constexpr std::uint8_t TransmitCodeA = 'a';
inline constexpr std::uint8_t TransmitCodeB = 'b';

struct SimLogEntry {
    std::uint64_t sequence = 0; // order over every simulator of the process (set by the owner)
    std::string command;        // as in SimFault::command
    long long where = -1;       // as in SimFault::where
    int length = -1;            // data length of memory and tune frames
    int mode = 0;               // the radio's mode when the frame came
    std::string note;           // what the radio did besides answering normally
    std::string Text() const;   // the log line
};

// What the line does for one request frame.
struct SimAction {
    std::vector<std::uint8_t> reply;    // the bytes to send, faults applied; empty: silence
    std::chrono::milliseconds delay{0}; // from the end of the request to the reply's start
    bool hangUp = false;                // hang up once the reply is out
    SimLogEntry entry;                  // the frame as the log shows it
};

class CSimResponder {
public:
    explicit CSimResponder(SimBehaviour behaviour);
    CSimResponder(const CSimResponder&) = delete;
    CSimResponder& operator=(const CSimResponder&) = delete;

    // One received byte; the action of the frame it completed, if it completed one.
    std::optional<SimAction> Receive(std::uint8_t byte);
    // The action for one decoded frame (Receive calls it).
    SimAction Respond(const SimFrame& frame);
    // The line went quiet in the middle of a frame: the partial frame is dropped and noted.
    void DropPartialFrame();
    bool InFrame() const { return m_parser.InFrame(); }
    // A fault from now on (a test that breaks the line in the middle of a session).
    void AddFault(const SimFault& fault) { m_behaviour.faults.push_back(fault); }
    // Adds a finding once (the line reports its own here too).
    void NoteProblem(const std::string& problem);

    const SimIdentity& Identity() const { return m_behaviour.identity; }
    // The identity items from the next identify request on.
    void SetIdentity(const SimIdentity& identity) { m_behaviour.identity = identity; }
    const SimMemory& Memory() const { return m_memory; }
    void SetMemory(const SimMemory& memory) { m_memory = memory; }
    const std::map<std::uint16_t, std::vector<std::uint8_t>>& TuneValues() const { return m_tune; }
    int Mode() const { return m_mode; }
    // The output code the radio transmits on, 0 when it does not transmit.
    std::uint8_t Transmitting() const { return m_transmitting; }
    const std::vector<std::string>& Problems() const { return m_problems; }
    std::size_t JunkBytes() const { return m_parser.JunkBytes(); }

private:
    SimFault* MatchFault(const SimFrame& frame);
    std::vector<std::uint8_t> Answer(const SimFrame& frame, std::string& note);
    std::size_t TuneLength(std::uint16_t index) const;

    SimBehaviour m_behaviour; // its faults keep their remaining counts
    CSimFrameParser m_parser;
    SimMemory m_memory{};
    std::map<std::uint16_t, std::vector<std::uint8_t>> m_tune;
    int m_mode = 1;
    std::uint8_t m_transmitting = 0;
    int m_answered = 0;
    std::vector<std::string> m_problems;
};

} // namespace zev::sim
