#include "sim/SimLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

namespace zev::sim {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t Stx = 0x02;
// A frame whose bytes stop coming for this long is given up, as a radio would.
constexpr std::chrono::milliseconds FrameGap{200};
constexpr std::chrono::milliseconds HangUpDrainLimit{500};
constexpr std::chrono::milliseconds HangUpSettle{5};

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

timespec Timespec(std::chrono::nanoseconds left) {
    left = std::max(left, std::chrono::nanoseconds(0));
    timespec t{};
    t.tv_sec = static_cast<time_t>(left.count() / 1000000000);
    t.tv_nsec = static_cast<long>(left.count() % 1000000000);
    return t;
}

// The reply bytes waiting for their time on the wire.
class TxQueue {
public:
    explicit TxQueue(std::chrono::nanoseconds byteTime) : m_byteTime(byteTime) {}

    // Queues bytes that start no earlier than `start` nor before the line is free.
    void Queue(const std::vector<std::uint8_t>& bytes, Clock::time_point start) {
        auto due = std::max(start, m_free);
        for (std::uint8_t b : bytes) {
            due += m_byteTime; // a byte is there when its stop bits are
            m_bytes.push_back({b, due});
        }
        m_free = due;
    }
    // Takes the bytes due by `now`.
    std::vector<std::uint8_t> Due(Clock::time_point now) {
        std::vector<std::uint8_t> out;
        while (!m_bytes.empty() && m_bytes.front().due <= now) {
            out.push_back(m_bytes.front().byte);
            m_bytes.pop_front();
        }
        return out;
    }
    bool Empty() const { return m_bytes.empty(); }
    Clock::time_point NextDue() const { return m_bytes.front().due; }
    Clock::time_point Free() const { return m_free; }

private:
    struct Byte {
        std::uint8_t byte;
        Clock::time_point due;
    };
    std::chrono::nanoseconds m_byteTime;
    std::deque<Byte> m_bytes;
    Clock::time_point m_free{};
};

} // namespace

std::string LineSettingsProblem(int terminalFd) {
    termios t{};
    if (tcgetattr(terminalFd, &t) != 0)
        return {};
    std::string p;
    auto add = [&](const char* what) {
        if (!p.empty())
            p += ", ";
        p += what;
    };
    if (cfgetispeed(&t) != B9600 || cfgetospeed(&t) != B9600)
        add("speed is not 9600");
    if ((t.c_cflag & CSIZE) != CS8)
        add("not 8 data bits");
    if (t.c_cflag & PARENB)
        add("parity on");
    if (!(t.c_cflag & CSTOPB))
        add("one stop bit");
    if (t.c_cflag & CRTSCTS)
        add("hardware flow control");
    if (t.c_iflag & (IXON | IXOFF))
        add("XON/XOFF flow control");
    if (t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK))
        add("input translation");
    if (t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN))
        add("not raw (line editing or echo)");
    if (t.c_oflag & OPOST)
        add("output processing");
    return p.empty() ? p : "line settings: " + p;
}

CSimLine::CSimLine(bool paced) : m_paced(paced) {}

CSimLine::~CSimLine() {
    Close();
}

std::string CSimLine::Open(const std::string& linkPath, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        Close();
        return std::string();
    };
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return fail("cannot name the pseudo-terminal");
    m_devicePath = name;
    termios raw{};
    if (tcgetattr(m_master, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(m_master, TCSANOW, &raw);
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_slave < 0)
        return fail(std::string("cannot open ") + name + ": " + std::strerror(errno));
    m_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0)
        return fail(std::string("cannot make an event: ") + std::strerror(errno));
    if (!linkPath.empty()) {
        struct stat st {};
        if (lstat(linkPath.c_str(), &st) == 0) {
            // Replace a link left by an earlier run, never anything else.
            if (!S_ISLNK(st.st_mode))
                return fail(linkPath + " exists and is not a symbolic link");
            ::unlink(linkPath.c_str());
        }
        if (symlink(name, linkPath.c_str()) != 0)
            return fail("cannot make the link " + linkPath + ": " + std::strerror(errno));
        m_linkPath = linkPath;
    }
    return m_devicePath;
}

void CSimLine::Close() {
    CloseFd(m_master);
    CloseFd(m_slave);
    CloseFd(m_wake);
    if (!m_linkPath.empty() && !m_devicePath.empty()) {
        char target[256];
        ssize_t n = readlink(m_linkPath.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == m_devicePath)
            ::unlink(m_linkPath.c_str());
    }
    m_linkPath.clear();
}

void CSimLine::Wake() {
    std::uint64_t one = 1;
    if (::write(m_wake, &one, sizeof one) < 0) {
        // The event cannot fail on a valid descriptor; nothing else would stop the thread.
    }
}

void CSimLine::Run(ISimLineClient& client) {
    const auto byteTime = m_paced ? ByteTime : std::chrono::nanoseconds(0);
    TxQueue tx(byteTime);
    std::optional<Clock::time_point> hangUpAt;
    Clock::time_point rxWireEnd{};
    Clock::time_point lastRx{};
    std::uint8_t in[512];

    for (;;) {
        auto now = Clock::now();
        std::vector<std::uint8_t> out = tx.Due(now);
        if (!out.empty() && ::write(m_master, out.data(), out.size()) < 0) {
            // The terminal's buffer holds kilobytes; a full one means nobody reads: drop.
        }
        // A terminal drops unread bytes when it is hung up, a cable does not: let the tool
        // take what was sent before the line goes (for a while at most).
        if (hangUpAt && *hangUpAt <= now && tx.Empty() && now - *hangUpAt < HangUpDrainLimit) {
            // Bytes written to the master reach the terminal's queue a moment later.
            int pending = 0;
            bool settling = now - *hangUpAt < HangUpSettle;
            if (settling || (ioctl(m_slave, FIONREAD, &pending) == 0 && pending > 0)) {
                pollfd p{m_wake, POLLIN, 0};
                if (poll(&p, 1, 1) > 0)
                    return;
                continue;
            }
        }
        if (hangUpAt && *hangUpAt <= now && tx.Empty()) {
            // Closing the master side hangs up the terminal the tool holds. The flag goes
            // first, so that whoever saw the hang-up on the tool's side finds it set.
            m_hungUp = true;
            CloseFd(m_master);
            CloseFd(m_slave);
            pollfd p{m_wake, POLLIN, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
            return;
        }
        const bool inFrame = client.InFrame();
        if (inFrame && now - lastRx > FrameGap)
            client.OnFrameGap();

        std::optional<Clock::time_point> next;
        auto earliest = [&](Clock::time_point t) { next = next ? std::min(*next, t) : t; };
        if (!tx.Empty())
            earliest(tx.NextDue());
        if (hangUpAt)
            earliest(*hangUpAt);
        if (inFrame)
            earliest(lastRx + FrameGap + std::chrono::milliseconds(1));
        timespec wait{};
        if (next)
            wait = Timespec(*next - now);
        pollfd fds[2] = {{m_wake, POLLIN, 0}, {m_master, POLLIN, 0}};
        if (ppoll(fds, 2, next ? &wait : nullptr, nullptr) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        if (!(fds[1].revents & POLLIN)) {
            if (fds[1].revents & (POLLHUP | POLLERR)) {
                // Nobody holds the terminal open (only when our own end is gone): wait
                // for Wake instead of spinning on the hang-up.
                pollfd p{m_wake, POLLIN, 0};
                poll(&p, 1, 10);
            }
            continue;
        }
        ssize_t n = ::read(m_master, in, sizeof in);
        if (n <= 0)
            continue;
        now = Clock::now();
        lastRx = now;
        for (ssize_t i = 0; i < n; ++i) {
            // What the radio needs from the line is checked as each frame begins.
            if (in[i] == Stx && !client.InFrame()) {
                std::string problem = LineSettingsProblem(m_slave);
                if (!problem.empty())
                    client.OnProblem(problem);
            }
            // The byte is complete on the wire one byte time after the line was free for it.
            rxWireEnd = std::max(now, rxWireEnd) + byteTime;
            std::optional<SimAction> action = client.OnByte(in[i]);
            if (!action)
                continue;
            const auto start = rxWireEnd + action->delay;
            tx.Queue(action->reply, start);
            if (action->hangUp && !hangUpAt)
                hangUpAt = std::max(tx.Free(), start);
        }
    }
}

} // namespace zev::sim
