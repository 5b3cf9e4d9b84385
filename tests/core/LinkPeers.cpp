/*
 * Implements the link-test peers. SimPeer turns each byte the link writes into responder input and
 * schedules any reply on the fake device's clock. SimLink wires such a peer into a FakeLink.
 * PtyPair and PtySimLink set up pseudo-terminals, the latter with a running simulated radio and an
 * open link to it.
 */
#include "LinkPeers.h"

#include "sim/SimLine.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace zevtest {

namespace {

// Frame order over every simulated radio of the process, as the line's owner keeps it.
std::atomic<std::uint64_t> g_sequence{0};

} // namespace

void SimPeer::OnWrite(const Bytes& bytes, FakeDevice& device) {
    const Nanos byteTime = zev::sim::CSimLine::ByteTime;
    // The fake-clock time at which the current request byte has fully arrived, counted from the
    // start of this write.
    Nanos wire{};
    for (std::uint8_t b : bytes) {
        wire += byteTime; // the request byte is complete on the wire
        auto action = m_radio.Receive(b);
        if (!action)
            continue;
        // The shared counter orders log entries across all peers in the process; the first frame
        // gets 1.
        action->entry.sequence = ++g_sequence;
        m_log.push_back(action->entry);
        // A reply starts after its request's last byte plus the responder's delay: with a 3-byte
        // request and no delay, it starts at three byte times.
        const Nanos start = wire + action->delay;
        device.Send(action->reply, start, byteTime);
        // The hang-up is scheduled only once, just after the last reply byte.
        if (action->hangUp && !m_hungUp) {
            m_hungUp = true;
            device.HangUp(start + byteTime * static_cast<long>(action->reply.size()));
        }
    }
}

// line is built with a pointer to sim, and the references bind to line's members, so the members
// must keep this declaration order.
SimLink::SimLink(zev::sim::SimBehaviour behaviour, bool configure)
    : sim(std::move(behaviour)), line(&sim, configure), link(line.link), clock(line.clock),
      device(line.device) {}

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
    // Raw mode keeps the terminal from translating or echoing the bytes.
    cfmakeraw(&t);
    tcsetattr(m_master, TCSANOW, &t);
}

PtyPair::~PtyPair() {
    HangUp();
}

void PtyPair::HangUp() {
    if (m_master >= 0)
        ::close(m_master);
    // Marks the master as closed so the destructor does not close it a second time.
    m_master = -1;
}

void PtyPair::Send(const Bytes& bytes) {
    ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

zev::sim::SimOptions FastOptions() {
    zev::sim::SimOptions o;
    o.fast = true;
    return o;
}

PtySimLink::PtySimLink(zev::sim::SimOptions options, bool configure) : sim(std::move(options)) {
    std::string error;
    // Start returns the device path, or an empty string with the reason in error.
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

PtySimLink::~PtySimLink() {
    link.Close();
    sim.Stop();
}

} // namespace zevtest
