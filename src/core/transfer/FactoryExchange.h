#pragma once
// The factory dialog's radio work and its closing questions. Each button has a connection of
// its own: port search, the identification (no model check: the dialog is there to change the
// identity), the mode, the pieces of the radio-information area, mode 1, the port closed.
//
// Pieces (radio address = image address; block offset = address - 16):
//   read:  16 at 16, 8 at 40, 16 at 72
//   write: 16 at 16, 8 at 40, the marker 55 AA AA 55 at 104, 12 at 108, 16 at 72 (this order)

#include "core/features/RadioInfoBlock.h"
#include "core/transfer/Transfer.h"

#include <array>
#include <functional>
#include <string>

namespace zev {

struct FactoryPiece {
    int address;
    int size;
};
inline constexpr std::array<FactoryPiece, 3> FactoryReadPieces{{{16, 16}, {40, 8}, {72, 16}}};
inline constexpr int FactoryMarkerAddress = 104;
inline constexpr std::array<std::uint8_t, 4> FactoryMarker{0x55, 0xAA, 0xAA, 0x55};
// The write in its order; the marker is the piece at 104.
inline constexpr std::array<FactoryPiece, 5> FactoryWritePieces{
    {{16, 16}, {40, 8}, {FactoryMarkerAddress, 4}, {108, 12}, {72, 16}}};

// The radio-information area as plain bytes (block offset 0 = image 16), to pass between
// threads.
using RadioInfoBytes = std::array<std::uint8_t, area::RadioInfo.size>;

struct FactoryResult : TransferResult {
    RadioInfoBytes block{}; // after a read: the copy with the pieces read
    std::string firmware;   // what the radio reported, once identified
    std::string modelId;
};

class CFactoryExchange {
public:
    CFactoryExchange(const CLanguage& lang, const CPortMap& ports, ITransferObserver& observer);
    void UseDevice(const std::string& devicePath) { m_session.UseDevice(devicePath); }

    // Mode 2, the three pieces into a copy of `block`, mode 1: 1136; 1138 with the address.
    FactoryResult Read(const RadioInfoBytes& block);
    // Mode 3, the five pieces of `block` in order, mode 1: 1137; 1139 with the address.
    FactoryResult Write(const RadioInfoBytes& block);
    // The tune switch: the port is opened (the radio answers) and closed again.
    FactoryResult TuneSwitch();

    CRadioLink& Link() { return m_session.Link(); }

private:
    bool Start(std::uint16_t mode, FactoryResult& result);

    CRadioSession m_session;
    CRadioLink& m_link; // the session's
};

// What the factory dialog's Close decided.
struct FactoryChanges {
    bool modelName = false;
    bool range = false;
    bool signal = false;
    std::string newModelName;
    int lowMHz = 0, highMHz = 0;
    int newSignal = 0;
    bool Any() const { return modelName || range || signal; }
};

// The range of a block: its limits as whole MHz, "%d-%d".
std::string FactoryRangeText(const CRadioInfoBlock& block);

// Close: for each value of `copy` that differs from `current` a question (1225 model name,
// 1227 range, 1226 signalling type, in this order); `ask` returns true for Yes. No puts the
// current value back into `copy`. Nothing differs: nothing is asked.
FactoryChanges FactoryCloseQuestions(CRadioInfoBlock& copy, const ModelIdentity& current,
                                     const std::function<bool(int messageId)>& ask);

} // namespace zev
