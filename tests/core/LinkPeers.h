#pragma once
// Peers for the link tests. In process, on the fake line: the simulated radio's responder
// behind a fake device (SimPeer) and a link opened on it (SimLink). On pseudo-terminals, for
// what only a real terminal shows: a bare terminal pair the test drives byte by byte
// (PtyPair) and a running simulated radio with an open link to it (PtySimLink).

#include "FakeLink.h"
#include "TestHome.h"
#include "core/link/LinkProtocol.h"
#include "core/link/RadioLink.h"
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

// One of each memory and tune command against a radio that holds `image` and tune value 9 =
// 10 20 30: the last block read back, `stamp` written at 32, tune value 9 read and written,
// the end of an adjustment and an output command, each answered as the protocol says.
template <class Peer, class Image>
void ExchangeEveryCommand(Peer& peer, const Image& image, const Bytes& stamp) {
    std::uint8_t block[16];
    ASSERT_EQ(peer.link.ReadBlock(2032, 16, block), 1);
    EXPECT_EQ(Bytes(block, block + 16), Bytes(image.begin() + 2032, image.end()));
    ASSERT_EQ(peer.link.WriteBlock(32, 8, stamp.data()), 1);

    std::uint8_t value[3] = {};
    ASSERT_EQ(peer.link.ReadTune(9, value, 3), 1);
    EXPECT_EQ(Bytes(value, value + 3), (Bytes{0x10, 0x20, 0x30}));
    const std::uint8_t tuned[3] = {0x11, 0x22, 0x33};
    ASSERT_EQ(peer.link.WriteTune(9, tuned, 3), 1);
    EXPECT_EQ(peer.sim.TuneValues().at(9), (Bytes{0x11, 0x22, 0x33}));
    EXPECT_EQ(peer.link.EndAdjust(1), 1);
    EXPECT_EQ(peer.link.Output('b', 0), 1);
    EXPECT_TRUE(peer.sim.Problems().empty());
}

} // namespace zevtest
