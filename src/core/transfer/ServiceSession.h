#pragma once
// The service connection of Write Tune Data, Adjustment and Base Band: find the radio, check
// that it is the current model (for Adjustment: any model of the catalogue) with the current
// range text, and hold it in a service mode until the session leaves; and the tune-data write.
//
// Like a transfer the session works on values: it takes the current model and the remembered
// port when it is made and returns the radio's identity for the caller to adopt on its own
// thread (model, name, signalling, version; a new model loads its default set there). The
// port is closed on every failure, when the session leaves service and when it is destroyed.
// Its port is a CServicePort: the exit paths that skip the session find it there, with the
// mode the session switched to (service/ServiceLine.h).

#include "core/service/ServiceLine.h"
#include "core/transfer/Transfer.h"

#include <array>
#include <cstdint>

namespace zev {

// The tune data: image 832..1023, written in twelve blocks of 16 bytes from 832 upwards.
constexpr int TuneBlockSize = 16;
constexpr int TuneBlocks = area::TuneData.size / TuneBlockSize; // 12
constexpr int TuneBlockAddress(int k) {
    return area::TuneData.first + k * TuneBlockSize;
}

// The service modes: 3 for Write Tune Data and Base Band, 6 for Adjustment.
enum class ServiceMode : std::uint16_t { Write = 3, Tune = 6 };

struct ServiceResult : TransferResult {
    ModelIdentity radio;       // the identity to adopt, once the checks passed
    bool identified = false;   // the checks passed: `radio` holds the radio's identity
    bool modelChanged = false; // the radio's model identifier is not the current one
};

class CServiceSession {
public:
    CServiceSession(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer);
    ~CServiceSession(); // leaves service when still connected
    CServiceSession(const CServiceSession&) = delete;
    CServiceSession& operator=(const CServiceSession&) = delete;

    // Use this device directly instead of searching the ports.
    void UseDevice(const std::string& devicePath) { m_session.UseDevice(devicePath); }

    // Port search, identification, the model and range checks, then the mode. Completed: the
    // radio is in `mode` and the port stays open. Any failure closes the port; a refused mode
    // is reported as 1143 (the radio did not take the command).
    ServiceResult ConnectForService(ServiceMode mode);
    // Mode 1 and the port closed; nothing when not connected.
    void LeaveService();
    bool Connected() const { return m_link.IsOpen(); }

    // ConnectForService(3), the twelve tune-data blocks of `image` from 832 in order, and
    // LeaveService on every path. The first failing block ends the write with 1139 and its
    // address; nothing after it is sent. 1153 when all twelve went.
    ServiceResult WriteTuneData(const MemoryImage& image);

    CRadioLink& Link() { return m_session.Link(); }

private:
    CServicePort* m_port = nullptr; // owned by the session's link
    CRadioSession m_session;
    CRadioLink& m_link; // the session's
};

} // namespace zev
