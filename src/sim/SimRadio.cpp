#include "sim/SimRadio.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>

namespace zev::sim {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t Stx = 0x02;
constexpr std::uint8_t Etx = 0x03;
// A frame whose bytes stop coming for this long is given up, as a radio would.
constexpr std::chrono::milliseconds FrameGap{200};
constexpr std::chrono::milliseconds HangUpDrainLimit{500};
constexpr std::chrono::milliseconds HangUpSettle{5};

std::atomic<std::uint64_t> g_sequence{0};

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

void PutLe(std::vector<std::uint8_t>& out, unsigned long v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// A frequency as the radio stores it: eight decimal digits, one per nibble, the most
// significant digit in the top nibble; all ones for an empty limit.
std::uint32_t FreqWord(std::uint32_t units) {
    if (units == NoLimit)
        return NoLimit;
    std::uint32_t word = 0;
    for (int i = 0; i < 8; ++i) {
        word = (word << 4) | (units / 10000000u % 10u);
        units = (units % 10000000u) * 10u;
    }
    return word;
}

std::vector<std::uint8_t> FixedText(const std::string& text, std::size_t width) {
    std::vector<std::uint8_t> out(width, 0);
    std::copy_n(text.begin(), std::min(width, text.size()), out.begin());
    return out;
}

std::vector<std::uint8_t> Ack(std::uint8_t x, std::uint8_t y, std::uint8_t second = 'a') {
    return {Stx, 'A', second, x, y, Etx};
}

const char* WhereName(const std::string& command) {
    if (command == "Eb" || command == "Ea")
        return "addr";
    if (command == "Ma")
        return "set";
    if (command == "Bb")
        return "item";
    if (command == "Vb" || command == "Va")
        return "index";
    if (command == "O")
        return "code";
    return "at";
}

const char* FaultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::NoAnswer:
        return "fault: no answer";
    case FaultKind::BadChecksum:
        return "fault: bad checksum";
    case FaultKind::Garbage:
        return "fault: garbage";
    case FaultKind::ShortReply:
        return "fault: short reply";
    case FaultKind::WrongAck:
        return "fault: wrong acknowledgement";
    case FaultKind::Late:
        return "fault: late";
    case FaultKind::HangUp:
        return "fault: hang-up";
    }
    return "fault";
}

// What a real radio needs from the line: 9600 bit/s both ways, 8 data bits, no parity, two
// stop bits, no flow control, and a raw terminal (no echo, no line editing, no translation
// of carriage returns, no output processing). Empty when the settings are right.
std::string LineSettingsProblem(const termios& t) {
    std::string p;
    auto add = [&](const char* what) {
        if (!p.empty())
            p += ", ";
        p += what;
    };
    if (cfgetispeed(&t) != B9600 || cfgetospeed(&t) != B9600)
        add("speed is not 9600");
    if ((t.c_cflag & CSIZE) != CS8)
        add("not 8 data bits");
    if (t.c_cflag & PARENB)
        add("parity on");
    if (!(t.c_cflag & CSTOPB))
        add("one stop bit");
    if (t.c_cflag & CRTSCTS)
        add("hardware flow control");
    if (t.c_iflag & (IXON | IXOFF))
        add("XON/XOFF flow control");
    if (t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK))
        add("input translation");
    if (t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN))
        add("not raw (line editing or echo)");
    if (t.c_oflag & OPOST)
        add("output processing");
    return p.empty() ? p : "line settings: " + p;
}

} // namespace

std::string SimLogEntry::Text() const {
    std::string line = command;
    char buf[64];
    if (where >= 0) {
        if (command == "Bb" || command == "O")
            std::snprintf(buf, sizeof buf, " %s=0x%02llX", WhereName(command), where);
        else
            std::snprintf(buf, sizeof buf, " %s=%lld", WhereName(command), where);
        line += buf;
    }
    if (length >= 0)
        line += " len=" + std::to_string(length);
    line += " mode=" + std::to_string(mode);
    if (!note.empty())
        line += " (" + note + ")";
    return line;
}

struct CSimRadio::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable frameLogged;
    std::vector<SimLogEntry> log;
    std::vector<std::string> problems;
    SimMemory memory{};
    std::map<std::uint16_t, std::vector<std::uint8_t>> tune;
    std::size_t junk = 0;

    UniqueFd master;
    UniqueFd slave; // held open so the terminal lives between the tool's opens
    UniqueFd wake;
    std::FILE* logFile = nullptr;

    ~Shared() {
        if (logFile)
            std::fclose(logFile);
    }
};

CSimRadio::CSimRadio(SimOptions options)
    : m_options(std::move(options)), m_shared(std::make_unique<Shared>()) {
    m_shared->memory.fill(0xFF);
    m_shared->tune = m_options.tune;
}

CSimRadio::~CSimRadio() {
    Stop();
}

std::string CSimRadio::Start(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        Cleanup();
        return std::string();
    };
    if (m_thread.joinable() || m_stopped)
        return fail("the simulated radio was started before");
    Shared& s = *m_shared;
    if (!m_options.memoryFile.empty()) {
        std::string why;
        if (!LoadSimImage(m_options.memoryFile, s.memory, why))
            return fail(why);
    }
    s.master.Reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (s.master.Get() < 0 || grantpt(s.master.Get()) != 0 || unlockpt(s.master.Get()) != 0)
        return fail(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    char name[128];
    if (ptsname_r(s.master.Get(), name, sizeof name) != 0)
        return fail("cannot name the pseudo-terminal");
    m_devicePath = name;
    termios raw{};
    if (tcgetattr(s.master.Get(), &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(s.master.Get(), TCSANOW, &raw);
    }
    fcntl(s.master.Get(), F_SETFL, fcntl(s.master.Get(), F_GETFL) | O_NONBLOCK);
    s.slave.Reset(::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (s.slave.Get() < 0)
        return fail(std::string("cannot open ") + name + ": " + std::strerror(errno));
    s.wake.Reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (s.wake.Get() < 0)
        return fail(std::string("cannot make an event: ") + std::strerror(errno));
    if (!m_options.logFile.empty()) {
        s.logFile = std::fopen(m_options.logFile.c_str(), "w");
        if (!s.logFile)
            return fail("cannot write " + m_options.logFile + ": " + std::strerror(errno));
    }
    if (!m_options.linkPath.empty()) {
        struct stat st {};
        if (lstat(m_options.linkPath.c_str(), &st) == 0) {
            // Replace a link left by an earlier run, never anything else.
            if (!S_ISLNK(st.st_mode))
                return fail(m_options.linkPath + " exists and is not a symbolic link");
            ::unlink(m_options.linkPath.c_str());
        }
        if (symlink(name, m_options.linkPath.c_str()) != 0)
            return fail("cannot make the link " + m_options.linkPath + ": " + std::strerror(errno));
    }
    m_thread = std::thread([this] { Run(); });
    return m_devicePath;
}

void CSimRadio::Cleanup() {
    Shared& s = *m_shared;
    s.master.Reset();
    s.slave.Reset();
    s.wake.Reset();
    if (s.logFile) {
        std::fclose(s.logFile);
        s.logFile = nullptr;
    }
    if (!m_options.linkPath.empty() && !m_devicePath.empty()) {
        char target[256];
        ssize_t n = readlink(m_options.linkPath.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == m_devicePath)
            ::unlink(m_options.linkPath.c_str());
    }
}

bool CSimRadio::Stop(std::string* error) {
    if (m_thread.joinable()) {
        std::uint64_t one = 1;
        if (::write(m_shared->wake.Get(), &one, sizeof one) < 0) {
            // The event cannot fail on a valid descriptor; nothing else would stop the thread.
        }
        m_thread.join();
        m_stopped = true;
        Cleanup();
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
    return m_shared->problems;
}

bool CSimRadio::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_shared->mutex);
    return m_shared->frameLogged.wait_for(lock, timeout,
                                          [&] { return m_shared->log.size() >= count; });
}

SimMemory CSimRadio::Memory() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->memory;
}

std::map<std::uint16_t, std::vector<std::uint8_t>> CSimRadio::TuneValues() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->tune;
}

std::size_t CSimRadio::JunkBytes() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->junk;
}

namespace {

// The radio's side of one session: the frame handling and the line timing. Runs on the
// simulator's thread only; results that others read go through Shared under its mutex.
class Session {
public:
    Session(const SimOptions& options, std::mutex& mutex, std::condition_variable& logged,
            std::vector<SimLogEntry>& log, std::vector<std::string>& problems, SimMemory& memory,
            std::map<std::uint16_t, std::vector<std::uint8_t>>& tune, std::atomic<int>& mode,
            std::FILE* logFile, int slaveFd)
        : m_options(options), m_faults(options.faults), m_mutex(mutex), m_logged(logged),
          m_log(log), m_problems(problems), m_memory(memory), m_tune(tune), m_mode(mode),
          m_logFile(logFile), m_slaveFd(slaveFd),
          m_byteTime(options.fast ? std::chrono::nanoseconds(0) : CSimRadio::ByteTime) {}

    // A frame whose last byte finished on the wire at `complete`. Queues the reply.
    void Handle(const SimFrame& frame, Clock::time_point complete);
    void NoteProblem(const std::string& problem);

    struct TxByte {
        std::uint8_t byte;
        Clock::time_point due;
    };
    std::deque<TxByte> tx;
    std::optional<Clock::time_point> hangUpAt;

private:
    SimFault* MatchFault(const SimFrame& frame);
    std::vector<std::uint8_t> Answer(const SimFrame& frame, std::string& note);
    void Queue(const std::vector<std::uint8_t>& bytes, Clock::time_point start);
    void Record(SimLogEntry entry);

    const SimOptions& m_options;
    std::vector<SimFault> m_faults; // with their remaining counts
    std::mutex& m_mutex;
    std::condition_variable& m_logged;
    std::vector<SimLogEntry>& m_log;
    std::vector<std::string>& m_problems;
    SimMemory& m_memory;
    std::map<std::uint16_t, std::vector<std::uint8_t>>& m_tune;
    std::atomic<int>& m_mode;
    std::FILE* m_logFile;
    int m_slaveFd;
    std::chrono::nanoseconds m_byteTime;
    Clock::time_point m_txFree{};
    int m_answered = 0;
};

void Session::NoteProblem(const std::string& problem) {
    std::lock_guard lock(m_mutex);
    if (std::find(m_problems.begin(), m_problems.end(), problem) == m_problems.end())
        m_problems.push_back(problem);
}

void Session::Record(SimLogEntry entry) {
    entry.sequence = ++g_sequence;
    if (m_logFile) {
        std::fprintf(m_logFile, "%s\n", entry.Text().c_str());
        std::fflush(m_logFile);
    }
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(std::move(entry));
    }
    m_logged.notify_all();
}

SimFault* Session::MatchFault(const SimFrame& frame) {
    for (SimFault& f : m_faults) {
        if (f.times == 0)
            continue;
        if (!f.command.empty() && f.command != frame.command)
            continue;
        if (f.where >= 0 && f.where != frame.where)
            continue;
        if (f.times > 0)
            --f.times;
        return &f;
    }
    return nullptr;
}

std::vector<std::uint8_t> Session::Answer(const SimFrame& f, std::string& note) {
    const std::string& c = f.command;
    if (c == "Pa")
        return Ack('P', 'a');
    if (c == "Ma") {
        const auto code = static_cast<std::uint16_t>(f.where);
        if (m_options.modesIgnored.count(code)) {
            note = "mode refused";
            return {};
        }
        m_mode = code;
        if (m_options.modesAnsweredC.count(code))
            return Ack('M', 'a', 'c');
        return Ack('M', 'a');
    }
    if (c == "Eb" || c == "Ea") {
        if (f.length <= 0 || f.where < 0 ||
            f.where + f.length > static_cast<long long>(SimMemorySize)) {
            note = "outside the memory";
            NoteProblem("memory access outside the memory: " + c + " " + std::to_string(f.where) +
                        "+" + std::to_string(f.length));
            return {};
        }
        const auto at = static_cast<std::size_t>(f.where);
        if (c == "Ea") {
            std::lock_guard lock(m_mutex);
            std::copy(f.data.begin(), f.data.end(), m_memory.begin() + static_cast<long>(at));
            return Ack('E', 'a');
        }
        // 02, eight header bytes (the request echoed), the data, checksum, 03.
        std::vector<std::uint8_t> r{Stx, 'E', 'b'};
        PutLe(r, static_cast<unsigned long>(f.where), 4);
        PutLe(r, static_cast<unsigned long>(f.length), 2);
        {
            std::lock_guard lock(m_mutex);
            r.insert(r.end(), m_memory.begin() + static_cast<long>(at),
                     m_memory.begin() + static_cast<long>(at) + f.length);
        }
        r.push_back(SimChecksum(r.data() + 1, r.size() - 1));
        r.push_back(Etx);
        return r;
    }
    if (c == "Bb") {
        std::vector<std::uint8_t> data;
        const SimIdentity& id = m_options.identity;
        switch (f.where) {
        case 0x03:
            data = FixedText(id.modelName, 12);
            break;
        case 0x05:
            data.push_back(id.rangeFlags);
            PutLe(data, FreqWord(id.lowUnits), 4);
            PutLe(data, FreqWord(id.highUnits), 4);
            break;
        case 0x07:
            data.push_back(id.signal);
            break;
        case 0x21:
            data = FixedText(id.version, 16);
            break;
        case 0x22:
            data = FixedText(id.modelId, 16);
            break;
        default:
            note = "unknown item";
            NoteProblem("identify of an unknown item " + std::to_string(f.where));
            return {};
        }
        // 02, six header bytes ('B' 'b', the item, 00, the data length), data, checksum, 03.
        std::vector<std::uint8_t> r{Stx, 'B', 'b', static_cast<std::uint8_t>(f.where), 0};
        PutLe(r, data.size(), 2);
        r.insert(r.end(), data.begin(), data.end());
        r.push_back(SimChecksum(r.data() + 1, r.size() - 1));
        r.push_back(Etx);
        return r;
    }
    if (c == "Vb" || c == "Va") {
        const auto index = static_cast<std::uint16_t>(f.where);
        std::lock_guard lock(m_mutex);
        if (c == "Va") {
            m_tune[index] = f.data;
            return Ack('V', 'a');
        }
        auto it = m_tune.find(index);
        std::vector<std::uint8_t> value =
            it != m_tune.end() ? it->second : std::vector<std::uint8_t>(m_options.tuneLength, 0);
        std::vector<std::uint8_t> r{Stx, 'V', 'c'};
        PutLe(r, index, 2);
        r.insert(r.end(), value.begin(), value.end());
        r.push_back(Etx);
        return r;
    }
    if (c == "Vj")
        return Ack('V', 'j');
    if (c == "Vk")
        return Ack('V', 'k');
    if (c == "O")
        return Ack('O', static_cast<std::uint8_t>(f.where));
    note = "unknown command";
    return {};
}

void Session::Queue(const std::vector<std::uint8_t>& bytes, Clock::time_point start) {
    start = std::max(start, m_txFree);
    auto due = start;
    for (std::uint8_t b : bytes) {
        due += m_byteTime; // a byte is there when its stop bits are
        tx.push_back({b, due});
    }
    m_txFree = due;
}

void Session::Handle(const SimFrame& frame, Clock::time_point complete) {
    SimLogEntry entry;
    entry.command = frame.command;
    entry.where = frame.where;
    entry.length = frame.length;
    entry.mode = m_mode;

    termios t{};
    if (tcgetattr(m_slaveFd, &t) == 0) {
        std::string line = LineSettingsProblem(t);
        if (!line.empty())
            NoteProblem(line);
    }
    if (!frame.problem.empty()) {
        entry.note = frame.problem;
        NoteProblem(frame.problem + " in a " + frame.command + " frame");
        Record(std::move(entry));
        return;
    }

    SimFault* fault = MatchFault(frame);
    std::vector<std::uint8_t> reply;
    std::string note;
    if (fault && fault->kind == FaultKind::NoAnswer)
        note = FaultName(fault->kind); // the frame was lost: nothing changes
    else
        reply = Answer(frame, note);

    auto start = complete + std::chrono::milliseconds(m_options.replyDelayMs);
    bool hangUp = false;
    if (fault && !reply.empty()) {
        note = FaultName(fault->kind);
        switch (fault->kind) {
        case FaultKind::NoAnswer:
            break;
        case FaultKind::BadChecksum:
            // The checksum sits before the closing byte of the replies that have one; in the
            // others the same place holds a data or echo byte.
            reply[reply.size() - 2] ^= 0x5A;
            break;
        case FaultKind::Garbage: {
            int count = fault->value > 0 ? fault->value : 3;
            std::vector<std::uint8_t> junk(static_cast<std::size_t>(count), 0xA5);
            reply.insert(reply.begin(), junk.begin(), junk.end());
            break;
        }
        case FaultKind::ShortReply: {
            auto cut = static_cast<std::size_t>(fault->value > 0 ? fault->value : 1);
            reply.resize(reply.size() > cut ? reply.size() - cut : 0);
            break;
        }
        case FaultKind::WrongAck:
            reply[4] ^= 0x01;
            break;
        case FaultKind::Late:
            start += std::chrono::milliseconds(fault->value);
            break;
        case FaultKind::HangUp:
            reply.resize(
                std::min(reply.size(), static_cast<std::size_t>(std::max(fault->value, 0))));
            hangUp = true;
            break;
        }
    }
    entry.note = note;
    Record(std::move(entry));
    Queue(reply, start);
    if (!reply.empty() || hangUp)
        ++m_answered;
    if (m_options.hangUpAfterFrames >= 0 && m_answered >= m_options.hangUpAfterFrames)
        hangUp = true;
    if (hangUp && !hangUpAt)
        hangUpAt = std::max(m_txFree, start);
}

} // namespace

void CSimRadio::Run() {
    Shared& s = *m_shared;
    Session session(m_options, s.mutex, s.frameLogged, s.log, s.problems, s.memory, s.tune, m_mode,
                    s.logFile, s.slave.Get());
    CSimFrameParser parser([this](std::uint16_t index) {
        std::lock_guard lock(m_shared->mutex);
        auto it = m_shared->tune.find(index);
        return it != m_shared->tune.end() ? it->second.size() : m_options.tuneLength;
    });
    const auto byteTime = m_options.fast ? std::chrono::nanoseconds(0) : ByteTime;
    Clock::time_point rxWireEnd{};
    Clock::time_point lastRx{};
    std::vector<std::uint8_t> out;
    std::uint8_t in[512];

    for (;;) {
        auto now = Clock::now();
        out.clear();
        while (!session.tx.empty() && session.tx.front().due <= now) {
            out.push_back(session.tx.front().byte);
            session.tx.pop_front();
        }
        if (!out.empty() && ::write(s.master.Get(), out.data(), out.size()) < 0) {
            // The terminal's buffer holds kilobytes; a full one means nobody reads: drop.
        }
        // A terminal drops unread bytes when it is hung up, a cable does not: let the tool
        // take what was sent before the line goes (for a while at most).
        if (session.hangUpAt && *session.hangUpAt <= now && session.tx.empty() &&
            now - *session.hangUpAt < HangUpDrainLimit) {
            // Bytes written to the master reach the terminal's queue a moment later.
            int pending = 0;
            bool settling = now - *session.hangUpAt < HangUpSettle;
            if (settling || (ioctl(s.slave.Get(), FIONREAD, &pending) == 0 && pending > 0)) {
                pollfd p{s.wake.Get(), POLLIN, 0};
                if (poll(&p, 1, 1) > 0)
                    return;
                continue;
            }
        }
        if (session.hangUpAt && *session.hangUpAt <= now && session.tx.empty()) {
            // Closing the master side hangs up the terminal the tool holds.
            s.master.Reset();
            s.slave.Reset();
            m_hungUp = true;
            pollfd p{s.wake.Get(), POLLIN, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
            return;
        }
        if (parser.InFrame() && now - lastRx > FrameGap) {
            parser.Reset();
            session.NoteProblem("an incomplete frame was dropped");
        }

        std::optional<Clock::time_point> next;
        auto earliest = [&](Clock::time_point t) { next = next ? std::min(*next, t) : t; };
        if (!session.tx.empty())
            earliest(session.tx.front().due);
        if (session.hangUpAt)
            earliest(*session.hangUpAt);
        if (parser.InFrame())
            earliest(lastRx + FrameGap + std::chrono::milliseconds(1));
        timespec wait{};
        timespec* waitPtr = nullptr;
        if (next) {
            auto left = std::max(std::chrono::nanoseconds(0),
                                 std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now));
            wait.tv_sec = static_cast<time_t>(left.count() / 1000000000);
            wait.tv_nsec = static_cast<long>(left.count() % 1000000000);
            waitPtr = &wait;
        }
        pollfd fds[2] = {{s.wake.Get(), POLLIN, 0}, {s.master.Get(), POLLIN, 0}};
        if (ppoll(fds, 2, waitPtr, nullptr) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        if (!(fds[1].revents & POLLIN)) {
            if (fds[1].revents & (POLLHUP | POLLERR)) {
                // Nobody holds the terminal open (only when our own end is gone): wait
                // for Stop instead of spinning on the hang-up.
                pollfd p{s.wake.Get(), POLLIN, 0};
                poll(&p, 1, 10);
            }
            continue;
        }
        ssize_t n = ::read(s.master.Get(), in, sizeof in);
        if (n <= 0)
            continue;
        now = Clock::now();
        lastRx = now;
        for (ssize_t i = 0; i < n; ++i) {
            // The byte is complete on the wire one byte time after the line was free for it.
            rxWireEnd = std::max(now, rxWireEnd) + byteTime;
            SimFrame frame;
            if (parser.Feed(in[i], frame))
                session.Handle(frame, rxWireEnd);
        }
        std::lock_guard lock(s.mutex);
        s.junk = parser.JunkBytes();
    }
}

} // namespace zev::sim
