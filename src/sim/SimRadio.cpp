/*
 * Puts a CSimResponder and a CSimLine in one Shared object that acts as the line's client. The
 * thread that Start launches runs line.Run, which feeds each received byte to the responder under
 * one mutex, and the public accessors take that same mutex to read or change the radio from other
 * threads. Start runs once: it loads the image, opens the line and the log file, then starts the
 * thread. Stop wakes and joins the thread, then closes the line and the log and saves the memory.
 */
#include "sim/SimRadio.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zev::sim {

namespace {

// Shared by every CSimRadio in the process, so their log entries can be ordered together; the
// first entry gets 1.
std::atomic<std::uint64_t> g_sequence{0};

} // namespace

// The radio and its line, and the lock that lets other threads look at the radio while the
// line's thread drives it.
class CSimRadio::Shared final : public ISimLineClient {
public:
    explicit Shared(const SimOptions& options)
        : responder(options), line(!options.fast), onTransmit(options.onTransmit) {}
    ~Shared() override {
        if (logFile)
            std::fclose(logFile);
    }

    // The transmitter state is read before and after the byte under the lock, and onTransmit runs
    // only after the lock is released, so the callback may call CSimRadio's accessors, which take
    // the same non-recursive mutex.
    std::optional<SimAction> OnByte(std::uint8_t byte) override {
        std::optional<SimAction> action;
        std::uint8_t before = 0, after = 0;
        {
            std::lock_guard lock(mutex);
            before = responder.Transmitting();
            action = responder.Receive(byte);
            after = responder.Transmitting();
            if (!action)
                return action;
            action->entry.sequence = ++g_sequence;
            if (logFile) {
                std::fprintf(logFile, "%s\n", action->entry.Text().c_str());
                std::fflush(logFile);
            }
            log.push_back(action->entry);
        }
        frameLogged.notify_all();
        // Only a change is reported: 0 to 'a' reports 'a', 'a' to 0 reports 0, and 'a' straight to
        // 'b' reports 'b'.
        if (before != after && onTransmit)
            onTransmit(after);
        return action;
    }
    bool InFrame() override {
        std::lock_guard lock(mutex);
        return responder.InFrame();
    }
    void OnFrameGap() override {
        std::lock_guard lock(mutex);
        responder.DropPartialFrame();
    }
    void OnProblem(const std::string& problem) override {
        std::lock_guard lock(mutex);
        responder.NoteProblem(problem);
    }

    mutable std::mutex mutex;
    mutable std::condition_variable frameLogged;
    CSimResponder responder;
    std::vector<SimLogEntry> log;
    std::FILE* logFile = nullptr;
    CSimLine line;
    std::function<void(std::uint8_t)> onTransmit;
};

CSimRadio::CSimRadio(SimOptions options)
    : m_options(std::move(options)), m_shared(std::make_unique<Shared>(m_options)) {}

CSimRadio::~CSimRadio() {
    Stop();
}

std::string CSimRadio::Start(std::string* error) {
    Shared& s = *m_shared;
    // Undoes what Start has done so far and yields the empty path.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        s.line.Close();
        if (s.logFile) {
            std::fclose(s.logFile);
            s.logFile = nullptr;
        }
        return std::string();
    };
    // m_stopped is set by Stop, so a radio starts at most once.
    if (m_thread.joinable() || m_stopped)
        return fail("the simulated radio was started before");
    if (!m_options.memoryFile.empty()) {
        SimMemory memory{};
        std::string why;
        if (!LoadSimImage(m_options.memoryFile, memory, why))
            return fail(why);
        s.responder.SetMemory(memory);
    }
    std::string why;
    m_devicePath = s.line.Open(m_options.linkPath, why);
    if (m_devicePath.empty())
        return fail(why);
    if (!m_options.logFile.empty()) {
        s.logFile = std::fopen(m_options.logFile.c_str(), "w");
        if (!s.logFile)
            return fail("cannot write " + m_options.logFile + ": " + std::strerror(errno));
    }
    // The thread holds Shared by reference; the destructor calls Stop, which joins the thread
    // before m_shared is destroyed.
    m_thread = std::thread([&s] { s.line.Run(s); });
    return m_devicePath;
}

bool CSimRadio::Stop(std::string* error) {
    // A second call skips this block and returns the first save's result; m_saved starts true, so
    // without a save file, or without a start, it reports success.
    if (m_thread.joinable()) {
        m_shared->line.Wake();
        m_thread.join();
        m_stopped = true;
        m_shared->line.Close();
        if (m_shared->logFile) {
            std::fclose(m_shared->logFile);
            m_shared->logFile = nullptr;
        }
        if (!m_options.saveFile.empty()) {
            SimMemory copy = Memory();
            m_saved = SaveSimImage(m_options.saveFile, copy, m_saveError);
        }
    }
    if (!m_saved && error)
        *error = m_saveError;
    return m_saved;
}

std::vector<SimLogEntry> CSimRadio::Log() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->log;
}

std::vector<std::string> CSimRadio::Problems() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->responder.Problems();
}

bool CSimRadio::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    // wait_for with a predicate returns the predicate's final value, so a count of 0 is true at
    // once.
    std::unique_lock lock(m_shared->mutex);
    return m_shared->frameLogged.wait_for(lock, timeout,
                                          [&] { return m_shared->log.size() >= count; });
}

SimMemory CSimRadio::Memory() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->responder.Memory();
}

std::map<std::uint16_t, std::vector<std::uint8_t>> CSimRadio::TuneValues() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->responder.TuneValues();
}

int CSimRadio::Mode() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->responder.Mode();
}

SimIdentity CSimRadio::Identity() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->responder.Identity();
}

void CSimRadio::Reidentify(const SimIdentity& identity, const SimMemory* memory) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->responder.SetIdentity(identity);
    if (memory)
        m_shared->responder.SetMemory(*memory);
}

void CSimRadio::AddFault(const SimFault& fault) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->responder.AddFault(fault);
}

std::uint8_t CSimRadio::Transmitting() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->responder.Transmitting();
}

// Reads the line's atomic flag without the mutex.
bool CSimRadio::HungUp() const {
    return m_shared->line.HungUp();
}

std::size_t CSimRadio::JunkBytes() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->responder.JunkBytes();
}

} // namespace zev::sim
