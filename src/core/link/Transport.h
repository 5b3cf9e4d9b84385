#pragma once
// ITransport: the byte line under the frame protocol. CRadioLink runs every exchange through
// one: the POSIX serial port (CSerialPort) in the program, an in-memory line in the tests.
//
// A transport moves bytes and reports trouble; it knows no frames and keeps no deadline. The
// link decides how long to wait and asks the transport to wait at most that long.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zev {

// Why the last operation on a link failed.
enum class LinkError {
    None,
    PermissionDenied, // open refused by the file permissions (EACCES, EPERM)
    NotFound,         // no such device (ENOENT, ENODEV, ENXIO)
    Busy,             // held by another program (flock, TIOCEXCL)
    NotOpen,          // the operation needs an open port
    HungUp,           // the other end went away (cable pulled, simulator stopped)
    LineError,        // the driver counted a framing, parity, overrun or break error
    Other,            // any other system error; LastErrno() has it
};

// The outcome of one transport operation, with the system's error number when it failed.
struct IoStatus {
    LinkError error = LinkError::None;
    int sysErrno = 0;
    bool Ok() const { return error == LinkError::None; }
};

// Line settings: the speed, 5..8 data bits, parity code 0 none / 1 odd / 2 even, stop-bit
// code 0 one / 2 two.
struct LineSettings {
    unsigned baud = 0;
    int dataBits = 8;
    int parity = 0;
    int stopBits = 0;
};

class ITransport {
public:
    virtual ~ITransport() = default;

    // Opens a device exclusively and raises DTR. On failure the transport stays closed.
    virtual IoStatus Open(const std::string& devicePath) = 0;
    // Closed afterwards in any case; the status tells whether closing reported an error.
    virtual IoStatus Close() = 0;
    virtual bool IsOpen() const = 0;
    // Raw line, no flow control, DTR and RTS raised; fails unless all of it was taken.
    virtual IoStatus Configure(const LineSettings& line) = 0;
    // Clears the line-error state and discards received bytes; the output is not touched.
    virtual void Purge() = 0;
    // True when a framing, parity, overrun or break error came since the last look (or the
    // last Purge); looking clears it.
    virtual bool LineErrorSeen() = 0;
    // Writes all of buffer, or fails (HungUp when the other end went away).
    virtual IoStatus Write(const std::uint8_t* buffer, std::size_t count) = 0;
    // Takes what has arrived, up to count bytes, without waiting; `got` says how many.
    // HungUp when nothing is left to take and the other end went away.
    virtual IoStatus ReadAvailable(std::uint8_t* buffer, std::size_t count, std::size_t& got) = 0;
    // Returns when input may have arrived, the other end hung up, or `timeout` passed
    // (no timeout: wait for the line alone). Returning says nothing about which: look again.
    virtual IoStatus WaitForInput(std::optional<std::chrono::nanoseconds> timeout) = 0;
};

} // namespace zev
