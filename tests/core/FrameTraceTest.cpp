// The serial trace: the decoder on recorded frames, the password kept out of every line, and a
// whole read as it reaches the trace file.

#include "core/link/FrameTrace.h"
#include "StoreFixture.h"
#include "TestHome.h"
#include "core/transfer/Transfer.h"
#include "sim/SimRadio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace zev;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Step {
    FrameDirection direction;
    Bytes bytes;
    std::size_t expected; // for a reply: what the exchange waited for
    const char* hex;
    const char* word;
};

DecodedFrame Decode(const Step& s, FrameContext& ctx) {
    FrameEvent e{s.direction, s.bytes.data(), s.bytes.size(),
                 s.expected ? s.expected : s.bytes.size(), nullptr};
    return DecodeFrame(e, ctx);
}

// A memory read reply: 02, eight header bytes, the data, the checksum, 03.
Bytes ReadReply(const Bytes& data, bool goodChecksum = true) {
    Bytes r(9 + data.size(), 0);
    r[0] = 0x02;
    r[1] = 'E';
    r[2] = 'b';
    for (std::size_t i = 0; i < data.size(); ++i)
        r[9 + i] = data[i];
    unsigned sum = 0;
    for (std::size_t i = 1; i < r.size(); ++i)
        sum += r[i];
    r.push_back(static_cast<std::uint8_t>((0x100 - (sum & 0xFF)) & 0xFF) ^ (goodChecksum ? 0 : 1));
    r.push_back(0x03);
    return r;
}

constexpr auto TX = FrameDirection::ToRadio;
constexpr auto RX = FrameDirection::FromRadio;

} // namespace

// Exchanges as they went over the line, each request followed by its reply: what the trace
// line says, and that the password's bytes (image 1024..1031) and the checksum that would
// give their sum away show as "**".
TEST(FrameTrace, DecodesRecordedExchanges) {
    const Bytes eightZero(8, 0);
    const Bytes password = {'S', 'E', 'C', 'R', 'E', 'T', '1', '2'};
    Bytes around(16);
    for (std::size_t i = 0; i < 16; ++i)
        around[i] = static_cast<std::uint8_t>(0xA0 + i);
    // 16 bytes from 1020: 1020..1023 shown, 1024..1031 hidden, 1032..1035 shown.
    Bytes straddle = around;
    std::copy(password.begin(), password.end(), straddle.begin() + 4);

    const std::vector<Step> steps = {
        {TX, {0x02, 'P', 'a', 0x03}, 0, "02 50 61 03", "handshake"},
        {RX, {0x02, 'A', 'a', 'P', 'a', 0x03}, 6, "02 41 61 50 61 03", "acknowledgement 'P' 'a'"},
        {TX, {0x02, 'M', 'a', 0x02, 0x00, 0x03}, 0, "02 4D 61 02 00 03", "mode 2"},
        {RX,
         {0x02, 'A', 'c', 'M', 'a', 0x03},
         6,
         "02 41 63 4D 61 03",
         "acknowledgement (c) 'M' 'a'"},
        // The worked frame: a read of 16 bytes at 1408.
        {TX,
         {0x02, 'E', 'b', 0x80, 0x05, 0, 0, 0x10, 0, 0x03},
         0,
         "02 45 62 80 05 00 00 10 00 03",
         "read memory 1408 length 16"},
        {RX, ReadReply(around), 27,
         "02 45 62 00 00 00 00 00 00 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF E1 03",
         "memory data 1408 length 16 checksum good"},
        {TX,
         {0x02, 'E', 'b', 0x80, 0x05, 0, 0, 0x10, 0, 0x03},
         0,
         "02 45 62 80 05 00 00 10 00 03",
         "read memory 1408 length 16"},
        {RX, ReadReply(around, false), 27,
         "02 45 62 00 00 00 00 00 00 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF E0 03",
         "memory data 1408 length 16 checksum bad"},
        // The worked write frame of the stamp: its checksum is 0xAE.
        {TX,
         {0x02, 0x45, 0x61, 0x0D, 0x00, 0x20, 0, 0, 0, 0x1A, 0x21, 0x03, 0x07, 0x0C, 0x1A, 0x14,
          0x00, 0xAE, 0x03},
         0,
         "02 45 61 0D 00 20 00 00 00 1A 21 03 07 0C 1A 14 00 AE 03",
         "write memory 32 length 8 checksum good"},
        {RX, {0x02, 'A', 'a', 'E', 'a', 0x03}, 6, "02 41 61 45 61 03", "acknowledgement 'E' 'a'"},
        {TX,
         {0x02, 0x45, 0x61, 0x0D, 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 0x03},
         0,
         "02 45 61 0D 00 20 00 00 00 00 00 00 00 00 00 00 00 2C 03",
         "write memory 32 length 8 checksum bad"},
        // The password write: all eight bytes and the checksum hidden.
        {TX,
         {0x02, 0x45, 0x61, 0x0D, 0x00, 0x00, 0x04, 0, 0, 'S', 'E', 'C', 'R', 'E', 'T', '1', '2',
          0x00, 0x03},
         0,
         "02 45 61 0D 00 00 04 00 00 ** ** ** ** ** ** ** ** ** 03",
         "write memory 1024 length 8 checksum bad"},
        // A read across the password: only its bytes hidden, and the checksum.
        {TX,
         {0x02, 'E', 'b', 0xFC, 0x03, 0, 0, 0x10, 0, 0x03},
         0,
         "02 45 62 FC 03 00 00 10 00 03",
         "read memory 1020 length 16"},
        {RX, ReadReply(straddle), 27,
         "02 45 62 00 00 00 00 00 00 A0 A1 A2 A3 ** ** ** ** ** ** ** ** AC AD AE AF ** 03",
         "memory data 1020 length 16 checksum good"},
        // A reply cut short still hides what it holds of the password.
        {TX,
         {0x02, 'E', 'b', 0x00, 0x04, 0, 0, 0x10, 0, 0x03},
         0,
         "02 45 62 00 04 00 00 10 00 03",
         "read memory 1024 length 16"},
        {RX,
         {0x02, 'E', 'b', 0, 0, 0, 0, 0, 0, 'S', 'E'},
         27,
         "02 45 62 00 00 00 00 00 00 ** **",
         "memory data 1024 length 16 incomplete, short reply, 11 of 27 bytes"},
        {TX, {0x02, 'B', 'b', 0x21, 0x00, 0x03}, 0, "02 42 62 21 00 03", "identify item 0x21"},
        {RX, {}, 25, "", "no reply"},
        {TX, {0x02, 'V', 'b', 0x05, 0x00, 0x03}, 0, "02 56 62 05 00 03", "read tune 5"},
        {TX, {0x02, 'O', 'a', 0x01, 0x00, 0x03}, 0, "02 4F 61 01 00 03", "output 'a' 1"},
        {TX, {0x02, 'V', 'j', 0x00, 0x00, 0x03}, 0, "02 56 6A 00 00 03", "end adjustment, keep"},
    };
    FrameContext ctx;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        DecodedFrame d = Decode(steps[i], ctx);
        EXPECT_EQ(d.hex, steps[i].hex);
        EXPECT_EQ(d.word, steps[i].word);
    }
}

namespace {

class Quiet : public ITransferObserver {
public:
    void OnProgress(int, int) override {}
};

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

} // namespace

// A whole read through the trace: 128 block requests and 128 good replies, in time order, and
// the password that the radio holds at 1024 nowhere in the file, though the read got it.
TEST(FrameTrace, ReadOfTheWholeMemory) {
    zevtest::StoreWorld w("TP300", "446-446");
    zevtest::TestHome dir(false);
    std::string memory(ImageSize, '\xFF');
    memory.replace(1024, 8, "SECRET12");
    dir.WriteFile("memory.img", memory);

    sim::SimOptions o;
    o.fast = true;
    o.memoryFile = dir.Path("memory.img");
    o.identity.modelId = "TP300";
    o.identity.modelName = "Tester";
    o.identity.version = "1.01.05";
    o.identity.lowUnits = 44600000;
    o.identity.highUnits = 44600000;
    sim::CSimRadio radio(o);
    const std::string device = radio.Start();
    ASSERT_FALSE(device.empty());

    const std::string path = dir.Path("trace.txt");
    {
        CSerialTrace trace(path);
        ASSERT_TRUE(trace.IsOpen());
        CPortMap ports(w.lang->SettingsPath());
        Quiet quiet;
        CTransfer transfer(*w.lang, ports, quiet);
        transfer.UseDevice(device);
        transfer.Link().SetFrameObserver(&trace);
        ReadResult r = transfer.Read();
        ASSERT_TRUE(r.ok()) << r.messageId;
        ASSERT_EQ(std::string(r.image.begin() + 1024, r.image.begin() + 1032), "SECRET12");
        // The password write of the embedded messages goes through the same link.
        const std::uint8_t secret[] = {'S', 'E', 'C', 'R', 'E', 'T', '1', '2'};
        transfer.Link().WriteBlock(1024, 8, secret);
    }

    const std::vector<std::string> lines = ReadLines(path);
    int requests = 0, replies = 0;
    double last = -1;
    bool passwordWriteSeen = false;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        double ms = 0;
        std::string dirText, port;
        in >> ms >> dirText >> port;
        EXPECT_GE(ms, last) << line;
        last = ms;
        EXPECT_EQ(port, device);
        if (dirText == "TX" && line.find("read memory") != std::string::npos)
            ++requests;
        if (dirText == "RX" && line.find("memory data") != std::string::npos) {
            EXPECT_NE(line.find("checksum good"), std::string::npos) << line;
            ++replies;
        }
        if (line.find("write memory 1024 length 8") != std::string::npos) {
            passwordWriteSeen = true;
            EXPECT_NE(line.find("** ** ** ** ** ** ** **"), std::string::npos) << line;
        }
        // "SECRET12" in hex, whole or in part.
        EXPECT_EQ(line.find("53 45 43 52"), std::string::npos) << line;
        EXPECT_EQ(line.find("45 54 31 32"), std::string::npos) << line;
    }
    EXPECT_EQ(requests, 128);
    EXPECT_EQ(replies, 128);
    EXPECT_TRUE(passwordWriteSeen);
    const std::string text = dir.ReadFile("trace.txt");
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
}
