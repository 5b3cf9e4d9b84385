#pragma once
// CRadioLink: one serial port to a radio, the frame protocol that runs on it, the
// identification of the radio and the search for the port it is connected to. The bytes go
// through an ITransport (the POSIX serial port unless another is given) and every pause and
// deadline is taken on an IClock (the system clock unless another is given).
//
// Results follow the program's convention: 1 for success, 0 for failure (SetMode and
// ReadTune also -1). Nothing here shows a message; failures carry message numbers or a
// LinkError for the caller to report.

#include "core/link/Clock.h"
#include "core/link/FrameObserver.h"
#include "core/link/RadioIdentity.h"
#include "core/link/Transport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zev {

class CLanguage;
class CPortMap;

// An English explanation of an open failure for the command line, naming the fix where
// there is one (for a permission problem: membership of the `dialout` group).
std::string ExplainLinkError(LinkError error, const std::string& devicePath, int sysErrno);

// One port of the search, as reported to a ConnectObserver before it is tried.
struct PortAttempt {
    int port = 0;            // 1..16
    std::string devicePath;  // where the port map points it
    bool persistent = false; // true for the first try on the remembered port
};

// Called before each port is tried; return false to stop the search (the GUI's Cancel).
using ConnectObserver = std::function<bool(const PortAttempt&)>;

// A port the search tried: whether it could be opened at all (a missing device or one held by
// another program cannot), and so whether a radio had the chance to answer on it.
struct TriedPort {
    int port = 0; // 1..16; 0 for a device path the port map does not name
    std::string devicePath;
    bool opened = false;
    bool operator==(const TriedPort&) const = default;
};

struct ConnectResult {
    int port = 0;      // the port that answered, 0 when none did
    int messageId = 0; // msg::NoRadio when no port answered, else 0
    bool cancelled = false;
    std::vector<TriedPort> tried; // in the order tried, each port once
};

// The lines that follow "no radio answered": the ports that were opened and stayed silent, and
// those that are missing or in use. Empty when nothing was tried.
std::string PortsTriedText(const std::vector<TriedPort>& tried, const CLanguage& lang);

// What the reply to one request must be: its length, the bytes it must carry at fixed places
// (the command letters and whatever it echoes of the request: address and length, item,
// index, the acknowledged command) and the span of its checksum. Each command builds it from
// its own request, and the link judges every reply by it before a byte of it is used, so no
// exchange can take the answer to another request as its own.
struct ReplyCheck {
    struct Fixed {
        std::size_t at;
        std::uint8_t value;
        std::uint8_t other; // a second value the radio may answer with (== value: none)
    };
    std::size_t length = 0;
    std::vector<Fixed> fixed;
    // The checksum covers bytes 1..sumCount and sits right after them; 0: no checksum.
    std::size_t sumCount = 0;
    // A reply that is not this one ends the command at once instead of being a failed try.
    bool mismatchEnds = false;

    ReplyCheck& Expect(std::size_t at, std::uint8_t value) { return Expect(at, value, value); }
    ReplyCheck& Expect(std::size_t at, std::uint8_t value, std::uint8_t other) {
        fixed.push_back(Fixed{at, value, other});
        return *this;
    }
    // True when a reply that passes `other` would pass this check too: the two requests'
    // answers cannot be told apart on the line.
    bool Accepts(const ReplyCheck& other) const;
};

enum class ReplyVerdict {
    Good,
    Short,       // fewer bytes than the reply's length came before the deadline
    Mismatch,    // not the answer to this request
    BadChecksum, // the answer to this request, with a wrong checksum
};

// Judges a reply of check.length bytes.
ReplyVerdict JudgeReply(const ReplyCheck& check, const std::uint8_t* reply);

// One port as the Communication Port dialog shows it.
struct PortProbe {
    int port = 0;
    std::string devicePath;
    bool available = false; // it could be opened exclusively just now
    LinkError error = LinkError::None;
};

class CRadioLink {
public:
    // A link on the POSIX serial port and the system clock.
    CRadioLink();
    // A link on any transport; `clock` times its deadlines and pauses and must outlive it.
    CRadioLink(std::unique_ptr<ITransport> transport, IClock& clock);
    virtual ~CRadioLink(); // closes the port
    CRadioLink(const CRadioLink&) = delete;
    CRadioLink& operator=(const CRadioLink&) = delete;

    // ---- Transport ----

    // Opens a device exclusively (for the serial port: flock and TIOCEXCL), and raises DTR.
    // 1 on success; 0 leaves the link closed and LastError() says why.
    int Open(const std::string& devicePath);
    // Raw line settings: the speed, 5..8 data bits, parity code 0 none / 1 odd / 2 even,
    // stop-bit code 0 one / 2 two; no flow control; DTR and RTS raised. 1 when the port
    // took all of them.
    int Configure(unsigned baud, int dataBits, int parity, int stopBits);
    // The time Read waits for its full count, 0 = no limit. 1 when the link is open.
    int SetDeadline(std::uint32_t ms);
    // Clears the line-error state and discards received bytes; the output is not touched.
    void PurgeInput();
    // Writes all of buffer; returns count, or 0 when the port failed.
    std::size_t Write(const std::uint8_t* buffer, std::size_t count);
    // Exactly count bytes, or fewer when the deadline (from the start of the call) passed,
    // with TimedOut() set. A line error or a hang-up of the other end returns 0 at once
    // (bytes of the unfinished reply are dropped), as does a closed link.
    std::size_t Read(std::uint8_t* buffer, std::size_t count);
    // 1 when the link was closed cleanly (also when it never was open); 0 when closing
    // reported an error. The link is closed afterwards either way.
    int Close();

    bool IsOpen() const;
    // Sleeps on the link's clock (the settling pause after opening a port).
    void Pause(unsigned ms) { Sleep(ms); }
    const std::string& PortName() const { return m_portName; }
    bool TimedOut() const { return m_timedOut != 0; }
    LinkError LastError() const { return m_lastError; }
    int LastErrno() const { return m_lastErrno; }

    // Every request sent and every reply read by Exchange goes to `observer` (none: null).
    // The observer must outlive the link or be taken off first.
    void SetFrameObserver(IFrameObserver* observer) { m_frames = observer; }
    IFrameObserver* FrameObserver() const { return m_frames; }

    // ---- Frame protocol ----

    // The byte that makes the covered bytes add up to 0 modulo 256.
    static std::uint8_t Checksum(const std::uint8_t* bytes, std::size_t count);
    // One attempt: purge, write, pause, read. 1 when replyLength bytes came back.
    int Exchange(const std::uint8_t* request, std::size_t requestLength, std::uint8_t* reply,
                 std::size_t replyLength);
    // Up to `tries` attempts of Exchange; 1 at the first whose reply passes `check`. A reply
    // that is not the answer to this request is a failed try; so is a bad checksum after a
    // resync, while a bad checksum on a clean first try fails the command at once. Before a
    // retry the link resynchronises (Resync). Before the first try it waits out any reply
    // still owed for an earlier request that this request's reply could be mistaken for.
    int Transact(const std::uint8_t* request, std::size_t requestLength, std::uint8_t* reply,
                 const ReplyCheck& check, int tries);
    // Waits until the line has been quiet for ResyncQuietMs (at most ResyncCapMs), dropping
    // what arrives, then purges: the rest of a late reply cannot be glued onto the next one.
    void Resync();
    int Handshake();
    int HandshakePersistent();
    // 1 for the plain acknowledgement, -1 for the 'c' acknowledgement, 0 otherwise.
    int SetMode(std::uint16_t mode);
    // 1 and the n data bytes in buffer, or 0 with the buffer untouched.
    int ReadBlock(std::uint32_t address, std::uint16_t count, std::uint8_t* buffer);
    int WriteBlock(std::uint32_t address, std::uint16_t count, const std::uint8_t* data);
    // -1 when the radio refused mode 6 (nothing read), 1 with len bytes in buffer, else 0.
    int ReadTune(std::uint16_t index, std::uint8_t* buffer, std::size_t len);
    int WriteTune(std::uint16_t index, const std::uint8_t* data, std::size_t len);
    int EndAdjust(int flag);
    int Output(std::uint8_t code, std::uint8_t value);

    // ---- Identification and port search ----

    // Reads the five identify items in order; 1 when all came back. The items read before a
    // failure stay in identity.
    int Identify(RadioIdentity& identity);
    // Persistent handshake on firstPort, then one handshake on each of ports 1..16; leaves
    // the link open on the port that answered.
    ConnectResult Connect(const CPortMap& ports, int firstPort,
                          const ConnectObserver& observer = {});
    // The same with the port map of the settings file and `comPort` tried first. The caller
    // stores the port found into `comPort`.
    ConnectResult Connect(const CLanguage& settings, const ConnectObserver& observer = {});

private:
    // Opens, configures and settles one port of the search; false when it cannot be used.
    bool OpenForSearch(const std::string& devicePath);
    int AckCommand(const std::uint8_t* request, std::size_t length, std::uint8_t echo1,
                   std::uint8_t echo2);
    void Fail(LinkError error, int sysErrno);
    void Fail(const IoStatus& status);
    void Sleep(unsigned ms);
    // Drops what arrives until the line has been quiet for `quietMs` (at least that long, at
    // most ResyncCapMs); a closed link just sleeps.
    void WaitForQuiet(unsigned quietMs);
    // Drops what arrives until `until`; false when the line failed.
    bool DrainUntil(IClock::TimePoint until);
    // Waits out the owed replies that `check` would accept, unless they belong to the very
    // request sent last (its answer is this request's answer). True when it waited.
    bool WaitOutOwedReplies(const std::uint8_t* request, std::size_t requestLength,
                            const ReplyCheck& check);
    void NoteOwedReply(const std::uint8_t* request, std::size_t requestLength,
                       const ReplyCheck& check, IClock::TimePoint sentAt);

    // A request whose reply may still come: it was given up on, or answered by the reply of
    // an earlier try of the same frame.
    struct OwedReply {
        std::vector<std::uint8_t> request;
        ReplyCheck check;
        IClock::TimePoint expires;
    };
    std::vector<OwedReply> m_owed;
    std::vector<std::uint8_t> m_lastRequest;
    ReplyVerdict m_lastVerdict = ReplyVerdict::Good;

    std::unique_ptr<ITransport> m_transport;
    IClock& m_clock;
    std::string m_portName;
    std::uint32_t m_readDeadline = 0;
    std::uint32_t m_timedOut = 0;

    LinkError m_lastError = LinkError::None;
    int m_lastErrno = 0;
    IFrameObserver* m_frames = nullptr;
};

// Tries to open each of ports 1..16 exclusively and closes it again at once.
std::vector<PortProbe> ProbePorts(const CPortMap& ports);

} // namespace zev
