#pragma once
// Cuts the byte stream a programming tool sends into request frames, the way the radio reads
// them. Requests (numbers little-endian):
//
//   02 'P' 'a' 03                          handshake
//   02 'M' 'a' m0 m1 03                    set mode m
//   02 'E' 'b' a0 a1 a2 a3 n0 n1 03        read n bytes at a
//   02 'E' 'a' L0 L1 a0..a3 d1..dn cs 03   write n = L - 5 bytes at a; cs makes the bytes
//                                          from 'E' to cs add up to 0 modulo 256
//   02 'B' 'b' s 00 03                     identify item s
//   02 'V' 'b' k0 k1 03                    read tune value k
//   02 'V' 'a' k0 k1 d1..dlen 03           write tune value k (len known per value)
//   02 'V' 'j' 00 00 03 / 02 'V' 'k' 00 00 03   end of adjustment (keep / discard)
//   02 'O' code value 00 03                output control
//
// Bytes outside a frame are counted as junk. A frame that does not end in 03 or whose
// checksum is wrong is still delivered, marked, so the radio can log it and stay silent.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zev::sim {

struct SimFrame {
    std::string command;            // "Pa", "Ma", "Eb", "Ea", "Bb", "Vb", "Va", "Vj", "Vk", "O"
    std::vector<std::uint8_t> raw;  // the whole frame
    long long where = -1;           // address, mode, item, tune index or output code
    int length = -1;                // data length of memory and tune frames
    int value = -1;                 // output control value
    std::vector<std::uint8_t> data; // written bytes of 'E' 'a' and 'V' 'a'
    std::string problem;            // empty for a well-formed frame
};

class CSimFrameParser {
public:
    // tuneLength: the data length of a tune value, which its write frame does not carry.
    explicit CSimFrameParser(std::function<std::size_t(std::uint16_t)> tuneLength);

    // Adds one received byte; true when it completed a frame, which `frame` then holds.
    bool Feed(std::uint8_t byte, SimFrame& frame);
    // Drops a partial frame (the line went quiet in the middle of one).
    void Reset() { m_buffer.clear(); }
    bool InFrame() const { return !m_buffer.empty(); }
    std::size_t JunkBytes() const { return m_junk; }

private:
    // The full length of the frame begun in m_buffer; 0 while it is not known yet, -1 when
    // the command is not one the radio knows.
    long long ExpectedLength() const;
    void Decode(SimFrame& frame) const;

    std::function<std::size_t(std::uint16_t)> m_tuneLength;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_junk = 0;
};

// The byte that makes the given bytes add up to 0 modulo 256.
std::uint8_t SimChecksum(const std::uint8_t* bytes, std::size_t count);

} // namespace zev::sim
