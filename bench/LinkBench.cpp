// Full memory read and write loops through CRadioLink against the simulated radio with line
// pacing on. Reported against the protocol's own minimum: per exchange the larger of the
// 30 ms pause and the wire time of request plus reply (11 bit times per byte at 9600 bit/s),
// plus the 10 ms before each block write. cpu_pct is the processor time of the tool's thread
// (user + system) over the wall time.

#include "core/link/LinkProtocol.h"
#include "core/link/RadioLink.h"
#include "sim/SimRadio.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace zev;
using Clock = std::chrono::steady_clock;

// Time of one byte on the line in milliseconds: 11 bit times at 9600 bit/s give 11 * 1000 / 9600,
// about 1.146 ms.
constexpr double ByteMs = 11.0 * 1000.0 / 9600.0;

double ExchangeMinMs(std::size_t requestBytes, std::size_t replyBytes) {
    return std::max<double>(proto::ReplyPauseMs, (requestBytes + replyBytes) * ByteMs);
}

// Counts only the calling thread's processor time, so work done by other threads or processes is
// left out. For example, 1 s and 500000 ns give 1000.5 ms.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One write request: the radio address it starts at and how many bytes it carries, at most 16
// here.
struct Block {
    std::uint32_t address;
    std::uint16_t count;
};

// The write transfer's blocks: 120..783 and 1408..2047 in 16-byte blocks, then the stamp.
std::vector<Block> WriteBlocks() {
    std::vector<Block> blocks;
    // Both ranges include their last address, so min trims the final block. 120..783 is 664 bytes:
    // 41 full blocks, then 8 bytes at 776. 1408..2047 is 640 bytes: exactly 40 blocks. With the
    // stamp that makes 83 blocks.
    for (auto [first, last] : {std::pair{120u, 783u}, std::pair{1408u, 2047u}}) {
        for (std::uint32_t a = first; a <= last; a += 16)
            blocks.push_back({a, static_cast<std::uint16_t>(std::min(16u, last + 1 - a))});
    }
    // The stamp goes last, so it is written only after every data block.
    blocks.push_back({32, 8});
    return blocks;
}

void Report(benchmark::State& state, double wallMs, double cpuMs, double minMs) {
    state.counters["wall_ms"] = wallMs;
    state.counters["min_ms"] = minMs;
    // Percent above the minimum: a 1100 ms run against a 1000 ms minimum gives 10.
    state.counters["over_min_pct"] = (wallMs / minMs - 1.0) * 100.0;
    state.counters["cpu_pct"] = cpuMs / wallMs * 100.0;
}

bool OpenPaced(sim::CSimRadio& radio, CRadioLink& link) {
    std::string device = radio.Start();
    // Each step runs only if the one before succeeded; an empty device name from the simulator
    // counts as no radio.
    return !device.empty() && link.Open(device) &&
           link.Configure(proto::LineBaud, proto::LineDataBits, proto::LineParityNone,
                          proto::LineStopBitsTwo) &&
           link.SetDeadline(proto::ReadDeadlineMs);
}

void BM_ReadAllBlocks(benchmark::State& state) {
    for (auto _ : state) {
        sim::CSimRadio radio{sim::SimOptions{}};
        CRadioLink link;
        // A fresh radio and link are made each iteration. Startup and mode setting stay outside
        // the timed span, because the clocks start below.
        if (!OpenPaced(radio, link) || link.SetMode(proto::ModeRead) != 1) {
            state.SkipWithError("no simulated radio");
            return;
        }
        std::vector<std::uint8_t> image(proto::MemorySize);
        // 128 exchanges, each a fixed-size request answered by 16 data bytes plus the reply
        // overhead.
        const double minMs =
            128 * ExchangeMinMs(proto::ReadRequestLength, 16 + proto::ReadReplyOverhead);
        // Processor and wall clocks start together, so cpu_pct compares the same span.
        const double cpu0 = ThreadCpuMs();
        const auto t0 = Clock::now();
        for (std::uint32_t a = 0; a < proto::MemorySize; a += 16) {
            // Only a result of 1 counts as success; anything else ends the benchmark as skipped.
            if (link.ReadBlock(a, 16, image.data() + a) != 1) {
                state.SkipWithError("a block read failed");
                return;
            }
        }
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        Report(state, wallMs, ThreadCpuMs() - cpu0, minMs);
        benchmark::DoNotOptimize(image.data());
    }
}

void BM_WriteAllBlocks(benchmark::State& state) {
    for (auto _ : state) {
        sim::CSimRadio radio{sim::SimOptions{}};
        CRadioLink link;
        if (!OpenPaced(radio, link) || link.SetMode(proto::ModeWrite) != 1) {
            state.SkipWithError("no simulated radio");
            return;
        }
        std::vector<std::uint8_t> image(proto::MemorySize, 0x5A);
        const auto blocks = WriteBlocks();
        double minMs = 0;
        // Each block adds the pause before it plus its own exchange: the data plus the write
        // overhead out, an acknowledgement back.
        for (const Block& b : blocks)
            minMs += proto::BlockWritePauseMs +
                     ExchangeMinMs(b.count + proto::WriteOverhead, proto::AckLength);
        const double cpu0 = ThreadCpuMs();
        const auto t0 = Clock::now();
        for (const Block& b : blocks) {
            // The image is indexed by radio address, so each block sends the bytes at the same
            // offset.
            if (link.WriteBlock(b.address, b.count, image.data() + b.address) != 1) {
                state.SkipWithError("a block write failed");
                return;
            }
        }
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        Report(state, wallMs, ThreadCpuMs() - cpu0, minMs);
    }
}

} // namespace

// One full transfer per benchmark, reported in wall time, since the paced line rather than the
// processor sets the pace.
BENCHMARK(BM_ReadAllBlocks)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteAllBlocks)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
