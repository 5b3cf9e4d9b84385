#pragma once
// A file-layer fault hook for one test: set while the guard lives, cleared however the test ends.
#include "core/util/AtomicFile.h"

#include <utility>

namespace zevtest {

struct FaultGuard {
    explicit FaultGuard(zev::FileFaultHook hook) { zev::SetFileFaultHook(std::move(hook)); }
    ~FaultGuard() { zev::SetFileFaultHook({}); }
    FaultGuard(const FaultGuard&) = delete;
    FaultGuard& operator=(const FaultGuard&) = delete;
};

} // namespace zevtest
