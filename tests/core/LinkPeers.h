#pragma once
// Peers for the link tests: a bare pseudo-terminal the test drives byte by byte, a scripted
// responder that records requests, and a running simulated radio with an open link to it.

#include "TestHome.h"
#include "link/LinkProtocol.h"
#include "link/RadioLink.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zevtest {

using Bytes = std::vector<std::uint8_t>;

// A pseudo-terminal pair: the test plays the radio on the master side.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& Device() const { return m_device; }
    void Send(const Bytes& bytes);
    // Bytes that arrived at the master side within `ms` (stops early once `count` are there).
    Bytes Receive(std::size_t count, int ms);
    void HangUp(); // closes the master side

private:
    int m_master = -1;
    std::string m_device;
};

// Answers each complete request with a reply chosen by the test; remembers every request.
// A request is complete when `requestLength(bytesSoFar)` says so.
class ScriptedPeer {
public:
    using LengthFn = std::function<std::size_t(const Bytes&)>;
    using ReplyFn = std::function<Bytes(const Bytes&)>;
    ScriptedPeer(LengthFn requestLength, ReplyFn reply);
    ~ScriptedPeer();
    const std::string& Device() const { return m_pty.Device(); }
    std::vector<Bytes> Requests() const;

private:
    PtyPair m_pty;
    LengthFn m_length;
    ReplyFn m_reply;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_requests;
    std::thread m_thread;
};

// A simulated radio (fast line unless asked otherwise) and a link opened and configured
// the way the port search does it.
struct SimLink {
    explicit SimLink(zev::sim::SimOptions options, bool configure = true);
    ~SimLink();
    zev::sim::CSimRadio sim;
    zev::CRadioLink link;
    std::string device;
    // The commands the radio logged, in order ("Pa", "Eb", ...), once `count` arrived.
    std::vector<std::string> Commands(std::size_t count) const;
};

zev::sim::SimOptions FastOptions();

} // namespace zevtest
