// The simulated radio's owner and line over a pseudo-terminal: the memory file it starts
// with and saves, and a hang-up reaching the tool's serial port as one.

#include "LinkPeers.h"

#include <gtest/gtest.h>

using namespace zev;
using zev::sim::FaultKind;
using zevtest::Bytes;

namespace {

const Bytes kStamp = {0x1A, 0x21, 0x03, 0x07, 0x0C, 0x1A, 0x14, 0x00};

} // namespace

TEST(SimRadio, StartsWithItsMemoryFileAndSavesItOnStop) {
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
        zevtest::PtySimLink peer(options);
        peer.link.SetDeadline(0); // only the reply ends a read: no margin to miss
        zevtest::ExchangeEveryCommand(peer, image, kStamp);
        if (HasFatalFailure())
            return;
        std::vector<std::string> commands;
        for (const auto& e : peer.sim.Log())
            commands.push_back(e.command);
        EXPECT_EQ(commands, (std::vector<std::string>{"Eb", "Ea", "Ma", "Vb", "Va", "Vj", "O"}));
    }
    std::string saved = home.ReadFile("saved.img");
    ASSERT_EQ(saved.size(), 2048u);
    std::string expected = image;
    std::copy(kStamp.begin(), kStamp.end(), expected.begin() + 32);
    EXPECT_EQ(saved, expected);
}

TEST(SimRadio, HangUpMidFrameReachesTheSerialPortAsAHangUp) {
    auto options = zevtest::FastOptions();
    options.faults.push_back({FaultKind::HangUp, "Eb", -1, -1, 10});
    zevtest::PtySimLink peer(options);
    peer.link.SetDeadline(0); // only the hang-up can end the read
    std::uint8_t block[16];
    EXPECT_EQ(peer.link.ReadBlock(1408, 16, block), 0);
    EXPECT_EQ(peer.link.LastError(), LinkError::HungUp);
    EXPECT_TRUE(peer.sim.HungUp());
    EXPECT_EQ(peer.sim.Log().size(), 1u); // a port that is gone is not asked again
}
