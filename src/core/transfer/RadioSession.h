#pragma once
// One radio session: find the radio (the port search or a given device) and shake hands,
// identify it, check its model and its range, and switch its mode. A transfer, the embedded
// exchange, the service session and the factory exchange all start the same way; what they
// check differs and is named where they start (`SessionCheck`).
//
// A session works on values: it takes the current model and the remembered port of the
// language when it is made and reads nothing shared afterwards, so it may run on a worker
// thread. Every refusal closes the port and says why in the result.

#include "core/language/TextIds.h"
#include "core/link/Identification.h"
#include "core/link/PortMap.h"
#include "core/link/RadioLink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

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
    // Asked before each block (and before the radio is switched to its transfer mode); true
    // ends the transfer there, after the frame in flight: Ctrl+C, SIGTERM, a Cancel.
    virtual bool StopRequested() { return false; }
};

enum class TransferState {
    Completed,   // 1136 or 1137
    NoRadio,     // no port answered (1143): nothing was started, the user may try again
    Refused,     // the radio was found but refused (identify, model, version, band, mode)
    Failed,      // a block failed (1138 or 1139 with the address)
    Stopped,     // the observer stopped the port search
    Interrupted, // the observer asked to stop during the transfer (ReadStopped, WriteStopped*)
};

struct TransferResult {
    TransferState state = TransferState::NoRadio;
    int messageId = 0;      // the message to show
    int address = 0;        // the failing block for 1138 and 1139; the first block not
                            // written when a write was stopped
    std::string device;     // the device the radio answered on
    std::string rangeText;  // the radio's range for 1142
    int port = 0;           // the port the radio answered on (0 for a device without a number)
    std::string radioModel; // the model identifier the radio reported, once identified
    std::vector<TriedPort> portsTried; // the search's ports (or the given device), for NoRadio
    bool ok() const { return state == TransferState::Completed; }
};

// The port search (or the given device) with the handshake: true with the link open and
// `result.port` set; false with NoRadio (1143) or Stopped in `result`.
bool ConnectRadio(CRadioLink& link, const CPortMap& ports, int comPort, const std::string& device,
                  ITransferObserver& observer, TransferResult& result);

// Which radio a session takes.
enum class ModelCheck {
    Same,         // the configuration's own model: the identifiers are equal
    Catalog,      // any model the catalogue lists (Model.dat)
    Unchecked,    // identified, any model (the factory dialog is there to change it)
    Unidentified, // not even identified: whatever answers the handshake
};
// How the radio's range is compared with the configuration's range text (only after a model
// check: the range comes with it).
enum class RangeCheck {
    LowLimit,  // the low limits are equal (a transfer); the upper ones are not compared
    WholeText, // the whole range text is equal
    None,
};
struct SessionCheck {
    ModelCheck model;
    RangeCheck range;
};

// What the session learnt of the radio it took.
struct SessionRadio {
    RadioIdentity identity;
    FreqRangeEntry range;
};

class CRadioSession {
public:
    // Takes the current model and the remembered port of `lang` now; the language is read,
    // never written.
    CRadioSession(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer);
    // The same on another transport and clock; `clock` must outlive the session.
    CRadioSession(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer,
                  std::unique_ptr<ITransport> transport, IClock& clock);

    // Use this device directly instead of searching the ports.
    void UseDevice(const std::string& devicePath) { m_device = devicePath; }

    // Connect, identify and check as `check` says. True with the link open; false with the
    // port closed and `result` saying why (NoRadio, Stopped, Refused with 1144, 1172, 1140,
    // 1141 or 1142 and the radio's range text). Once identified, `result.radioModel` holds
    // the radio's identifier.
    bool Start(SessionCheck check, TransferResult& result, SessionRadio& radio);
    // Switches the radio's mode; a radio that does not take it is refused with 1143.
    bool EnterMode(std::uint16_t mode, TransferResult& result);
    // Closes the port: `result` is Refused with `message`. Always false.
    bool Refuse(TransferResult& result, int message);
    // A piece that failed: the port closed, `result` Failed with `message` (1138 or 1139) and
    // the piece's address.
    void FailAt(TransferResult& result, int message, int address);
    // A short exchange that went through: mode 1, the port closed, `result` Completed with
    // `message` (0: none to show).
    void Complete(TransferResult& result, int message);

    const CLanguage& Lang() const { return m_lang; }
    const ModelIdentity& Model() const { return m_model; }
    ITransferObserver& Observer() { return m_observer; }
    CRadioLink& Link() { return m_link; }

private:
    bool CheckModel(SessionCheck check, TransferResult& result, SessionRadio& radio);

    const CLanguage& m_lang;
    const ModelIdentity m_model;
    const int m_comPort;
    const CPortMap& m_ports;
    ITransferObserver& m_observer;
    CRadioLink m_link;
    std::string m_device;
};

} // namespace zev
