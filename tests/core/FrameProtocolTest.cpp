// The frame protocol of CRadioLink: the bytes it sends, and how every command ends against a
// radio that misbehaves in a named way. Everything runs in process on the fake line and its
// clock: a late reply is late by exactly what the row says.

#include "LinkPeers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zev;
using zev::sim::FaultKind;
using zev::sim::SimBehaviour;
using zev::sim::SimFault;
using zevtest::Bytes;

namespace {

const Bytes kStamp = {0x1A, 0x21, 0x03, 0x07, 0x0C, 0x1A, 0x14, 0x00};

Bytes AckOf(std::uint8_t x, std::uint8_t y) {
    return {0x02, 'A', 'a', x, y, 0x03};
}

} // namespace

TEST(FrameProtocol, ChecksumOfTheWorkedStampFrames) {
    // 'E' 'a' L=13 address 32 and the data, as the write frame covers them.
    Bytes covered = {'E', 'a', 0x0D, 0x00, 0x20, 0x00, 0x00, 0x00};
    Bytes withStamp = covered;
    withStamp.insert(withStamp.end(), kStamp.begin(), kStamp.end());
    EXPECT_EQ(CRadioLink::Checksum(withStamp.data(), withStamp.size()), 0xAE);
    Bytes withZeros = covered;
    withZeros.resize(covered.size() + 8, 0);
    EXPECT_EQ(CRadioLink::Checksum(withZeros.data(), withZeros.size()), 0x2D);
    EXPECT_EQ(CRadioLink::Checksum(nullptr, 0), 0x00);
}

// ---- The bytes on the wire ----

struct WireCase {
    const char* name;
    std::function<int(CRadioLink&, std::uint8_t* out)> op;
    std::vector<Bytes> requests; // what the tool must send, in order
    std::vector<Bytes> replies;  // what the radio answers to each
    int result;
    Bytes out; // bytes the command hands back, when it reads something
};

void PrintTo(const WireCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameWire : public testing::TestWithParam<WireCase> {};

TEST_P(FrameWire, SendsTheFramesByteForByte) {
    const WireCase& c = GetParam();
    std::size_t next = 0;
    zevtest::ScriptedPeer peer(
        [&](const Bytes&) { return next < c.replies.size() ? c.replies[next++] : Bytes{}; });
    zevtest::FakeLink line(&peer);
    ASSERT_TRUE(line.link.IsOpen());
    std::uint8_t out[32] = {};
    EXPECT_EQ(c.op(line.link, out), c.result);
    EXPECT_EQ(line.device.Writes(), c.requests);
    if (!c.out.empty()) {
        EXPECT_EQ(Bytes(out, out + c.out.size()), c.out);
    }
}

Bytes ReadReply1408() {
    Bytes r = {0x02, 'E', 'b', 0x80, 0x05, 0x00, 0x00, 0x10, 0x00};
    for (int i = 0; i < 16; ++i)
        r.push_back(static_cast<std::uint8_t>(i * 3));
    r.push_back(CRadioLink::Checksum(r.data() + 1, r.size() - 1));
    r.push_back(0x03);
    return r;
}

Bytes Data1408() {
    Bytes d;
    for (int i = 0; i < 16; ++i)
        d.push_back(static_cast<std::uint8_t>(i * 3));
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FrameWire,
    testing::
        Values(
            WireCase{"Handshake",
                     [](CRadioLink& l, std::uint8_t*) { return l.Handshake(); },
                     {{0x02, 'P', 'a', 0x03}},
                     {AckOf('P', 'a')},
                     1,
                     {}},
            WireCase{
                "StampWrite",
                [](CRadioLink& l, std::uint8_t*) { return l.WriteBlock(32, 8, kStamp.data()); },
                {{0x02, 0x45, 0x61, 0x0D, 0x00, 0x20, 0x00, 0x00, 0x00, 0x1A, 0x21, 0x03, 0x07,
                  0x0C, 0x1A, 0x14, 0x00, 0xAE, 0x03}},
                {AckOf('E', 'a')},
                1,
                {}},
            WireCase{"NineByteWrite",
                     [](CRadioLink& l, std::uint8_t*) {
                         const std::uint8_t d[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
                         return l.WriteBlock(0x0310, 9, d);
                     },
                     {{0x02,
                       'E',
                       'a',
                       14,
                       0,
                       0x10,
                       0x03,
                       0,
                       0,
                       1,
                       2,
                       3,
                       4,
                       5,
                       6,
                       7,
                       8,
                       9,
                       static_cast<std::uint8_t>(-('E' + 'a' + 14 + 0x10 + 0x03 + 45) & 0xFF),
                       0x03}},
                     {AckOf('E', 'a')},
                     1,
                     {}},
            WireCase{"Read1408",
                     [](CRadioLink& l, std::uint8_t* out) { return l.ReadBlock(1408, 16, out); },
                     {{0x02, 0x45, 0x62, 0x80, 0x05, 0x00, 0x00, 0x10, 0x00, 0x03}},
                     {ReadReply1408()},
                     1,
                     Data1408()},
            WireCase{"ModeC",
                     [](CRadioLink& l, std::uint8_t*) { return l.SetMode(2); },
                     {{0x02, 'M', 'a', 0x02, 0x00, 0x03}},
                     {{0x02, 'A', 'c', 'M', 'a', 0x03}},
                     -1,
                     {}},
            WireCase{"ReadTune",
                     [](CRadioLink& l, std::uint8_t* out) { return l.ReadTune(0x0105, out, 2); },
                     {{0x02, 'M', 'a', 0x06, 0x00, 0x03}, {0x02, 'V', 'b', 0x05, 0x01, 0x03}},
                     {AckOf('M', 'a'), {0x02, 'V', 'c', 0x05, 0x01, 0x34, 0x12, 0x03}},
                     1,
                     {0x34, 0x12}},
            // The value of another index is not the answer: all three tries are made.
            WireCase{"ReadTuneOfAnotherIndex",
                     [](CRadioLink& l, std::uint8_t* out) { return l.ReadTune(5, out, 2); },
                     {{0x02, 'M', 'a', 0x06, 0x00, 0x03},
                      {0x02, 'V', 'b', 0x05, 0x00, 0x03},
                      {0x02, 'V', 'b', 0x05, 0x00, 0x03},
                      {0x02, 'V', 'b', 0x05, 0x00, 0x03}},
                     {AckOf('M', 'a'), {0x02, 'V', 'c', 0x06, 0x00, 0x34, 0x12, 0x03}},
                     0,
                     {}},
            WireCase{
                "WriteTune",
                [](CRadioLink& l, std::uint8_t*) {
                    const std::uint8_t d[2] = {0xAB, 0xCD};
                    return l.WriteTune(7, d, 2);
                },
                {{0x02, 'V', 'a', 0x07, 0x00, 0xAB, 0xCD, 0x03}},
                {AckOf('V', 'a')},
                1,
                {}},
            WireCase{"EndAdjustKeep",
                     [](CRadioLink& l, std::uint8_t*) { return l.EndAdjust(1); },
                     {{0x02, 'V', 'j', 0x00, 0x00, 0x03}},
                     {AckOf('V', 'j')},
                     1,
                     {}},
            WireCase{"EndAdjustDiscardWantsItsOwnEcho",
                     [](CRadioLink& l, std::uint8_t*) { return l.EndAdjust(0); },
                     {{0x02, 'V', 'k', 0x00, 0x00, 0x03},
                      {0x02, 'V', 'k', 0x00, 0x00, 0x03},
                      {0x02, 'V', 'k', 0x00, 0x00, 0x03}},
                     {AckOf('V', 'j')},
                     0,
                     {}},
            WireCase{"Output",
                     [](CRadioLink& l, std::uint8_t*) { return l.Output('a', 1); },
                     {{0x02, 'O', 'a', 0x01, 0x00, 0x03}},
                     {AckOf('O', 'a')},
                     1,
                     {}}),
    [](const testing::TestParamInfo<WireCase>& row) { return std::string(row.param.name); });

// ---- Named failure modes of the radio ----

struct FailureCase {
    const char* name;
    SimFault fault;
    std::function<int(CRadioLink&, std::uint8_t* buffer)> op;
    int result;
    std::size_t frames; // requests the radio saw: one per attempt
    LinkError error = LinkError::None;
};

int Shake(CRadioLink& l, std::uint8_t*) {
    return l.Handshake();
}
int Read1408(CRadioLink& l, std::uint8_t* b) {
    return l.ReadBlock(1408, 16, b);
}
int Write32(CRadioLink& l, std::uint8_t*) {
    return l.WriteBlock(32, 8, kStamp.data());
}

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(FrameFailure, EndsInTheCommandsResult) {
    const FailureCase& c = GetParam();
    SimBehaviour radio;
    radio.faults.push_back(c.fault);
    zevtest::SimLink peer(radio);
    std::uint8_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), 0x77);
    EXPECT_EQ(c.op(peer.link, buffer), c.result);
    EXPECT_EQ(peer.sim.Log().size(), c.frames);
    EXPECT_EQ(peer.link.LastError(), c.error);
    if (c.result != 1) {
        for (std::uint8_t b : buffer)
            ASSERT_EQ(b, 0x77) << "a failed read changed the buffer";
    }
    EXPECT_TRUE(peer.sim.Problems().empty());
    EXPECT_FALSE(peer.device.Stalled());
}

// The handshake's request and acknowledgement take 10 byte times (11.46 ms) on the wire; the
// attempt reads from 30 ms on and gives up once 100 ms have passed.
INSTANTIATE_TEST_SUITE_P(
    Radio, FrameFailure,
    testing::Values(
        FailureCase{"NoAnswer", {FaultKind::NoAnswer, "Pa"}, Shake, 0, 3},
        FailureCase{"NoAnswerOnceIsRetried", {FaultKind::NoAnswer, "Pa", -1, 1}, Shake, 1, 2},
        FailureCase{"GarbageBeforeTheReply", {FaultKind::Garbage, "Pa"}, Shake, 0, 1},
        FailureCase{"ShortReply", {FaultKind::ShortReply, "Pa"}, Shake, 0, 3},
        // An acknowledgement of something else is not the answer: every try gets one.
        FailureCase{"WrongAcknowledgement", {FaultKind::WrongAck, "Ea"}, Write32, 0, 3},
        FailureCase{
            "WrongAcknowledgementOnceIsRetried", {FaultKind::WrongAck, "Ea", -1, 1}, Write32, 1, 2},
        FailureCase{
            "BadChecksumIsNotRetried", {FaultKind::BadChecksum, "Eb", 1408}, Read1408, 0, 1},
        FailureCase{
            "ReplyJustInsideTheBudget", {FaultKind::Late, "Eb", -1, -1, 55}, Read1408, 1, 1},
        FailureCase{
            "LastByteJustBeforeTheDeadline", {FaultKind::Late, "Pa", -1, -1, 88}, Shake, 1, 1},
        // The last byte comes a millisecond past the deadline. The retry waits for the line
        // to go quiet before it purges, so that byte is not glued onto the next reply.
        FailureCase{
            "LastByteJustAfterTheDeadline", {FaultKind::Late, "Pa", -1, 1, 89}, Shake, 1, 2},
        FailureCase{
            "LastByteAfterTheDeadlineEveryTime", {FaultKind::Late, "Pa", -1, -1, 89}, Shake, 0, 3},
        FailureCase{
            "ReadReplyStraddlingTheDeadline", {FaultKind::Late, "Eb", 1408, 1, 60}, Read1408, 1, 2},
        // Past 30 + 70 ms the attempt is given up; the late reply then answers the retry.
        FailureCase{"ReplyJustOutsideTheBudget", {FaultKind::Late, "Pa", -1, -1, 150}, Shake, 1, 2},
        FailureCase{
            "ReplyLaterThanEveryAttempt", {FaultKind::Late, "Pa", -1, -1, 400}, Shake, 0, 3},
        FailureCase{"HangUpMidFrame",
                    {FaultKind::HangUp, "Eb", -1, -1, 10},
                    Read1408,
                    0,
                    1,
                    LinkError::HungUp},
        FailureCase{"HangUpBeforeTheReply",
                    {FaultKind::HangUp, "Pa", -1, -1, 0},
                    Shake,
                    0,
                    1,
                    LinkError::HungUp}),
    [](const testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST(FrameProtocol, HangUpAfterFramesEndsTheNextCommand) {
    SimBehaviour radio;
    radio.hangUpAfterFrames = 2;
    zevtest::SimLink peer(radio);
    EXPECT_EQ(peer.link.Handshake(), 1);
    EXPECT_EQ(peer.link.SetMode(3), 1);
    EXPECT_EQ(peer.link.WriteBlock(32, 8, kStamp.data()), 0);
    EXPECT_EQ(peer.link.LastError(), LinkError::HungUp);
    EXPECT_TRUE(peer.sim.HungUp());
    EXPECT_EQ(peer.device.Writes().size(), 2u); // nothing goes out on a line that is gone
}

// Acknowledges every handshake; a framing error comes in with the first acknowledgement.
class NoisyFirstAck final : public zevtest::IFakePeer {
public:
    void OnWrite(const Bytes&, zevtest::FakeDevice& device) override {
        device.Send(AckOf('P', 'a'), std::chrono::milliseconds(1));
        if (m_first)
            device.LineError(std::chrono::milliseconds(2));
        m_first = false;
    }

private:
    bool m_first = true;
};

TEST(FrameProtocol, LineErrorFailsTheAttemptAndTheNextStartsClean) {
    NoisyFirstAck peer;
    zevtest::FakeLink line(&peer);
    const Bytes handshake = {0x02, 'P', 'a', 0x03};
    std::uint8_t reply[6] = {};
    EXPECT_EQ(line.link.Exchange(handshake.data(), handshake.size(), reply, sizeof reply), 0);
    EXPECT_EQ(line.link.LastError(), LinkError::LineError);
    // The next exchange purges the stale acknowledgement and the error state.
    EXPECT_EQ(line.link.Handshake(), 1);
    EXPECT_EQ(line.device.Writes().size(), 2u);
    EXPECT_EQ(line.device.Purged(), 6u);
}

TEST(FrameProtocol, PersistentHandshakeStopsAtAForeignAnswer) {
    SimBehaviour radio;
    radio.faults.push_back({FaultKind::WrongAck, "Pa"});
    zevtest::SimLink peer(radio);
    EXPECT_EQ(peer.link.HandshakePersistent(), 0);
    ASSERT_EQ(peer.sim.Log().size(), 1u);
    EXPECT_EQ(peer.sim.Log()[0].command, "Pa");
    // One attempt and no pause between cycles.
    EXPECT_LT(peer.clock.Elapsed(), std::chrono::milliseconds(100));
}

TEST(FrameProtocol, PersistentHandshakeTriesFourCyclesOfThree) {
    SimBehaviour radio;
    radio.faults.push_back({FaultKind::NoAnswer, "Pa"});
    zevtest::SimLink silent(radio);
    EXPECT_EQ(silent.link.HandshakePersistent(), 0);
    EXPECT_EQ(silent.sim.Log().size(), 12u);
    // Twelve attempts of at least 30 + 70 ms, 20 ms between the cycles, and before each of
    // the two retries of a cycle the quiet time of the resync.
    const int quiet = 4 * 2 * static_cast<int>(proto::ResyncQuietMs);
    EXPECT_GE(silent.clock.Elapsed(), std::chrono::milliseconds(12 * 100 + 3 * 20 + quiet));
    EXPECT_LT(silent.clock.Elapsed(), std::chrono::milliseconds(12 * 101 + 3 * 20 + quiet));

    // Answered in the third cycle: two cycles of three lost frames, then the answer.
    radio.faults = {{FaultKind::NoAnswer, "Pa", -1, 6}};
    zevtest::SimLink late(radio);
    EXPECT_EQ(late.link.HandshakePersistent(), 1);
    EXPECT_EQ(late.sim.Log().size(), 7u);
}

TEST(FrameProtocol, ModeReplies) {
    SimBehaviour radio;
    radio.modesAnsweredC = {2};
    radio.modesIgnored = {6};
    zevtest::SimLink peer(radio);
    EXPECT_EQ(peer.link.SetMode(3), 1);
    EXPECT_EQ(peer.sim.Mode(), 3);
    EXPECT_EQ(peer.link.SetMode(2), -1); // the 'c' acknowledgement: accepted by the callers
    EXPECT_EQ(peer.sim.Mode(), 2);
    EXPECT_EQ(peer.link.SetMode(6), 0);
    // A refused tune mode reads nothing.
    std::uint8_t value[2] = {0x55, 0x55};
    EXPECT_EQ(peer.link.ReadTune(4, value, 2), -1);
    EXPECT_EQ(value[0], 0x55);
    std::vector<std::string> commands;
    for (const auto& e : peer.sim.Log())
        commands.push_back(e.command);
    EXPECT_EQ(commands, (std::vector<std::string>{"Ma", "Ma", "Ma", "Ma", "Ma", "Ma", "Ma", "Ma"}));
}

TEST(FrameProtocol, MemoryAndTuneValuesRoundTrip) {
    zev::sim::SimMemory image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 1);
    SimBehaviour radio;
    radio.tune[9] = {0x10, 0x20, 0x30};
    zevtest::SimLink peer(radio);
    peer.sim.Radio().SetMemory(image);

    zevtest::ExchangeEveryCommand(peer, image, kStamp);
    if (HasFatalFailure())
        return;

    auto expected = image;
    std::copy(kStamp.begin(), kStamp.end(), expected.begin() + 32);
    EXPECT_EQ(peer.sim.Radio().Memory(), expected);
}

// The radio answers a late request and its retry as well: every later reply is one request
// behind. Each block must still hold its own address's data.
TEST(FrameProtocol, AReplyOneRequestBehindIsNotTaken) {
    zev::sim::SimMemory image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i / 16);
    SimBehaviour radio;
    radio.faults.push_back({FaultKind::Late, "Eb", 1408, 1, 120});
    zevtest::SimLink peer(radio);
    peer.sim.Radio().SetMemory(image);
    for (std::uint32_t address = 1392; address < 1488; address += 16) {
        std::uint8_t block[16] = {};
        ASSERT_EQ(peer.link.ReadBlock(address, 16, block), 1) << address;
        EXPECT_EQ(Bytes(block, block + 16),
                  Bytes(image.begin() + address, image.begin() + address + 16))
            << address;
    }
    EXPECT_TRUE(peer.sim.Problems().empty());
}

// Within the three tries: a reply that is not the answer and a bad checksum after a resync
// are failed tries; a bad checksum on a clean first try is the radio's answer and ends it.
TEST(FrameProtocol, EchoAndChecksumAfterAResyncAreFailedTries) {
    struct Case {
        const char* name;
        std::vector<SimFault> faults;
        int result;
        std::size_t frames;
    };
    const Case cases[] = {
        {"BadChecksumAfterAResync",
         {{FaultKind::NoAnswer, "Eb", 1408, 1}, {FaultKind::BadChecksum, "Eb", 1408, 1}},
         1,
         3},
        {"BadChecksumOnTheFirstTryEndsAtOnce", {{FaultKind::BadChecksum, "Eb", 1408, 1}}, 0, 1},
        {"GarbageInFrontOnce", {{FaultKind::Garbage, "Eb", 1408, 1}}, 1, 2},
        {"ShortThenBadChecksumThenShort",
         {{FaultKind::ShortReply, "Eb", 1408, 1},
          {FaultKind::BadChecksum, "Eb", 1408, 1},
          {FaultKind::ShortReply, "Eb", 1408, 1}},
         0,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimBehaviour radio;
        radio.faults = c.faults;
        zevtest::SimLink peer(radio);
        std::uint8_t block[16];
        std::fill(std::begin(block), std::end(block), 0x77);
        EXPECT_EQ(peer.link.ReadBlock(1408, 16, block), c.result);
        EXPECT_EQ(peer.sim.Log().size(), c.frames);
        if (c.result == 1) {
            EXPECT_EQ(Bytes(block, block + 16), Bytes(16, 0xFF));
        } else {
            EXPECT_EQ(Bytes(block, block + 16), Bytes(16, 0x77));
        }
    }
}

// A reply that echoes another address, the right command letters and a good checksum is
// still not this request's answer.
TEST(FrameProtocol, TheEchoedAddressAndLengthDecide) {
    auto replyFor = [](std::uint32_t address, std::uint16_t count) {
        Bytes r = {0x02, 'E', 'b'};
        for (int i = 0; i < 4; ++i)
            r.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
        r.push_back(static_cast<std::uint8_t>(count));
        r.push_back(static_cast<std::uint8_t>(count >> 8));
        for (int i = 0; i < count; ++i)
            r.push_back(static_cast<std::uint8_t>(address + i));
        r.push_back(CRadioLink::Checksum(r.data() + 1, r.size() - 1));
        r.push_back(0x03);
        return r;
    };
    struct Case {
        const char* name;
        std::vector<Bytes> replies;
        int result;
    };
    const Bytes right = replyFor(1408, 16);
    Bytes noEtx = right;
    noEtx.back() = 0x00;
    Bytes otherLetter = right;
    otherLetter[2] = 'a';
    otherLetter[otherLetter.size() - 2] =
        CRadioLink::Checksum(otherLetter.data() + 1, otherLetter.size() - 3);
    Bytes otherLength = right; // 16 + 256 bytes, as the length field says
    otherLength[8] = 0x01;
    otherLength[otherLength.size() - 2] =
        CRadioLink::Checksum(otherLength.data() + 1, otherLength.size() - 3);
    const Case cases[] = {
        {"Right", {right}, 1},
        {"OtherAddressEveryTime", {replyFor(1392, 16), replyFor(1392, 16), replyFor(1392, 16)}, 0},
        {"OtherAddressThenRight", {replyFor(1392, 16), right}, 1},
        {"OtherLength", {otherLength, otherLength, otherLength}, 0},
        {"OtherCommandLetter", {otherLetter, otherLetter, otherLetter}, 0},
        {"NoEtx", {noEtx, noEtx, noEtx}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t next = 0;
        zevtest::ScriptedPeer peer(
            [&](const Bytes&) { return next < c.replies.size() ? c.replies[next++] : Bytes{}; });
        zevtest::FakeLink line(&peer);
        std::uint8_t block[16] = {};
        EXPECT_EQ(line.link.ReadBlock(1408, 16, block), c.result);
        if (c.result == 1) {
            EXPECT_EQ(Bytes(block, block + 16), Bytes(right.begin() + 9, right.begin() + 25));
        }
    }
}

// A write acknowledgement names only the command. When an earlier write needed a retry, its
// second acknowledgement may still come; the next write must not take it for its own while
// its own frame was lost.
TEST(FrameProtocol, ALateAcknowledgementIsNotTakenByTheNextWrite) {
    SimBehaviour radio;
    // Both answers to the write at 32 come 150 ms late: the retry takes the first, and the
    // second is still on its way when the next write goes out.
    radio.faults.push_back({FaultKind::Late, "Ea", 32, 2, 150});
    radio.faults.push_back({FaultKind::NoAnswer, "Ea", 48});
    zevtest::SimLink peer(radio);
    const std::uint8_t data[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(peer.link.WriteBlock(32, 16, data), 1);
    EXPECT_EQ(peer.link.WriteBlock(48, 16, data), 0);
    EXPECT_EQ(peer.sim.Radio().Memory()[48], 0xFF); // the radio never took the block at 48
    // A block of its own, after a write that needed no retry, goes at once.
    zevtest::SimLink clean(SimBehaviour{});
    ASSERT_EQ(clean.link.WriteBlock(32, 16, data), 1);
    const auto before = clean.clock.Elapsed();
    ASSERT_EQ(clean.link.WriteBlock(48, 16, data), 1);
    EXPECT_LT(clean.clock.Elapsed() - before, std::chrono::milliseconds(100));
}
