/*
 * Turns the tool's bytes into the radio's replies. Each byte goes to the frame parser, and each
 * completed frame goes to Respond. Respond takes the first matching injected fault, gets the
 * normal reply from Answer, then applies the fault to those bytes and sets the delay and the
 * hang-up. Answer also changes the radio's state: memory on writes, tune values, mode and
 * transmitter. Findings are kept once each through NoteProblem, and every frame gets a log entry
 * whose Text is the log line.
 */
#include "sim/SimResponder.h"

#include <algorithm>
#include <cstdio>

namespace zev::sim {

namespace {

constexpr std::uint8_t Stx = 0x02;
constexpr std::uint8_t Etx = 0x03;

// Little-endian: v 0x1234 with bytes 2 gives 0x34 then 0x12; higher bytes of v are dropped.
void PutLe(std::vector<std::uint8_t>& out, unsigned long v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// A frequency as the radio stores it: eight decimal digits, one per nibble, the most
// significant digit in the top nibble; all ones for an empty limit.
std::uint32_t FreqWord(std::uint32_t units) {
    if (units == NoLimit)
        return NoLimit;
    std::uint32_t word = 0;
    for (int i = 0; i < 8; ++i) {
        // Each round takes the ten-millions digit and shifts the next digit up. 43512500 gives
        // 4,3,5,1,2,5,0,0, so the word is 0x43512500; only the low eight decimal digits are kept.
        word = (word << 4) | (units / 10000000u % 10u);
        units = (units % 10000000u) * 10u;
    }
    return word;
}

// Zero-padded or cut to width: "QX Demo" in 12 gives its 7 bytes and 5 zeros.
std::vector<std::uint8_t> FixedText(const std::string& text, std::size_t width) {
    std::vector<std::uint8_t> out(width, 0);
    std::copy_n(text.begin(), std::min(width, text.size()), out.begin());
    return out;
}

// Ack('M', 'a', 'c') gives 02 'A' 'c' 'M' 'a' 03, the answer that modesAnsweredC names.
std::vector<std::uint8_t> Ack(std::uint8_t x, std::uint8_t y, std::uint8_t second = 'a') {
    return {Stx, 'A', second, x, y, Etx};
}

const char* WhereName(const std::string& command) {
    if (command == "Eb" || command == "Ea")
        return "addr";
    if (command == "Ma")
        return "set";
    if (command == "Bb")
        return "item";
    if (command == "Vb" || command == "Va")
        return "index";
    if (command == "O")
        return "code";
    return "at";
}

const char* FaultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::NoAnswer:
        return "fault: no answer";
    case FaultKind::BadChecksum:
        return "fault: bad checksum";
    case FaultKind::Garbage:
        return "fault: garbage";
    case FaultKind::ShortReply:
        return "fault: short reply";
    case FaultKind::WrongAck:
        return "fault: wrong acknowledgement";
    case FaultKind::Late:
        return "fault: late";
    case FaultKind::HangUp:
        return "fault: hang-up";
    case FaultKind::ChangedByte:
        return "fault: changed byte";
    }
    return "fault";
}

} // namespace

// An Eb frame at 256 of length 16 in mode 1 reads "Eb addr=256 len=16 mode=1"; identify items and
// output codes print in hex, as "Bb item=0x03".
std::string SimLogEntry::Text() const {
    std::string line = command;
    char buf[64];
    if (where >= 0) {
        if (command == "Bb" || command == "O")
            std::snprintf(buf, sizeof buf, " %s=0x%02llX", WhereName(command), where);
        else
            std::snprintf(buf, sizeof buf, " %s=%lld", WhereName(command), where);
        line += buf;
    }
    if (length >= 0)
        line += " len=" + std::to_string(length);
    line += " mode=" + std::to_string(mode);
    if (!note.empty())
        line += " (" + note + ")";
    return line;
}

// The parser is given TuneLength, which answers from the tune values held at the time it is asked.
CSimResponder::CSimResponder(SimBehaviour behaviour)
    : m_behaviour(std::move(behaviour)),
      m_parser([this](std::uint16_t index) { return TuneLength(index); }),
      m_tune(m_behaviour.tune) {
    m_memory.fill(0xFF);
}

std::size_t CSimResponder::TuneLength(std::uint16_t index) const {
    auto it = m_tune.find(index);
    // A stored value's own size wins over tuneLength, so after a 3-byte Va at an index, that index
    // has length 3.
    return it != m_tune.end() ? it->second.size() : m_behaviour.tuneLength;
}

void CSimResponder::NoteProblem(const std::string& problem) {
    if (std::find(m_problems.begin(), m_problems.end(), problem) == m_problems.end())
        m_problems.push_back(problem);
}

void CSimResponder::DropPartialFrame() {
    if (!m_parser.InFrame())
        return;
    m_parser.Reset();
    NoteProblem("an incomplete frame was dropped");
}

std::optional<SimAction> CSimResponder::Receive(std::uint8_t byte) {
    SimFrame frame;
    if (!m_parser.Feed(byte, frame))
        return std::nullopt;
    return Respond(frame);
}

// The first fault in list order that matches wins. A times of 0 is spent and skipped; -1 is never
// counted down, so such a fault hits every match.
SimFault* CSimResponder::MatchFault(const SimFrame& frame) {
    for (SimFault& f : m_behaviour.faults) {
        if (f.times == 0)
            continue;
        if (!f.command.empty() && f.command != frame.command)
            continue;
        // A fault at 0x105 hits an Ea at 0x100 of length 16, which covers 0x100 to 0x10F.
        if (f.kind == FaultKind::ChangedByte) {
            // Hits the write that covers the byte, wherever its block starts.
            if (frame.command != "Ea" || f.where < frame.where ||
                f.where >= frame.where + frame.length)
                continue;
        } else if (f.where >= 0 && f.where != frame.where) {
            continue;
        }
        if (f.whileTransmitting && m_transmitting == 0)
            continue;
        if (f.times > 0)
            --f.times;
        return &f;
    }
    return nullptr;
}

std::vector<std::uint8_t> CSimResponder::Answer(const SimFrame& f, std::string& note) {
    const std::string& c = f.command;
    if (c == "Pa")
        return Ack('P', 'a');
    if (c == "Ma") {
        const auto code = static_cast<std::uint16_t>(f.where);
        // A refused mode keeps the old mode and gets no reply.
        if (m_behaviour.modesIgnored.count(code)) {
            note = "mode refused";
            return {};
        }
        m_mode = code;
        if (m_behaviour.modesAnsweredC.count(code))
            return Ack('M', 'a', 'c');
        return Ack('M', 'a');
    }
    if (c == "Eb" || c == "Ea") {
        // An end past SimMemorySize is refused: with 2048 bytes, 2040 + 16 = 2056 is refused.
        if (f.length <= 0 || f.where < 0 ||
            f.where + f.length > static_cast<long long>(SimMemorySize)) {
            note = "outside the memory";
            NoteProblem("memory access outside the memory: " + c + " " + std::to_string(f.where) +
                        "+" + std::to_string(f.length));
            return {};
        }
        const auto at = static_cast<std::size_t>(f.where);
        if (c == "Ea") {
            std::copy(f.data.begin(), f.data.end(), m_memory.begin() + static_cast<long>(at));
            return Ack('E', 'a');
        }
        // 02, eight header bytes (the request echoed), the data, checksum, 03.
        std::vector<std::uint8_t> r{Stx, 'E', 'b'};
        // At 0x100 for 2 bytes: 02 'E' 'b' 00 01 00 00 02 00, two data bytes, checksum, 03; the
        // checksum covers all bytes after the 02.
        PutLe(r, static_cast<unsigned long>(f.where), 4);
        PutLe(r, static_cast<unsigned long>(f.length), 2);
        r.insert(r.end(), m_memory.begin() + static_cast<long>(at),
                 m_memory.begin() + static_cast<long>(at) + f.length);
        r.push_back(SimChecksum(r.data() + 1, r.size() - 1));
        r.push_back(Etx);
        return r;
    }
    if (c == "Bb") {
        std::vector<std::uint8_t> data;
        const SimIdentity& id = m_behaviour.identity;
        switch (f.where) {
        case 0x03:
            data = FixedText(id.modelName, 12);
            break;
        case 0x05:
            // Item 0x05 carries 9 data bytes: the flags, then both limits as FreqWord.
            data.push_back(id.rangeFlags);
            PutLe(data, FreqWord(id.lowUnits), 4);
            PutLe(data, FreqWord(id.highUnits), 4);
            break;
        case 0x07:
            data.push_back(id.signal);
            break;
        case 0x21:
            data = FixedText(id.version, 16);
            break;
        case 0x22:
            data = FixedText(id.modelId, 16);
            break;
        default:
            note = "unknown item";
            NoteProblem("identify of an unknown item " + std::to_string(f.where));
            return {};
        }
        // 02, six header bytes ('B' 'b', the item, 00, the data length), data, checksum, 03.
        std::vector<std::uint8_t> r{Stx, 'B', 'b', static_cast<std::uint8_t>(f.where), 0};
        PutLe(r, data.size(), 2);
        r.insert(r.end(), data.begin(), data.end());
        r.push_back(SimChecksum(r.data() + 1, r.size() - 1));
        r.push_back(Etx);
        return r;
    }
    if (c == "Vb" || c == "Va") {
        const auto index = static_cast<std::uint16_t>(f.where);
        if (c == "Va") {
            m_tune[index] = f.data;
            return Ack('V', 'a');
        }
        auto it = m_tune.find(index);
        // An index never written is answered with tuneLength zero bytes and is not stored.
        std::vector<std::uint8_t> value =
            it != m_tune.end() ? it->second : std::vector<std::uint8_t>(m_behaviour.tuneLength, 0);
        // No checksum here: 02 'V' 'c', index low, index high, value, 03.
        std::vector<std::uint8_t> r{Stx, 'V', 'c'};
        PutLe(r, index, 2);
        r.insert(r.end(), value.begin(), value.end());
        r.push_back(Etx);
        return r;
    }
    if (c == "Vj")
        return Ack('V', 'j');
    if (c == "Vk")
        return Ack('V', 'k');
    if (c == "O") {
        const auto code = static_cast<std::uint8_t>(f.where);
        // Other codes are acknowledged without touching the transmitter; the reply is 02 'A' 'a'
        // 'O' code 03.
        if (code == TransmitCodeA || code == TransmitCodeB) {
            if (f.value != 0) {
                m_transmitting = code;
                note = std::string("transmit on (") + static_cast<char>(code) + ")";
            } else {
                // Either letter ends the transmission, as the radio has only one transmitter.
                note = m_transmitting ? "transmit off" : "transmit off (was not transmitting)";
                m_transmitting = 0;
            }
        }
        return Ack('O', code);
    }
    note = "unknown command";
    return {};
}

SimAction CSimResponder::Respond(const SimFrame& frame) {
    SimAction action;
    SimLogEntry& entry = action.entry;
    entry.command = frame.command;
    entry.where = frame.where;
    entry.length = frame.length;
    entry.mode = m_mode;

    // A malformed frame gets no reply, spends no fault and never triggers hangUpAfterFrames.
    if (!frame.problem.empty()) {
        entry.note = frame.problem;
        NoteProblem(frame.problem + " in a " + frame.command + " frame");
        return action;
    }

    // A match spends a count even when Answer then returns nothing, as for a refused mode; no
    // fault is applied then, and the note stays Answer's.
    SimFault* fault = MatchFault(frame);
    std::vector<std::uint8_t>& reply = action.reply;
    std::string note;
    if (fault && fault->kind == FaultKind::NoAnswer)
        note = FaultName(fault->kind); // the frame was lost: nothing changes
    else
        reply = Answer(frame, note);

    action.delay = std::chrono::milliseconds(m_behaviour.replyDelayMs);
    if (fault && !reply.empty()) {
        note = FaultName(fault->kind);
        switch (fault->kind) {
        case FaultKind::NoAnswer:
            break;
        case FaultKind::BadChecksum:
            // The checksum sits before the closing byte of the replies that have one; in the
            // others the same place holds a data or echo byte.
            reply[reply.size() - 2] ^= 0x5A;
            break;
        case FaultKind::Garbage: {
            int count = fault->value > 0 ? fault->value : 3;
            std::vector<std::uint8_t> junk(static_cast<std::size_t>(count), 0xA5);
            // Three 0xA5 bytes by default, ahead of the reply's 02.
            reply.insert(reply.begin(), junk.begin(), junk.end());
            break;
        }
        case FaultKind::ShortReply: {
            auto cut = static_cast<std::size_t>(fault->value > 0 ? fault->value : 1);
            // A 6-byte acknowledgement cut by 1 loses its 03; a cut of the whole length or more
            // leaves silence.
            reply.resize(reply.size() > cut ? reply.size() - cut : 0);
            break;
        }
        case FaultKind::WrongAck:
            // In Ack('P', 'a') byte 4 is 'a', which becomes '`'; in an Eb reply it is the second
            // address byte.
            reply[4] ^= 0x01;
            break;
        case FaultKind::Late:
            action.delay += std::chrono::milliseconds(std::max(fault->value, 0));
            break;
        case FaultKind::HangUp:
            // A value of 0 sends nothing before the hang-up; a value above the reply's length
            // sends the whole reply.
            reply.resize(
                std::min(reply.size(), static_cast<std::size_t>(std::max(fault->value, 0))));
            action.hangUp = true;
            break;
        case FaultKind::ChangedByte: {
            // Answer has stored the data already; the radio keeps this byte its own way.
            std::uint8_t& kept = m_memory[static_cast<std::size_t>(fault->where)];
            // With a value of 0, a sent 0x12 is kept as 0xED.
            kept = fault->value != 0 ? static_cast<std::uint8_t>(fault->value)
                                     : static_cast<std::uint8_t>(~kept);
            break;
        }
        }
    }
    entry.note = note;
    // Only frames that sent bytes or hung up count. With hangUpAfterFrames 3, the third such frame
    // hangs up and so does every later one; with 0, every frame that gets here does.
    if (!reply.empty() || action.hangUp)
        ++m_answered;
    if (m_behaviour.hangUpAfterFrames >= 0 && m_answered >= m_behaviour.hangUpAfterFrames)
        action.hangUp = true;
    return action;
}

} // namespace zev::sim
