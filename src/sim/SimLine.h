#pragma once
// CSimLine: the simulated radio's end of the serial line, a pseudo-terminal. It hands every
// received byte to its client, sends the replies the client's actions ask for (paced like a
// real line unless told otherwise: 11 bit times per byte at 9600 bit/s, both ways), drops a
// frame that stops coming in the middle, checks the line settings the tool gave the terminal,
// and hangs up when an action says so. Run() does all of that on the caller's thread until
// Wake() is called from another.

#include "sim/SimResponder.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace zev::sim {

// The owner's side of the line: the radio behind it.
class ISimLineClient {
public:
    virtual ~ISimLineClient() = default;
    // One received byte; the action of the frame it completed, if any.
    virtual std::optional<SimAction> OnByte(std::uint8_t byte) = 0;
    virtual bool InFrame() = 0;
    // The line went quiet in the middle of a frame.
    virtual void OnFrameGap() = 0;
    // Something the line itself found wrong (the tool's line settings).
    virtual void OnProblem(const std::string& problem) = 0;
};

class CSimLine {
public:
    // The byte time on the line: 11 bit times at 9600 bit/s.
    static constexpr std::chrono::nanoseconds ByteTime{11LL * 1000000000LL / 9600};

    explicit CSimLine(bool paced);
    ~CSimLine();
    CSimLine(const CSimLine&) = delete;
    CSimLine& operator=(const CSimLine&) = delete;

    // Opens the pseudo-terminal (and a symbolic link to it when linkPath is not empty).
    // The device path, or empty with `error` filled.
    std::string Open(const std::string& linkPath, std::string& error);
    // Serves the line until Wake(); returns early only when the terminal fails.
    void Run(ISimLineClient& client);
    // Makes Run return; safe from any thread.
    void Wake();
    // Closes the terminal and removes the link. Not while Run is running.
    void Close();

    const std::string& DevicePath() const { return m_devicePath; }
    bool HungUp() const { return m_hungUp.load(); }

private:
    bool m_paced;
    std::string m_devicePath;
    std::string m_linkPath;
    int m_master = -1;
    int m_slave = -1; // held open so the terminal lives between the tool's opens
    int m_wake = -1;
    std::atomic<bool> m_hungUp{false};
};

// What a real radio needs from the line: 9600 bit/s both ways, 8 data bits, no parity, two
// stop bits, no flow control, and a raw terminal. Empty when the terminal's settings are
// right; else "line settings: " and what is wrong.
std::string LineSettingsProblem(int terminalFd);

} // namespace zev::sim
