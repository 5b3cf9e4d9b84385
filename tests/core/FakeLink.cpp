/*
 * Simulates a serial line whose time is a FakeClock the test moves. Peers and tests queue bytes,
 * hang-ups and line errors on a FakeDevice as time-stamped events, and FakeTransport, opened on a
 * path found in FakeDevices, sees only the events whose time has come. Calls other than Open and
 * Close return NotOpen (or nothing) until an Open succeeds. Each Write is recorded on the device
 * and in the shared write order, then handed straight to the device's peer, which may Send a
 * reply. WaitForInput never sleeps: it jumps the clock to the next event or to the end of the
 * timeout.
 */
#include "FakeLink.h"

#include "core/link/LinkProtocol.h"

#include <algorithm>
#include <cerrno>

namespace zevtest {

using zev::IoStatus;
using zev::LinkError;

// Each byte gets its own arrival time, byteTime after the one before. Example: delay 1 ms,
// byteTime 100 µs, three bytes on an empty queue arrive at now+1.1, +1.2 and +1.3 ms. With
// byteTime 0 they all share one time.
void FakeDevice::Send(const Bytes& bytes, Nanos delay, Nanos byteTime) {
    auto at = m_clock.Now() + delay;
    // Bytes keep their order behind those already on the way.
    if (!m_incoming.empty())
        at = std::max(at, m_incoming.back().at);
    // Times never go down along m_incoming, so ArrivedCount can stop at the first byte still to
    // come.
    for (std::uint8_t b : bytes) {
        at += byteTime;
        m_incoming.push_back({b, at});
    }
}

// Only the earliest hang-up is kept, so a later call never postpones one already scheduled.
void FakeDevice::HangUp(Nanos delay) {
    auto at = m_clock.Now() + delay;
    if (!m_hangUpAt || at < *m_hangUpAt)
        m_hangUpAt = at;
}

// Each error stays queued until LineErrorSeen or Purge consumes it, so several can be pending.
void FakeDevice::LineError(Nanos delay) {
    m_lineErrors.push_back(m_clock.Now() + delay);
}

std::size_t FakeDevice::ArrivedCount() const {
    const auto now = m_clock.Now();
    std::size_t n = 0;
    while (n < m_incoming.size() && m_incoming[n].at <= now)
        ++n;
    return n;
}

// A hang-up already in the past still counts, so WaitForInput returns at once after one. The
// result is empty only when nothing at all is scheduled.
std::optional<zev::IClock::TimePoint> FakeDevice::NextEvent() const {
    std::optional<zev::IClock::TimePoint> next;
    auto earliest = [&](zev::IClock::TimePoint t) { next = next ? std::min(*next, t) : t; };
    if (!m_incoming.empty())
        earliest(m_incoming.front().at);
    if (m_hangUpAt)
        earliest(*m_hangUpAt);
    for (auto t : m_lineErrors)
        earliest(t);
    return next;
}

// An existing device at the same path is replaced and destroyed, which leaves references to it
// dangling.
FakeDevice& FakeDevices::Add(const std::string& path, IFakePeer* peer) {
    auto& slot = m_devices[path];
    slot = std::make_unique<FakeDevice>(path, m_clock, peer);
    return *slot;
}

FakeDevice* FakeDevices::Find(const std::string& path) {
    auto it = m_devices.find(path);
    return it == m_devices.end() ? nullptr : it->second.get();
}

std::unique_ptr<zev::ITransport> FakeDevices::Transport() {
    return std::make_unique<FakeTransport>(*this);
}

// Releasing this transport's own device first lets it reopen the same path without reporting Busy
// against itself.
IoStatus FakeTransport::Open(const std::string& devicePath) {
    Close();
    FakeDevice* device = m_devices.Find(devicePath);
    if (!device)
        return {LinkError::NotFound, ENOENT};
    // A set openError wins over the held and open checks.
    if (device->openError != LinkError::None)
        return {device->openError, EIO};
    // Opened exclusively, like the serial port: by another program, or by another link.
    if (device->held || device->m_open)
        return {LinkError::Busy, EWOULDBLOCK};
    device->m_open = true;
    ++device->m_opens;
    m_device = device;
    return {};
}

IoStatus FakeTransport::Close() {
    if (m_device)
        m_device->m_open = false;
    m_device = nullptr;
    return {};
}

IoStatus FakeTransport::Configure(const zev::LineSettings& line) {
    if (!m_device)
        return {LinkError::NotOpen, EBADF};
    if (m_device->refuseSettings)
        return {LinkError::Other, EINVAL};
    // Settings are stored only when accepted, so a refused Configure keeps the previous ones.
    m_device->m_settings = line;
    return {};
}

// Drops bytes and line errors that are already due. Bytes scheduled later survive and still
// arrive.
void FakeTransport::Purge() {
    if (!m_device)
        return;
    LineErrorSeen();
    const std::size_t n = m_device->ArrivedCount();
    m_device->m_incoming.erase(m_device->m_incoming.begin(),
                               m_device->m_incoming.begin() + static_cast<long>(n));
    m_device->m_purged += n;
}

// Consumes every error due by now and reports whether there was at least one. Later errors stay
// queued.
bool FakeTransport::LineErrorSeen() {
    if (!m_device)
        return false;
    auto& errors = m_device->m_lineErrors;
    const auto now = m_devices.Clock().Now();
    const auto before = errors.size();
    errors.erase(std::remove_if(errors.begin(), errors.end(),
                                [&](zev::IClock::TimePoint t) { return t <= now; }),
                 errors.end());
    return errors.size() != before;
}

IoStatus FakeTransport::Write(const std::uint8_t* buffer, std::size_t count) {
    if (!m_device)
        return {LinkError::NotOpen, EBADF};
    // A due hang-up refuses the write before it is recorded or reaches the peer.
    if (m_device->HungUpNow())
        return {LinkError::HungUp, EIO};
    Bytes bytes(buffer, buffer + count);
    m_device->m_writes.push_back(bytes);
    m_devices.m_writeOrder.push_back(m_device->Path());
    // The peer runs synchronously, so a reply it sends is timed from the clock at the moment of
    // the write.
    if (m_device->m_peer)
        m_device->m_peer->OnWrite(bytes, *m_device);
    return {};
}

IoStatus FakeTransport::ReadAvailable(std::uint8_t* buffer, std::size_t count, std::size_t& got) {
    got = 0;
    if (!m_device)
        return {LinkError::NotOpen, EBADF};
    const std::size_t n = std::min(count, m_device->ArrivedCount());
    auto& incoming = m_device->m_incoming;
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] = incoming[i].byte;
    incoming.erase(incoming.begin(), incoming.begin() + static_cast<long>(n));
    got = n;
    // HungUp is reported only on an empty read, so bytes that arrived before the hang-up are still
    // delivered first.
    if (got == 0 && m_device->HungUpNow())
        return {LinkError::HungUp, EIO};
    return {};
}

IoStatus FakeTransport::WaitForInput(std::optional<Nanos> timeout) {
    if (!m_device)
        return {LinkError::NotOpen, EBADF};
    FakeClock& clock = m_devices.Clock();
    const auto now = clock.Now();
    auto next = m_device->NextEvent();
    if (next && *next <= now)
        return {};
    // Example: at now 0 with the next byte at 5 ms, a 2 ms timeout only moves the clock to 2 ms,
    // while a 10 ms timeout or no timeout moves it to 5 ms.
    if (next && (!timeout || *next <= now + *timeout)) {
        clock.AdvanceTo(*next);
        return {};
    }
    if (timeout) {
        clock.Advance(*timeout);
        return {};
    }
    // Only an endless wait with nothing scheduled fails, and it marks the device so the test can
    // see it.
    m_device->m_stalled = true;
    return {LinkError::Other, EDEADLK};
}

// The reply goes out with no delay and no per-byte time.
void ScriptedPeer::OnWrite(const Bytes& bytes, FakeDevice& device) {
    Bytes reply = m_reply(bytes);
    if (!reply.empty())
        device.Send(reply);
}

// devices is declared before device and link, so it already exists when Add and Transport run in
// this initializer list.
FakeLink::FakeLink(IFakePeer* peer, bool configure)
    : device(devices.Add("/dev/fake0", peer)), link(devices.Transport(), clock) {
    using namespace zev::proto;
    link.Open(device.Path());
    if (configure)
        link.Configure(LineBaud, LineDataBits, LineParityNone, LineStopBitsTwo);
    link.SetDeadline(ReadDeadlineMs);
}

} // namespace zevtest
