#pragma once
// CSimRadio: a simulated radio on a pseudo-terminal. Start() opens the terminal pair and
// returns the device path a programming tool opens; a thread of its own answers requests
// until Stop(). It keeps a 2048-byte memory, the identity items, tune values and a mode, and
// it logs every frame it received. Faults can be injected per command and address.
//
// From its side it checks what a real radio needs: the line settings the tool gave the
// terminal (9600 bit/s, 8 data bits, no parity, two stop bits, raw), well-formed frames and
// right checksums. Anything wrong is listed in Problems().
//
// Line pacing (on unless `fast`): every byte takes 11 bit times at 9600 bit/s on the wire,
// in both directions, so a request is complete only when its last byte would have arrived
// and a reply reaches the tool byte by byte at the rate of the real line.

#include "sim/SimFrameParser.h"
#include "sim/SimImage.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zev::sim {

// The identity items the radio reports.
struct SimIdentity {
    std::string modelName = "QX Demo";  // item 0x03, up to 12 bytes
    std::string modelId = "QX300";      // item 0x22, up to 16 bytes
    std::string version = "1.01.00";    // item 0x21, up to 16 bytes
    std::uint8_t rangeFlags = 0x80;     // item 0x05: flags byte
    std::uint32_t lowUnits = 40000000;  // item 0x05: low limit in 10 Hz units (400 MHz)
    std::uint32_t highUnits = 47000000; // item 0x05: high limit (470 MHz)
    std::uint8_t signal = 0;            // item 0x07
};
// A range limit the radio reports as empty (all bytes 0xFF).
inline constexpr std::uint32_t NoLimit = 0xFFFFFFFFu;

enum class FaultKind {
    NoAnswer,    // the frame is ignored
    BadChecksum, // the reply's checksum (or, without one, a data byte) is wrong
    Garbage,     // `value` junk bytes go out before the reply (default 3)
    ShortReply,  // the last `value` bytes of the reply are left out (default 1)
    WrongAck,    // byte 4 of the reply is changed (an acknowledgement of something else)
    Late,        // the reply starts `value` ms later than it would
    HangUp,      // `value` bytes of the reply go out, then the line is hung up
};

struct SimFault {
    FaultKind kind = FaultKind::NoAnswer;
    std::string command;  // "Pa" "Ma" "Eb" "Ea" "Bb" "Vb" "Va" "Vj" "Vk" "O"; empty: any
    long long where = -1; // address, mode code, identify item, tune index, output code; -1: any
    int times = -1;       // how many matching frames it hits; -1: every one
    int value = 0;
};

struct SimOptions {
    SimIdentity identity;
    std::string memoryFile; // raw 2048-byte image to start with; empty: erased memory (0xFF)
    std::string saveFile;   // the memory is written there by Stop()
    std::string logFile;    // the frame log, one line per frame
    std::string linkPath;   // a symbolic link to the device, made by Start, removed by Stop
    bool fast = false;      // no line pacing: replies go out at once
    unsigned replyDelayMs = 0;
    std::map<std::uint16_t, std::vector<std::uint8_t>> tune; // tune values by index
    std::size_t tuneLength = 2;                              // length of a tune value not in `tune`
    std::set<std::uint16_t> modesAnsweredC;                  // answered 02 'A' 'c' 'M' 'a' 03
    std::set<std::uint16_t> modesIgnored;                    // not answered at all (a refusal)
    std::vector<SimFault> faults;
    int hangUpAfterFrames = -1; // hang up once this many frames were answered; -1: never
};

struct SimLogEntry {
    std::uint64_t sequence = 0; // order over every simulator of the process
    std::string command;        // as in SimFault::command
    long long where = -1;       // as in SimFault::where
    int length = -1;            // data length of memory and tune frames
    int mode = 0;               // the radio's mode when the frame came
    std::string note;           // what the radio did besides answering normally
    std::string Text() const;   // the log line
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

    std::vector<SimLogEntry> Log() const;
    std::vector<std::string> Problems() const;
    // Waits until the log holds at least `count` frames; false when the time ran out.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    SimMemory Memory() const;
    std::map<std::uint16_t, std::vector<std::uint8_t>> TuneValues() const;
    int Mode() const { return m_mode.load(); }
    bool HungUp() const { return m_hungUp.load(); }
    std::size_t JunkBytes() const;

    // The byte time on the line: 11 bit times at 9600 bit/s.
    static constexpr std::chrono::nanoseconds ByteTime{11LL * 1000000000LL / 9600};

private:
    struct Shared;
    void Run();
    void Cleanup();

    SimOptions m_options;
    std::string m_devicePath;
    std::unique_ptr<Shared> m_shared;
    std::atomic<int> m_mode{1};
    std::atomic<bool> m_hungUp{false};
    std::thread m_thread;
    bool m_stopped = false;
    bool m_saved = true;
    std::string m_saveError;
};

} // namespace zev::sim
