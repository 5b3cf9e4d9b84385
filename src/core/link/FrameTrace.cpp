/*
 * Turns each frame a link reports into one trace line and writes it to a file. DecodeFrame reads a
 * request into the FrameContext kept for its port, then reads the following reply in that context.
 * So a reply's meaning, its checksum verdict and which of its bytes hide the password all come
 * from the request before it. CSerialTrace is the observer: OnFrame decodes under one mutex,
 * stamps the milliseconds since construction and writes the line at once. Finish commits the file
 * once, and frames arriving after it are dropped.
 */
#include "core/link/FrameTrace.h"

#include "core/link/LinkProtocol.h"
#include "core/util/TimeText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace zev {

using namespace proto;

namespace {

// Little-endian: the bytes 00 04 give 1024.
std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Little-endian over four bytes: 00 04 00 00 give 1024.
std::uint32_t U32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// Keeps the low eight bits. A frame whose checksum is the negated sum of the covered bytes sums to
// 0 when the checksum is included.
std::uint8_t Sum(const std::uint8_t* bytes, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

// A printable ASCII byte shows quoted, as 'E'; any other byte shows as hex, as 0x02.
std::string Letter(std::uint8_t c) {
    if (c >= 0x20 && c < 0x7F)
        return std::string("'") + static_cast<char>(c) + "'";
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", c);
    return buf;
}

// Memory data: `count` data bytes for addresses from `address` sit at `dataAt`, the checksum
// right after them (it covers bytes 1 up to the data's end). Marks the password's bytes and,
// when any is there, the checksum.
std::string MemoryWord(const char* what, const std::uint8_t* bytes, std::size_t got,
                       std::uint32_t address, std::size_t count, std::vector<bool>& hidden) {
    const std::size_t dataAt = ReadReplyDataAt; // 9 in both the write request and the reply
    bool anyHidden = false;
    // Marks frame positions, not addresses. Reading 16 bytes from 1020, the addresses 1024..1031
    // are i 4..11, so positions 13..20 show as **. The size check keeps a short frame from being
    // marked past its end.
    for (std::size_t i = 0; i < count; ++i) {
        // Widened to 64 bits so an address near the top of the 32-bit range cannot wrap back into
        // the password range.
        const std::uint64_t a = std::uint64_t{address} + i;
        if (a >= PasswordFirst && a < PasswordFirst + PasswordSize && dataAt + i < hidden.size()) {
            hidden[dataAt + i] = true;
            anyHidden = true;
        }
    }
    const std::size_t checksumAt = dataAt + count;
    if (anyHidden && checksumAt < hidden.size())
        hidden[checksumAt] = true;
    std::string word =
        std::string(what) + " " + std::to_string(address) + " length " + std::to_string(count);
    // With 16 data bytes the checksum sits at 25, so 26 bytes must have arrived before it is
    // judged; the closing ETX is not needed.
    if (got < checksumAt + 1)
        return word + " incomplete";
    const bool good = Sum(bytes + 1, checksumAt) == 0; // covered bytes plus the checksum
    return word + (good ? " checksum good" : " checksum bad");
}

std::string RequestWord(const std::uint8_t* b, std::size_t n, FrameContext& ctx,
                        std::vector<bool>& hidden) {
    // Cleared first, so a request that is not recognised leaves no stale address or index for its
    // reply to be read against.
    ctx = FrameContext{};
    if (n < 3 || b[0] != Stx)
        return "unknown request";
    ctx.letter = b[1];
    ctx.sub = b[2];
    const std::uint8_t l = b[1], s = b[2];
    if (l == LetterP && s == Sub_a)
        return "handshake";
    if (l == LetterM && s == Sub_a && n >= ModeLength)
        return "mode " + std::to_string(U16(b + 3));
    // Records the address and count so the reply's data can be checked and masked. 02 45 62 00 04
    // 00 00 10 00 03 gives 1024 length 16.
    if (l == LetterE && s == Sub_b && n >= ReadRequestLength) {
        ctx.address = U32(b + ReadAddressAt);
        ctx.length = U16(b + ReadCountAt);
        return "read memory " + std::to_string(ctx.address) + " length " +
               std::to_string(ctx.length);
    }
    // Only the header up to the data is required here; MemoryWord reports the frame incomplete
    // when the data and checksum fall short.
    if (l == LetterE && s == Sub_a && n >= WriteDataAt) {
        ctx.address = U32(b + WriteAddressAt);
        const std::uint16_t field = U16(b + WriteLengthAt);
        // The field counts the data plus five: 21 gives 16 data bytes, and a field under five
        // gives 0.
        ctx.length =
            static_cast<std::uint16_t>(field >= WriteLengthExtra ? field - WriteLengthExtra : 0);
        return MemoryWord("write memory", b, n, ctx.address, ctx.length, hidden);
    }
    // The item byte at index 3 is kept as the index, so the reply's word can name the same item.
    if (l == LetterB && s == Sub_b && n > IdentifyItemAt) {
        ctx.index = b[IdentifyItemAt];
        char buf[32];
        std::snprintf(buf, sizeof buf, "identify item 0x%02X", ctx.index);
        return buf;
    }
    // Reading and writing share the index field. A write's data length is the frame size less its
    // six bytes of framing.
    if (l == LetterV && (s == Sub_b || s == Sub_a) && n >= TuneRequestLength) {
        ctx.index = U16(b + TuneIndexAt);
        if (s == Sub_b)
            return "read tune " + std::to_string(ctx.index);
        return "write tune " + std::to_string(ctx.index) + " length " +
               std::to_string(n - TuneWriteOverhead);
    }
    if (l == LetterV && (s == Sub_j || s == Sub_k))
        return s == Sub_j ? "end adjustment, keep" : "end adjustment, discard";
    if (l == LetterO && n >= 4)
        return "output " + Letter(b[2]) + " " + std::to_string(b[3]);
    // Anything else is named by its two command bytes, as request 'Q' 'z'.
    return "request " + Letter(l) + " " + Letter(s);
}

std::string ReplyWord(const std::uint8_t* b, std::size_t n, std::size_t expected,
                      const FrameContext& ctx, std::vector<bool>& hidden) {
    // A reply shorter than awaited gets a tail such as "short reply, 4 of 6 bytes" after whatever
    // word it is read as. An empty reply is the tail alone.
    std::string tail;
    if (n < expected)
        tail = n == 0 ? std::string("no reply")
                      : "short reply, " + std::to_string(n) + " of " + std::to_string(expected) +
                            " bytes";
    auto with = [&](std::string word) { return tail.empty() ? word : word + ", " + tail; };
    if (n == 0)
        return tail;
    // Read as an acknowledgement only when an acknowledgement is what the exchange awaited. A
    // longer reply that happens to begin 02 'A' is therefore read by its request instead.
    if (n >= AckLength && b[0] == Stx && b[1] == LetterA && (b[2] == Sub_a || b[2] == Sub_c) &&
        b[5] == Etx && expected == AckLength)
        return with(std::string(b[2] == Sub_c ? "acknowledgement (c) " : "acknowledgement ") +
                    Letter(b[AckEcho1]) + " " + Letter(b[AckEcho2]));
    // Every other reply is read by the last request on its port. Memory data is checked and masked
    // with that request's address and length.
    if (ctx.letter == LetterE && ctx.sub == Sub_b)
        return with(MemoryWord("memory data", b, n, ctx.address, ctx.length, hidden));
    if (ctx.letter == LetterB && ctx.sub == Sub_b) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "identity item 0x%02X", ctx.index);
        std::string word = buf;
        // The identify checksum is judged only on a complete reply. The sum covers every byte but
        // the first and the last, and both delimiters must be in place.
        if (n == expected && n >= IdentifyReplyOverhead) {
            const bool good = Sum(b + 1, n - 2) == 0 && b[0] == Stx && b[n - 1] == Etx;
            word += good ? " checksum good" : " checksum bad";
        }
        return with(word);
    }
    if (ctx.letter == LetterV && ctx.sub == Sub_b)
        return with("tune value " + std::to_string(ctx.index));
    return with("reply");
}

} // namespace

// A null byte pointer counts as an empty frame. The word decoders mark bytes in `hidden`, which is
// sized to the frame, and the hex pass prints those bytes as **.
DecodedFrame DecodeFrame(const FrameEvent& frame, FrameContext& context) {
    const std::uint8_t* b = frame.bytes;
    const std::size_t n = b ? frame.count : 0;
    std::vector<bool> hidden(n, false);
    DecodedFrame out;
    out.word = frame.direction == FrameDirection::ToRadio
                   ? RequestWord(b, n, context, hidden)
                   : ReplyWord(b, n, frame.expected, context, hidden);
    // Two digits and a separating space for each byte.
    out.hex.reserve(n * 3);
    static const char Digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            out.hex.push_back(' ');
        if (hidden[i]) {
            out.hex += "**";
        } else {
            out.hex.push_back(Digits[b[i] >> 4]);
            out.hex.push_back(Digits[b[i] & 0x0F]);
        }
    }
    return out;
}

CSerialTrace::CSerialTrace(const std::string& path)
    : m_path(path), m_file(std::make_unique<CAtomicFile>(path, FileAccess::OwnerOnly)),
      m_start(std::chrono::steady_clock::now()) {
    // A file that failed to open gets no header; IsOpen reports the failure and OnFrame writes
    // nothing.
    if (!m_file->IsOpen())
        return;
    m_file->Write("# zev serial trace, started " + ClockText(LocalTime(std::time(nullptr))) +
                  "\n"
                  "# milliseconds since the start, TX to the radio / RX from it, port, bytes, "
                  "meaning; the access password shows as **\n");
}

CSerialTrace::~CSerialTrace() {
    Finish();
}

bool CSerialTrace::IsOpen() const {
    return m_file->IsOpen();
}

// Commits only on the first call, whether from here or from the destructor, and later calls return
// that first result. The flag is set under the mutex, so OnFrame records nothing afterwards.
bool CSerialTrace::Finish() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_finished) {
        m_finished = true;
        m_ok = m_file->Commit();
    }
    return m_ok;
}

std::string CSerialTrace::Error() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file->Error();
}

void CSerialTrace::OnFrame(const FrameEvent& frame) {
    // The port is copied before locking. A frame without a port is filed under the empty name and
    // shares that context.
    const std::string port = frame.port ? *frame.port : std::string();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taken under the lock, so the lines of several links stay in time order.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
            .count();
    if (m_finished || !m_file->IsOpen())
        return;
    // Contexts are kept by port, so during a fleet write each link's reply is read against its own
    // last request.
    DecodedFrame d = DecodeFrame(frame, m_contexts[port]);
    char time[32];
    std::snprintf(time, sizeof time, "%10.1f", ms);
    // Each frame reaches the file at once (one write, no buffer): a trace is read after
    // something went wrong. A failed write fails the trace; Finish then says so.
    if (m_file->Write(std::string(time) + "  " +
                      (frame.direction == FrameDirection::ToRadio ? "TX" : "RX") + "  " + port +
                      "  " + (d.hex.empty() ? "-" : d.hex) + "  " + d.word + "\n"))
        ++m_frames;
}

// Counts only lines whose write succeeded; frames dropped after Finish or on an unopened file are
// not counted.
long CSerialTrace::Frames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

std::string DatedTraceName() {
    return "zev-trace-" + DateStamp(LocalTime(std::time(nullptr))) + ".txt";
}

} // namespace zev
