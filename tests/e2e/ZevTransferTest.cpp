// zev read and zev write against `zev sim` on a pseudo-terminal, as a dealer's script runs
// them.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"
#include "core/util/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

using namespace zev;
using zevtest::RunZev;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

constexpr const char* Model = "ZX446A"; // family 300 of the shipped language files
constexpr const char* ModelName = "Zevra P4";

// A program directory with the shipped data and a configuration of the PMR446 model.
struct Bench {
    TestHome home;
    Bench() {
        home.WriteFile("Settings.ini", std::string("[Setting]\nModelID=") + Model + "\nModelName=" +
                                           ModelName + "\nFreqRange=446-446\nComPort=1\n");
    }
    std::string Msg(int id) const { return CLanguage(home.Dir(), '.').MessageText(id); }
    template <typename T> std::string Msg(int id, T arg) const {
        return FormatText(Msg(id), {arg});
    }
    // A memory whose every byte tells its address.
    std::string PatternMemory(const std::string& name) const {
        std::string memory(ImageSize, '\0');
        for (int i = 0; i < ImageSize; ++i)
            memory[static_cast<std::size_t>(i)] = static_cast<char>((i * 31 + 7) & 0xFF);
        home.WriteFile(name, memory);
        return home.Path(name);
    }
    ZevRun Zev(std::vector<std::string> args) const {
        return zevtest::RunZevIn(home.Dir(), std::move(args));
    }
};

// A simulated PMR446 radio of the bench's model with extra options.
std::vector<std::string> RadioArgs(const Bench& b, const std::string& name,
                                   std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--home",
                                     b.home.Dir(),
                                     "--fast",
                                     "--link",
                                     b.home.Path(name),
                                     "--log",
                                     b.home.Path(name + ".log"),
                                     "--save",
                                     b.home.Path(name + ".saved"),
                                     "--model-id",
                                     Model,
                                     "--model-name",
                                     ModelName,
                                     "--version",
                                     "1.01.05",
                                     "--range",
                                     "446-446",
                                     "--range-flags",
                                     "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Frames of a kind from the simulator's log, e.g. all "Ea" lines.
std::vector<std::string> Frames(const std::vector<std::string>& log, const std::string& command) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.rfind(command + " ", 0) == 0)
            out.push_back(line);
    return out;
}

std::string ImageOf(const std::string& path) {
    std::string image(ImageSize, '\0');
    std::uint32_t length = 0;
    if (!CConfigFile::ReadImage(path, nullptr, 0, nullptr,
                                reinterpret_cast<std::uint8_t*>(image.data()), ImageSize, &length))
        return {};
    return image;
}

} // namespace

TEST(ZevRead, FileHoldsTheRadioMemoryAndIdentity) {
    Bench b;
    b.home.WriteFile("Settings.ini", std::string("[Setting]\nModelID=") + Model +
                                         "\nModelName=Old Name\nFreqRange=446-446\nComPort=1\n");
    std::string memory = b.PatternMemory("radio.img");
    SimProcess sim(RadioArgs(b, "radio", {"--memory", memory}));
    ASSERT_FALSE(sim.FirstLine().empty());

    ZevRun run = b.Zev({"read", "--port", b.home.Path("radio"), "-o", b.home.Path("out.dat"),
                        "--comment", "from the shop"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(b.Msg(msg::ReadComplete)), std::string::npos) << run.err;
    ASSERT_EQ(sim.Stop(), 0);

    // The radio (1.01.05, older than x.x.15) keeps the battery save delay in miscellaneous
    // byte 7; the configuration holds it in byte 5. Every other byte is the radio's.
    std::string expected = b.home.ReadFile("radio.img");
    expected[286] = expected[288];
    EXPECT_EQ(ImageOf(b.home.Path("out.dat")), expected);
    ConfigHeader h;
    ASSERT_TRUE(CConfigFile::ReadHeader(b.home.Path("out.dat"), h));
    EXPECT_EQ(h.ModelIdText(), Model);
    EXPECT_EQ(h.ModelNameText(), ModelName);
    EXPECT_EQ(h.RadioVersionText(), "1.01.05");
    EXPECT_EQ(h.Low(), 446);
    EXPECT_EQ(h.High(), 446);
    std::string comment;
    ASSERT_TRUE(CConfigFile::ReadComment(b.home.Path("out.dat"), comment));
    EXPECT_EQ(comment, "from the shop");
    // The complete read took over the radio's identity.
    CLanguage settings(b.home.Dir(), '.');
    EXPECT_EQ(settings.Model().modelName, ModelName);

    // Handshake, the five identify items, mode 2, 128 reads in address order, mode 1.
    auto log = Lines(b.home.ReadFile("radio.log"));
    ASSERT_GE(log.size(), 1u + 5 + 1 + 128 + 1);
    EXPECT_EQ(log[0], "Pa mode=1");
    const char* items[] = {"0x03", "0x05", "0x07", "0x21", "0x22"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(log[static_cast<std::size_t>(1 + i)],
                  std::string("Bb item=") + items[i] + " mode=1");
    EXPECT_EQ(log[6], "Ma set=2 mode=1");
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(log[static_cast<std::size_t>(7 + k)],
                  "Eb addr=" + std::to_string(16 * k) + " len=16 mode=2");
    EXPECT_EQ(log[135], "Ma set=1 mode=2");
    EXPECT_EQ(log.size(), 136u);
}

TEST(ZevWrite, SendsTheWriteRangesAndTheStamp) {
    struct Case {
        int level;
        int blocks;
        bool service;
    };
    for (const Case c : {Case{0, 82, false}, Case{TuningLevel, 85, true}}) {
        SCOPED_TRACE(c.level);
        Bench b;
        std::string memory = b.PatternMemory("before.img");
        SimProcess sim(RadioArgs(b, "radio", {"--memory", memory}));
        ASSERT_FALSE(sim.FirstLine().empty());
        std::string file = b.home.Path(std::string(Model) + "446-446DefaultSet.dat");
        std::time_t before = std::time(nullptr);
        ZevRun run = b.Zev(
            {"write", "--port", b.home.Path("radio"), "--level", std::to_string(c.level), file});
        std::time_t after = std::time(nullptr);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(b.Msg(msg::WriteComplete)), std::string::npos) << run.err;
        ASSERT_EQ(sim.Stop(), 0);

        std::string saved = b.home.ReadFile("radio.saved");
        std::string original = b.home.ReadFile("before.img");
        // What a write sends: the file's image as the tool packs it at this level.
        std::string packed = ImageOf(file);
        ASSERT_EQ(saved.size(), static_cast<std::size_t>(ImageSize));
        for (int a = 0; a < ImageSize; ++a) {
            auto i = static_cast<std::size_t>(a);
            bool normal = (a >= 120 && a <= 783) || (a >= 1408 && a <= 2047);
            bool service = a >= 784 && a <= 824;
            if (a >= 32 && a <= 39)
                continue;
            if (normal || (service && c.service)) {
                // The version adjustment for a radio below version x.xx.15 moves the battery
                // save delay (miscellaneous byte 5, address 286) to byte 7 and clears it.
                if (a == 286)
                    EXPECT_EQ(saved[i], 0) << a;
                else if (a == 288)
                    EXPECT_EQ(saved[i], packed[286]) << a;
                else
                    EXPECT_EQ(saved[i], packed[i]) << "address " << a;
            } else {
                EXPECT_EQ(saved[i], original[i]) << "address " << a << " was written";
            }
        }
        // The stamp holds the local time of the write.
        auto stampOf = [&](std::time_t t) {
            std::tm tm{};
            localtime_r(&t, &tm);
            return std::vector<int>{tm.tm_mday, tm.tm_mon + 1, (tm.tm_year + 1900) % 100,
                                    (tm.tm_year + 1900) / 100};
        };
        std::vector<int> got = {
            static_cast<unsigned char>(saved[35]), static_cast<unsigned char>(saved[36]),
            static_cast<unsigned char>(saved[37]), static_cast<unsigned char>(saved[38])};
        EXPECT_TRUE(got == stampOf(before) || got == stampOf(after));
        EXPECT_EQ(saved[39], 0);

        auto log = Lines(b.home.ReadFile("radio.log"));
        auto writes = Frames(log, "Ea");
        ASSERT_EQ(writes.size(), static_cast<std::size_t>(c.blocks + 1));
        EXPECT_EQ(writes.back(), "Ea addr=32 len=8 mode=3");
        EXPECT_NE(std::find(writes.begin(), writes.end(), "Ea addr=776 len=8 mode=3"),
                  writes.end());
        EXPECT_EQ(std::find(writes.begin(), writes.end(), "Ea addr=816 len=9 mode=3") !=
                      writes.end(),
                  c.service);
        auto modes = Frames(log, "Ma");
        ASSERT_EQ(modes.size(), 2u);
        EXPECT_EQ(modes[0], "Ma set=3 mode=1");
        EXPECT_EQ(modes[1], "Ma set=1 mode=3");
    }
}

TEST(ZevTransfer, FailuresAsTheLanguageFileSaysThem) {
    struct Case {
        const char* name;
        const char* command;
        std::vector<std::string> radio;
        std::string (*expected)(const Bench&);
    };
    const Case cases[] = {
        {"no radio",
         "read",
         {"--fault", "no-answer:Pa"},
         [](const Bench& b) { return b.Msg(msg::NoRadio); }},
        {"identify fails",
         "read",
         {"--fault", "no-answer:Bb@0x21"},
         [](const Bench& b) { return b.Msg(msg::IdentifyFailed); }},
        {"wrong model",
         "write",
         {"--model-id", "ZX446L"},
         [](const Bench& b) { return b.Msg(msg::ModelMismatch); }},
        {"model the catalogue does not list",
         "read",
         {"--model-id", "ZQ999"},
         [](const Bench& b) { return b.Msg(msg::ModelMismatch); }},
        {"newer generation",
         "read",
         {"--version", "1.02.00"},
         [](const Bench& b) { return b.Msg(msg::VersionNewer); }},
        {"older generation",
         "write",
         {"--version", "1.00.09"},
         [](const Bench& b) { return b.Msg(msg::VersionOlder); }},
        {"other band",
         "read",
         {"--range", "400-470"},
         [](const Bench& b) { return b.Msg(msg::BandMismatch, "400-470"); }},
        {"mode refused",
         "write",
         {"--refuse-mode", "3"},
         [](const Bench& b) { return b.Msg(msg::NoRadio); }},
        {"read block fails",
         "read",
         {"--fault", "no-answer:Eb@624", "--model-name", "Zevra Other"},
         [](const Bench& b) { return b.Msg(msg::ReadFailedAt, 624); }},
        {"write block fails",
         "write",
         {"--fault", "no-answer:Ea@1408"},
         [](const Bench& b) { return b.Msg(msg::WriteFailedAt, 1408); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.home.WriteFile("previous.dat", "keep me");
        const std::string settings = b.home.ReadFile("Settings.ini");
        std::vector<std::string> radio = c.radio;
        auto args = RadioArgs(b, "radio");
        // Later options override the bench radio's identity.
        args.insert(args.end(), radio.begin(), radio.end());
        SimProcess sim(args);
        ASSERT_FALSE(sim.FirstLine().empty());
        ZevRun run;
        if (std::string(c.command) == "read")
            run =
                b.Zev({"read", "--port", b.home.Path("radio"), "-o", b.home.Path("previous.dat")});
        else
            run = b.Zev({"write", "--port", b.home.Path("radio"),
                         b.home.Path(std::string(Model) + "446-446DefaultSet.dat")});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.expected(b)), std::string::npos) << run.err;
        EXPECT_EQ(b.home.ReadFile("previous.dat"), "keep me"); // no file written
        // Nothing of the radio is taken over: not its name, not the port.
        EXPECT_EQ(b.home.ReadFile("Settings.ini"), settings);
        sim.Stop();
        if (std::string(c.name) == "no radio") { // it says where it looked
            EXPECT_NE(run.err.find(b.Msg(msg::PortsTried, b.home.Path("radio"))), std::string::npos)
                << run.err;
        }
        if (std::string(c.name) == "read block fails") {
            auto reads = Frames(Lines(b.home.ReadFile("radio.log")), "Eb");
            // Nothing after the failure.
            EXPECT_EQ(reads.back().rfind("Eb addr=624 len=16 mode=2", 0), 0u) << reads.back();
            EXPECT_EQ(Frames(Lines(b.home.ReadFile("radio.log")), "Ma").size(), 1u);
        }
    }
}

TEST(ZevWrite, RefusedFilesSendNothing) {
    Bench b;
    CConfigFile f;
    std::string image(ImageSize, '\xFF');
    auto write = [&](const char* name, const char* model, const char* version) {
        f.SetHeader(BuildHeader(model, "x", "446-446", 0, 0, version));
        f.Write(b.home.Path(name), nullptr, 0, reinterpret_cast<const std::uint8_t*>(image.data()),
                ImageSize, "");
    };
    write("family.dat", "ZQ999", ToolVersion); // a model Model.dat does not list
    write("newer.dat", Model, "1.02.01");
    write("older.dat", Model, "1.00.01");
    write("truncated.dat", Model, ToolVersion);
    std::filesystem::resize_file(b.home.Path("truncated.dat"), 1000);
    struct Case {
        const char* file;
        int message;
    };
    SimProcess sim(RadioArgs(b, "radio"));
    ASSERT_FALSE(sim.FirstLine().empty());
    for (const Case c :
         {Case{"family.dat", msg::FileOtherFamily}, Case{"newer.dat", msg::VersionNewer},
          Case{"older.dat", msg::VersionOlder}, Case{"truncated.dat", msg::FileUnreadable}}) {
        ZevRun run = b.Zev({"write", "--port", b.home.Path("radio"), b.home.Path(c.file)});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.err.find(b.Msg(c.message)), std::string::npos) << c.file << run.err;
    }
    sim.Stop();
    EXPECT_EQ(b.home.ReadFile("radio.log"), "");
}

TEST(ZevTransfer, RoundTripThroughASecondRadio) {
    Bench b;
    // The first radio holds a configuration the tool accepts: a default set's image.
    std::string source = ImageOf(b.home.Path(std::string(Model) + "446-446DefaultSet.dat"));
    source[2000] = '\x5A'; // a byte of the unowned tail
    // As a write leaves it in a radio older than x.x.15: the battery save delay in byte 7 of
    // the miscellaneous block (the read moves it back; an erased byte there has no value).
    source[288] = source[286];
    b.home.WriteFile("a.img", source);
    {
        SimProcess a(RadioArgs(b, "radioA", {"--memory", b.home.Path("a.img")}));
        ASSERT_FALSE(a.FirstLine().empty());
        ZevRun run = b.Zev({"read", "--port", b.home.Path("radioA"), "-o", b.home.Path("a.dat")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    {
        SimProcess target(RadioArgs(b, "radioB"));
        ASSERT_FALSE(target.FirstLine().empty());
        ZevRun run = b.Zev({"write", "--port", b.home.Path("radioB"), b.home.Path("a.dat")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(target.Stop(), 0);
    }
    b.home.WriteFile("b.img", b.home.ReadFile("radioB.saved"));
    {
        SimProcess again(RadioArgs(b, "radioC", {"--memory", b.home.Path("b.img")}));
        ASSERT_FALSE(again.FirstLine().empty());
        ZevRun run = b.Zev({"read", "--port", b.home.Path("radioC"), "-o", b.home.Path("b.dat")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    std::string first = ImageOf(b.home.Path("a.dat"));
    std::string second = ImageOf(b.home.Path("b.dat"));
    ASSERT_EQ(first.size(), second.size());
    for (int a = 0; a < ImageSize; ++a) {
        bool covered =
            (a >= 120 && a <= 783 && a != 286 && a != 288) || (a >= 1408 && a <= 2047 && a != 2000);
        if (covered) {
            EXPECT_EQ(first[static_cast<std::size_t>(a)], second[static_cast<std::size_t>(a)])
                << "address " << a;
        }
    }
    // The unowned tail is written erased at user level 0.
    EXPECT_EQ(second[2000], '\xFF');
}

// zev write --verify: "verified" from a radio that keeps what it got; from one that keeps a
// byte of its own, the address, the field that owns it and both values, and exit code 1.
TEST(ZevWrite, VerifyNamesAByteTheRadioChanged) {
    struct Case {
        std::vector<std::string> fault;
        int exitCode;
        std::vector<std::string> said; // in the message
    };
    const Case cases[] = {
        {{}, 0, {}},
        {{"--fault", "changed-byte:Ea@1505"}, 1, {"address 1505 (Channel 5"}},
        {{"--fault", "changed-byte@34=0x63"}, 1, {"address 34 (", "holds 0x63"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        Bench b;
        SimProcess sim(RadioArgs(b, "radio", c.fault));
        ASSERT_FALSE(sim.FirstLine().empty());
        const std::string file = b.home.Path(std::string(Model) + "446-446DefaultSet.dat");
        ZevRun run = b.Zev({"write", "--verify", "--port", b.home.Path("radio"), file});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        ASSERT_EQ(sim.Stop(), 0);
        if (c.exitCode == 0) {
            EXPECT_NE(run.out.find(b.Msg(msg::WriteVerified)), std::string::npos) << run.out;
            continue;
        }
        const CLanguage lang(b.home.Dir(), '.');
        std::string text = lang.MessageText(msg::VerifyDiffers);
        EXPECT_NE(run.err.find(text.substr(0, text.find('%'))), std::string::npos) << run.err;
        for (const std::string& part : c.said)
            EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
        if (c.fault.back().find("@34") != std::string::npos) {
            EXPECT_NE(run.err.find(lang.ControlText(ctl::StampBytes)), std::string::npos)
                << run.err;
        }
        // The read-back follows the write frame for frame.
        auto log = Lines(b.home.ReadFile("radio.log"));
        EXPECT_EQ(Frames(log, "Eb").size(), Frames(log, "Ea").size());
    }
}

// A radio whose memory is erased reads without a transfer error, but the read says so on
// standard error and lists the settings without a valid value; the file it wrote holds the
// radio's memory, and writing that file back is refused until they are corrected.
TEST(ZevRead, AnErasedRadioIsSaidSoAndItsFileIsNotWritten) {
    Bench b;
    SimProcess sim(RadioArgs(b, "radio")); // no --memory: every byte 0xFF
    ASSERT_FALSE(sim.FirstLine().empty());
    ZevRun run = b.Zev({"read", "--port", b.home.Path("radio"), "-o", b.home.Path("blank.dat")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string erased = b.Msg(msg::RadioErased);
    const std::string head = erased.substr(0, erased.find("%d"));
    ASSERT_FALSE(head.empty());
    const auto said = run.err.find(head);
    ASSERT_NE(said, std::string::npos) << run.err;
    // The number of settings it names is the number of rows listed after it.
    const int count = std::atoi(run.err.c_str() + said + head.size());
    EXPECT_GT(count, 0) << run.err;
    const std::string problem = b.Msg(msg::UnsetFieldCode);
    const std::string problemHead = problem.substr(0, problem.find("%d"));
    int rows = 0;
    for (const std::string& line : Lines(run.err))
        if (line.rfind("warning: ", 0) == 0 && line.find(problemHead) != std::string::npos)
            ++rows;
    EXPECT_EQ(rows, count) << run.err;
    EXPECT_EQ(ImageOf(b.home.Path("blank.dat")), std::string(ImageSize, '\xFF'));

    ZevRun write = b.Zev({"write", "--port", b.home.Path("radio"), b.home.Path("blank.dat")});
    EXPECT_EQ(write.exitCode, 1) << write.err;
    EXPECT_NE(write.err.find(b.Msg(msg::InvalidData)), std::string::npos) << write.err;
    ASSERT_EQ(sim.Stop(), 0);
    // Nothing was written: the radio saw the read's session only.
    EXPECT_TRUE(Frames(Lines(b.home.ReadFile("radio.log")), "Ea").empty());
}
