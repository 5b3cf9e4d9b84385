#pragma once
// Peers for the link tests. In process, on the fake line: the simulated radio's responder
// behind a fake device (SimPeer) and a link opened on it (SimLink). On pseudo-terminals, for
// what only a real terminal shows: a bare terminal pair the test drives byte by byte
// (PtyPair) and a running simulated radio with an open link to it (PtySimLink).

#include "FakeLink.h"
#include "TestHome.h"
#include "link/LinkProtocol.h"
#include "link/RadioLink.h"
#include "sim/SimRadio.h"
#include "sim/SimResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zevtest {

// The simulated radio's responder behind a fake device. Requests take their time on the wire
// and replies come byte by byte at the rate of the real line (11 bit times per byte at
// 9600 bit/s), on the fake clock; the responder's faults shape the reply, its delay and the
// hang-up.
class SimPeer final : public IFakePeer {
public:
    explicit SimPeer(zev::sim::SimBehaviour behaviour) : m_radio(std::move(behaviour)) {}
    void OnWrite(const Bytes& bytes, FakeDevice& device) override;

    zev::sim::CSimResponder& Radio() { return m_radio; }
    const std::vector<zev::sim::SimLogEntry>& Log() const { return m_log; }
    const std::vector<std::string>& Problems() const { return m_radio.Problems(); }
    int Mode() const { return m_radio.Mode(); }
    const std::map<std::uint16_t, Bytes>& TuneValues() const { return m_radio.TuneValues(); }
    bool HungUp() const { return m_hungUp; }

private:
    zev::sim::CSimResponder m_radio;
    std::vector<zev::sim::SimLogEntry> m_log;
    bool m_hungUp = false;
};

// A simulated radio in process and a link opened and configured on it the way the port
// search does it.
struct SimLink {
    explicit SimLink(zev::sim::SimBehaviour behaviour, bool configure = true);
    SimPeer sim;
    FakeLink line;
    zev::CRadioLink& link;
    FakeClock& clock;
    FakeDevice& device;
};

// A pseudo-terminal pair: the test plays the radio on the master side.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& Device() const { return m_device; }
    void Send(const Bytes& bytes);
    void HangUp(); // closes the master side

private:
    int m_master = -1;
    std::string m_device;
};

// A simulated radio on a pseudo-terminal (fast line unless asked otherwise) and a link on the
// serial port opened and configured the way the port search does it.
struct PtySimLink {
    explicit PtySimLink(zev::sim::SimOptions options, bool configure = true);
    ~PtySimLink();
    zev::sim::CSimRadio sim;
    zev::CRadioLink link;
    std::string device;
};

zev::sim::SimOptions FastOptions();

} // namespace zevtest
