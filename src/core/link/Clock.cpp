/*
 * Supplies the real clock: steady_clock readings and a blocking thread sleep, from one
 * function-local static that every caller shares.
 */
#include "core/link/Clock.h"

#include <thread>

namespace zev {

namespace {

class CSystemClock final : public IClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void Sleep(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
};

} // namespace

IClock& SystemClock() {
    static CSystemClock clock;
    return clock;
}

} // namespace zev
