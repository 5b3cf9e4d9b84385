#pragma once
// The embedded-message area straight from and to the radio, outside the read and write
// transfers: the form reads it when it opens and writes the messages or the password.
//
// One alignment everywhere: block offset k is radio address 1024 + k, so the read and the
// message write move the whole area in nine 16-byte pieces from 1024, and the password (block
// bytes 0-7) goes to 1024 on its own.
//
// A read identifies the radio first and refuses one of another model, another protocol
// generation or another range text; a write goes to the radio that answers. Like a transfer
// the exchange works on values: it takes the current model and the remembered port when it
// is made, and returns what it read for the caller to apply after success. A failure changes
// nothing.
//
// The area holds the radio owner's password in the radio's own format: nothing here logs it.

#include "core/transfer/Transfer.h"

#include <array>
#include <cstdint>

namespace zev {

using EmbeddedArea = std::array<std::uint8_t, area::Embedded.size>;

constexpr int EmbeddedPieceSize = 16;
constexpr int EmbeddedPieces = area::Embedded.size / EmbeddedPieceSize; // 9
// The radio address of piece k (0-based).
constexpr int EmbeddedPieceAddress(int k) {
    return area::Embedded.first + k * EmbeddedPieceSize;
}
constexpr int EmbeddedPasswordAddress = area::Embedded.first;
constexpr int EmbeddedPasswordSize = 8;

enum class EmbeddedKind { Read = 0, WriteMessages = 1, WritePassword = 3 };

// `area` is the area as the radio holds it and `radio` the identity to take over (model
// name, signalling, firmware version, range), both only after a completed read.
struct EmbeddedResult : TransferResult {
    EmbeddedArea area{};
    ModelIdentity radio;
};

class CEmbeddedExchange {
public:
    CEmbeddedExchange(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer);

    // Use this device directly instead of searching the ports.
    void UseDevice(const std::string& devicePath) { m_session.UseDevice(devicePath); }

    // Identify and check the radio, mode 2, nine reads, mode 1.
    EmbeddedResult Read();
    // Mode 3, the nine pieces of `area`, mode 1; 1137 on success.
    EmbeddedResult WriteMessages(const EmbeddedArea& area);
    // Mode 3, bytes 0-7 of `area` to 1024, mode 1; 1137 on success.
    EmbeddedResult WritePassword(const EmbeddedArea& area);
    EmbeddedResult Run(EmbeddedKind kind, const EmbeddedArea& area);

    CRadioLink& Link() { return m_session.Link(); }

private:
    EmbeddedResult Write(const EmbeddedArea& area, bool passwordOnly);

    CRadioSession m_session;
    CRadioLink& m_link; // the session's
};

} // namespace zev
