/*
 * Assembles request frames byte by byte: Feed waits for an 02, collects bytes until ExpectedLength
 * says the frame is complete or unknown, then hands it to Decode, which fills the SimFrame fields
 * and marks problems instead of dropping the frame. The parser keeps only the partial frame and
 * the junk count; a tune write's length comes from the callback given at construction.
 */
#include "sim/SimFrameParser.h"

namespace zev::sim {

namespace {

constexpr std::uint8_t Stx = 0x02;
constexpr std::uint8_t Etx = 0x03;

unsigned Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

unsigned long Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<unsigned long>(b[at]) | static_cast<unsigned long>(b[at + 1]) << 8 |
           static_cast<unsigned long>(b[at + 2]) << 16 |
           static_cast<unsigned long>(b[at + 3]) << 24;
}

} // namespace

std::uint8_t SimChecksum(const std::uint8_t* bytes, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    // Negating the sum gives the missing byte: bytes summing to 0x1F give 0xE1, since 0x1F + 0xE1
    // = 0x100.
    return static_cast<std::uint8_t>(-sum & 0xFFu);
}

CSimFrameParser::CSimFrameParser(std::function<std::size_t(std::uint16_t)> tuneLength)
    : m_tuneLength(std::move(tuneLength)) {}

long long CSimFrameParser::ExpectedLength() const {
    const auto& b = m_buffer;
    // Until the command letter arrives the length cannot be known.
    if (b.size() < 2)
        return 0;
    switch (b[1]) {
    case 'P':
        return 4;
    case 'M':
    case 'B':
    case 'O':
        return 6;
    case 'E':
        if (b.size() < 3)
            return 0;
        if (b[2] == 'b')
            return 10;
        if (b[2] != 'a')
            return -1;
        // L sits at bytes 3 and 4; L below 5 cannot hold address and checksum, so the command
        // counts as unknown. L = 7 gives a 13-byte frame with two data bytes.
        if (b.size() < 5)
            return 0;
        // L counts the address, the data and the checksum: the frame is L + 6 bytes.
        return Le16(b, 3) < 5 ? -1 : static_cast<long long>(Le16(b, 3)) + 6;
    case 'V':
        if (b.size() < 3)
            return 0;
        if (b[2] == 'b' || b[2] == 'j' || b[2] == 'k')
            return 6;
        if (b[2] != 'a')
            return -1;
        if (b.size() < 5)
            return 0;
        // Besides the callback's data length the frame holds 02, 'V', 'a', k0, k1 and 03.
        return static_cast<long long>(m_tuneLength(static_cast<std::uint16_t>(Le16(b, 3)))) + 6;
    default:
        return -1;
    }
}

bool CSimFrameParser::Feed(std::uint8_t byte, SimFrame& frame) {
    // Only a leading byte must be 02; once a frame has begun, a later 02 is plain data.
    if (m_buffer.empty() && byte != Stx) {
        ++m_junk;
        return false;
    }
    m_buffer.push_back(byte);
    long long expected = ExpectedLength();
    // A negative length completes the frame at once, so an unknown command such as 02 'X' is
    // delivered after two bytes.
    if (expected == 0 || (expected > 0 && m_buffer.size() < static_cast<std::size_t>(expected)))
        return false;
    frame = SimFrame{};
    frame.raw = std::move(m_buffer);
    m_buffer.clear();
    if (expected < 0) {
        // The command of an unknown frame is every byte after the 02, for the log.
        frame.command = std::string(frame.raw.begin() + 1, frame.raw.end());
        frame.problem = "unknown command";
        return true;
    }
    Decode(frame);
    return true;
}

void CSimFrameParser::Decode(SimFrame& f) const {
    const auto& b = f.raw;
    // Decode runs only on frames of the expected length, so each index read below lies inside the
    // frame.
    const std::uint8_t letter = b[1];
    // 'O' carries an output code where the others have a second letter, so its command is one
    // letter.
    f.command = letter == 'O' ? std::string("O") : std::string{char(letter), char(b[2])};
    // A frame not ending in 03 keeps where, length and data unset.
    if (b.back() != Etx) {
        f.problem = "frame does not end in 03";
        return;
    }
    switch (letter) {
    case 'P':
        if (b[2] != 'a')
            f.problem = "unknown command";
        break;
    case 'M':
        // An 'M' frame with another second letter is flagged but still read for its mode.
        if (b[2] != 'a')
            f.problem = "unknown command";
        f.where = Le16(b, 3);
        break;
    case 'B':
        if (b[2] != 'b' || b[4] != 0)
            f.problem = "malformed identify request";
        f.where = b[3];
        break;
    case 'O':
        f.where = b[2];
        f.value = b[3];
        if (b[4] != 0)
            f.problem = "malformed output request";
        break;
    case 'E':
        if (b[2] == 'b') {
            f.where = static_cast<long long>(Le32(b, 3));
            f.length = static_cast<int>(Le16(b, 7));
        } else {
            // Data runs from offset 9 up to the checksum: L = 7 puts data at 9 and 10, cs at 11
            // and 03 at 12.
            f.length = static_cast<int>(Le16(b, 3)) - 5;
            f.where = static_cast<long long>(Le32(b, 5));
            f.data.assign(b.begin() + 9, b.begin() + 9 + f.length);
            // The checksum covers everything from the first letter to itself.
            unsigned sum = 0;
            for (std::size_t i = 1; i + 1 < b.size(); ++i)
                sum += b[i];
            if ((sum & 0xFFu) != 0)
                f.problem = "bad checksum";
        }
        break;
    case 'V':
        // 'j' and 'k' carry no index, only two zero bytes.
        if (b[2] == 'j' || b[2] == 'k') {
            if (b[3] != 0 || b[4] != 0)
                f.problem = "malformed end of adjustment";
            break;
        }
        f.where = Le16(b, 3);
        // A 'b' read carries only the index; 'a' adds the data, whose length the callback fixed.
        if (b[2] == 'a') {
            f.data.assign(b.begin() + 5, b.end() - 1);
            f.length = static_cast<int>(f.data.size());
        }
        break;
    default:
        f.problem = "unknown command";
        break;
    }
}

} // namespace zev::sim
