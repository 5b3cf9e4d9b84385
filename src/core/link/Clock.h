#pragma once
// IClock: the time the frame protocol measures its deadlines on and sleeps its pauses by.
// The link uses the system clock unless it is given another; the tests give it a clock they
// move by hand, so a pause costs nothing and a deadline is exact.

#include <chrono>

namespace zev {

class IClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~IClock() = default;
    // A monotonic time; only differences mean anything.
    virtual TimePoint Now() = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The steady clock and a real sleep. Stateless: one instance serves every link and thread.
IClock& SystemClock();

} // namespace zev
