// The POSIX serial port under CRadioLink.

#include "core/link/SerialPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace zev {

namespace {

using Clock = std::chrono::steady_clock;

// A write that makes no progress for this long has lost its port (nothing in this protocol
// is longer than a few dozen bytes, which take a few dozen ms on the line).
constexpr std::chrono::milliseconds WriteStallLimit{2000};

LinkError OpenErrorKind(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
        return LinkError::PermissionDenied;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return LinkError::NotFound;
    case EBUSY:
    case EWOULDBLOCK:
        return LinkError::Busy;
    default:
        return LinkError::Other;
    }
}

// A pseudo-terminal has no modem lines and refuses their ioctls; older kernels say EINVAL.
bool NoModemLines(int err) {
    return err == ENOTTY || err == EINVAL;
}

bool RaiseLines(int fd, int lines) {
    if (ioctl(fd, TIOCMBIS, &lines) == 0)
        return true;
    return NoModemLines(errno);
}

bool SpeedCode(unsigned baud, speed_t& code) {
    switch (baud) {
    case 1200:
        code = B1200;
        return true;
    case 2400:
        code = B2400;
        return true;
    case 4800:
        code = B4800;
        return true;
    case 9600:
        code = B9600;
        return true;
    case 19200:
        code = B19200;
        return true;
    case 38400:
        code = B38400;
        return true;
    case 57600:
        code = B57600;
        return true;
    case 115200:
        code = B115200;
        return true;
    default:
        return false;
    }
}

bool SizeFlag(int dataBits, tcflag_t& flag) {
    switch (dataBits) {
    case 5:
        flag = CS5;
        return true;
    case 6:
        flag = CS6;
        return true;
    case 7:
        flag = CS7;
        return true;
    case 8:
        flag = CS8;
        return true;
    default:
        return false;
    }
}

} // namespace

CSerialPort::~CSerialPort() {
    Close();
}

IoStatus CSerialPort::Open(const std::string& devicePath) {
    Close();
    int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {OpenErrorKind(errno), errno};
    auto refuse = [&](LinkError error, int err) {
        ::close(fd);
        return IoStatus{error, err};
    };
    if (!isatty(fd))
        return refuse(LinkError::Other, ENOTTY);
    // flock holds even for root, who is exempt from TIOCEXCL.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return refuse(errno == EWOULDBLOCK ? LinkError::Busy : LinkError::Other, errno);
    if (ioctl(fd, TIOCEXCL) != 0)
        return refuse(LinkError::Other, errno);
    if (!RaiseLines(fd, TIOCM_DTR)) {
        int err = errno;
        ioctl(fd, TIOCNXCL);
        return refuse(LinkError::Other, err);
    }
    m_fd = fd;
    // The terminal's settings as we found them, put back on Close: a port map entry gone stale
    // may lead into another program's terminal, which must not stay raw at 9600 baud.
    m_haveSaved = tcgetattr(m_fd, &m_saved) == 0;
    m_lastEvents = 0;
    serial_icounter_struct counters{};
    m_haveLineCounters = ioctl(m_fd, TIOCGICOUNT, &counters) == 0;
    LineErrorSeen(); // takes the current counts as the starting point
    return {};
}

IoStatus CSerialPort::Configure(const LineSettings& line) {
    if (m_fd < 0)
        return {LinkError::NotOpen, EBADF};
    termios tio{};
    if (tcgetattr(m_fd, &tio) != 0)
        return {LinkError::Other, errno};
    speed_t speed{};
    tcflag_t size{};
    if (!SpeedCode(line.baud, speed) || !SizeFlag(line.dataBits, size) || line.parity < 0 ||
        line.parity > 2 || (line.stopBits != 0 && line.stopBits != 2))
        return {LinkError::Other, EINVAL};
    // A fresh raw state: no input or output processing, no echo, no flow control. VMIN 1
    // with the non-blocking descriptor makes an empty read fail with EAGAIN, so that a read
    // of 0 bytes always means the other end hung up.
    tio.c_iflag = 0;
    tio.c_oflag = 0;
    tio.c_lflag = 0;
    tio.c_cflag = size | CREAD | CLOCAL;
    if (line.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    if (line.parity != 0)
        tio.c_cflag |= PARENB | (line.parity == 1 ? PARODD : 0);
    std::memset(tio.c_cc, 0, sizeof tio.c_cc);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return {LinkError::Other, errno};
    // tcsetattr succeeds when any part was taken; check that all of it was.
    termios now{};
    if (tcgetattr(m_fd, &now) != 0)
        return {LinkError::Other, errno};
    const tcflag_t mask = CSIZE | CSTOPB | PARENB | PARODD | CREAD | CLOCAL | CRTSCTS;
    if (cfgetispeed(&now) != speed || cfgetospeed(&now) != speed ||
        (now.c_cflag & mask) != (tio.c_cflag & mask) || now.c_lflag != 0 || now.c_iflag != 0 ||
        now.c_oflag != 0)
        return {LinkError::Other, EINVAL};
    if (!RaiseLines(m_fd, TIOCM_DTR | TIOCM_RTS))
        return {LinkError::Other, errno};
    return {};
}

bool CSerialPort::LineErrorSeen() {
    if (m_fd < 0 || !m_haveLineCounters)
        return false;
    serial_icounter_struct c{};
    if (ioctl(m_fd, TIOCGICOUNT, &c) != 0)
        return false;
    std::uint64_t sum = static_cast<std::uint64_t>(c.frame) + static_cast<unsigned>(c.overrun) +
                        static_cast<unsigned>(c.parity) + static_cast<unsigned>(c.brk) +
                        static_cast<unsigned>(c.buf_overrun);
    bool seen = sum != m_lineErrors;
    m_lineErrors = sum; // reading the counts clears the error state
    return seen;
}

void CSerialPort::Purge() {
    if (m_fd < 0)
        return;
    LineErrorSeen();
    tcflush(m_fd, TCIFLUSH);
}

IoStatus CSerialPort::Write(const std::uint8_t* buffer, std::size_t count) {
    if (m_fd < 0)
        return {LinkError::NotOpen, EBADF};
    std::size_t done = 0;
    auto stallEnd = Clock::now() + WriteStallLimit;
    while (done < count) {
        ssize_t n = ::write(m_fd, buffer + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            stallEnd = Clock::now() + WriteStallLimit;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return {errno == EIO ? LinkError::HungUp : LinkError::Other, errno};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stallEnd - Clock::now());
        if (left.count() <= 0)
            return {LinkError::Other, ETIMEDOUT};
        pollfd p{m_fd, POLLOUT, 0};
        int r = poll(&p, 1, static_cast<int>(left.count()) + 1);
        if (r > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLOUT))
            return {LinkError::HungUp, EIO};
    }
    return {};
}

IoStatus CSerialPort::ReadAvailable(std::uint8_t* buffer, std::size_t count, std::size_t& got) {
    got = 0;
    if (m_fd < 0)
        return {LinkError::NotOpen, EBADF};
    // Only the wait right before this look counts.
    const short lastEvents = m_lastEvents;
    m_lastEvents = 0;
    while (got < count) {
        ssize_t n = ::read(m_fd, buffer + got, count - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        if (got > 0)
            return {}; // what came is taken; trouble shows on the next look
        if (n == 0 || errno == EIO)
            return {LinkError::HungUp, EIO}; // end of file on a terminal: the other end hung up
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return {LinkError::Other, errno};
        // The port reported trouble yet has nothing to read: it will not get better, and
        // waiting on it again would return at once, round after round.
        if (lastEvents & (POLLHUP | POLLERR | POLLNVAL))
            return {LinkError::HungUp, EIO};
        return {};
    }
    return {};
}

IoStatus CSerialPort::WaitForInput(std::optional<std::chrono::nanoseconds> timeout) {
    if (m_fd < 0)
        return {LinkError::NotOpen, EBADF};
    timespec wait{};
    timespec* waitPtr = nullptr;
    if (timeout) {
        auto left = std::max(*timeout, std::chrono::nanoseconds(0));
        wait.tv_sec = static_cast<time_t>(left.count() / 1000000000);
        wait.tv_nsec = static_cast<long>(left.count() % 1000000000);
        waitPtr = &wait;
    }
    // Sleep until bytes arrive or the time passes; ppoll counts on the monotonic clock.
    pollfd p{m_fd, POLLIN, 0};
    if (ppoll(&p, 1, waitPtr, nullptr) < 0) {
        m_lastEvents = 0;
        return errno == EINTR ? IoStatus{} : IoStatus{LinkError::Other, errno};
    }
    m_lastEvents = p.revents;
    return {};
}

IoStatus CSerialPort::Close() {
    if (m_fd < 0)
        return {};
    if (m_haveSaved)
        tcsetattr(m_fd, TCSANOW, &m_saved);
    m_haveSaved = false;
    // The exclusive flag lives on the terminal, not on our descriptor: clear it so the next
    // program can open the port while someone else still holds it open.
    ioctl(m_fd, TIOCNXCL);
    int r = ::close(m_fd);
    // Linux releases the descriptor even when close reports an error, so the port is closed
    // either way; keeping a number that may already be reused would be worse.
    m_fd = -1;
    m_haveLineCounters = false;
    m_lastEvents = 0;
    if (r != 0)
        return {LinkError::Other, errno};
    return {};
}

} // namespace zev
