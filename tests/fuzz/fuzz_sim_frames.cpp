// The simulated radio reads whatever a tool sends. Its frame parser and responder must take
// any byte stream without reading past a frame or the memory, and every reply it builds
// without a fault must be well formed. The first input byte picks a fault to inject (none
// for most values), the rest is the byte stream; a byte 0xFF after 0xFF makes the line go
// quiet (the partial frame is dropped).

#include "sim/SimResponder.h"

#include <cstdlib>

namespace {

using namespace zev::sim;

SimBehaviour Behaviour(std::uint8_t pick) {
    SimBehaviour behaviour;
    behaviour.tune[3] = {1, 2, 3, 4};
    behaviour.modesAnsweredC = {2};
    behaviour.modesIgnored = {6};
    if (pick < 7 * 8) {
        static const char* const Commands[] = {"", "Pa", "Ma", "Eb", "Ea", "Bb", "Vb", "Va"};
        behaviour.faults.push_back(
            SimFault{static_cast<FaultKind>(pick / 8), Commands[pick % 8], -1, -1, pick % 5});
    }
    if (pick == 0xFE)
        behaviour.hangUpAfterFrames = 3;
    return behaviour;
}

// A reply built without a fault: it starts with STX, ends with ETX, and where it carries a
// checksum the covered bytes add up to 0 modulo 256.
void CheckReply(const SimAction& action) {
    const auto& r = action.reply;
    if (r.empty())
        return;
    if (r.size() < 6 || r.front() != 0x02 || r.back() != 0x03)
        std::abort();
    if (r[1] == 'E' || r[1] == 'B') {
        unsigned sum = 0;
        for (std::size_t i = 1; i + 1 < r.size(); ++i)
            sum += r[i];
        if (sum % 256 != 0)
            std::abort();
    }
    if (r.size() > SimMemorySize + 11)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const SimBehaviour behaviour = Behaviour(data[0]);
    const bool faulty = !behaviour.faults.empty();
    CSimResponder radio(behaviour);
    std::uint8_t previous = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (previous == 0xFF && data[i] == 0xFF) {
            radio.DropPartialFrame();
            previous = 0;
            continue;
        }
        previous = data[i];
        auto action = radio.Receive(data[i]);
        if (!action)
            continue;
        if (!faulty)
            CheckReply(*action);
        // The log line is built from the frame's fields, whatever they hold.
        if (action->entry.Text().find(action->entry.command) != 0)
            std::abort();
    }
    return 0;
}
