// The simulated radio's responder on its own: a table of request frames and what the radio
// makes of each, written from the protocol description (frames spelt out byte by byte, the
// checksums worked out here), then the state it keeps between frames.

#include "sim/SimResponder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zev::sim;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The byte that makes `covered` add up to 0 modulo 256.
std::uint8_t Negated(const Bytes& covered) {
    // Summed in an unsigned int rather than a byte so the total keeps every carry until the
    // modulo. For SignalReply's covered bytes 'B' 'b' 07 00 01 00 02, this gives 66+98+7+0+1+0+2 =
    // 174.
    unsigned sum = 0;
    for (std::uint8_t b : covered)
        sum += b;
    // Computes 256 minus the remainder, then applies modulo 256 again so a sum that is already a
    // multiple of 256 gives 0 rather than 256. For 174 the result is 82 (0x52), and 174+82 = 256.
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

// An acknowledgement frame: STX, 'A', a second letter and the two command letters it answers, then
// ETX, with no checksum. The second letter is 'a' unless given; the ModeAnsweredC row passes 'c'.
Bytes Ack(std::uint8_t x, std::uint8_t y, std::uint8_t second = 'a') {
    return {0x02, 'A', second, x, y, 0x03};
}

// The handshake: STX 'P' 'a' ETX, four bytes with no fields. A plain responder answers it with
// Ack('P', 'a').
const Bytes kHandshake = {0x02, 'P', 'a', 0x03};
// A memory write of the eight-byte stamp: bytes 9 to 16 are the data, byte 17 is the checksum and
// byte 18 is ETX. Bytes 1 to 16 sum to 338, which is 82 modulo 256, and 0xAE (174) brings that to
// 256. Flipping byte 17, as WriteWithABadChecksum does, therefore spoils only the checksum.
const Bytes kStampFrame = {0x02, 0x45, 0x61, 0x0D, 0x00, 0x20, 0x00, 0x00, 0x00, 0x1A,
                           0x21, 0x03, 0x07, 0x0C, 0x1A, 0x14, 0x00, 0xAE, 0x03};

// The reply to an Eb read of 16 bytes at 1408 (0x80 0x05, low byte first) when nothing has been
// written there. It echoes the request's eight header bytes, then gives 16 bytes of 0xFF and the
// checksum. The checksum works out to 0xD4: the header's 316 plus 16*255 makes 4396, which is 44
// modulo 256.
Bytes ErasedRead1408() {
    Bytes covered = {'E', 'b', 0x80, 0x05, 0x00, 0x00, 0x10, 0x00};
    covered.insert(covered.end(), 16, 0xFF);
    Bytes reply = {0x02};
    reply.insert(reply.end(), covered.begin(), covered.end());
    // The checksum covers every byte between STX and itself, but not STX or ETX.
    reply.push_back(Negated(covered));
    reply.push_back(0x03);
    return reply;
}

// Expects the signal item 7 to answer with the value 2 that AnswerEachFrame puts in
// identity.signal.
Bytes SignalReply() {
    // Six header bytes: 'B' 'b', the item, 00, the length 1 as two bytes; then the data.
    const Bytes covered = {'B', 'b', 0x07, 0x00, 0x01, 0x00, 0x02};
    Bytes reply = {0x02};
    reply.insert(reply.end(), covered.begin(), covered.end());
    reply.push_back(Negated(covered));
    reply.push_back(0x03);
    return reply;
}

// Returns a copy with one byte XORed, so a fixed frame can be spoiled at one place while the
// shared constant stays intact. The index must lie inside the frame; for example, 8 in SignalReply
// is its checksum byte.
Bytes With(Bytes bytes, std::size_t at, std::uint8_t flip) {
    bytes[at] ^= flip;
    return bytes;
}

// One parameterised case: the bytes to feed one at a time, and what the single resulting SimAction
// and the problem list must hold. The fields after note have defaults, so short rows expect delay
// 0, no hang-up and no problem.
struct FrameRow {
    const char* name;
    // Adjusts the behaviour after AnswerEachFrame has set identity.signal to 2 and before the
    // responder is built from it.
    std::function<void(SimBehaviour&)> setUp;
    Bytes input;
    // False only for input that stops mid-frame; then no action is expected and nothing further is
    // checked.
    bool frame;  // the input completes a frame
    Bytes reply; // what goes back
    // Compared with the action's log entry note; empty for ordinary frames.
    std::string note;
    int delayMs = 0;
    bool hangUp = false;
    // Must appear as a substring of the one problem recorded.
    std::string problem = {}; // a finding that must be listed; empty: none at all
};

// gtest uses this overload to print a FrameRow parameter, so failure output shows the row's name
// instead of a raw dump of its bytes.
void PrintTo(const FrameRow& row, std::ostream* os) {
    *os << row.name;
}

// No-op set-up for rows that use the default behaviour.
void Plain(SimBehaviour&) {}

// Builds a fault on one command with -1 in the two fields where FaultsHitTheirCommandWhereAndCount
// puts address 16 and a count of 2. Value is the fault's parameter, such as the 40 ms of Late or
// the 2 of ShortReply.
SimFault On(FaultKind kind, const char* command, int value = 0) {
    return SimFault{kind, command, -1, -1, value};
}

class SimFrames : public testing::TestWithParam<FrameRow> {};

TEST_P(SimFrames, AnswerEachFrame) {
    const FrameRow& row = GetParam();
    SimBehaviour behaviour;
    // Set before setUp so SignalReply's data byte 0x02 matches, while a row can still override it.
    behaviour.identity.signal = 2;
    row.setUp(behaviour);
    CSimResponder radio(behaviour);
    std::vector<SimAction> actions;
    // Feeds one byte at a time, as a serial line would; Receive yields an action only on the byte
    // that completes a frame.
    for (std::uint8_t b : row.input) {
        if (auto action = radio.Receive(b))
            actions.push_back(*action);
    }
    // Exactly one action is expected for a complete frame. This is an ASSERT because the checks
    // below read front(), which would be undefined on an empty vector.
    ASSERT_EQ(actions.size(), row.frame ? 1u : 0u);
    if (!row.frame)
        return;
    const SimAction& a = actions.front();
    EXPECT_EQ(a.reply, row.reply);
    EXPECT_EQ(a.entry.note, row.note);
    // For the Late row, this is the behaviour's 5 ms plus the fault's 40 ms, so 45.
    EXPECT_EQ(a.delay, std::chrono::milliseconds(row.delayMs));
    EXPECT_EQ(a.hangUp, row.hangUp);
    if (row.problem.empty()) {
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // called only when the list is not empty.
        EXPECT_TRUE(radio.Problems().empty()) << radio.Problems().front();
    } else {
        ASSERT_EQ(radio.Problems().size(), 1u);
        // Exactly one problem may be recorded, and its text only needs to contain row.problem. For
        // example, a read of 16 at 0x07F8 (2040) yields "memory access outside the memory: Eb
        // 2040+16".
        EXPECT_NE(radio.Problems().front().find(row.problem), std::string::npos)
            << radio.Problems().front();
    }
}

// The last argument names each case after row.name, so the names must stay unique and use only
// identifier characters.
INSTANTIATE_TEST_SUITE_P(
    Requests, SimFrames,
    testing::
        Values(
            FrameRow{"Handshake", Plain, kHandshake, true, Ack('P', 'a'), ""},
            FrameRow{"Mode", Plain, {0x02, 'M', 'a', 0x03, 0x00, 0x03}, true, Ack('M', 'a'), ""},
            FrameRow{"ModeAnsweredC", [](SimBehaviour& b) { b.modesAnsweredC = {2}; },
                     Bytes{0x02, 'M', 'a', 0x02, 0x00, 0x03}, true, Ack('M', 'a', 'c'), ""},
            FrameRow{"ModeRefused", [](SimBehaviour& b) { b.modesIgnored = {6}; },
                     Bytes{0x02, 'M', 'a', 0x06, 0x00, 0x03}, true, Bytes{}, "mode refused"},
            FrameRow{"ReadMemory",
                     Plain,
                     {0x02, 'E', 'b', 0x80, 0x05, 0x00, 0x00, 0x10, 0x00, 0x03},
                     true,
                     ErasedRead1408(),
                     ""},
            FrameRow{"WriteMemory", Plain, kStampFrame, true, Ack('E', 'a'), ""},
            FrameRow{"WriteWithABadChecksum", Plain, With(kStampFrame, 17, 0x01), true, Bytes{},
                     "bad checksum", 0, false, "bad checksum in a Ea frame"},
            FrameRow{"ReadOutsideTheMemory",
                     Plain,
                     {0x02, 'E', 'b', 0xF8, 0x07, 0x00, 0x00, 0x10, 0x00, 0x03},
                     true,
                     {},
                     "outside the memory",
                     0,
                     false,
                     "memory access outside the memory: Eb 2040+16"},
            FrameRow{"IdentifySignal",
                     Plain,
                     {0x02, 'B', 'b', 0x07, 0x00, 0x03},
                     true,
                     SignalReply(),
                     ""},
            FrameRow{"IdentifyUnknownItem",
                     Plain,
                     {0x02, 'B', 'b', 0x09, 0x00, 0x03},
                     true,
                     {},
                     "unknown item",
                     0,
                     false,
                     "identify of an unknown item 9"},
            FrameRow{"ReadTuneOfDefaultLength",
                     Plain,
                     {0x02, 'V', 'b', 0x09, 0x00, 0x03},
                     true,
                     {0x02, 'V', 'c', 0x09, 0x00, 0x00, 0x00, 0x03},
                     ""},
            FrameRow{"WriteTune",
                     Plain,
                     {0x02, 'V', 'a', 0x09, 0x00, 0xAB, 0xCD, 0x03},
                     true,
                     Ack('V', 'a'),
                     ""},
            FrameRow{"EndAdjustKeep",
                     Plain,
                     {0x02, 'V', 'j', 0x00, 0x00, 0x03},
                     true,
                     Ack('V', 'j'),
                     ""},
            FrameRow{"EndAdjustDiscard",
                     Plain,
                     {0x02, 'V', 'k', 0x00, 0x00, 0x03},
                     true,
                     Ack('V', 'k'),
                     ""},
            FrameRow{"Output",
                     Plain,
                     {0x02, 'O', 'a', 0x01, 0x00, 0x03},
                     true,
                     Ack('O', 'a'),
                     "transmit on (a)"},
            FrameRow{"OutputOffWhenIdle",
                     Plain,
                     {0x02, 'O', 'b', 0x00, 0x00, 0x03},
                     true,
                     Ack('O', 'b'),
                     "transmit off (was not transmitting)"},
            FrameRow{"JunkBeforeTheFrameIsSkipped",
                     Plain,
                     {0xA5, 0x00, 0x02, 'P', 'a', 0x03},
                     true,
                     Ack('P', 'a'),
                     ""},
            FrameRow{"UnknownCommand",
                     Plain,
                     {0x02, 'Z'},
                     true,
                     {},
                     "unknown command",
                     0,
                     false,
                     "unknown command"},
            FrameRow{"FrameNotEndingIn03",
                     Plain,
                     {0x02, 'P', 'a', 0x04},
                     true,
                     {},
                     "frame does not end in 03",
                     0,
                     false,
                     "frame does not end in 03 in a Pa frame"},
            FrameRow{"HalfAFrameIsNoFrame", Plain, {0x02, 'E', 'b', 0x00}, false, {}, ""},
            // Faults, and the line's part in them: the delay and the hang-up.
            FrameRow{"NoAnswer",
                     [](SimBehaviour& b) { b.faults = {On(FaultKind::NoAnswer, "Pa")}; },
                     kHandshake, true, Bytes{}, "fault: no answer"},
            FrameRow{"Garbage", [](SimBehaviour& b) { b.faults = {On(FaultKind::Garbage, "Pa")}; },
                     kHandshake, true, Bytes{0xA5, 0xA5, 0xA5, 0x02, 'A', 'a', 'P', 'a', 0x03},
                     "fault: garbage"},
            FrameRow{"ShortReply",
                     [](SimBehaviour& b) { b.faults = {On(FaultKind::ShortReply, "Pa", 2)}; },
                     kHandshake, true, Bytes{0x02, 'A', 'a', 'P'}, "fault: short reply"},
            FrameRow{"BadChecksum",
                     [](SimBehaviour& b) { b.faults = {On(FaultKind::BadChecksum, "Bb")}; },
                     Bytes{0x02, 'B', 'b', 0x07, 0x00, 0x03}, true, With(SignalReply(), 8, 0x5A),
                     "fault: bad checksum"},
            FrameRow{"WrongAck",
                     [](SimBehaviour& b) { b.faults = {On(FaultKind::WrongAck, "Pa")}; },
                     kHandshake, true, Bytes{0x02, 'A', 'a', 'P', 'a' ^ 0x01, 0x03},
                     "fault: wrong acknowledgement"},
            FrameRow{
                "Late",
                [](SimBehaviour& b) {
                    // The behaviour's own reply delay; the expected 45 ms shows it is added to the
                    // Late fault's 40.
                    b.replyDelayMs = 5;
                    b.faults = {On(FaultKind::Late, "Pa", 40)};
                },
                kHandshake, true, Ack('P', 'a'), "fault: late", 45},
            FrameRow{"HangUpMidFrame",
                     [](SimBehaviour& b) { b.faults = {On(FaultKind::HangUp, "Pa", 2)}; },
                     kHandshake, true, Bytes{0x02, 'A'}, "fault: hang-up", 0, true},
            FrameRow{"HangUpAfterFrames", [](SimBehaviour& b) { b.hangUpAfterFrames = 1; },
                     kHandshake, true, Ack('P', 'a'), "", 0, true}),
    [](const testing::TestParamInfo<FrameRow>& row) { return std::string(row.param.name); });

// Feeds whole frames; the actions in order.
std::vector<SimAction> Feed(CSimResponder& radio, const std::vector<Bytes>& frames) {
    // Actions from all frames go into one list in arrival order. A frame that yields none adds
    // nothing, so callers check the count before indexing.
    std::vector<SimAction> actions;
    for (const Bytes& frame : frames) {
        for (std::uint8_t b : frame) {
            if (auto action = radio.Receive(b))
                actions.push_back(*action);
        }
    }
    return actions;
}

} // namespace

TEST(SimResponder, KeepsMemoryTuneValuesAndModeBetweenFrames) {
    CSimResponder radio(SimBehaviour{});
    // The responder starts in mode 1, before any Ma frame arrives.
    EXPECT_EQ(radio.Mode(), 1);
    // In order, these frames set mode 3, write the stamp at 32, read 8 bytes back from 0x20, write
    // two tune bytes to index 9, and read index 9.
    auto actions = Feed(radio, {{0x02, 'M', 'a', 0x03, 0x00, 0x03},
                                kStampFrame,
                                {0x02, 'E', 'b', 0x20, 0x00, 0x00, 0x00, 0x08, 0x00, 0x03},
                                {0x02, 'V', 'a', 0x09, 0x00, 0x11, 0x22, 0x03},
                                {0x02, 'V', 'b', 0x09, 0x00, 0x03}});
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(radio.Mode(), 3);
    EXPECT_EQ(actions[1].entry.mode, 3); // the mode when the frame came
    // The stamp reads back as it was written.
    EXPECT_EQ(Bytes(actions[2].reply.begin() + 9, actions[2].reply.end() - 2),
              Bytes(kStampFrame.begin() + 9, kStampFrame.begin() + 17));
    // The write also lands in the memory image at offsets 32 to 39.
    EXPECT_EQ(Bytes(radio.Memory().begin() + 32, radio.Memory().begin() + 40),
              Bytes(kStampFrame.begin() + 9, kStampFrame.begin() + 17));
    EXPECT_EQ(radio.TuneValues().at(9), (Bytes{0x11, 0x22}));
    // The Vc reply carries index 9 and the two stored bytes, in place of the 00 00 that
    // ReadTuneOfDefaultLength gets.
    EXPECT_EQ(actions[4].reply, (Bytes{0x02, 'V', 'c', 0x09, 0x00, 0x11, 0x22, 0x03}));
    EXPECT_TRUE(radio.Problems().empty());
}

TEST(SimResponder, ATuneWriteIsAsLongAsTheValueItReplaces) {
    SimBehaviour behaviour;
    // Index 4 starts with three bytes, so its Va frame carries three data bytes; index 5 has no
    // stored value and takes two.
    behaviour.tune[4] = {1, 2, 3};
    CSimResponder radio(behaviour);
    // Three data bytes for index 4, two for any other.
    auto actions = Feed(radio, {{0x02, 'V', 'a', 0x04, 0x00, 7, 8, 9, 0x03},
                                {0x02, 'V', 'a', 0x05, 0x00, 7, 8, 0x03}});
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].entry.length, 3);
    EXPECT_EQ(actions[1].entry.length, 2);
    // The new value replaces the old one whole, at the same length.
    EXPECT_EQ(radio.TuneValues().at(4), (Bytes{7, 8, 9}));
}

TEST(SimResponder, FaultsHitTheirCommandWhereAndCount) {
    SimBehaviour behaviour;
    // Only Eb frames at address 16 are hit, and only twice.
    behaviour.faults = {SimFault{FaultKind::NoAnswer, "Eb", 16, 2, 0}};
    CSimResponder radio(behaviour);
    const Bytes at0 = {0x02, 'E', 'b', 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x03};
    const Bytes at16 = {0x02, 'E', 'b', 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x03};
    // at0 and the handshake pass between the hits untouched, and the fifth frame is answered
    // because both hits have been used.
    auto actions = Feed(radio, {at0, at16, kHandshake, at16, at16});
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_FALSE(actions[0].reply.empty()); // another address
    EXPECT_TRUE(actions[1].reply.empty());  // first hit
    EXPECT_FALSE(actions[2].reply.empty()); // another command
    EXPECT_TRUE(actions[3].reply.empty());  // second hit
    EXPECT_FALSE(actions[4].reply.empty()); // used up
}

TEST(SimResponder, APartialFrameDroppedByTheLineIsNoted) {
    CSimResponder radio(SimBehaviour{});
    // Neither byte completes a frame, so Receive yields nothing.
    EXPECT_FALSE(radio.Receive(0x02));
    EXPECT_FALSE(radio.Receive('E'));
    EXPECT_TRUE(radio.InFrame());
    // Dropping the partial frame clears the frame in progress and records exactly one problem, as
    // the checks below show.
    radio.DropPartialFrame();
    EXPECT_FALSE(radio.InFrame());
    ASSERT_EQ(radio.Problems().size(), 1u);
    EXPECT_EQ(radio.Problems().front(), "an incomplete frame was dropped");
    // The next frame is read from its own start.
    auto actions = Feed(radio, {kHandshake});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].reply, Ack('P', 'a'));
    // No byte of the handshake was counted as junk, so the dropped frame left no state that made
    // the responder skip it.
    EXPECT_EQ(radio.JunkBytes(), 0u);
}
