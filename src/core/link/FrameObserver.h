#pragma once
// IFrameObserver: the one place where every frame of a link can be watched. CRadioLink hands
// each request it sent and each reply it read to its observer, whatever the exchange (memory
// transfers, identification, tuning, embedded messages), so a serial trace needs nothing of
// the procedures above the link.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zev {

enum class FrameDirection { ToRadio, FromRadio };

// One frame as it crossed the line. For a reply, `count` is what arrived and `expected` what
// the exchange waited for (fewer means the deadline passed or the line failed).
struct FrameEvent {
    FrameDirection direction = FrameDirection::ToRadio;
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    std::size_t expected = 0;
    const std::string* port = nullptr; // the device the link has open
};

class IFrameObserver {
public:
    virtual ~IFrameObserver() = default;
    // Called on the link's thread, right after the bytes went out or came in. It must be
    // quick: the radio's pacing is waiting.
    virtual void OnFrame(const FrameEvent& frame) = 0;
};

} // namespace zev
