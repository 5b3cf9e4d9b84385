#pragma once
// Reading and writing the radio's memory: find and identify the radio, check it against the
// configuration, switch its mode, move the memory in 16-byte blocks. The procedures run
// synchronously and report through an observer, so the desktop program can run them on a
// worker thread and the command line on its own.

#include "language/TextIds.h"
#include "link/Identification.h"
#include "link/PortMap.h"
#include "link/RadioLink.h"
#include "store/MemoryMap.h"
#include "store/Stamp.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zev {

class CLanguage;
class CParamStore;

// Progress reports of the worker (their window message numbers): the value is the percent.
constexpr int ReadProgressMessage = 1134;
constexpr int WriteProgressMessage = 1135;

using MemoryImage = std::array<std::uint8_t, ImageSize>;

// One range the write sends, in the order it is sent.
struct WriteRange {
    int first;
    int last;
};
// The ranges of the memory map that a write sends: every write, plus the service-only ones
// at a service level. The stamp is not among them; it goes last.
std::vector<WriteRange> WriteRanges(bool serviceLevel);
int WriteBlockCount(bool serviceLevel); // 82, or 85 at a service level

// The read's progress after block k (0-based): (1600 k) / 2032.
inline int ReadPercent(int block) {
    return 1600 * block / 2032;
}

class ITransferObserver {
public:
    virtual ~ITransferObserver() = default;
    // Before each port of the search is tried; false stops the search.
    virtual bool OnPortAttempt(const PortAttempt& attempt) {
        (void)attempt;
        return true;
    }
    // 1134 or 1135 with the percent, after each block.
    virtual void OnProgress(int message, int percent) = 0;
};

enum class TransferState {
    Completed, // 1136 or 1137
    NoRadio,   // no port answered (1143): nothing was started, the user may try again
    Refused,   // the radio was found but refused (identify, model, version, band, mode)
    Failed,    // a block failed (1138 or 1139 with the address)
    Stopped,   // the observer stopped the port search
};

struct TransferResult {
    TransferState state = TransferState::NoRadio;
    int messageId = 0;     // the message to show
    int address = 0;       // the failing block for 1138 and 1139
    std::string rangeText; // the radio's range for 1142
    int port = 0;          // the port the radio answered on
    bool ok() const { return state == TransferState::Completed; }
};

class CTransfer {
public:
    CTransfer(CLanguage& lang, const CPortMap& ports, ITransferObserver& observer);

    // Use this device directly instead of searching the ports (a path from the command
    // line). Its port number, when the port map has one, becomes the remembered port.
    void UseDevice(const std::string& devicePath) { m_device = devicePath; }

    // Reads the whole memory into `received`; it changes only when all 128 blocks arrived.
    // On success the settings have taken the radio's identity.
    TransferResult Read(MemoryImage& received);
    // Writes the store's (packed) image and then the programming stamp, which also goes into
    // the image at 32..39.
    TransferResult Write(CParamStore& store);

    // The stamp of the last write.
    const ProgrammingStamp& Stamp() const { return m_stamp; }
    CRadioLink& Link() { return m_link; }

private:
    // Connect, identify, check the model and the band. Empty result state = go on.
    bool Start(int purpose, TransferResult& result, RadioIdentity& identity, FreqRangeEntry& range);
    bool ConnectDirect(TransferResult& result);
    void ApplyVersionAdjustment(CParamStore& store, const std::string& version);

    CLanguage& m_lang;
    const CPortMap& m_ports;
    ITransferObserver& m_observer;
    CRadioLink m_link;
    std::string m_device;
    ProgrammingStamp m_stamp{};
};

} // namespace zev
