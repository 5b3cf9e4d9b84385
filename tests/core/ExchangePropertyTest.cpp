// Seeded fault schedules over the whole read, the whole write and the identification, on the
// fake line and its clock. The radio is the simulated radio's responder; between it and the
// tool every reply may come late, short, in pieces, twice in a row, behind the leftovers of an
// earlier reply or between garbage, with a byte lost or changed, and a request may be lost.
// Whatever the schedule:
//   - a read returns exactly the radio's memory, or fails naming an address;
//   - a write leaves the image in every block it reports done, or fails naming the block
//     from which the radio may be partly written;
//   - the identification returns exactly the radio's identity, or fails.
// Never a wrong success.
//
// The radio answers each frame it receives, in order, at most 400 ms late. A reply may come
// twice in a row at once (the line repeats it); a second answer that comes later is the
// answer to a retry the radio received as well. (A write acknowledgement names only the
// command: one repeated long after, with the next write's frame lost, could not be told from
// that write's own; only a read-back finds such a write.)

#include "LinkPeers.h"
#include "StoreFixture.h"
#include "core/transfer/Transfer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>

using namespace zev;
using zevtest::Bytes;
using zevtest::Nanos;

namespace {
using std::chrono::milliseconds;

// How often each fault hits a reply (or a request), per thousand. A read or a write is some
// 130 exchanges: at these rates about half of them meet a fault that ends them, most meet
// several that they get through, and the faults meet one another.
struct FaultRates {
    int lostRequest = 10;
    int late = 20;
    int shortReply = 8;
    int split = 30;
    int duplicate = 15;
    int leftover = 10;
    int garbage = 10;
    int droppedByte = 5;
    int changedByte = 3;
};

// The simulated radio behind the fake line, with a seeded fault schedule on its line.
class FaultyLine final : public zevtest::IFakePeer {
public:
    FaultyLine(sim::SimBehaviour behaviour, std::uint32_t seed, FaultRates rates)
        : m_radio(std::move(behaviour)), m_rng(seed), m_rates(rates) {}

    sim::CSimResponder& Radio() { return m_radio; }
    int Faults() const { return m_faults; }

    void OnWrite(const Bytes& bytes, zevtest::FakeDevice& device) override {
        const Nanos byteTime = sim::CSimLine::ByteTime;
        if (Hit(m_rates.lostRequest) && bytes.size() > 1) {
            // A byte of the request is lost: the radio sees an unfinished frame and drops it.
            for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
                m_radio.Receive(bytes[i]);
            m_radio.DropPartialFrame();
            ++m_faults;
            return;
        }
        Nanos wire{};
        for (std::uint8_t b : bytes) {
            wire += byteTime;
            auto action = m_radio.Receive(b);
            if (action && !action->reply.empty())
                Answer(action->reply, wire + action->delay, device);
        }
    }

private:
    bool Hit(int perMille) { return Roll(1000) < perMille; }
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    Bytes Junk(int n) {
        Bytes junk;
        for (int i = 0; i < n; ++i)
            junk.push_back(static_cast<std::uint8_t>(Roll(256)));
        return junk;
    }

    void Answer(Bytes reply, Nanos start, zevtest::FakeDevice& device) {
        const Bytes clean = reply;
        const Nanos byteTime = sim::CSimLine::ByteTime;
        if (Hit(m_rates.late)) {
            start += milliseconds(Roll(401));
            ++m_faults;
        }
        if (Hit(m_rates.shortReply)) {
            reply.resize(reply.size() - static_cast<std::size_t>(1 + Roll(3)));
            ++m_faults;
        }
        if (Hit(m_rates.droppedByte)) {
            reply.erase(reply.begin() + Roll(static_cast<int>(reply.size())));
            ++m_faults;
        } else if (Hit(m_rates.changedByte)) {
            reply[static_cast<std::size_t>(Roll(static_cast<int>(reply.size())))] ^=
                static_cast<std::uint8_t>(1 + Roll(255));
            ++m_faults;
        }
        if (Hit(m_rates.leftover) && m_lastReply.size() > 1) {
            // A piece of the tail of an earlier reply comes first. (A whole earlier reply
            // once more would be a reply to no request: a radio never sends one.)
            const auto keep = static_cast<long>(1 + Roll(static_cast<int>(m_lastReply.size()) - 1));
            reply.insert(reply.begin(), m_lastReply.end() - keep, m_lastReply.end());
            ++m_faults;
        }
        if (Hit(m_rates.garbage)) {
            const Bytes junk = Junk(1 + Roll(6));
            reply.insert(Roll(2) ? reply.begin() : reply.end(), junk.begin(), junk.end());
            ++m_faults;
        }
        m_lastReply = clean;
        // In pieces: up to three, with pauses of up to 20 ms between them.
        std::vector<Bytes> pieces{reply};
        if (Hit(m_rates.split) && reply.size() > 2) {
            pieces.clear();
            std::size_t at = 0;
            const int cuts = 1 + Roll(2);
            for (int c = 0; c < cuts && at + 1 < reply.size(); ++c) {
                const std::size_t cut =
                    at + 1 +
                    static_cast<std::size_t>(Roll(static_cast<int>(reply.size() - at - 1)));
                pieces.emplace_back(reply.begin() + static_cast<long>(at),
                                    reply.begin() + static_cast<long>(cut));
                at = cut;
            }
            pieces.emplace_back(reply.begin() + static_cast<long>(at), reply.end());
            ++m_faults;
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            device.Send(pieces[i], start, byteTime);
            start += byteTime * static_cast<long>(pieces[i].size());
            if (i + 1 < pieces.size())
                start += milliseconds(Roll(21));
        }
        if (Hit(m_rates.duplicate)) {
            // The same reply once more, at once.
            device.Send(clean, start + milliseconds(Roll(6)), byteTime);
            ++m_faults;
        }
    }

    sim::CSimResponder m_radio;
    std::mt19937 m_rng;
    FaultRates m_rates;
    Bytes m_lastReply;
    int m_faults = 0;
};

sim::SimBehaviour TestRadio(std::mt19937& rng) {
    sim::SimBehaviour b;
    b.identity.modelId = "TP300";
    b.identity.version = "1.01.20";
    b.identity.lowUnits = 44600000;
    b.identity.highUnits = 44600000;
    // Names of varying length, so that two schedules differ in their identify replies too.
    b.identity.modelName = "Tester" + std::to_string(rng() % 1000);
    return b;
}

sim::SimMemory RandomMemory(std::mt19937& rng) {
    sim::SimMemory m{};
    // Many 02 and 03 bytes: the values a frame's ends are made of.
    for (auto& b : m) {
        const auto r = rng() % 8;
        b = r == 0 ? 0x02 : r == 1 ? 0x03 : static_cast<std::uint8_t>(rng());
    }
    return m;
}

class SilentObserver : public ITransferObserver {
public:
    void OnProgress(int, int) override {}
};

// A transfer on the faulty line, in process.
struct Bench {
    zevtest::FakeClock clock;
    zevtest::FakeDevices devices{clock};
    FaultyLine line;
    CPortMap ports;
    SilentObserver observer;
    CTransfer transfer;
    Bench(zevtest::StoreWorld& w, std::uint32_t seed, sim::SimBehaviour radio, FaultRates rates)
        : line(std::move(radio), seed, rates), ports(w.lang->SettingsPath()),
          transfer(*w.lang, ports, observer, devices.Transport(), clock) {
        devices.Add("/dev/fake0", &line);
        transfer.UseDevice("/dev/fake0");
    }
};

std::string Describe(std::uint32_t seed, int faults) {
    std::ostringstream out;
    out << "seed " << seed << " (" << faults << " faults)";
    return out.str();
}

// Runs one read schedule; the text of what went wrong, or empty.
// How the schedules ended, and how many faults they held: the schedules must reach the
// transfers' every end, or they prove little.
struct Tally {
    std::map<TransferState, int> ends;
    long faults = 0;
    std::string Text() const {
        std::string t = "faults " + std::to_string(faults) + ", ends:";
        for (const auto& [state, n] : ends)
            t += " " + std::to_string(static_cast<int>(state)) + "=" + std::to_string(n);
        return t;
    }
};

std::string ReadSchedule(zevtest::StoreWorld& w, std::uint32_t seed, Tally& tally) {
    std::mt19937 rng(seed ^ 0x9E3779B9u);
    Bench b(w, seed, TestRadio(rng), FaultRates{});
    const sim::SimMemory memory = RandomMemory(rng);
    b.line.Radio().SetMemory(memory);
    ReadResult r = b.transfer.Read();
    ++tally.ends[r.state];
    tally.faults += b.line.Faults();
    if (r.ok()) {
        if (r.image != memory)
            return Describe(seed, b.line.Faults()) + ": read reported success with other data";
        return {};
    }
    if (r.state == TransferState::Failed) {
        if (r.messageId != msg::ReadFailedAt || r.address % 16 != 0 || r.address >= 2048)
            return Describe(seed, b.line.Faults()) + ": a failed read names no block";
        return {};
    }
    // The handshake, the identification or the mode switch did not get through: nothing
    // was read, and nothing is claimed.
    if (r.state == TransferState::NoRadio || r.state == TransferState::Refused)
        return {};
    return Describe(seed, b.line.Faults()) + ": read ended in state " +
           std::to_string(static_cast<int>(r.state)) + " message " + std::to_string(r.messageId);
}

// Runs one write schedule; the text of what went wrong, or empty.
std::string WriteSchedule(zevtest::StoreWorld& w, std::uint32_t seed, Tally& tally) {
    std::mt19937 rng(seed ^ 0x7F4A7C15u);
    Bench b(w, seed, TestRadio(rng), FaultRates{});
    const sim::SimMemory before = RandomMemory(rng);
    b.line.Radio().SetMemory(before);
    MemoryImage image{};
    for (auto& byte : image)
        byte = static_cast<std::uint8_t>(rng());
    MemoryImage sent = image;
    ApplyVersionAdjustment(sent, "1.01.20");
    WriteResult r = b.transfer.Write(image);
    ++tally.ends[r.state];
    tally.faults += b.line.Faults();
    const sim::SimMemory& radio = b.line.Radio().Memory();
    // The blocks the write reports done: all of them, or those before the failing one.
    auto blocksDone = [&](int failedAt) {
        for (const WriteRange& range : WriteRanges(false)) {
            for (int a = range.first; a <= range.last; a += 16) {
                if (a == failedAt)
                    return std::string();
                const int last = std::min(a + 15, range.last);
                for (int i = a; i <= last; ++i) {
                    if (radio[static_cast<std::size_t>(i)] != sent[static_cast<std::size_t>(i)])
                        return "the radio's byte " + std::to_string(i) +
                               " is not the image's, in a block reported written";
                }
            }
        }
        return std::string();
    };
    if (r.ok()) {
        std::string wrong = blocksDone(-1);
        if (wrong.empty() && !std::equal(r.stamp.begin(), r.stamp.end(), radio.begin() + 32))
            wrong = "the stamp is not in the radio";
        return wrong.empty() ? wrong : Describe(seed, b.line.Faults()) + ": " + wrong;
    }
    if (r.state == TransferState::Failed) {
        if (r.messageId != msg::WriteFailedAt)
            return Describe(seed, b.line.Faults()) + ": a failed write says nothing of the radio";
        const std::string wrong = blocksDone(r.address);
        return wrong.empty() ? wrong
                             : Describe(seed, b.line.Faults()) + ": failed at " +
                                   std::to_string(r.address) + ", " + wrong;
    }
    // Nothing was written before the write mode: the radio must hold what it held.
    if (r.state == TransferState::NoRadio || r.state == TransferState::Refused) {
        if (radio != before)
            return Describe(seed, b.line.Faults()) + ": a refused write changed the radio";
        return {};
    }
    return Describe(seed, b.line.Faults()) + ": write ended in state " +
           std::to_string(static_cast<int>(r.state));
}

// Runs one identification schedule on the link alone; the text of what went wrong, or empty.
std::string IdentifySchedule(std::uint32_t seed, int& identified) {
    std::mt19937 rng(seed ^ 0x85EBCA6Bu);
    sim::SimBehaviour radio = TestRadio(rng);
    // Five items: the faults come far more often.
    FaultRates rates{100, 150, 60, 150, 100, 80, 80, 40, 40};
    FaultyLine line(radio, seed, rates);
    zevtest::FakeLink fake(&line);
    RadioIdentity id;
    // Twice in a row on one link, so that the leftovers of the first meet the second.
    for (int round = 0; round < 2; ++round) {
        if (!fake.link.Identify(id))
            continue;
        ++identified;
        if (id.modelName != radio.identity.modelName || id.modelId != radio.identity.modelId ||
            id.version != radio.identity.version || id.signal != radio.identity.signal ||
            id.versionCompare != 0 || id.itemsRead != 5)
            return Describe(seed, line.Faults()) + ": identification reported another radio";
    }
    return {};
}

// Schedules that broke an invariant before replies were checked against their requests (the
// reply of the previous request taken as this one's), kept as they were found. No write
// schedule broke it: the pause before each write let the purge drop a repeated
// acknowledgement; the case that needs the owed reply is a table row of the frame tests.
constexpr std::uint32_t kReadSeedsThatFailed[] = {62, 95, 709, 888};
constexpr std::uint32_t kIdentifySeedsThatFailed[] = {63,  64,  87,  94,  144, 149,
                                                      188, 194, 197, 210, 255};

constexpr std::uint32_t kReadSchedules = 2000;
constexpr std::uint32_t kWriteSchedules = 2000;
constexpr std::uint32_t kIdentifySchedules = 3000;

} // namespace

TEST(ExchangeProperty, EveryReadIsExactOrNamesABlock) {
    zevtest::StoreWorld w;
    Tally tally;
    int failures = 0;
    for (std::uint32_t seed : kReadSeedsThatFailed)
        EXPECT_EQ(ReadSchedule(w, seed, tally), "");
    for (std::uint32_t seed = 1; seed <= kReadSchedules; ++seed) {
        const std::string wrong = ReadSchedule(w, seed, tally);
        EXPECT_EQ(wrong, "");
        failures += !wrong.empty();
        if (failures > 5)
            break;
    }
    // The schedules reach the transfer's ends: complete, and failed at a block.
    std::printf("%s\n", tally.Text().c_str());
    EXPECT_GT(tally.ends[TransferState::Completed], static_cast<int>(kReadSchedules / 4))
        << tally.Text();
    EXPECT_GT(tally.ends[TransferState::Failed], 0) << tally.Text();
}

TEST(ExchangeProperty, EveryWriteHoldsWhatItReports) {
    zevtest::StoreWorld w;
    Tally tally;
    int failures = 0;
    for (std::uint32_t seed = 1; seed <= kWriteSchedules; ++seed) {
        const std::string wrong = WriteSchedule(w, seed, tally);
        EXPECT_EQ(wrong, "");
        failures += !wrong.empty();
        if (failures > 5)
            break;
    }
    // The schedules reach the transfer's ends: complete, and failed at a block.
    std::printf("%s\n", tally.Text().c_str());
    EXPECT_GT(tally.ends[TransferState::Completed], static_cast<int>(kWriteSchedules / 4))
        << tally.Text();
    EXPECT_GT(tally.ends[TransferState::Failed], 0) << tally.Text();
}

TEST(ExchangeProperty, EveryIdentificationIsTheRadiosOrFails) {
    int failures = 0;
    int identified = 0;
    for (std::uint32_t seed : kIdentifySeedsThatFailed)
        EXPECT_EQ(IdentifySchedule(seed, identified), "");
    for (std::uint32_t seed = 1; seed <= kIdentifySchedules; ++seed) {
        const std::string wrong = IdentifySchedule(seed, identified);
        EXPECT_EQ(wrong, "");
        failures += !wrong.empty();
        if (failures > 5)
            break;
    }
    // Two rounds a schedule: both ends are reached.
    EXPECT_GT(identified, static_cast<int>(kIdentifySchedules) / 2);
    EXPECT_LT(identified, static_cast<int>(2 * kIdentifySchedules));
}
