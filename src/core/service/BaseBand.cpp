#include "service/BaseBand.h"

#include "language/Language.h"
#include "store/FormFields.h"
#include "util/NumText.h"

namespace zev {

namespace {

using R = BaseBandRecord;

constexpr int AllowedBit = 0;
constexpr int ReducedItemTable = 7056;
constexpr int ItemTable = 7054;
constexpr int ReducedItemList = 7055;
constexpr int ItemList = 7053;
constexpr int FullServiceOnlyA = 0x8100;
constexpr int FullServiceOnlyB = 0x8300;
constexpr int SecondTxFirst = 0x8300; // sub-items 0x8300..0x84AF use transmit letter 'b'
constexpr int SecondTxLast = 0x84AF;
constexpr int GroupSize = 5;
constexpr int Groups = 3;
constexpr int SpacingOfGroup[Groups] = {2, 1, 0}; // wide, middle, narrow

// Control and text ids of the base-band dialog.
namespace bb {
constexpr int Gain1 = 7116, NarrowAaf = 7118, Lpf = 7120, CompTime = 7123, CompControl = 7125;
constexpr int PreEmph1 = 7126, PreEmph2 = 7127, WideVol = 7129, NarrowVol = 7131;
constexpr int L7133 = 7133, L7135 = 7135, L7137 = 7137, L7139 = 7139, TxGain = 7141;
constexpr int DeEmph1 = 7144, DeEmph2 = 7145, Rx = 7112, Tx = 7113;
constexpr int Label1 = 7115, Label2 = 7132, Label3 = 7134;
constexpr int RxLabel1 = 7165, RxLabel2 = 7182, RxLabel3 = 7184;
} // namespace bb

constexpr int TxOnA = 7091, TxOffA = 7092, TxOnB = 7093, TxOffB = 7094;

} // namespace

bool BaseBandAllowed(const CTuneDataBlock& block) {
    return LoadBit(block, R::Allowed, AllowedBit);
}

void SetBaseBandAllowed(CTuneDataBlock& block, bool allowed) {
    StoreBit(block, R::Allowed, AllowedBit, allowed);
}

BaseBandTxForm LoadBaseBandTx(const CTuneDataBlock& b, const CLanguage& lang) {
    BaseBandTxForm f;
    f.gain = LoadCoded(b, R::TxGain1, 0, 3, bb::Gain1, lang);
    f.lpf = LoadCoded(b, R::TxGain1, 3, 1, bb::Lpf, lang);
    f.compandorTime = LoadCoded(b, R::TxCompandor, 1, 4, bb::CompTime, lang);
    f.compandorControl = LoadCoded(b, R::TxCompandor, 5, 3, bb::CompControl, lang);
    f.preEmphasis1 = LoadBit(b, R::TxEmphasis, 0);
    f.preEmphasis2 = LoadBit(b, R::TxEmphasis, 1);
    f.deEmphasis1 = LoadBit(b, R::TxEmphasis, 2);
    f.deEmphasis2 = LoadBit(b, R::TxEmphasis, 3);
    f.txGain = LoadCoded(b, R::TxGain, 0, 3, bb::TxGain, lang);
    f.list7133 = LoadCodedByte(b, R::Tx7133, bb::L7133, lang);
    f.list7135 = LoadCodedByte(b, R::Tx7135, bb::L7135, lang);
    f.list7137 = LoadCoded(b, R::Tx7137, 0, 2, bb::L7137, lang);
    f.list7139 = LoadCoded(b, R::Tx7137, 2, 2, bb::L7139, lang);
    return f;
}

void StoreBaseBandTx(CTuneDataBlock& b, const BaseBandTxForm& f, const CLanguage& lang) {
    StoreCoded(b, R::TxGain1, 0, 3, bb::Gain1, f.gain, lang);
    StoreCoded(b, R::TxGain1, 3, 1, bb::Lpf, f.lpf, lang);
    StoreCoded(b, R::TxCompandor, 1, 4, bb::CompTime, f.compandorTime, lang);
    StoreCoded(b, R::TxCompandor, 5, 3, bb::CompControl, f.compandorControl, lang);
    StoreBit(b, R::TxEmphasis, 0, f.preEmphasis1);
    StoreBit(b, R::TxEmphasis, 1, f.preEmphasis2);
    StoreBit(b, R::TxEmphasis, 2, f.deEmphasis1);
    StoreBit(b, R::TxEmphasis, 3, f.deEmphasis2);
    StoreCoded(b, R::TxGain, 0, 3, bb::TxGain, f.txGain, lang);
    StoreCodedByte(b, R::Tx7133, bb::L7133, f.list7133, lang);
    StoreCodedByte(b, R::Tx7135, bb::L7135, f.list7135, lang);
    StoreCoded(b, R::Tx7137, 0, 2, bb::L7137, f.list7137, lang);
    StoreCoded(b, R::Tx7137, 2, 2, bb::L7139, f.list7139, lang);
}

BaseBandRxForm LoadBaseBandRx(const CTuneDataBlock& b, const CLanguage& lang) {
    BaseBandRxForm f;
    f.gain = LoadCoded(b, R::RxGain1, 0, 3, bb::Gain1, lang);
    f.narrowAaf = LoadCoded(b, R::RxGain1, 4, 3, bb::NarrowAaf, lang);
    f.wideVolume = LoadCoded(b, R::RxVolume, 0, 3, bb::WideVol, lang);
    f.narrowVolume = LoadCoded(b, R::RxVolume, 3, 3, bb::NarrowVol, lang);
    f.list7133 = LoadCodedByte(b, R::Rx7133, bb::L7133, lang);
    f.list7135 = LoadCodedByte(b, R::Rx7135, bb::L7135, lang);
    f.list7137 = LoadCoded(b, R::Rx7137, 0, 2, bb::L7137, lang);
    f.compandorControl = LoadCoded(b, R::Rx7137, 5, 3, bb::CompControl, lang);
    return f;
}

void StoreBaseBandRx(CTuneDataBlock& b, const BaseBandRxForm& f, const CLanguage& lang) {
    StoreCoded(b, R::RxGain1, 0, 3, bb::Gain1, f.gain, lang);
    StoreCoded(b, R::RxGain1, 4, 3, bb::NarrowAaf, f.narrowAaf, lang);
    StoreCoded(b, R::RxVolume, 0, 3, bb::WideVol, f.wideVolume, lang);
    StoreCoded(b, R::RxVolume, 3, 3, bb::NarrowVol, f.narrowVolume, lang);
    StoreCodedByte(b, R::Rx7133, bb::L7133, f.list7133, lang);
    StoreCodedByte(b, R::Rx7135, bb::L7135, f.list7135, lang);
    StoreCoded(b, R::Rx7137, 0, 2, bb::L7137, f.list7137, lang);
    StoreCoded(b, R::Rx7137, 5, 3, bb::CompControl, f.compandorControl, lang);
}

EnableList BaseBandAllowRule(bool a, bool rx) {
    EnableList out;
    for (int id :
         {bb::Rx, bb::Tx, bb::Gain1, bb::CompTime, bb::CompControl, bb::PreEmph1, bb::PreEmph2,
          bb::DeEmph1, bb::DeEmph2, bb::L7133, bb::L7135, bb::L7137, bb::L7139})
        out.emplace_back(id, a);
    for (int id : {bb::NarrowAaf, bb::WideVol, bb::NarrowVol})
        out.emplace_back(id, a && rx);
    for (int id : {bb::Lpf, bb::TxGain})
        out.emplace_back(id, a && !rx);
    return out;
}

EnableList BaseBandPageRule(bool rx) {
    EnableList out;
    if (rx) {
        for (int id : {bb::NarrowAaf, bb::WideVol, bb::NarrowVol, bb::L7133, bb::L7135})
            out.emplace_back(id, true);
        for (int id : {bb::Lpf, bb::TxGain, bb::CompTime, bb::PreEmph1, bb::PreEmph2, bb::DeEmph1,
                       bb::DeEmph2, bb::L7139})
            out.emplace_back(id, false);
    } else {
        for (int id : {bb::Lpf, bb::TxGain, bb::CompTime, bb::PreEmph1, bb::PreEmph2, bb::DeEmph1,
                       bb::DeEmph2, bb::L7139})
            out.emplace_back(id, true);
        for (int id : {bb::NarrowAaf, bb::WideVol, bb::NarrowVol})
            out.emplace_back(id, false);
    }
    return out;
}

std::vector<std::pair<int, int>> BaseBandLabels(bool rx) {
    if (rx)
        return {{bb::Label1, bb::RxLabel1}, {bb::Label2, bb::RxLabel2}, {bb::Label3, bb::RxLabel3}};
    return {{bb::Label1, bb::Label1}, {bb::Label2, bb::Label2}, {bb::Label3, bb::Label3}};
}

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

std::vector<TuningItem> TuningItemTable(const CLanguage& lang) {
    return ParseTuningItems(lang.ControlText(lang.IsReducedModel() ? ReducedItemTable : ItemTable));
}

std::vector<ListItem> TuningListItems(const CLanguage& lang) {
    std::vector<ListItem> items =
        lang.CodedItems(lang.IsReducedModel() ? ReducedItemList : ItemList);
    if (!lang.IsFullServiceLevel())
        std::erase_if(items, [](const ListItem& i) {
            return i.code == FullServiceOnlyA || i.code == FullServiceOnlyB;
        });
    return items;
}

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

std::optional<TuningStart> TuningStartPoint(const TuningItem& item) {
    for (int g = 0; g < Groups; ++g) {
        std::vector<int> subs = TuningSubItems(item, SpacingOfGroup[g]);
        if (!subs.empty())
            return TuningStart{SpacingOfGroup[g], subs.front()};
    }
    return std::nullopt;
}

int TuningPointIndex(const TuningItem& item, int subItem) {
    return ((subItem - item.id) % GroupSize + GroupSize) % GroupSize;
}

TuningTxSwitch TuningTxSwitchFor(int subItem) {
    if (subItem >= SecondTxFirst && subItem <= SecondTxLast)
        return {'b', TxOnB, TxOffB};
    return {'a', TxOnA, TxOffA};
}

} // namespace zev
