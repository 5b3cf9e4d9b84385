// The transport side of CRadioLink: open, configure, read with a deadline, write, close,
// all through its ITransport, with the deadline kept on its IClock.

#include "core/link/RadioLink.h"

#include "core/link/SerialPort.h"

#include <cerrno>
#include <cstring>

namespace zev {

// Each case names the device, and an empty path reads as "the port". Only Other falls through to
// the errno text, with ENOTTY singled out because CSerialPort::Open refuses a device that is not a
// terminal as Other with ENOTTY.
std::string ExplainLinkError(LinkError error, const std::string& devicePath, int sysErrno) {
    const std::string dev = devicePath.empty() ? std::string("the port") : devicePath;
    switch (error) {
    case LinkError::None:
        return "No error.";
    case LinkError::PermissionDenied:
        return "Permission denied opening " + dev +
               ". Serial ports belong to the group 'dialout': add your user to it "
               "(sudo usermod -aG dialout $USER), then log out and in again.";
    case LinkError::NotFound:
        return "There is no serial port " + dev +
               ". Check that the programming cable is plugged in, or map the port number to "
               "the right device in section [Ports] of Settings.ini.";
    case LinkError::Busy:
        return "The serial port " + dev +
               " is in use by another program. Close the other program and try again.";
    case LinkError::NotOpen:
        return "The serial port is not open.";
    case LinkError::HungUp:
        return "The serial port " + dev + " went away (cable unplugged?).";
    case LinkError::LineError:
        return "Line error on " + dev + " (framing, parity or overrun): check the cable.";
    case LinkError::Other:
        break;
    }
    if (sysErrno == ENOTTY)
        return dev + " is not a serial port.";
    return "Cannot use the serial port " + dev + ": " + std::strerror(sysErrno) + ".";
}

CRadioLink::CRadioLink() : CRadioLink(std::make_unique<CSerialPort>(), SystemClock()) {}

CRadioLink::CRadioLink(std::unique_ptr<ITransport> transport, IClock& clock)
    : m_transport(std::move(transport)), m_clock(clock) {}

// Close returns at once on a link that is not open, so destroying a link that never opened touches
// nothing.
CRadioLink::~CRadioLink() {
    Close();
}

bool CRadioLink::IsOpen() const {
    return m_transport->IsOpen();
}

// Only records the failure for LastError and LastErrno; it neither closes the port nor undoes
// anything, so each caller returns its own failure value right after.
void CRadioLink::Fail(LinkError error, int sysErrno) {
    m_lastError = error;
    m_lastErrno = sysErrno;
}

void CRadioLink::Fail(const IoStatus& status) {
    Fail(status.error, status.sysErrno);
}

// Close comes first, so opening again releases the previous port. The owed replies, the last
// request and the last error are all reset before the new open, so a failure from the earlier port
// cannot be reported against this one. PortName is set only once the open succeeded.
int CRadioLink::Open(const std::string& devicePath) {
    Close();
    // Nothing owed on a line opened afresh.
    m_owed.clear();
    m_lastRequest.clear();
    m_lastError = LinkError::None;
    m_lastErrno = 0;
    IoStatus status = m_transport->Open(devicePath);
    if (!status.Ok()) {
        Fail(status);
        return 0;
    }
    m_portName = devicePath;
    return 1;
}

int CRadioLink::Configure(unsigned baud, int dataBits, int parity, int stopBits) {
    if (!IsOpen()) {
        Fail(LinkError::NotOpen, EBADF);
        return 0;
    }
    IoStatus status = m_transport->Configure(LineSettings{baud, dataBits, parity, stopBits});
    if (!status.Ok()) {
        Fail(status);
        return 0;
    }
    return 1;
}

// The deadline is kept even on a closed link and applies to every later Read. The 0 return only
// reports that the link is not open.
int CRadioLink::SetDeadline(std::uint32_t ms) {
    m_readDeadline = ms;
    // The transport never blocks in a read: it returns at once with what is waiting.
    return IsOpen() ? 1 : 0;
}

void CRadioLink::PurgeInput() {
    if (IsOpen())
        m_transport->Purge();
}

// The transport either writes the whole buffer or fails, so the result is count or 0 and never a
// partial count.
std::size_t CRadioLink::Write(const std::uint8_t* buffer, std::size_t count) {
    if (!IsOpen()) {
        Fail(LinkError::NotOpen, EBADF);
        return 0;
    }
    IoStatus status = m_transport->Write(buffer, count);
    if (!status.Ok()) {
        Fail(status);
        return 0;
    }
    return count;
}

// TimedOut is cleared before anything else, so a return for a closed link or an error never reads
// as a timeout. The deadline runs from the start of the call, not from the last byte. For example,
// with a 500 ms deadline and 3 of 8 bytes taken by 200 ms, the wait is about 300.1 ms. When the
// next round is still short and past the deadline, Read returns 3 with TimedOut set.
std::size_t CRadioLink::Read(std::uint8_t* buffer, std::size_t count) {
    m_timedOut = 0;
    const auto start = m_clock.Now();
    if (!IsOpen()) {
        Fail(LinkError::NotOpen, EBADF);
        return 0;
    }
    const auto deadline = start + std::chrono::milliseconds(m_readDeadline);
    std::size_t got = 0;
    for (;;) {
        // This is checked on every round, so a framing or overrun error drops any partial reply
        // and returns 0, not a count that mixes damaged bytes in.
        if (m_transport->LineErrorSeen()) {
            Fail(LinkError::LineError, EIO);
            return 0;
        }
        if (got < count) {
            std::size_t n = 0;
            IoStatus status = m_transport->ReadAvailable(buffer + got, count - got, n);
            if (!status.Ok()) {
                Fail(status);
                return 0;
            }
            got += n;
        }
        // A count of 0 returns here on the first round without waiting.
        if (got == count)
            return count;

        // With no deadline, the wait has no timeout and only input or a hang-up ends it.
        std::optional<std::chrono::nanoseconds> wait;
        if (m_readDeadline != 0) {
            const auto now = m_clock.Now();
            // The comparison is strict, so a round that lands exactly on the deadline waits once
            // more. The extra 100 µs then puts the next round past it.
            if (now > deadline) {
                m_timedOut = 1;
                return got;
            }
            // One step past the deadline so the next round sees it has passed.
            wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now) +
                   std::chrono::microseconds(100);
        }
        // Returning from the wait does not mean bytes came. The loop always looks again, and the
        // empty-read and hang-up cases are sorted out by ReadAvailable.
        IoStatus status = m_transport->WaitForInput(wait);
        if (!status.Ok()) {
            Fail(status);
            return 0;
        }
    }
}

// A link that is not open returns 1 and leaves LastError as it was. When closing fails, the port
// name is still cleared, because the transport counts as closed either way.
int CRadioLink::Close() {
    if (!IsOpen())
        return 1;
    IoStatus status = m_transport->Close();
    m_portName.clear();
    if (!status.Ok()) {
        Fail(status);
        return 0;
    }
    return 1;
}

// Pauses go through the link's clock, so a test clock decides how long they take.
void CRadioLink::Sleep(unsigned ms) {
    m_clock.Sleep(std::chrono::milliseconds(ms));
}

} // namespace zev
