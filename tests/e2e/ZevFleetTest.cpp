// zev write and zev read with several --port options against simulated radios on
// pseudo-terminals at the pace of the real line: each radio on its own, a failing one named and
// alone in failing, and a serial trace of every link.

#include "Processes.h"
#include "TestHome.h"
#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/MemoryMap.h"
#include "core/util/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

using namespace zev;
using zevtest::SimProcess;
using zevtest::TestHome;
using zevtest::ZevRun;

namespace {

constexpr const char* Model = "ZX446A";

struct Fleet {
    TestHome home;
    std::vector<std::unique_ptr<SimProcess>> radios;

    Fleet() {
        home.WriteFile("Settings.ini", std::string("[Setting]\nModelID=") + Model +
                                           "\nModelName=Zevra P4\nFreqRange=446-446\nComPort=1\n");
    }
    // A message as the table shows it: on one line.
    std::string Msg(int id) const {
        std::string text = CLanguage(home.Dir(), '.').MessageText(id);
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }

    // A paced radio named `name` whose memory tells its address and carries `serial` at
    // 72..87 and a password at 1024.
    bool Start(const std::string& name, const std::string& serial,
               std::vector<std::string> extra = {}, const std::string& modelId = Model) {
        std::string memory(ImageSize, '\0');
        for (int i = 0; i < ImageSize; ++i)
            memory[static_cast<std::size_t>(i)] = static_cast<char>((i * 31 + 7) & 0xFF);
        std::string padded = serial;
        padded.resize(16, ' ');
        memory.replace(72, 16, padded);
        memory.replace(1024, 8, "PASSWORD");
        home.WriteFile(name + ".img", memory);
        std::vector<std::string> args = {"--home",        home.Dir(),
                                         "--link",        home.Path(name),
                                         "--log",         home.Path(name + ".log"),
                                         "--save",        home.Path(name + ".saved"),
                                         "--memory",      home.Path(name + ".img"),
                                         "--model-id",    modelId,
                                         "--model-name",  "Zevra P4",
                                         "--version",     "1.01.05",
                                         "--range",       "446-446",
                                         "--range-flags", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        radios.push_back(std::make_unique<SimProcess>(args));
        return !radios.back()->FirstLine().empty();
    }
    ZevRun Zev(std::vector<std::string> args) const {
        return zevtest::RunZevIn(home.Dir(), std::move(args));
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The summary row of a port: the line of standard output that begins with it.
std::string Row(const ZevRun& run, const std::string& port) {
    for (const std::string& line : Lines(run.out))
        if (line.rfind(port + " ", 0) == 0)
            return line;
    return {};
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

// Three radios at once; the middle one falls silent at block 632 and another model is refused:
// each fails alone, is named, and the others are written completely.
TEST(ZevFleet, WriteGoesOnPastAFailingRadio) {
    Fleet f;
    ASSERT_TRUE(f.Start("r1", "SN-0001"));
    ASSERT_TRUE(f.Start("r2", "SN-0002", {"--fault", "no-answer:Ea@632"}));
    ASSERT_TRUE(f.Start("r3", "SN-0003"));
    ASSERT_TRUE(f.Start("r4", "SN-0004", {}, "ZX999Q"));
    const std::string file = f.home.Path(std::string(Model) + "446-446DefaultSet.dat");
    const std::string settingsBefore = f.home.ReadFile("Settings.ini");

    ZevRun run = f.Zev({"write", "--port", f.home.Path("r1"), "--port", f.home.Path("r2"), "--port",
                        f.home.Path("r3"), "--port", f.home.Path("r4"), file});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    for (auto& r : f.radios)
        ASSERT_EQ(r->Stop(), 0);

    // The table: a header and a row per radio with model, serial number, result and seconds.
    std::vector<std::string> out = Lines(run.out);
    ASSERT_GE(out.size(), 5u) << run.out;
    EXPECT_EQ(out[0].rfind("port", 0), 0u) << out[0];
    const std::string complete = f.Msg(msg::WriteComplete);
    const std::string failedAt = FormatText(f.Msg(msg::WriteFailedAt), {632});
    for (const char* good : {"r1", "r3"}) {
        std::string row = Row(run, f.home.Path(good));
        EXPECT_NE(row.find(Model), std::string::npos) << row;
        EXPECT_NE(row.find(complete), std::string::npos) << row;
    }
    EXPECT_NE(Row(run, f.home.Path("r1")).find("SN-0001"), std::string::npos);
    EXPECT_NE(Row(run, f.home.Path("r3")).find("SN-0003"), std::string::npos);
    EXPECT_NE(Row(run, f.home.Path("r2")).find(failedAt), std::string::npos) << run.out;
    EXPECT_NE(Row(run, f.home.Path("r4")).find(f.Msg(msg::ModelMismatch)), std::string::npos)
        << run.out;
    // The failed ports are named, the good ones are not.
    std::string named;
    for (const std::string& line : Lines(run.err))
        if (line.rfind("zev: failed:", 0) == 0)
            named = line;
    EXPECT_NE(named.find(f.home.Path("r2")), std::string::npos) << run.err;
    EXPECT_NE(named.find(f.home.Path("r4")), std::string::npos) << run.err;
    EXPECT_EQ(named.find(f.home.Path("r1")), std::string::npos) << run.err;
    EXPECT_EQ(named.find(f.home.Path("r3")), std::string::npos) << run.err;

    // The good radios got every block and the stamp; the silent one stopped at 624; the other
    // model got no write at all.
    for (const char* name : {"r1", "r3"}) {
        std::string log = f.home.ReadFile(std::string(name) + ".log");
        EXPECT_EQ(Count(log, "Ea addr="), 83) << name;
        EXPECT_NE(log.find("Ea addr=32 len=8 mode=3"), std::string::npos) << name;
    }
    std::string log2 = f.home.ReadFile("r2.log");
    EXPECT_EQ(log2.find("Ea addr=648"), std::string::npos);
    EXPECT_EQ(log2.find("Ea addr=32 "), std::string::npos);
    EXPECT_EQ(Count(f.home.ReadFile("r4.log"), "Ea addr="), 0);
    // Many radios name no one port: the settings are left as they were.
    EXPECT_EQ(f.home.ReadFile("Settings.ini"), settingsBefore);
}

// Two radios read at once into dated files named after port and serial number, with one
// serial trace of both links that never shows the password.
TEST(ZevFleet, ReadIntoADirectoryWithATrace) {
    Fleet f;
    ASSERT_TRUE(f.Start("r1", "SN/../A1"));
    ASSERT_TRUE(f.Start("r2", "SN-0002"));
    const std::string dir = f.home.Path("reads");
    const std::string trace = f.home.Path("trace.txt");
    ZevRun run = f.Zev({"read", "--port", f.home.Path("r1"), "--port", f.home.Path("r2"), "--trace",
                        trace, "-o", dir});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    for (auto& r : f.radios)
        ASSERT_EQ(r->Stop(), 0);

    std::map<std::string, std::string> files; // name -> radio
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = e.path().string();
    ASSERT_EQ(files.size(), 2u);
    // A serial number is no path: its '/' become '_'.
    const std::pair<const char*, const char*> expected[] = {{"r1_SN_.._A1_", "r1"},
                                                            {"r2_SN-0002_", "r2"}};
    auto it = files.begin();
    for (const auto& [prefix, radio] : expected) {
        SCOPED_TRACE(radio);
        ASSERT_EQ(it->first.rfind(prefix, 0), 0u) << it->first;
        EXPECT_EQ(it->first.size(), std::string(prefix).size() + 15 + 4) << it->first; // date .zev
        // The extension Open lists: a fleet's files are found by the file dialog's filter.
        EXPECT_EQ(std::filesystem::path(it->first).extension().string(), ".zev") << it->first;
        std::string image(ImageSize, '\0');
        std::uint32_t length = 0;
        ASSERT_TRUE(CConfigFile::ReadImage(it->second, nullptr, 0, nullptr,
                                           reinterpret_cast<std::uint8_t*>(image.data()), ImageSize,
                                           &length));
        // The radios (1.01.05) keep the battery save delay in miscellaneous byte 7; the
        // configuration holds it in byte 5. Every other byte is the radio's.
        std::string held = f.home.ReadFile(std::string(radio) + ".img");
        held[286] = held[288];
        EXPECT_EQ(image, held);
        ++it;
    }

    const std::string text = f.home.ReadFile("trace.txt");
    for (const char* radio : {"r1", "r2"}) {
        int requests = 0;
        for (const std::string& line : Lines(text))
            if (line.find(" TX  " + f.home.Path(radio) + " ") != std::string::npos &&
                line.find("read memory") != std::string::npos)
                ++requests;
        EXPECT_EQ(requests, 128) << radio;
    }
    EXPECT_EQ(text.find("50 41 53 53"), std::string::npos); // "PASS"
    EXPECT_NE(text.find("** ** ** ** ** ** ** **"), std::string::npos);
}

// --verify on a fleet: each radio read back on its own link; the one that keeps a channel
// byte of its own is named with the byte's address and field, the others are verified.
TEST(ZevFleet, VerifyNamesTheRadioThatChangedAByte) {
    Fleet f;
    ASSERT_TRUE(f.Start("r1", "SER-ONE"));
    ASSERT_TRUE(f.Start("r2", "SER-TWO", {"--fault", "changed-byte:Ea@1505=0x43"}));
    const std::string file = f.home.Path(std::string(Model) + "446-446DefaultSet.dat");
    ZevRun run = f.Zev(
        {"write", "--verify", "--port", f.home.Path("r1"), "--port", f.home.Path("r2"), file});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::string verified = f.Msg(msg::WriteVerified);
    EXPECT_NE(Row(run, f.home.Path("r1")).find(verified), std::string::npos) << run.out;
    const std::string r2 = Row(run, f.home.Path("r2"));
    EXPECT_EQ(r2.find(verified), std::string::npos) << run.out;
    EXPECT_NE(r2.find("address 1505 (Channel 5"), std::string::npos) << r2;
    EXPECT_NE(r2.find("holds 0x43"), std::string::npos) << r2;
    EXPECT_NE(run.err.find("failed: " + f.home.Path("r2")), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(f.home.Path("r1") + "\n"), std::string::npos) << run.err;
    for (auto& radio : f.radios)
        EXPECT_EQ(radio->Stop(), 0);
    // Each radio was read back where it was written, and only there.
    for (const char* name : {"r1", "r2"}) {
        SCOPED_TRACE(name);
        const auto log = Lines(f.home.ReadFile(std::string(name) + ".log"));
        std::vector<std::string> writes, reads;
        for (const std::string& line : log) {
            if (line.rfind("Ea ", 0) == 0)
                writes.push_back(line.substr(3, line.find(" mode=") - 3));
            if (line.rfind("Eb ", 0) == 0 && line.find("addr=72 len=16") == std::string::npos)
                reads.push_back(line.substr(3, line.find(" mode=") - 3)); // not the serial
        }
        EXPECT_EQ(reads, writes);
        EXPECT_EQ(writes.size(), 83u);
    }
}
