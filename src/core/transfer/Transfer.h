#pragma once
// Reading and writing the radio's memory: find and identify the radio, check it against the
// configuration, switch its mode, move the memory in 16-byte blocks. The procedures run
// synchronously and report through an observer, so the desktop program can run them on a
// worker thread and the command line on its own.
//
// A transfer works on values: it takes the model it checks against and the image it writes
// when it starts, reads the language texts and the settings without changing them, and
// returns what it found. The caller applies a result on its own thread after success. So
// several transfers can run at once, each with its own link.

#include "core/store/MemoryMap.h"
#include "core/store/Stamp.h"
#include "core/transfer/RadioSession.h"
#include "core/transfer/WriteVerify.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

// Progress reports of the worker (their window message numbers): the value is the percent.
constexpr int ReadProgressMessage = 1134;
constexpr int WriteProgressMessage = 1135;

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

// A read's result. `image` and `radio` mean something only when it completed.
struct ReadResult : TransferResult {
    MemoryImage image{};  // the configuration: the memory, the version adjustment undone
    MemoryImage memory{}; // the memory byte for byte as the radio holds it
    ModelIdentity radio;  // the model and identity the configuration takes over
};

// A write's result: the programming stamp that went to 32..39 when it completed.
struct WriteResult : TransferResult {
    ProgrammingStamp stamp{};
    std::string serial;   // the radio's serial number, when asked for (ReadSerialFirst)
    VerifyOutcome verify; // when asked for (VerifyAfterWrite) and the write completed
};

// The serial number the radio information of an image holds (image 72..87): up to its first
// control character, trimmed on the right; empty when it holds none.
std::string SerialOfImage(const MemoryImage& image);

// The version adjustment of a write for a radio of `version` (changes the image only).
void ApplyVersionAdjustment(MemoryImage& image, const std::string& version);
// Its inverse on a read where it can be undone: a radio older than x.x.15 keeps the battery
// save delay in miscellaneous byte 7, and the configuration holds it in byte 5.
void UndoVersionAdjustment(MemoryImage& image, const std::string& version);
// True when a write to (and a read from) a radio of this model is version-adjusted.
bool AdjustsForVersion(const CLanguage& lang, const std::string& modelId);

class CTransfer {
public:
    // Takes the current model and the remembered port of `lang` now; the language texts and
    // the user level are read from it during the transfer, never written.
    CTransfer(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer);
    // The same on another transport and clock (a line in process for the tests); `clock`
    // must outlive the transfer.
    CTransfer(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer,
              std::unique_ptr<ITransport> transport, IClock& clock);

    // Use this device directly instead of searching the ports (a path from the command
    // line). Its port number, when the port map has one, is the result's port.
    void UseDevice(const std::string& devicePath) { m_session.UseDevice(devicePath); }
    // A write reads the radio's serial number (image 72..87) after the checks and before it
    // writes, for a report that tells radios apart (the fleet write).
    void ReadSerialFirst(bool on) { m_readSerial = on; }
    // A completed write reads back what it wrote and compares (`WriteResult::verify`).
    void VerifyAfterWrite(bool on) { m_verify = on; }

    // Reads the whole memory. The result holds the image only when all 128 blocks arrived.
    ReadResult Read();
    // Writes `image` (packed by the caller), adjusted for the radio's version, and then the
    // programming stamp.
    WriteResult Write(MemoryImage image);

    CRadioLink& Link() { return m_session.Link(); }

private:
    CRadioSession m_session;
    bool m_readSerial = false;
    bool m_verify = false;
};

} // namespace zev
