// What a radio sends comes from outside: the link must end every command cleanly whatever
// the bytes, their timing, a line error or a hang-up, never read past a reply, and leave the
// caller's buffer untouched when a command fails. The input scripts the radio's side of the
// fake line: for each request the tool writes, one record
//
//   flags, delay in ms, length, that many reply bytes
//
// flags bit 0: a line error comes with the reply; bit 1: the line hangs up after it; bit 2:
// the reply comes at the line's rate instead of all at once. Past the end of the input the
// radio is silent.

#include "FakeLink.h"
#include "core/link/LinkProtocol.h"
#include "core/link/RadioIdentity.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using namespace zevtest;

class ScriptedRadio final : public IFakePeer {
public:
    ScriptedRadio(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    void OnWrite(const Bytes&, FakeDevice& device) override {
        if (m_at + 3 > m_size)
            return;
        const std::uint8_t flags = m_data[m_at];
        const auto delay = std::chrono::milliseconds(m_data[m_at + 1]);
        const std::size_t length = std::min<std::size_t>(m_data[m_at + 2], m_size - m_at - 3);
        m_at += 3;
        Bytes reply(m_data + m_at, m_data + m_at + length);
        m_at += length;
        // At the line's rate: 11 bit times per byte at 9600 bit/s.
        const Nanos byteTime = (flags & 4) ? Nanos(11LL * 1000000000LL / 9600) : Nanos(0);
        device.Send(reply, delay, byteTime);
        if (flags & 1)
            device.LineError(delay);
        if (flags & 2)
            device.HangUp(delay + byteTime * static_cast<long>(reply.size()));
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

template <std::size_t N> void MustBeUntouched(const std::array<std::uint8_t, N>& buffer) {
    for (std::uint8_t b : buffer) {
        if (b != 0xA5)
            std::abort(); // a failed command changed the caller's buffer
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptedRadio radio(data, size);
    FakeLink line(&radio);
    zev::CRadioLink& link = line.link;

    zev::RadioIdentity identity;
    const int identified = link.Identify(identity);
    if (identity.itemsRead < 0 || identity.itemsRead > 5 || (identified && identity.itemsRead != 5))
        std::abort();
    if (identity.modelName.size() > zev::proto::ItemModelNameLength ||
        identity.version.size() > zev::proto::ItemVersionLength ||
        identity.modelId.size() > zev::proto::ItemModelIdLength || identity.versionCompare < -1 ||
        identity.versionCompare > 1)
        std::abort();

    std::array<std::uint8_t, 16> block;
    block.fill(0xA5);
    if (!link.ReadBlock(1408, 16, block.data()))
        MustBeUntouched(block);

    link.SetMode(zev::proto::ModeRead);
    std::array<std::uint8_t, 3> tune;
    tune.fill(0xA5);
    if (link.ReadTune(9, tune.data(), tune.size()) != 1)
        MustBeUntouched(tune);

    link.WriteBlock(32, 8, block.data());
    link.HandshakePersistent();
    link.Handshake();
    // Every read here has a deadline: nothing may wait on the line for ever.
    if (line.device.Stalled())
        std::abort();
    return 0;
}
