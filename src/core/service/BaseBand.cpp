/*
 * Describes the base-band tuning pages and the tuning items of the tune-data block. Three field
 * tables bind the allow check box, the transmit page and the receive page to bytes and bits of
 * that block. The enable rules return (control, enabled) pairs that follow the allow bit and the
 * chosen page, and the label pairs swap captions by page. Tuning items are parsed from language
 * text into an id and a flag word. The flag bits choose sub-items by channel spacing, and a
 * sub-item's range picks the transmit letter.
 */
#include "core/service/BaseBand.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/FormFields.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

namespace {

using R = BaseBandRecord;

constexpr int AllowedBit = 0;
// Tuning list codes that TuningListItems removes below the full service level.
constexpr int FullServiceOnlyA = 0x8100;
constexpr int FullServiceOnlyB = 0x8300;
constexpr int SecondTxFirst = 0x8300; // sub-items 0x8300..0x84AF use transmit letter 'b'
constexpr int SecondTxLast = 0x84AF;
// The flag word is read as three groups of five bits; group g covers bits g·5 .. g·5 + 4 and
// stands for the spacing code at SpacingOfGroup[g].
constexpr int GroupSize = 5;
constexpr int Groups = 3;
constexpr int SpacingOfGroup[Groups] = {2, 1, 0}; // wide, middle, narrow

constexpr auto List = FieldCodec::List;
constexpr auto Check = FieldCodec::Check;

} // namespace

// One check box bound to bit AllowedBit of the Allowed byte, the same bit BaseBandAllowed reads
// and SetBaseBandAllowed writes.
const std::array<FieldSpec, 1> BaseBandAllowFields = {{
    {ctl::AllowBaseBand, 0, R::Allowed, AllowedBit, 1, Check},
}};

// Several fields share a byte at different bits: TxGain1 carries the gain from bit 0 over 3 bits
// and the low-pass filter at bit 3, and TxCompandor carries two fields from bit 1 and bit 5.
const std::array<FieldSpec, 13> BaseBandTxFields = {{
    {lst::BbGain, ctl::BbGainLabelTx, R::TxGain1, 0, 3, List, lst::BbGain},
    {lst::BbLpf, ctl::BbLpfLabel, R::TxGain1, 3, 1, List, lst::BbLpf},
    {lst::BbCompandorTime, ctl::BbCompandorTimeLabel, R::TxCompandor, 1, 4, List,
     lst::BbCompandorTime},
    {lst::BbCompandor, ctl::BbCompandorLabel, R::TxCompandor, 5, 3, List, lst::BbCompandor},
    {ctl::BbPreEmphasis1, 0, R::TxEmphasis, 0, 1, Check},
    {ctl::BbPreEmphasis2, 0, R::TxEmphasis, 1, 1, Check},
    {ctl::BbDeEmphasis1, 0, R::TxEmphasis, 2, 1, Check},
    {ctl::BbDeEmphasis2, 0, R::TxEmphasis, 3, 1, Check},
    {lst::BbTxGain, ctl::BbTxGainLabel, R::TxGain, 0, 3, List, lst::BbTxGain},
    {lst::BbLevel1, ctl::BbLevel1LabelTx, R::TxLevel1, 0, 8, List, lst::BbLevel1},
    {lst::BbLevel2, ctl::BbLevel2LabelTx, R::TxLevel2, 0, 8, List, lst::BbLevel2},
    {lst::BbFilter1, ctl::BbFilter1Label, R::TxFilters, 0, 2, List, lst::BbFilter1},
    {lst::BbFilter2, ctl::BbFilter2Label, R::TxFilters, 2, 2, List, lst::BbFilter2},
}};

// The gain, level, filter 1 and compandor controls appear in both tables but are bound to
// different bytes, so the page's table decides where a control's value goes.
const std::array<FieldSpec, 8> BaseBandRxFields = {{
    {lst::BbGain, ctl::BbGainLabelRx, R::RxGain1, 0, 3, List, lst::BbGain},
    {lst::BbAafGain, ctl::BbAafGainLabel, R::RxGain1, 4, 3, List, lst::BbAafGain},
    {lst::BbWideVolume, ctl::BbWideVolumeLabel, R::RxVolume, 0, 3, List, lst::BbWideVolume},
    {lst::BbNarrowVolume, ctl::BbNarrowVolumeLabel, R::RxVolume, 3, 3, List, lst::BbNarrowVolume},
    {lst::BbLevel1, ctl::BbLevel1LabelRx, R::RxLevel1, 0, 8, List, lst::BbLevel1},
    {lst::BbLevel2, ctl::BbLevel2LabelRx, R::RxLevel2, 0, 8, List, lst::BbLevel2},
    {lst::BbFilter1, ctl::BbFilter1Label, R::RxFilters, 0, 2, List, lst::BbFilter1},
    {lst::BbCompandor, ctl::BbCompandorLabel, R::RxFilters, 5, 3, List, lst::BbCompandor},
}};

FieldTable BaseBandPageFields(bool rxPage) {
    if (rxPage)
        return BaseBandRxFields;
    return BaseBandTxFields;
}

// Nonzero only on the receive or transmit page and only for a control found in both tables; it
// then returns the page id. Example: BbGain on BbRx gives BbRx, while BbLpf gives 0.
int BaseBandFieldGroup(int page, const FieldSpec& field) {
    if (page != ctl::BbRx && page != ctl::BbTx)
        return 0;
    const bool onBoth = FieldOf(BaseBandRxFields, field.control) != nullptr &&
                        FieldOf(BaseBandTxFields, field.control) != nullptr;
    return onBoth ? page : 0;
}

bool BaseBandAllowed(const CTuneDataBlock& block) {
    return LoadBit(block, R::Allowed, AllowedBit);
}

void SetBaseBandAllowed(CTuneDataBlock& block, bool allowed) {
    StoreBit(block, R::Allowed, AllowedBit, allowed);
}

// Shared controls follow the allow bit alone. Receive-only ones need allowed and the receive page,
// and transmit-only ones need allowed and the transmit page.
EnableList BaseBandAllowRule(bool a, bool rx) {
    EnableList out;
    for (int id : {ctl::BbRx, ctl::BbTx, lst::BbGain, lst::BbCompandorTime, lst::BbCompandor,
                   ctl::BbPreEmphasis1, ctl::BbPreEmphasis2, ctl::BbDeEmphasis1, ctl::BbDeEmphasis2,
                   lst::BbLevel1, lst::BbLevel2, lst::BbFilter1, lst::BbFilter2})
        out.emplace_back(id, a);
    for (int id : {lst::BbAafGain, lst::BbWideVolume, lst::BbNarrowVolume})
        out.emplace_back(id, a && rx);
    for (int id : {lst::BbLpf, lst::BbTxGain})
        out.emplace_back(id, a && !rx);
    return out;
}

// Controls not listed for a page keep whatever state they had.
EnableList BaseBandPageRule(bool rx) {
    EnableList out;
    if (rx) {
        for (int id :
             {lst::BbAafGain, lst::BbWideVolume, lst::BbNarrowVolume, lst::BbLevel1, lst::BbLevel2})
            out.emplace_back(id, true);
        for (int id : {lst::BbLpf, lst::BbTxGain, lst::BbCompandorTime, ctl::BbPreEmphasis1,
                       ctl::BbPreEmphasis2, ctl::BbDeEmphasis1, ctl::BbDeEmphasis2, lst::BbFilter2})
            out.emplace_back(id, false);
    } else {
        for (int id : {lst::BbLpf, lst::BbTxGain, lst::BbCompandorTime, ctl::BbPreEmphasis1,
                       ctl::BbPreEmphasis2, ctl::BbDeEmphasis1, ctl::BbDeEmphasis2, lst::BbFilter2})
            out.emplace_back(id, true);
        for (int id : {lst::BbAafGain, lst::BbWideVolume, lst::BbNarrowVolume})
            out.emplace_back(id, false);
    }
    return out;
}

// Pairs of (label control, label to show); on the transmit page each label maps to itself.
std::vector<std::pair<int, int>> BaseBandLabels(bool rx) {
    if (rx)
        return {{ctl::BbGainLabelTx, ctl::BbGainLabelRx},
                {ctl::BbLevel1LabelTx, ctl::BbLevel1LabelRx},
                {ctl::BbLevel2LabelTx, ctl::BbLevel2LabelRx}};
    return {{ctl::BbGainLabelTx, ctl::BbGainLabelTx},
            {ctl::BbLevel1LabelTx, ctl::BbLevel1LabelTx},
            {ctl::BbLevel2LabelTx, ctl::BbLevel2LabelTx}};
}

// Items are split at ';' with spaces and tabs dropped, and an item is read as "id,flags". An item
// without any digit is skipped. Example: "4096, 31; ;8448" gives {4096, 31} and {8448, flags left
// as default-constructed}.
std::vector<TuningItem> ParseTuningItems(std::string_view text) {
    std::vector<TuningItem> out;
    std::string item;
    auto flush = [&] {
        std::size_t comma = item.find(',');
        bool hasDigit = item.find_first_of("0123456789") != std::string::npos;
        if (hasDigit) {
            TuningItem t;
            t.id = AtoI(item.substr(0, comma));
            if (comma != std::string::npos)
                t.flags = static_cast<std::uint16_t>(AtoI(item.substr(comma + 1)));
            out.push_back(t);
        }
        item.clear();
    };
    for (char c : text) {
        if (c == ';')
            flush();
        else if (c != ' ' && c != '\t')
            item += c;
    }
    flush();
    return out;
}

// The reduced model reads its own table text.
std::vector<TuningItem> TuningItemTable(const CLanguage& lang) {
    return ParseTuningItems(
        lang.ControlText(lang.IsReducedModel() ? ctl::TuneItemTableReduced : ctl::TuneItemTable));
}

std::vector<ListItem> TuningListItems(const CLanguage& lang) {
    std::vector<ListItem> items =
        lang.CodedItems(lang.IsReducedModel() ? ctl::TuneItemListReduced : ctl::TuneItemList);
    if (!lang.IsFullServiceLevel())
        std::erase_if(items, [](const ListItem& i) {
            return i.code == FullServiceOnlyA || i.code == FullServiceOnlyB;
        });
    return items;
}

// A sub-item is the item id plus the index of a set flag bit, taken only from the group of this
// spacing code. Example: id 1000, only bit 5 set and spacing code 1 (group 1, bits 5..9) give
// {1005}.
std::vector<int> TuningSubItems(const TuningItem& item, int spacingCode) {
    std::vector<int> out;
    for (int g = 0; g < Groups; ++g) {
        if (SpacingOfGroup[g] != spacingCode)
            continue;
        for (int k = 0; k < GroupSize; ++k) {
            int bit = g * GroupSize + k;
            if (item.flags & (1u << bit))
                out.push_back(item.id + bit);
        }
    }
    return out;
}

// Groups are tried in the order wide, middle, narrow; the first group with a set bit gives its
// spacing and its lowest sub-item. A flag word with none of the 15 bits set gives nullopt.
std::optional<TuningStart> TuningStartPoint(const TuningItem& item) {
    for (int g = 0; g < Groups; ++g) {
        std::vector<int> subs = TuningSubItems(item, SpacingOfGroup[g]);
        if (!subs.empty())
            return TuningStart{SpacingOfGroup[g], subs.front()};
    }
    return std::nullopt;
}

// The offset within a group, kept in 0..4 for sub-items below the id too. Example: id 1000 with
// sub-item 1007 gives 2, and with 998 gives (−2 % 5 + 5) % 5 = 3.
int TuningPointIndex(const TuningItem& item, int subItem) {
    return ((subItem - item.id) % GroupSize + GroupSize) % GroupSize;
}

// The range is inclusive at both ends; any other sub-item uses letter 'a' with its own on and off
// controls.
TuningTxSwitch TuningTxSwitchFor(int subItem) {
    if (subItem >= SecondTxFirst && subItem <= SecondTxLast)
        return {'b', ctl::TxOnB, ctl::TxOffB};
    return {'a', ctl::TxOnA, ctl::TxOffA};
}

} // namespace zev
