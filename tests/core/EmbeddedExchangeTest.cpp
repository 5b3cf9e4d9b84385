// The embedded-message exchange against the in-process simulated radio: what a read returns
// and asks of the radio, what the two writes leave in the radio's memory, and every failure
// ending without a result to apply. Then the password rules of the form.

#include "core/transfer/EmbeddedExchange.h"
#include "StoreFixture.h"
#include "core/features/EmbeddedBlock.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace zev;
using zevtest::StoreWorld;

namespace {

// Keeps only the last message id it was given but every percentage in order, so a test can count
// the progress steps and check the final one.
class Recorder : public ITransferObserver {
public:
    std::vector<int> progress;
    int message = 0;
    void OnProgress(int m, int percent) override {
        message = m;
        progress.push_back(percent);
    }
};

// A radio's memory whose embedded area holds a password, the second field and four messages.
sim::SimMemory KnownMemory() {
    sim::SimMemory m;
    m.fill(0xFF);
    // Fills the field with spaces and then copies the text over its start, so a shorter text reads
    // back space-padded: put(1024, "", 8) leaves eight spaces, which the read test expects to load
    // as an empty password.
    auto put = [&m](int address, const std::string& text, std::size_t width) {
        std::fill(m.begin() + address, m.begin() + address + static_cast<long>(width), ' ');
        std::memcpy(m.data() + address, text.data(), text.size());
    };
    put(1024, "", 8);
    put(1032, "SECOND", 8);
    // The four 32-byte messages start at 1040, 1072, 1104 and 1136, so the area runs from 1024 up
    // to 1168: 8 + 8 + 4 × 32 = 144 bytes, nine 16-byte pieces.
    for (int i = 0; i < 4; ++i)
        put(1040 + 32 * i, "Message number " + std::to_string(i + 1), 32);
    m[1168] = 0x5A; // just past the area: never read, never written
    return m;
}

// Writes the memory to a file under the fixture's home and points the simulated radio at it; a
// failed save is reported, but the test goes on.
sim::SimOptions Radio(StoreWorld& w, const sim::SimMemory& memory) {
    sim::SimOptions o;
    o.fast = true;
    o.identity.modelId = "TP300";
    o.identity.modelName = "Tester";
    o.identity.version = "1.01.05";
    o.identity.lowUnits = 44600000;
    // With lowUnits and highUnits both 44600000, the read test expects the range text "446-446".
    o.identity.highUnits = 44600000;
    o.memoryFile = w.home.Path("radio.bin");
    std::string error;
    EXPECT_TRUE(sim::SaveSimImage(o.memoryFile, memory, error)) << error;
    return o;
}

// Members are built in declaration order, so ports and rec exist before exchange takes references
// to them. The exchange is pointed at whatever radio.Start() returns.
struct Session {
    sim::CSimRadio radio;
    CPortMap ports;
    Recorder rec;
    CEmbeddedExchange exchange;
    Session(StoreWorld& w, sim::SimOptions options)
        : radio(std::move(options)), ports(w.lang->SettingsPath()), exchange(*w.lang, ports, rec) {
        exchange.UseDevice(radio.Start());
    }
    // The frames the radio received, as "Eb 1024", "Ma 2".
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        for (const sim::SimLogEntry& e : radio.Log())
            if (e.command != "Pa")
                out.push_back(e.command + " " + std::to_string(e.where) +
                              (e.command == "Ea" || e.command == "Eb"
                                   ? "+" + std::to_string(e.length)
                                   : std::string()));
        return out;
    }
};

// Copies the 144 bytes from 1024 up to 1168 and nothing outside them, which is why byte 1168 and
// byte 1023 can serve as untouched markers.
EmbeddedArea AreaOf(const sim::SimMemory& m) {
    EmbeddedArea a{};
    std::copy(m.begin() + 1024, m.begin() + 1168, a.begin());
    return a;
}

} // namespace

TEST(EmbeddedExchange, ReadChecksTheRadioAndReadsTheAreaInNinePieces) {
    StoreWorld w;
    const sim::SimMemory memory = KnownMemory();
    Session s(w, Radio(w, memory));
    const ModelIdentity before = w.lang->Model();
    // A read sends "Bb" frames and switches with "Ma 2". It reads the area in nine 16-byte "Eb"
    // pieces from 1024 to 1152 and ends with "Ma 1".
    EmbeddedResult r = s.exchange.Read();
    ASSERT_TRUE(r.ok()) << r.messageId;
    EXPECT_EQ(r.messageId, 0);
    EXPECT_EQ(r.area, AreaOf(memory));
    EXPECT_EQ(r.radio, (ModelIdentity{"TP300", "Tester", "446-446", 0, "1.01.05"}));
    EXPECT_EQ(w.lang->Model(), before); // taken over by the caller, after success
    const std::vector<std::string> expected = {
        "Bb 3",       "Bb 5",       "Bb 7",       "Bb 33",      "Bb 34",      "Ma 2",
        "Eb 1024+16", "Eb 1040+16", "Eb 1056+16", "Eb 1072+16", "Eb 1088+16", "Eb 1104+16",
        "Eb 1120+16", "Eb 1136+16", "Eb 1152+16", "Ma 1"};
    EXPECT_EQ(s.Frames(), expected);
    EXPECT_EQ(s.rec.message, ReadProgressMessage);
    // One progress report per piece, so nine in all, the last at 100.
    ASSERT_EQ(s.rec.progress.size(), 9u);
    EXPECT_EQ(s.rec.progress.back(), 100);
    EXPECT_FALSE(s.exchange.Link().IsOpen());

    // The block takes the area as the store maps it: message 2 is block bytes 48..79.
    std::copy(r.area.begin(), r.area.end(), w.store->Embedded().Buffer());
    EmbeddedForm f = w.store->Embedded().Load();
    EXPECT_EQ(f.messages[1], "Message number 2");
    EXPECT_EQ(f.second, "SECOND");
    EXPECT_EQ(f.password, "");
}

// Builds the area to write by passing the radio's bytes through CEmbeddedBlock Load and Store, so
// the bytes are laid out as the block would store them.
TEST(EmbeddedExchange, WritesLandAtTheAreaAddresses) {
    StoreWorld w;
    const sim::SimMemory memory = KnownMemory();
    CEmbeddedBlock block;
    EmbeddedArea area = AreaOf(memory);
    std::copy(area.begin(), area.end(), block.Buffer());
    EmbeddedForm f = block.Load();
    f.messages[1] = "Changed second message";
    f.password = "pw12";
    block.Store(f);
    std::copy(block.Buffer(), block.Buffer() + area.size(), area.begin());

    {
        Session s(w, Radio(w, memory));
        EmbeddedResult r = s.exchange.WriteMessages(area);
        ASSERT_TRUE(r.ok()) << r.messageId;
        EXPECT_EQ(r.messageId, msg::WriteComplete);
        const sim::SimMemory now = s.radio.Memory();
        EXPECT_EQ(AreaOf(now), area);
        // Message 2 starts at 1040 + 32 = 1072. "Changed second message" is 22 bytes, so ten
        // spaces pad it to the field's 32.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(now.data()) + 1072, 32),
                  "Changed second message          ");
        EXPECT_EQ(now[1168], 0x5A);
        // The bytes on both sides of the area keep their values, so the nine "Ea" pieces covered
        // exactly 1024 to 1167.
        EXPECT_EQ(now[1023], 0xFF);
        std::vector<std::string> expected = {"Ma 3"};
        for (int k = 0; k < 9; ++k)
            expected.push_back("Ea " + std::to_string(1024 + 16 * k) + "+16");
        expected.push_back("Ma 1");
        EXPECT_EQ(s.Frames(), expected); // a write does not identify the radio
        EXPECT_EQ(s.rec.message, WriteProgressMessage);
    }
    {
        Session s(w, Radio(w, memory));
        // A password write sends a single 8-byte "Ea" at 1024 between the mode switches.
        EmbeddedResult r = s.exchange.WritePassword(area);
        ASSERT_TRUE(r.ok()) << r.messageId;
        EXPECT_EQ(r.messageId, msg::WriteComplete);
        const sim::SimMemory now = s.radio.Memory();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(now.data()) + 1024, 8), "pw12    ");
        // Only the password moved: the messages are as the radio had them.
        EXPECT_TRUE(std::equal(now.begin() + 1032, now.end(), memory.begin() + 1032));
        EXPECT_EQ(s.Frames(), (std::vector<std::string>{"Ma 3", "Ea 1024+8", "Ma 1"}));
    }
}

namespace {

// One row of the failure table. setUp changes the simulated radio's options before the session
// starts. The remaining fields are what the result and the frame log must show.
struct FailureCase {
    const char* name;
    EmbeddedKind kind;
    void (*setUp)(sim::SimOptions&);
    TransferState state;
    int message;
    int address;           // for 1138 and 1139
    const char* rangeText; // for 1142
    const char* lastFrame; // the last frame the radio got
};

const FailureCase FailureCases[] = {
    {"ReadModeRefused", EmbeddedKind::Read, [](sim::SimOptions& o) { o.modesIgnored.insert(2); },
     TransferState::Refused, msg::NoRadio, 0, "", "Ma 2"},
    {"WriteModeRefused", EmbeddedKind::WriteMessages,
     [](sim::SimOptions& o) { o.modesIgnored.insert(3); }, TransferState::Refused, msg::NoRadio, 0,
     "", "Ma 3"},
    {"ReadSilentPartWay", EmbeddedKind::Read,
     [](sim::SimOptions& o) {
         // The radio stays silent on the "Eb" piece at 1088, so the read fails naming that address
         // and the last frame is that piece.
         o.faults.push_back({sim::FaultKind::NoAnswer, "Eb", 1088, -1, 0});
     },
     TransferState::Failed, msg::ReadFailedAt, 1088, "", "Eb 1088+16"},
    {"ReadBadChecksum", EmbeddedKind::Read,
     [](sim::SimOptions& o) {
         o.faults.push_back({sim::FaultKind::BadChecksum, "Eb", 1152, -1, 0});
     },
     TransferState::Failed, msg::ReadFailedAt, 1152, "", "Eb 1152+16"},
    {"WriteSilentPartWay", EmbeddedKind::WriteMessages,
     [](sim::SimOptions& o) {
         o.faults.push_back({sim::FaultKind::NoAnswer, "Ea", 1072, -1, 0});
     },
     TransferState::Failed, msg::WriteFailedAt, 1072, "", "Ea 1072+16"},
    {"PasswordWriteUnanswered", EmbeddedKind::WritePassword,
     [](sim::SimOptions& o) {
         // A password write has only one "Ea" frame, at 1024, so the reported address is 1024.
         o.faults.push_back({sim::FaultKind::NoAnswer, "Ea", -1, -1, 0});
     },
     TransferState::Failed, msg::WriteFailedAt, 1024, "", "Ea 1024+8"},
    {"IdentifyFails", EmbeddedKind::Read,
     [](sim::SimOptions& o) {
         // 0x22 is 34, the "Bb 34" frame that ends the log in this row.
         o.faults.push_back({sim::FaultKind::NoAnswer, "Bb", 0x22, -1, 0});
     },
     TransferState::Refused, msg::IdentifyFailed, 0, "", "Bb 34"},
    {"OtherModelOfTheFamily", EmbeddedKind::Read,
     [](sim::SimOptions& o) { o.identity.modelId = "TP301"; }, TransferState::Refused,
     msg::ModelMismatch, 0, "", "Bb 34"},
    {"NewerGeneration", EmbeddedKind::Read,
     [](sim::SimOptions& o) { o.identity.version = "1.02.00"; }, TransferState::Refused,
     msg::VersionNewer, 0, "", "Bb 34"},
    // The whole range text counts: the same lower limit is not enough.
    {"OtherUpperLimit", EmbeddedKind::Read,
     [](sim::SimOptions& o) { o.identity.highUnits = 44700000; }, TransferState::Refused,
     msg::BandMismatch, 0, "446-447", "Bb 34"},
};

class EmbeddedFailures : public testing::TestWithParam<FailureCase> {};

} // namespace

TEST_P(EmbeddedFailures, EndWithoutAResultAndTheLinkClosed) {
    // Each run gets a fresh fixture, memory and session, so faults and the radio's memory do not
    // carry from one row to the next.
    const FailureCase& c = GetParam();
    StoreWorld w;
    const sim::SimMemory memory = KnownMemory();
    sim::SimOptions o = Radio(w, memory);
    c.setUp(o);
    Session s(w, o);
    EmbeddedArea area = AreaOf(memory);
    area[100] = 'X'; // address 1124: after every failing piece
    const ModelIdentity before = w.lang->Model();
    // Run with the row's kind chooses the read or one of the two writes. The area is passed even
    // for a read, whose result must still come back empty.
    EmbeddedResult r = s.exchange.Run(c.kind, area);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(r.messageId, c.message);
    EXPECT_EQ(r.address, c.address);
    EXPECT_EQ(r.rangeText, c.rangeText);
    EXPECT_EQ(r.area, EmbeddedArea{}); // nothing to apply
    EXPECT_EQ(w.lang->Model(), before);
    EXPECT_FALSE(s.exchange.Link().IsOpen());
    const std::vector<std::string> frames = s.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), c.lastFrame); // no mode 1 after a failure, nothing after a refusal
    if (c.kind != EmbeddedKind::Read && c.message == msg::WriteFailedAt) {
        EXPECT_NE(s.radio.Memory()[1124], 'X'); // nothing after the failure
    }
}

// Uses each row's name as the test name, so a failing case shows as, for example,
// Cases/EmbeddedFailures.ReadBadChecksum.
INSTANTIATE_TEST_SUITE_P(Cases, EmbeddedFailures, testing::ValuesIn(FailureCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The device path names a file that does not exist, so the read ends in NoRadio before any frame
// is sent.
TEST(EmbeddedExchange, NoRadioAnswers) {
    StoreWorld w;
    CPortMap ports(w.lang->SettingsPath());
    Recorder rec;
    CEmbeddedExchange exchange(*w.lang, ports, rec);
    exchange.UseDevice(w.home.Path("no-such-device"));
    EmbeddedResult r = exchange.Read();
    EXPECT_EQ(r.state, TransferState::NoRadio);
    EXPECT_EQ(r.messageId, msg::NoRadio);
}

// ---- The password rules of the form ----

TEST(EmbeddedPassword, EntryAllowsThreeTries) {
    struct Row {
        std::vector<std::string> typed;
        std::vector<CPasswordEntry::Outcome> outcomes;
        int wrongMessages;
    };
    using O = CPasswordEntry::Outcome;
    // Each row lists the typed passwords, the outcome expected for each one, and how many steps
    // report PasswordWrong. Every wrong entry counts, including the third one, which gives up. An
    // entry after giving up returns GiveUp without that message, so the count stays at 3.
    const Row rows[] = {
        {{"secret"}, {O::Write}, 0},
        {{"x", "secret"}, {O::AskAgain, O::Write}, 1},
        {{"x", "y", "secret"}, {O::AskAgain, O::AskAgain, O::Write}, 2},
        {{"x", "y", "z"}, {O::AskAgain, O::AskAgain, O::GiveUp}, 3},
        // Nothing after the third wrong one, not even the right password.
        {{"x", "y", "z", "secret"}, {O::AskAgain, O::AskAgain, O::GiveUp, O::GiveUp}, 3},
        // Case and padding count: the password is compared as it reads.
        {{"SECRET", "secret "}, {O::AskAgain, O::AskAgain}, 2},
    };
    for (const Row& row : rows) {
        // A fresh entry for each row, so the number of tries does not carry from one row to the
        // next.
        CPasswordEntry entry("secret");
        EXPECT_TRUE(entry.NeedsEntry());
        int wrong = 0;
        for (std::size_t i = 0; i < row.typed.size(); ++i) {
            CPasswordEntry::Step step = entry.Enter(row.typed[i]);
            EXPECT_EQ(step.outcome, row.outcomes[i]) << row.typed[i] << " at " << i;
            if (step.message == msg::PasswordWrong)
                ++wrong;
        }
        EXPECT_EQ(wrong, row.wrongMessages);
    }
    // An empty stored password asks for no entry at all.
    EXPECT_FALSE(CPasswordEntry("").NeedsEntry());
}

TEST(EmbeddedPassword, ChangeChecksOldThenNewAgainstVerify) {
    struct Row {
        const char *old, *newPassword, *verify;
        bool accepted;
        int message;
        bool clearOld, clearNew;
        int focus;
    };
    const Row rows[] = {
        {"cur", "new1", "new1", true, msg::PasswordChanged, false, false, 0},
        {"bad", "new1", "new1", false, msg::OldPasswordWrong, true, true, ctl::OldPasswordEdit},
        {"cur", "new1", "new2", false, msg::PasswordVerifyDiffers, false, true,
         ctl::NewPasswordEdit},
        // A wrong old password is reported even when new and verify differ as well.
        {"", "a", "b", false, msg::OldPasswordWrong, true, true, ctl::OldPasswordEdit},
        // An empty new password is a choice: it takes the password away.
        {"cur", "", "", true, msg::PasswordChanged, false, false, 0},
    };
    for (const Row& row : rows) {
        // The radio's current password is "cur" in every row. The old password is checked first,
        // and only then is new compared with verify.
        ChangePasswordResult r = CheckChangePassword("cur", row.old, row.newPassword, row.verify);
        EXPECT_EQ(r.accepted, row.accepted) << row.old << "/" << row.newPassword;
        EXPECT_EQ(r.message, row.message);
        EXPECT_EQ(r.clearOld, row.clearOld);
        EXPECT_EQ(r.clearNewAndVerify, row.clearNew);
        EXPECT_EQ(r.focus, row.focus);
        // The new password is carried only when accepted, so a refused change hands back an empty
        // string.
        EXPECT_EQ(r.newPassword, row.accepted ? std::string(row.newPassword) : std::string());
    }
}

TEST(EmbeddedPassword, StoredSpacePaddedInTheRadioFormat) {
    CEmbeddedBlock block;
    EmbeddedForm f = block.Load();
    EXPECT_EQ(f.password, "");
    // Eleven characters into an 8-byte field: only "longerth" is stored, with no error.
    f.password = "longerthan8";
    block.Store(f);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.Buffer()), 8), "longerth");
    f = block.Load();
    f.password = "ab";
    block.Store(f);
    // Two characters pad with six spaces. Password() returns the text without the padding.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.Buffer()), 8), "ab      ");
    EXPECT_EQ(block.Password(), "ab");
}

// The fields count bytes and the edits UTF-8 characters: a character that would be cut in two
// at the field's end stays out whole.
TEST(EmbeddedPassword, ACharacterThatDoesNotFitStaysOutWhole) {
    using R = EmbeddedRecord;
    // One byte plus sixteen 2-byte characters gives 33 bytes for a 32-byte field. Byte 0 and bytes
    // 1 to 30 hold "a" and fifteen whole characters. The sixteenth would need bytes 31 and 32, so
    // it is dropped, and a space fills byte 31.
    std::string message = "a";
    for (int i = 0; i < 16; ++i)
        message += "\xC3\xA9"; // 33 bytes
    CEmbeddedBlock block;
    EmbeddedForm f = block.Load();
    f.messages[0] = message;
    // "abcdefg" takes 7 bytes. The 2-byte character would need bytes 7 and 8 of an 8-byte field,
    // so it stays out and a space fills byte 7.
    f.password = "abcdefg\xC3\xB1"; // 9 bytes
    block.Store(f);
    const auto* b = reinterpret_cast<const char*>(block.Buffer());
    EXPECT_EQ(std::string(b + R::Message1, R::MessageWidth), message.substr(0, 31) + " ");
    EXPECT_EQ(std::string(b + R::Password, R::FieldWidth), "abcdefg ");
    EXPECT_EQ(block.Load().messages[0], message.substr(0, 31));
}
