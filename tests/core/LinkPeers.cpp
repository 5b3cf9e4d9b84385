#include "LinkPeers.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace zevtest {

PtyPair::PtyPair() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    m_device = name;
    termios t{};
    tcgetattr(m_master, &t);
    cfmakeraw(&t);
    tcsetattr(m_master, TCSANOW, &t);
}

PtyPair::~PtyPair() {
    HangUp();
}

void PtyPair::HangUp() {
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

void PtyPair::Send(const Bytes& bytes) {
    ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

Bytes PtyPair::Receive(std::size_t count, int ms) {
    Bytes got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (got.size() < count) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{m_master, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0 || !(p.revents & POLLIN))
            continue;
        std::uint8_t buf[256];
        ssize_t n = ::read(m_master, buf, std::min(sizeof buf, count - got.size()));
        if (n > 0)
            got.insert(got.end(), buf, buf + n);
    }
    return got;
}

ScriptedPeer::ScriptedPeer(LengthFn requestLength, ReplyFn reply)
    : m_length(std::move(requestLength)), m_reply(std::move(reply)) {
    m_thread = std::thread([this] {
        Bytes request;
        while (!m_stop) {
            Bytes b = m_pty.Receive(1, 20);
            if (b.empty())
                continue;
            request.insert(request.end(), b.begin(), b.end());
            if (request.size() < m_length(request))
                continue;
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
            }
            Bytes answer = m_reply(request);
            if (!answer.empty())
                m_pty.Send(answer);
            request.clear();
        }
    });
}

ScriptedPeer::~ScriptedPeer() {
    m_stop = true;
    m_thread.join();
}

std::vector<Bytes> ScriptedPeer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

zev::sim::SimOptions FastOptions() {
    zev::sim::SimOptions o;
    o.fast = true;
    return o;
}

SimLink::SimLink(zev::sim::SimOptions options, bool configure) : sim(std::move(options)) {
    std::string error;
    device = sim.Start(&error);
    if (device.empty())
        throw std::runtime_error("simulated radio: " + error);
    if (link.Open(device) != 1)
        throw std::runtime_error("cannot open " + device);
    if (configure) {
        using namespace zev::proto;
        link.Configure(LineBaud, LineDataBits, LineParityNone, LineStopBitsTwo);
    }
    link.SetDeadline(zev::proto::ReadDeadlineMs);
}

SimLink::~SimLink() {
    link.Close();
    sim.Stop();
}

std::vector<std::string> SimLink::Commands(std::size_t count) const {
    sim.WaitForFrames(count, std::chrono::seconds(2));
    std::vector<std::string> out;
    for (const auto& e : sim.Log())
        out.push_back(e.command);
    return out;
}

} // namespace zevtest
