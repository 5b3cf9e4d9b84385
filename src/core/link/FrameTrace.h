#pragma once
// The serial trace: every frame of one or more links written to a text file for a bug
// report, one line a frame, with the time since the trace began, the direction, the port,
// the bytes in hex and what the frame means. The radio's access password (image 1024..1031)
// never reaches the file: its bytes, and the checksum that would give away their sum, show
// as "**" in whichever direction they travel.
//
//     12.3  TX  /dev/ttyUSB0  02 45 62 00 04 00 00 10 00 03  read memory 1024 length 16
//     45.1  RX  /dev/ttyUSB0  02 .. ** ** .. ** 03  memory data 1024 length 16 checksum good

#include "core/link/FrameObserver.h"
#include "core/util/AtomicFile.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace zev {

// Image addresses of the access password.
constexpr int PasswordFirst = 1024;
constexpr int PasswordSize = 8;

// What the decoder remembers of the last request on one link, to read its reply.
struct FrameContext {
    std::uint8_t letter = 0; // command letters of the last request; 0 before the first
    std::uint8_t sub = 0;
    std::uint32_t address = 0; // memory commands
    std::uint16_t length = 0;  // memory commands: data bytes
    std::uint16_t index = 0;   // identify item or tune index
};

struct DecodedFrame {
    std::string hex;  // the bytes as "02 45 62", password bytes as "**"
    std::string word; // what the frame is: command, address, length, checksum good or bad
};

// Decodes one frame; a request also becomes the context its reply is read in.
DecodedFrame DecodeFrame(const FrameEvent& frame, FrameContext& context);

// Writes frames to a file. One trace may watch several links at once (a fleet write): lines
// are written whole under a lock, each naming its port. The trace is written as every file
// is (CAtomicFile): frames go to a temporary file beside the path, which replaces the file
// there only when the trace is finished, so a trace never truncates what the path held.
class CSerialTrace : public IFrameObserver {
public:
    // Starts the file, readable by its owner only when new. Check IsOpen().
    explicit CSerialTrace(const std::string& path);
    ~CSerialTrace() override; // finishes the trace
    CSerialTrace(const CSerialTrace&) = delete;
    CSerialTrace& operator=(const CSerialTrace&) = delete;

    bool IsOpen() const;
    const std::string& Path() const { return m_path; }
    // Puts the trace in place; false when any of it could not be written (Error() says why).
    // Frames after it are not recorded.
    bool Finish();
    std::string Error() const;
    void OnFrame(const FrameEvent& frame) override;
    // Frames written so far.
    long Frames() const;

private:
    std::string m_path;
    std::unique_ptr<CAtomicFile> m_file;
    bool m_finished = false;
    bool m_ok = false;
    const std::chrono::steady_clock::time_point m_start;
    mutable std::mutex m_mutex;
    std::map<std::string, FrameContext> m_contexts; // by port
    long m_frames = 0;
};

// "zev-trace-20261213-051500.txt": a trace file name of the local time now.
std::string DatedTraceName();

} // namespace zev
