#include "core/service/ServiceLine.h"

#include "core/link/LinkProtocol.h"
#include "core/service/AdjustSession.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace zev {

namespace {

// What an exit path needs, and nothing else. Lock-free atomics only: a signal handler reads it.
struct NotedLine {
    std::atomic<int> fd{-1};         // a duplicate of the noted port's descriptor
    std::atomic<unsigned> owner{0};  // the number of the noting port, 0: none
    std::atomic<unsigned> taken{0};  // the number of the port the release took
    std::atomic<int> mode{1};        // the radio's mode as far as the session knows
    std::atomic<int> transmitter{0}; // 0 off, else the output code it may transmit on
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free);

NotedLine g_line;
std::atomic<unsigned> g_lastPortId{0};

long long NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    const long long end = NowMs() + 500;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const long long left = end - NowMs();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, static_cast<int>(left));
    }
    return true;
}

// One try: the command out, and (with a wait) its acknowledgement back within `waitMs`.
bool Try(int fd, const std::uint8_t (&request)[6], const std::uint8_t (&ack)[6], int waitMs) {
    tcflush(fd, TCIFLUSH); // a late reply of an earlier try must not pass for this one
    if (!WriteAll(fd, request, sizeof request) || waitMs <= 0)
        return false;
    std::uint8_t reply[sizeof ack] = {};
    std::size_t got = 0;
    const long long end = NowMs() + waitMs;
    while (got < sizeof reply) {
        const long long left = end - NowMs();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        ssize_t n = ::read(fd, reply + got, sizeof reply - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return false; // the line is gone
    }
    for (std::size_t i = 0; i < sizeof ack; ++i)
        if (reply[i] != ack[i])
            return false;
    return true;
}

} // namespace

CServicePort::~CServicePort() {
    Close();
}

IoStatus CServicePort::Open(const std::string& devicePath) {
    Close();
    IoStatus status = m_port.Open(devicePath);
    if (!status.Ok())
        return status;
    unsigned free = 0;
    const unsigned id = ++g_lastPortId;
    if (!g_line.owner.compare_exchange_strong(free, id))
        return status; // another port is noted: this one is not
    // A duplicate of its own: the release may use it while the session closes its port.
    const int copy = fcntl(m_port.Descriptor(), F_DUPFD_CLOEXEC, 3);
    if (copy < 0) {
        g_line.owner.store(0);
        return status;
    }
    g_line.mode.store(proto::ModeNormal);
    g_line.transmitter.store(0);
    g_line.fd.store(copy);
    m_id = id;
    return status;
}

void CServicePort::Forget() {
    if (m_id == 0)
        return;
    // Whoever takes the duplicate out of the slot closes it; the release keeps what it took.
    const int copy = g_line.fd.exchange(-1);
    if (copy >= 0)
        ::close(copy);
    g_line.mode.store(proto::ModeNormal);
    g_line.transmitter.store(0);
    g_line.owner.store(0);
    m_id = 0;
}

bool CServicePort::Taken() const {
    return m_id != 0 && g_line.taken.load() == m_id;
}

IoStatus CServicePort::Close() {
    Forget();
    return m_port.Close();
}

IoStatus CServicePort::Configure(const LineSettings& line) {
    return m_port.Configure(line);
}

void CServicePort::Purge() {
    if (!Taken())
        m_port.Purge();
}

bool CServicePort::LineErrorSeen() {
    return !Taken() && m_port.LineErrorSeen();
}

IoStatus CServicePort::Write(const std::uint8_t* buffer, std::size_t count) {
    if (Taken())
        return {LinkError::HungUp, EIO};
    return m_port.Write(buffer, count);
}

IoStatus CServicePort::ReadAvailable(std::uint8_t* buffer, std::size_t count, std::size_t& got) {
    got = 0;
    if (Taken())
        return {LinkError::HungUp, EIO};
    return m_port.ReadAvailable(buffer, count, got);
}

IoStatus CServicePort::WaitForInput(std::optional<std::chrono::nanoseconds> timeout) {
    if (Taken())
        return {LinkError::HungUp, EIO};
    return m_port.WaitForInput(timeout);
}

void CServicePort::NoteMode(std::uint16_t mode) {
    if (m_id != 0)
        g_line.mode.store(mode);
}

void NoteTransmitter(std::uint8_t code) {
    if (g_line.owner.load() != 0)
        g_line.transmitter.store(code);
}

LineRelease ReleaseServiceLine(int replyWaitMs) {
    using namespace proto;
    LineRelease result;
    // The session's I/O stops first, then the port is ours.
    g_line.taken.store(g_line.owner.load());
    const int fd = g_line.fd.exchange(-1);
    if (fd < 0)
        return result;
    const int code = g_line.transmitter.load();
    const int mode = g_line.mode.load();
    result.port = code != 0 || mode != ModeNormal;
    const int tries = replyWaitMs > 0 ? Tries : 1;
    if (code != 0) {
        const auto c = static_cast<std::uint8_t>(code);
        const std::uint8_t off[OutputLength] = {Stx, LetterO, c, 0, 0, Etx};
        const std::uint8_t ack[AckLength] = {Stx, LetterA, Sub_a, LetterO, c, Etx};
        const int rounds = replyWaitMs > 0 ? CAdjustSession::OffRounds : 1;
        for (int i = 0; i < rounds * tries && !result.offConfirmed; ++i) {
            ++result.offSent;
            result.offConfirmed = Try(fd, off, ack, replyWaitMs);
        }
    }
    if (mode != ModeNormal) {
        const std::uint8_t normal[ModeLength] = {
            Stx, LetterM, Sub_a, ModeNormal & 0xFF, ModeNormal >> 8, Etx};
        const std::uint8_t ack[AckLength] = {Stx, LetterA, Sub_a, LetterM, Sub_a, Etx};
        for (int i = 0; i < tries && !result.modeConfirmed; ++i) {
            ++result.modeSent;
            result.modeConfirmed = Try(fd, normal, ack, replyWaitMs);
        }
    }
    // The descriptor stays open: the process is ending, and its end lets the output drain.
    return result;
}

} // namespace zev
