#pragma once
// The base-band settings inside the tune-data block (192 bytes at image 832) and the tuning
// item table of the adjustment dialog.
//
// Base band (block offsets; the transfers cover 169..184 at radio 1001 and 185..191 at 1017):
//   169 bit 0 tuning allowed
//   TX: 170 bits 0-2 gain (7116), bit 3 LPF (7120); 171 bits 1-4 compandor time (7123),
//       bits 5-7 compandor control (7125); 172 bits 0-3 pre- and de-emphasis switches;
//       173 bits 0-2 Tx gain (7141); 174 (7133); 175 (7135); 176 bits 0-1 (7137), 2-3 (7139)
//   RX: 181 bits 0-2 gain (7116), bits 4-6 narrow AAF gain (7118); 182 bits 0-2 wide volume
//       (7129), bits 3-5 narrow volume (7131); 183 (7133); 184 (7135); 185 bits 0-1 (7137),
//       bits 5-7 compandor control (7125)
// Bits not named keep their values on every store.

#include "core/language/ListText.h"
#include "core/service/TestFreqBlock.h"
#include "core/store/FieldTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zev {

class CLanguage;

struct BaseBandRecord {
    static constexpr std::size_t Allowed = 169;
    static constexpr std::size_t TxGain1 = 170;
    static constexpr std::size_t TxCompandor = 171;
    static constexpr std::size_t TxEmphasis = 172;
    static constexpr std::size_t TxGain = 173;
    static constexpr std::size_t TxLevel1 = 174;
    static constexpr std::size_t TxLevel2 = 175;
    static constexpr std::size_t TxFilters = 176;
    static constexpr std::size_t RxGain1 = 181;
    static constexpr std::size_t RxVolume = 182;
    static constexpr std::size_t RxLevel1 = 183;
    static constexpr std::size_t RxLevel2 = 184;
    static constexpr std::size_t RxFilters = 185;
    static constexpr std::size_t FirstRange = 169; // 16 bytes at radio address 1001
    static constexpr int FirstRangeAddress = 1001;
    static constexpr std::size_t SecondRange = 185; // 7 bytes at radio address 1017
    static constexpr int SecondRangeAddress = 1017;
};

// The base band's fields as field tables (block offsets in the tune-data block): the switch
// that allows base-band tuning (always shown), and the TX and RX pages, which share their
// controls. The dialog loads and stores a page through its table; the data watch and `zev diff`
// name a changed byte by it.
extern const std::array<FieldSpec, 1> BaseBandAllowFields; // the dialog, 7100
extern const std::array<FieldSpec, 13> BaseBandTxFields;   // page 7113
extern const std::array<FieldSpec, 8> BaseBandRxFields;    // page 7112
FieldTable BaseBandPageFields(bool rxPage);
// The page (ctl::BbRx or ctl::BbTx) that names the side of a page field whose control both
// pages show; 0 for the others.
int BaseBandFieldGroup(int page, const FieldSpec& field);

bool BaseBandAllowed(const CTuneDataBlock& block);
void SetBaseBandAllowed(CTuneDataBlock& block, bool allowed);

// Enable changes as (control id, enabled), applied in order: when "Allow Base Band Tune"
// changes, and when a page is loaded.
using EnableList = std::vector<std::pair<int, bool>>;
EnableList BaseBandAllowRule(bool allowed, bool rxPage);
EnableList BaseBandPageRule(bool rxPage);
// The three shared labels (7115, 7132, 7134) and the language texts they show on a page.
std::vector<std::pair<int, int>> BaseBandLabels(bool rxPage);

// The tuning item table: "id,flags" items separated by ';' (blanks ignored). Flag bits 0-4
// are sub-items a+0..a+4 of the wide group (spacing code 2), bits 5-9 a+5..a+9 of the middle
// group (1), bits 10-14 a+10..a+14 of the narrow group (0); bit 15 goes to the sub-item
// dialog.
struct TuningItem {
    int id = 0;
    std::uint16_t flags = 0;
};
std::vector<TuningItem> ParseTuningItems(std::string_view text);
std::vector<TuningItem> TuningItemTable(const CLanguage& lang); // 7054, 7056 for reduced models
// The entries of the item list (7053, 7055 for reduced models); below the full service level
// the items 0x8100 and 0x8300 are not offered.
std::vector<ListItem> TuningListItems(const CLanguage& lang);

struct TuningStart {
    int spacingCode = 0; // 2 wide, 1 middle, 0 narrow
    int subItem = 0;
};
// The first group with a sub-item and its first sub-item; none when the item has none.
std::optional<TuningStart> TuningStartPoint(const TuningItem& item);
// The sub-items of a group, in order (the tabs of the sub-item dialog).
std::vector<int> TuningSubItems(const TuningItem& item, int spacingCode);
// Which point frequency labels a sub-item.
int TuningPointIndex(const TuningItem& item, int subItem);
// Transmission on and off for a sub-item: the command letter and the captions.
struct TuningTxSwitch {
    char letter = 'a';
    int onText = 0;
    int offText = 0;
};
TuningTxSwitch TuningTxSwitchFor(int subItem);

} // namespace zev
