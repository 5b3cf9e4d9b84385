#pragma once
// Who a connected radio says it is, and the message numbers the identification reports.

#include <array>
#include <cstdint>
#include <string>

namespace zev {

// Messages of the port search and the identification (texts in the language files).
inline constexpr int MsgRadioNewer = 1140;     // radio protocol generation above ours
inline constexpr int MsgRadioOlder = 1141;     // radio protocol generation below ours
inline constexpr int MsgRangeDiffers = 1142;   // "%s" = the radio's range text
inline constexpr int MsgNoRadio = 1143;        // no port answered the handshake
inline constexpr int MsgIdentifyFailed = 1146; // an identify item failed
inline constexpr int MsgModelMismatch = 1172;  // wrong model or model family

// The protocol generation compared with a radio: the first four characters of the tool's
// version "1.01.02.001".
inline constexpr char ProtocolGeneration[] = "1.01";

struct RadioIdentity {
    std::string modelName;                     // item 0x03
    std::array<std::uint8_t, 9> rangeRecord{}; // item 0x05: flags, low and high frequency
    int signal = 0;                            // item 0x07
    std::string version;                       // item 0x21
    std::string modelId;                       // item 0x22
    // First four bytes of the version against "1.01": -1 radio lower, 0 equal, +1 higher.
    int versionCompare = 0;
    int itemsRead = 0; // how many of the five items came back
};

} // namespace zev
