#pragma once
// CSerialPort: the transport of CRadioLink on a POSIX terminal device. Opened with O_NONBLOCK,
// locked with flock and TIOCEXCL (root ignores TIOCEXCL, flock still holds), DTR and RTS by
// TIOCMBIS (a pseudo-terminal has no modem lines: ENOTTY and EINVAL are tolerated), the
// receive queue purged by tcflush, line errors counted by TIOCGICOUNT where the driver keeps
// the counters, and waits by ppoll on the monotonic clock.

#include "core/link/Transport.h"

#include <cstdint>
#include <termios.h>

namespace zev {

class CSerialPort final : public ITransport {
public:
    CSerialPort() = default;
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    IoStatus Open(const std::string& devicePath) override;
    IoStatus Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    IoStatus Configure(const LineSettings& line) override;
    void Purge() override;
    bool LineErrorSeen() override;
    IoStatus Write(const std::uint8_t* buffer, std::size_t count) override;
    IoStatus ReadAvailable(std::uint8_t* buffer, std::size_t count, std::size_t& got) override;
    IoStatus WaitForInput(std::optional<std::chrono::nanoseconds> timeout) override;

    // The open descriptor, -1 when closed (for a duplicate that outlives the port's owner).
    int Descriptor() const { return m_fd; }

private:
    int m_fd = -1;
    termios m_saved{}; // the terminal's settings before Open
    bool m_haveSaved = false;
    bool m_haveLineCounters = false;
    std::uint64_t m_lineErrors = 0; // sum of the driver's error counters at the last look
    short m_lastEvents = 0;         // what the last wait reported
};

} // namespace zev
