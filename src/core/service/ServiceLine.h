#pragma once
// The port of a service session, and what the ways out of the program that skip the session
// do with it.
//
// While a service session holds a radio in a service mode, and above all while the adjustment
// has its transmitter on, the program must not end without switching the transmitter off and
// putting the radio back into mode 1. The ordinary ways out do that through the session
// (CAdjustSession, CServiceSession::LeaveService). The ways out that skip them (the toolkit's
// std::exit when the display connection is lost, std::terminate, a second termination signal)
// call ReleaseServiceLine, which needs nothing but what is noted here: a descriptor of the
// port, the radio's mode and its transmitter. It owns no object of the program, so it works
// while the rest of the process is half gone.
//
// CServicePort is the session's transport: the POSIX serial port, noted here while it is open
// (one port at a time: a second one open at once is not noted). Once ReleaseServiceLine has
// taken the port, the session's own I/O on it fails as a hung-up line, so a worker thread still
// running can neither send anything after the off command nor take its reply.

#include "core/link/SerialPort.h"

#include <cstdint>

namespace zev {

class CServicePort final : public ITransport {
public:
    CServicePort() = default;
    ~CServicePort() override;
    CServicePort(const CServicePort&) = delete;
    CServicePort& operator=(const CServicePort&) = delete;

    IoStatus Open(const std::string& devicePath) override;
    IoStatus Close() override;
    bool IsOpen() const override { return m_port.IsOpen(); }
    IoStatus Configure(const LineSettings& line) override;
    void Purge() override;
    bool LineErrorSeen() override;
    IoStatus Write(const std::uint8_t* buffer, std::size_t count) override;
    IoStatus ReadAvailable(std::uint8_t* buffer, std::size_t count, std::size_t& got) override;
    IoStatus WaitForInput(std::optional<std::chrono::nanoseconds> timeout) override;

    // Noted before the mode command goes out (the radio may take it and lose the reply).
    void NoteMode(std::uint16_t mode);
    // This port is the one an exit path would use.
    bool Noted() const { return m_id != 0; }

private:
    void Forget();
    // ReleaseServiceLine took this port: the session's own I/O fails.
    bool Taken() const;

    CSerialPort m_port;
    unsigned m_id = 0; // the number the port was noted under, 0 when it is not noted
};

// The transmitter as the exit paths see it: 0 when it is known to be off, else the output
// code it was switched on with (it may be on). Noted by CAdjustSession for the noted port.
void NoteTransmitter(std::uint8_t code);

// What ReleaseServiceLine sent and what the radio confirmed.
struct LineRelease {
    bool port = false;          // a port in a service mode (or transmitting) was noted
    int offSent = 0;            // off commands sent
    bool offConfirmed = false;  // the radio acknowledged one
    int modeSent = 0;           // mode 1 commands sent
    bool modeConfirmed = false; // the radio acknowledged one
};

// Takes the noted port (once: a second call finds none until another port is noted) and, when the
// transmitter may be on, sends the off command until the radio acknowledges it (the adjustment's
// rounds of tries), then mode 1 (its tries) when the radio is in a service mode. `replyWaitMs` is
// how long each try waits for the acknowledgement; 0 sends each command once and waits for nothing
// (a second signal: at once). Async-signal-safe: atomics and write, read, poll, tcflush only.
LineRelease ReleaseServiceLine(int replyWaitMs);

} // namespace zev
