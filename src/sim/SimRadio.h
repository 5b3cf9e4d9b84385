#pragma once
// CSimRadio: a simulated radio on a pseudo-terminal. Start() opens the terminal pair and
// returns the device path a programming tool opens; a thread of its own answers requests
// until Stop(). It keeps a 2048-byte memory, the identity items, tune values and a mode, and
// it logs every frame it received. Faults can be injected per command and address.
//
// It is the owner of two parts: the radio (CSimResponder: frames in, replies and faults out)
// and its line (CSimLine: the terminal, the pacing, the hang-up). It loads and saves the
// memory file, writes the frame log and lets other threads look at the radio's state.
//
// From its side it checks what a real radio needs: the line settings the tool gave the
// terminal (9600 bit/s, 8 data bits, no parity, two stop bits, raw), well-formed frames and
// right checksums. Anything wrong is listed in Problems().
//
// Line pacing (on unless `fast`): every byte takes 11 bit times at 9600 bit/s on the wire,
// in both directions, so a request is complete only when its last byte would have arrived
// and a reply reaches the tool byte by byte at the rate of the real line.

#include "sim/SimImage.h"
#include "sim/SimLine.h"
#include "sim/SimResponder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zev::sim {

// The radio's behaviour, and what its owner does with files and the line.
struct SimOptions : SimBehaviour {
    std::string memoryFile; // raw 2048-byte image to start with; empty: erased memory (0xFF)
    std::string saveFile;   // the memory is written there by Stop()
    std::string logFile;    // the frame log, one line per frame
    std::string linkPath;   // a symbolic link to the device, made by Start, removed by Stop
    bool fast = false;      // no line pacing: replies go out at once
    // Told on the radio's thread whenever the transmitter goes on (the output code) or off (0).
    std::function<void(std::uint8_t code)> onTransmit;
};

class CSimRadio {
public:
    explicit CSimRadio(SimOptions options);
    ~CSimRadio(); // stops
    CSimRadio(const CSimRadio&) = delete;
    CSimRadio& operator=(const CSimRadio&) = delete;

    // Opens the pseudo-terminal, makes the link and starts answering. Returns the device
    // path; empty with `error` filled when the radio cannot start.
    std::string Start(std::string* error = nullptr);
    // Stops answering, closes the terminal, removes the link and saves the memory when a save
    // file was given. True when the save (if any) succeeded. Safe to call twice.
    bool Stop(std::string* error = nullptr);

    const std::string& DevicePath() const { return m_devicePath; }
    bool Running() const { return m_thread.joinable(); }

    // A fault from now on, while the radio runs.
    void AddFault(const SimFault& fault);

    // The identity the radio reports now.
    SimIdentity Identity() const;
    // Makes it another radio while it runs (the same line): it reports `identity` from the next
    // identify request on and, when `memory` is given, holds that memory.
    void Reidentify(const SimIdentity& identity, const SimMemory* memory = nullptr);

    std::vector<SimLogEntry> Log() const;
    std::vector<std::string> Problems() const;
    // Waits until the log holds at least `count` frames; false when the time ran out.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    SimMemory Memory() const;
    std::map<std::uint16_t, std::vector<std::uint8_t>> TuneValues() const;
    int Mode() const;
    // The output code the radio transmits on, 0 when it does not transmit.
    std::uint8_t Transmitting() const;
    bool HungUp() const;
    std::size_t JunkBytes() const;

    // The byte time on the line: 11 bit times at 9600 bit/s.
    static constexpr std::chrono::nanoseconds ByteTime = CSimLine::ByteTime;

private:
    class Shared;

    SimOptions m_options;
    std::string m_devicePath;
    std::unique_ptr<Shared> m_shared;
    std::thread m_thread;
    bool m_stopped = false;
    bool m_saved = true;
    std::string m_saveError;
};

} // namespace zev::sim
