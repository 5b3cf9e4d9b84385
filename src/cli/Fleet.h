#pragma once
// zev read and zev write on many radios at once (more than one --port).

#include "CliSession.h"
#include "core/link/FrameObserver.h"

namespace zev::cli {

// Writes `image` to every radio of link.ports at once (each read back and compared when
// `verify`); prints a summary table. The exit code is 0 only when every radio was written
// (and verified).
int FleetWrite(CliSession& s, const LinkOptions& link, const MemoryImage& image, bool verify,
               IFrameObserver* trace);
// Reads every radio of link.ports at once, each into its own dated file in `dir`
// (PORT_SERIAL_YYYYMMDD-HHMMSS.dat, with -2, -3 ... when that name is
// taken: no file is ever replaced), readable by its owner only.
int FleetRead(CliSession& s, const LinkOptions& link, const std::string& dir,
              const std::string& comment, IFrameObserver* trace);

} // namespace zev::cli
