#pragma once
// An in-memory line for CRadioLink: a clock the test moves (sleeps and waits cost nothing and
// every deadline is exact), devices by path with a peer behind each, and the transport that
// opens them. A peer sees each write of the tool and schedules what comes back, when it
// arrives, and the troubles of the line (hang-up, line error). Nothing here waits for real.

#include "core/link/Clock.h"
#include "core/link/RadioLink.h"
#include "core/link/Transport.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zevtest {

using Bytes = std::vector<std::uint8_t>;
using Nanos = std::chrono::nanoseconds;

class FakeClock final : public zev::IClock {
public:
    TimePoint Now() override { return m_now; }
    void Sleep(std::chrono::milliseconds duration) override { m_now += duration; }
    void Advance(Nanos duration) { m_now += duration; }
    void AdvanceTo(TimePoint t) { m_now = std::max(m_now, t); }
    // Time since the clock was made.
    Nanos Elapsed() const { return m_now - TimePoint{}; }

private:
    TimePoint m_now{};
};

class FakeDevice;

// The far end of a fake device.
class IFakePeer {
public:
    virtual ~IFakePeer() = default;
    // The tool wrote `bytes` (one Write call); answer through the device.
    virtual void OnWrite(const Bytes& bytes, FakeDevice& device) = 0;
};

// One device path: what the tool wrote, the bytes on their way back, and how it behaves.
class FakeDevice {
public:
    FakeDevice(std::string path, FakeClock& clock, IFakePeer* peer)
        : m_path(std::move(path)), m_clock(clock), m_peer(peer) {}

    // ---- For peers and tests ----

    // Bytes that start arriving `delay` from now, one every `byteTime` (all at once for 0).
    void Send(const Bytes& bytes, Nanos delay = {}, Nanos byteTime = {});
    // The other end goes away `delay` from now. Bytes that arrived before can still be read.
    void HangUp(Nanos delay = {});
    // The driver counts a framing error `delay` from now.
    void LineError(Nanos delay = {});

    // How opening it goes: another program holds it, or every open fails with this error.
    bool held = false;
    zev::LinkError openError = zev::LinkError::None;
    bool refuseSettings = false;

    // ---- What the test reads ----

    const std::string& Path() const { return m_path; }
    const std::vector<Bytes>& Writes() const { return m_writes; }
    const std::optional<zev::LineSettings>& Settings() const { return m_settings; }
    bool IsOpen() const { return m_open; }
    int Opens() const { return m_opens; }
    std::size_t Purged() const { return m_purged; }
    // A read waited without a deadline on a line that will never send anything again: the
    // real port would have hung there.
    bool Stalled() const { return m_stalled; }

private:
    friend class FakeTransport;
    struct Arrival {
        std::uint8_t byte;
        zev::IClock::TimePoint at;
    };
    bool HungUpNow() const { return m_hangUpAt && *m_hangUpAt <= m_clock.Now(); }
    std::size_t ArrivedCount() const;
    std::optional<zev::IClock::TimePoint> NextEvent() const;

    std::string m_path;
    FakeClock& m_clock;
    IFakePeer* m_peer;
    std::deque<Arrival> m_incoming;
    std::optional<zev::IClock::TimePoint> m_hangUpAt;
    std::vector<zev::IClock::TimePoint> m_lineErrors; // not yet reported
    std::vector<Bytes> m_writes;
    std::optional<zev::LineSettings> m_settings;
    bool m_open = false;
    int m_opens = 0;
    std::size_t m_purged = 0;
    bool m_stalled = false;
};

// The device paths of one test, on one clock. Paths it does not hold do not exist.
class FakeDevices {
public:
    explicit FakeDevices(FakeClock& clock) : m_clock(clock) {}
    FakeDevice& Add(const std::string& path, IFakePeer* peer = nullptr);
    FakeDevice* Find(const std::string& path);
    FakeClock& Clock() { return m_clock; }
    // Every write of the tool, as the path it went to, in order over all devices.
    const std::vector<std::string>& WriteOrder() const { return m_writeOrder; }
    // A transport for a CRadioLink on these devices.
    std::unique_ptr<zev::ITransport> Transport();

private:
    friend class FakeTransport;
    FakeClock& m_clock;
    std::map<std::string, std::unique_ptr<FakeDevice>> m_devices;
    std::vector<std::string> m_writeOrder;
};

class FakeTransport final : public zev::ITransport {
public:
    explicit FakeTransport(FakeDevices& devices) : m_devices(devices) {}
    ~FakeTransport() override { Close(); }

    zev::IoStatus Open(const std::string& devicePath) override;
    zev::IoStatus Close() override;
    bool IsOpen() const override { return m_device != nullptr; }
    zev::IoStatus Configure(const zev::LineSettings& line) override;
    void Purge() override;
    bool LineErrorSeen() override;
    zev::IoStatus Write(const std::uint8_t* buffer, std::size_t count) override;
    zev::IoStatus ReadAvailable(std::uint8_t* buffer, std::size_t count, std::size_t& got) override;
    zev::IoStatus WaitForInput(std::optional<Nanos> timeout) override;

private:
    FakeDevices& m_devices;
    FakeDevice* m_device = nullptr;
};

// Answers each write with what `reply` makes of it (nothing for an empty reply).
class ScriptedPeer final : public IFakePeer {
public:
    using ReplyFn = std::function<Bytes(const Bytes& request)>;
    explicit ScriptedPeer(ReplyFn reply) : m_reply(std::move(reply)) {}
    void OnWrite(const Bytes& bytes, FakeDevice& device) override;

private:
    ReplyFn m_reply;
};

// One device with a peer and a link opened and configured on it the way the search does it.
struct FakeLink {
    explicit FakeLink(IFakePeer* peer, bool configure = true);
    FakeClock clock;
    FakeDevices devices{clock};
    FakeDevice& device;
    zev::CRadioLink link;
};

} // namespace zevtest
