#pragma once
// The radio's serial frame protocol, written down once: byte values, frame layouts, reply
// lengths and the pauses of an exchange. Every frame is STX, one or two command letters,
// the fields, ETX; numbers are little-endian. Only the memory block frames and the identify
// replies carry a checksum (the negated 8-bit sum of the covered bytes).

#include <cstddef>
#include <cstdint>

namespace zev::proto {

// Frame delimiters and command letters.
inline constexpr std::uint8_t Stx = 0x02;
inline constexpr std::uint8_t Etx = 0x03;
inline constexpr std::uint8_t LetterA = 'A'; // acknowledgement
inline constexpr std::uint8_t LetterB = 'B'; // identify
inline constexpr std::uint8_t LetterE = 'E'; // memory
inline constexpr std::uint8_t LetterM = 'M'; // mode
inline constexpr std::uint8_t LetterO = 'O'; // output control
inline constexpr std::uint8_t LetterP = 'P'; // handshake
inline constexpr std::uint8_t LetterV = 'V'; // tune values
inline constexpr std::uint8_t Sub_a = 'a';   // write / set / plain acknowledgement
inline constexpr std::uint8_t Sub_b = 'b';   // read
inline constexpr std::uint8_t Sub_c = 'c';   // tune reply; second-kind mode acknowledgement
inline constexpr std::uint8_t Sub_j = 'j';   // end of adjustment, keep
inline constexpr std::uint8_t Sub_k = 'k';   // end of adjustment, discard

// Acknowledgement: 02 'A' 'a' x y 03, x y echoing the command (for 'O': letter and code).
inline constexpr std::size_t AckLength = 6;
inline constexpr std::size_t AckEcho1 = 3;
inline constexpr std::size_t AckEcho2 = 4;

// Handshake: 02 'P' 'a' 03.
inline constexpr std::size_t HandshakeLength = 4;

// Mode: 02 'M' 'a' m0 m1 03.
inline constexpr std::size_t ModeLength = 6;
inline constexpr std::uint16_t ModeNormal = 1;
inline constexpr std::uint16_t ModeRead = 2;
inline constexpr std::uint16_t ModeWrite = 3;
inline constexpr std::uint16_t ModeTune = 6;

// Memory read: 02 'E' 'b' a0 a1 a2 a3 N0 N1 03.
inline constexpr std::size_t ReadRequestLength = 10;
inline constexpr std::size_t ReadAddressAt = 3;
inline constexpr std::size_t ReadCountAt = 7;
// Its reply: 02, eight header bytes, n data bytes, checksum, 03. The checksum covers the
// header and the data; the first and the last byte are not examined.
inline constexpr std::size_t ReadReplyHeader = 8;
inline constexpr std::size_t ReadReplyDataAt = 1 + ReadReplyHeader;
inline constexpr std::size_t ReadReplyOverhead = 11;

// Memory write: 02 'E' 'a' L0 L1 a0 a1 a2 a3 d1..dn cs 03, L = n + 5; the checksum covers
// everything between STX and itself.
inline constexpr std::size_t WriteLengthAt = 3;
inline constexpr std::size_t WriteAddressAt = 5;
inline constexpr std::size_t WriteDataAt = 9;
inline constexpr std::size_t WriteOverhead = 11;
inline constexpr std::size_t WriteLengthExtra = 5;

// Identify: 02 'B' 'b' s 00 03; reply 02, six header bytes, len data bytes, checksum, 03.
inline constexpr std::size_t IdentifyRequestLength = 6;
inline constexpr std::size_t IdentifyItemAt = 3;
inline constexpr std::size_t IdentifyReplyHeader = 6;
inline constexpr std::size_t IdentifyReplyDataAt = 1 + IdentifyReplyHeader;
inline constexpr std::size_t IdentifyReplyOverhead = 9;

// Identify items and the lengths of their data.
inline constexpr std::uint8_t ItemModelName = 0x03;
inline constexpr std::size_t ItemModelNameLength = 12;
inline constexpr std::uint8_t ItemRange = 0x05;
inline constexpr std::size_t ItemRangeLength = 9;
inline constexpr std::uint8_t ItemSignal = 0x07;
inline constexpr std::size_t ItemSignalLength = 1;
inline constexpr std::uint8_t ItemVersion = 0x21;
inline constexpr std::size_t ItemVersionLength = 16;
inline constexpr std::uint8_t ItemModelId = 0x22;
inline constexpr std::size_t ItemModelIdLength = 16;

// Tune value read: 02 'V' 'b' k0 k1 03; reply 02 'V' 'c' k0 k1 d1..dlen, one closing byte.
inline constexpr std::size_t TuneRequestLength = 6;
inline constexpr std::size_t TuneIndexAt = 3;
inline constexpr std::size_t TuneReplyDataAt = 5;
inline constexpr std::size_t TuneReplyOverhead = 6;
// Tune value write: 02 'V' 'a' k0 k1 d1..dlen 03, no checksum.
inline constexpr std::size_t TuneWriteOverhead = 6;
inline constexpr std::size_t TuneWriteDataAt = 5;

// End of adjustment: 02 'V' 'j'|'k' 00 00 03. Output control: 02 'O' code value 00 03.
inline constexpr std::size_t EndAdjustLength = 6;
inline constexpr std::size_t OutputLength = 6;

// Memory size of the radio.
inline constexpr std::size_t MemorySize = 2048;

// Exchange timing.
inline constexpr unsigned ReplyPauseMs = 30;      // after a request, before reading
inline constexpr unsigned ReadDeadlineMs = 70;    // a reply must be complete by then
inline constexpr unsigned BlockWritePauseMs = 10; // before every memory write
inline constexpr unsigned PersistentPauseMs = 20; // between persistent handshake cycles
inline constexpr unsigned PortSettleMs = 50;      // after opening a port in the search
inline constexpr int Tries = 3;                   // attempts of every command
inline constexpr int PersistentCycles = 4;        // cycles of the persistent handshake

// Resynchronising before a retry: the line must have been quiet this long (about nine
// character times at 9600 bit/s, 8N2) before the purge, and the wait for it never exceeds
// the cap, so a line that keeps talking cannot hold the link.
inline constexpr unsigned ResyncQuietMs = 10;
inline constexpr unsigned ResyncCapMs = 500;
// A reply still owed for a request that was given up on (or answered by an earlier try of
// the same frame) is waited for this long after the request went out: the latest a radio is
// taken to answer, 400 ms late, plus the request and the reply on the wire and some slack.
inline constexpr unsigned OwedReplyHorizonMs = 600;

// Line settings of the radio.
inline constexpr unsigned LineBaud = 9600;
inline constexpr int LineDataBits = 8;
inline constexpr int LineParityNone = 0;
inline constexpr int LineStopBitsTwo = 2;

} // namespace zev::proto
