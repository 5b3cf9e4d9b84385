/*
 * Converts the emergency record's ID bytes to form text and back, and derives the emergency page's
 * list contents and enable states. EmergencyIdText reads the ID bytes and length byte according to
 * the ID type. EmergencyIdCommit normalises what the user typed, and EmergencyIdLength gives the
 * length byte to store. The list builders read the language texts and the store's channel and DTMF
 * system lists. No function keeps state; each works only on its arguments.
 */
#include "core/features/EmergencyRules.h"

#include "core/channels/ChannelPages.h"
#include "core/features/DtmfSystemBlock.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/RecordLists.h"
#include "core/store/ToneCodec.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

namespace {

using R = EmergencyRecord;

constexpr int FourDigitLength = 4;
constexpr int SixDigitLength = 6;
constexpr int OtherLength = 8;
const char* const ShortSixDigitId = "000001";

// Little-endian: the first byte is the low half, so bytes 0x34, 0x12 give 0x1234.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

} // namespace

// Example: 0xFF0F gives n3 = D, n2 = E, n1 = 0 and n0 = E, so the result is 0xDE0E. The top nibble
// is capped at D, so E is lowered too, while the lower nibbles only lose F.
std::uint16_t LimitFourDigitId(std::uint16_t v) {
    unsigned n3 = (v >> 12) & 0xF, n2 = (v >> 8) & 0xF, n1 = (v >> 4) & 0xF, n0 = v & 0xF;
    if (n3 >= 0xE)
        n3 = 0xD;
    if (n2 == 0xF)
        n2 = 0xE;
    if (n1 == 0xF)
        n1 = 0xE;
    if (n0 == 0xF)
        n0 = 0xE;
    unsigned out = n3 << 12 | n2 << 8 | n1 << 4 | n0;
    // An all-zero ID would otherwise be stored, so it is raised to 1.
    return static_cast<std::uint16_t>(out == 0 ? 1 : out);
}

std::string EmergencyIdText(const std::uint8_t* rec, int idType) {
    const std::uint8_t* id = rec + R::Id;
    switch (idType) {
    case EmergencyIdDtmf: {
        // The length byte is capped at the eight ID bytes, so a larger value never reads past byte
        // 11.
        std::size_t n = std::min<std::size_t>(rec[R::IdLength], R::IdBytes);
        std::vector<std::uint8_t> codes(id, id + n);
        for (auto& c : codes)
            c &= 0xF; // one digit per byte
        return DtmfCodesToText(codes.data(), codes.size());
    }
    case EmergencyIdFour:
        // The first two ID bytes form one word, shown as four hex digits after the limits; bytes
        // 0x34, 0x12 show as "1234".
        return FormatHex(LimitFourDigitId(U16(id)), 4);
    case EmergencyIdSix:
        // Only the low nibble of byte 4 counts, as two decimal digits. Bytes 5-6 follow as a
        // little-endian word in four hex digits.
        return FormatInt(id[0] & 0xF, 2, true) + FormatHex(U16(id + 1), 4);
    default:
        return "";
    }
}

// Each of the first four characters becomes a nibble, and any other character becomes 0. So "12F9"
// gives 0x1209, and "12" gives 0x12 because only two shifts happen.
std::string EmergencyIdCommit(int idType, const std::string& text) {
    if (idType == EmergencyIdFour) {
        unsigned v = 0;
        for (char c : text.substr(0, FourDigitLength)) {
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c == 'D' || c == 'd') ? 0xD
                    : (c == 'E' || c == 'e') ? 0xE
                                             : 0;
            v = v << 4 | static_cast<unsigned>(d);
        }
        return FormatHex(LimitFourDigitId(static_cast<std::uint16_t>(v)), 4);
    }
    // A type 4 text of six or more characters passes through untruncated.
    if (idType == EmergencyIdSix && text.size() < static_cast<std::size_t>(SixDigitLength))
        return ShortSixDigitId;
    return text;
}

CharClass EmergencyIdEditClass(int idType, bool typeJustChanged) {
    // The four-character DTMF class applies only once the type has settled; right after a change,
    // DigitEditClass decides.
    if (idType == EmergencyIdDtmf && !typeJustChanged)
        return {DtmfDigitsClass.chars, FourDigitLength};
    return DigitEditClass(idType);
}

int EmergencyIdLength(int idType, int digitCount) {
    switch (idType) {
    case EmergencyIdDtmf:
        // A DTMF ID stores its own digit count; any unknown type stores 8.
        return digitCount;
    case EmergencyIdFour:
        return FourDigitLength;
    case EmergencyIdSix:
        return SixDigitLength;
    default:
        return OtherLength;
    }
}

bool EmergencyFormOffered(int userLevel, bool reducedModel) {
    return userLevel == FullServiceLevel && !reducedModel;
}

bool EmergencyFormOffered(const CLanguage& lang) {
    return EmergencyFormOffered(lang.UserLevel(), lang.IsReducedModel());
}

std::vector<ChoiceItem> RevertChannelItems(IRecordLists& store) {
    // The first item's data 0 matches the form's revert channel value for none.
    std::vector<ChoiceItem> out{{store.Language().ControlText(ctl::RevertChannel), 0}};
    for (const ChannelChoice& c : ChannelChoices(store))
        out.push_back({c.text, c.identity});
    return out;
}

// The data is the zero-based list position while the text counts from 1. Unused systems are
// skipped, so with systems 0 and 2 in use the items are "1"/0 and "3"/2.
std::vector<ChoiceItem> SignallingSystemItems(IRecordLists& store, int idType) {
    std::vector<ChoiceItem> out;
    if (idType != EmergencyIdDtmf)
        return out;
    const auto& list = store.DtmfSystems();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->used)
            out.push_back({FormatInt(static_cast<long long>(i) + 1), static_cast<int>(i)});
    return out;
}

std::vector<ListItem> EmergencyIdTypeItems(const CLanguage& lang, int signal) {
    std::vector<ListItem> items = lang.ListItems(lst::EmergencyIdType);
    // Any other signal value, or a list too short for the index, drops nothing.
    std::size_t drop = signal == 1 ? 3 : signal == 2 ? 2 : items.size();
    if (drop < items.size())
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(drop));
    return items;
}

std::vector<std::string> EmergencySendModeItems(const CLanguage& lang, int idType) {
    std::size_t which;
    if (idType == EmergencyIdDtmf)
        which = 0;
    else if (idType == EmergencyIdSix)
        which = 1;
    else
        return {};
    // The raw items of the list text, code and all.
    std::string text = lang.ControlText(lst::EmergencySendMode);
    std::vector<std::string> raw;
    std::size_t start = 0;
    // Splits on ';' and keeps empty items, so "a;;b" yields three entries.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ';') {
            raw.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    // A missing or too-short item yields one empty string, not an empty list.
    if (which >= raw.size() || raw[which].size() < 2)
        return {""};
    return {raw[which].substr(2)};
}

// All four arguments are list positions, not codes. Example: alarmMode 1 and alarmCyclesMode 2
// enable the duration, the cycles mode and the cycles. idType position 1 disables polite times and
// selects send mode item 0; any later position enables them and selects item 1.
EmergencyEnable EmergencyPageEnable(int alarmMode, int alarmCyclesMode, int voiceMode, int idType) {
    EmergencyEnable e;
    if (alarmMode != 0) {
        e.alarmDuration = true;
        e.alarmCyclesMode = true;
        e.alarmCycles = alarmCyclesMode == 2;
    }
    if (voiceMode != 0) {
        e.squelchMode = e.txDuration = e.rxDuration = e.backgroundTone = true;
        e.voiceCycles = voiceMode == 2;
    }
    if (idType != 0) {
        e.sendMode = e.impoliteTimes = e.signallingSystem = e.id = true;
        e.politeTimes = idType != 1;
        e.sendModeSelection = idType == 1 ? 0 : 1;
    }
    return e;
}

} // namespace zev
