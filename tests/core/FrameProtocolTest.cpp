// The frame protocol of CRadioLink: the bytes it sends, and how every command ends against a
// radio that misbehaves in a named way.

#include "LinkPeers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zev;
using zev::sim::FaultKind;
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
        [&](const Bytes&) { return next < c.requests.size() ? c.requests[next].size() : 1u; },
        [&](const Bytes&) { return next < c.replies.size() ? c.replies[next++] : Bytes{}; });
    CRadioLink link;
    ASSERT_EQ(link.Open(peer.Device()), 1);
    ASSERT_EQ(link.Configure(9600, 8, 0, 2), 1);
    link.SetDeadline(70);
    std::uint8_t out[32] = {};
    EXPECT_EQ(c.op(link, out), c.result);
    EXPECT_EQ(peer.Requests(), c.requests);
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
            WireCase{"ReadTuneOfAnotherIndex",
                     [](CRadioLink& l, std::uint8_t* out) { return l.ReadTune(5, out, 2); },
                     {{0x02, 'M', 'a', 0x06, 0x00, 0x03}, {0x02, 'V', 'b', 0x05, 0x00, 0x03}},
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
                     {{0x02, 'V', 'k', 0x00, 0x00, 0x03}},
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
    auto options = zevtest::FastOptions();
    options.faults.push_back(c.fault);
    zevtest::SimLink peer(options);
    std::uint8_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), 0x77);
    EXPECT_EQ(c.op(peer.link, buffer), c.result);
    ASSERT_TRUE(peer.sim.WaitForFrames(c.frames, std::chrono::seconds(2)));
    EXPECT_EQ(peer.sim.Log().size(), c.frames);
    EXPECT_EQ(peer.link.LastError(), c.error);
    if (c.result != 1) {
        for (std::uint8_t b : buffer)
            ASSERT_EQ(b, 0x77) << "a failed read changed the buffer";
    }
    EXPECT_TRUE(peer.sim.Problems().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Radio, FrameFailure,
    testing::Values(
        FailureCase{"NoAnswer", {FaultKind::NoAnswer, "Pa"}, Shake, 0, 3},
        FailureCase{"NoAnswerOnceIsRetried", {FaultKind::NoAnswer, "Pa", -1, 1}, Shake, 1, 2},
        FailureCase{"GarbageBeforeTheReply", {FaultKind::Garbage, "Pa"}, Shake, 0, 1},
        FailureCase{"ShortReply", {FaultKind::ShortReply, "Pa"}, Shake, 0, 3},
        FailureCase{"WrongAcknowledgement", {FaultKind::WrongAck, "Ea"}, Write32, 0, 1},
        FailureCase{
            "BadChecksumIsNotRetried", {FaultKind::BadChecksum, "Eb", 1408}, Read1408, 0, 1},
        FailureCase{
            "ReplyJustInsideTheBudget", {FaultKind::Late, "Eb", -1, -1, 55}, Read1408, 1, 1},
        // Past 30 + 70 ms the attempt is given up; the late reply then answers the retry.
        FailureCase{"ReplyJustOutsideTheBudget", {FaultKind::Late, "Pa", -1, -1, 150}, Shake, 1, 2},
        FailureCase{
            "ReplyLaterThanEveryAttempt", {FaultKind::Late, "Pa", -1, -1, 400}, Shake, 0, 3},
        FailureCase{"HangUpMidFrame",
                    {FaultKind::HangUp, "Eb", -1, -1, 10},
                    Read1408,
                    0,
                    1,
                    LinkError::HungUp}),
    [](const testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST(FrameProtocol, HangUpAfterFramesEndsTheNextCommand) {
    auto options = zevtest::FastOptions();
    options.hangUpAfterFrames = 2;
    zevtest::SimLink peer(options);
    EXPECT_EQ(peer.link.Handshake(), 1);
    EXPECT_EQ(peer.link.SetMode(3), 1);
    EXPECT_EQ(peer.link.WriteBlock(32, 8, kStamp.data()), 0);
    EXPECT_EQ(peer.link.LastError(), LinkError::HungUp);
    EXPECT_TRUE(peer.sim.HungUp());
}

TEST(FrameProtocol, PersistentHandshakeStopsAtAForeignAnswer) {
    auto options = zevtest::FastOptions();
    options.faults.push_back({FaultKind::WrongAck, "Pa"});
    zevtest::SimLink peer(options);
    EXPECT_EQ(peer.link.HandshakePersistent(), 0);
    EXPECT_EQ(peer.Commands(1), std::vector<std::string>{"Pa"});
}

TEST(FrameProtocol, PersistentHandshakeTriesFourCyclesOfThree) {
    auto options = zevtest::FastOptions();
    options.faults.push_back({FaultKind::NoAnswer, "Pa"});
    zevtest::SimLink silent(options);
    EXPECT_EQ(silent.link.HandshakePersistent(), 0);
    EXPECT_EQ(silent.Commands(12).size(), 12u);

    // Answered in the third cycle: two cycles of three lost frames, then the answer.
    options.faults = {{FaultKind::NoAnswer, "Pa", -1, 6}};
    zevtest::SimLink late(options);
    EXPECT_EQ(late.link.HandshakePersistent(), 1);
    EXPECT_EQ(late.Commands(7).size(), 7u);
}

TEST(FrameProtocol, ModeReplies) {
    auto options = zevtest::FastOptions();
    options.modesAnsweredC = {2};
    options.modesIgnored = {6};
    zevtest::SimLink peer(options);
    EXPECT_EQ(peer.link.SetMode(3), 1);
    EXPECT_EQ(peer.sim.Mode(), 3);
    EXPECT_EQ(peer.link.SetMode(2), -1); // the 'c' acknowledgement: accepted by the callers
    EXPECT_EQ(peer.sim.Mode(), 2);
    EXPECT_EQ(peer.link.SetMode(6), 0);
    // A refused tune mode reads nothing.
    std::uint8_t value[2] = {0x55, 0x55};
    EXPECT_EQ(peer.link.ReadTune(4, value, 2), -1);
    EXPECT_EQ(value[0], 0x55);
    auto commands = peer.Commands(8);
    EXPECT_EQ(commands, (std::vector<std::string>{"Ma", "Ma", "Ma", "Ma", "Ma", "Ma", "Ma", "Ma"}));
}

TEST(FrameProtocol, MemoryAndTuneValuesRoundTrip) {
    zevtest::TestHome home(false);
    std::string image(2048, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7 + 1);
    home.WriteFile("radio.img", image);
    auto options = zevtest::FastOptions();
    options.memoryFile = home.Path("radio.img");
    options.saveFile = home.Path("saved.img");
    options.tune[9] = {0x10, 0x20, 0x30};
    {
        zevtest::SimLink peer(options);
        std::uint8_t block[16];
        ASSERT_EQ(peer.link.ReadBlock(2032, 16, block), 1);
        EXPECT_EQ(Bytes(block, block + 16), Bytes(image.begin() + 2032, image.end()));
        ASSERT_EQ(peer.link.WriteBlock(32, 8, kStamp.data()), 1);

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
    std::string saved = home.ReadFile("saved.img");
    ASSERT_EQ(saved.size(), 2048u);
    std::string expected = image;
    std::copy(kStamp.begin(), kStamp.end(), expected.begin() + 32);
    EXPECT_EQ(saved, expected);
}
