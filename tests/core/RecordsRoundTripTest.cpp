// Every block to its form record and back, over a folder of images and the default sets of
// several models: the image comes back unchanged except where a rule says it changes.

#include "StoreFixture.h"
#include "core/features/EmergencyBlock.h"
#include "core/features/RadioWideForms.h"
#include "core/params/FormTables.h"
#include "core/service/BaseBand.h"
#include "core/store/ToneCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace zev;
using zevtest::StoreWorld;

namespace {

using Image = std::array<std::uint8_t, ImageSize>;

struct ImageCase {
    std::string name;
    std::string model, range;
    std::string file; // empty: the default set of the model, built through the store
};

std::string DataDir() {
    return std::string(ZEV_TEST_SOURCE_DIR) + "/tests/data";
}

std::vector<ImageCase> Cases() {
    std::vector<ImageCase> out = {
        {"default_TP300_446", "TP300", "446-446", ""},
        {"default_TP300_433", "TP300", "433-434", ""},
        {"default_TP300_448", "TP300", "448-449", ""},
        {"default_TP310_446", "TP310", "446-446", ""},
        {"default_TP510_400_470", "TP510", "400-470", ""},
        {"default_TPX_136_174", "TPX", "136-174", ""},
    };
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(DataDir()))
        if (e.path().extension() == ".bin")
            files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string name = "file_" + f.substr(0, f.size() - 4);
        std::replace(name.begin(), name.end(), '-', '_');
        out.push_back({name, "TPX", "400-470", f});
    }
    return out;
}

Image LoadImage(const ImageCase& c, StoreWorld& w) {
    Image image;
    image.fill(0xFF);
    if (c.file.empty()) {
        w.NewConfiguration();
        w.store->Pack(image.data());
        return image;
    }
    std::ifstream in(DataDir() + "/" + c.file, std::ios::binary);
    in.read(reinterpret_cast<char*>(image.data()), ImageSize);
    EXPECT_EQ(in.gcount(), ImageSize) << c.file;
    return image;
}

// Every block through its form record and back, as the forms do when they open and store.
void AllFormsRoundTrip(StoreWorld& w) {
    CParamStore& s = *w.store;
    const CLanguage& lang = *w.lang;
    int low = 0, high = 0;
    SplitRangeText(lang.Model().freqRange, low, high);
    for (auto& c : s.Channels()) {
        ChannelForm f = c->ToForm(lang);
        c->FromForm(f, lang, low, high);
        c->SwitchesFromForm(f);
    }
    for (auto& p : s.Personalities()) {
        p->StoreRxTx(p->LoadRxTx(lang), lang);
        p->StoreSignal(p->LoadSignal(lang), lang);
    }
    for (auto& l : s.ScanLists()) {
        l->StoreConfig(l->LoadConfig(lang), s);
        l->StoreChannels(l->LoadChannels(lang), s);
    }
    for (auto& d : s.DtmfSystems()) {
        d->StoreBasic(d->LoadBasic(lang), lang);
        d->StoreAdvanced(d->LoadAdvanced(lang), lang);
    }
    s.Emergency().Store(s.Emergency().Load(lang), s);
    for (const FormFieldTable& t : FormFieldTables()) {
        CParamBlock& block = t.block(s);
        StoreFields(block, t.fields, LoadFields(block, t.fields, lang), lang);
    }
    (void)s.RadioInfo().LoadView(lang, "1.01.02.001");
    s.Embedded().Store(s.Embedded().Load());
    s.TestFreq().StoreTexts(s.TestFreq().LoadTexts(), StepFamilyOf(lang));
}

Image RoundTrip(StoreWorld& w, const Image& in) {
    w.store->Unpack(in.data());
    AllFormsRoundTrip(w);
    Image out;
    out.fill(0xFF);
    w.store->Pack(out.data());
    return out;
}

bool ToneIndexOutOfTable(std::uint16_t word) {
    int type = ToneType(word), index = ToneIndex(word);
    if (type == ToneCtcss)
        return index == 0 || index > static_cast<int>(CtcssTable.size());
    if (type != ToneNone)
        return index == 0 || index > static_cast<int>(DcsTable.size());
    return false;
}

// The bits of each byte that must come back unchanged: all but the layout byte, the channel
// ring addresses, the power nibble, the DTMF count bits, and the tone words whose index was
// out of its table (showing them repairs the index).
std::array<std::uint8_t, ImageSize> KeptBits(const Image& original, int channels) {
    std::array<std::uint8_t, ImageSize> mask;
    mask.fill(0xFF);
    mask[LayoutByte] = 0;
    for (int i = 0; i < channels; ++i) {
        std::size_t at = static_cast<std::size_t>(area::Channels.first + ChannelRecordSize * i);
        for (std::size_t k = 0; k < 4; ++k)
            mask[at + k] = 0;
        mask[at + ChannelRecord::SpacingPower] = 0x0F;
        for (std::size_t tone : {ChannelRecord::RxTone, ChannelRecord::TxTone})
            if (ToneIndexOutOfTable(GetU16(original.data() + at + tone)))
                mask[at + tone] = mask[at + tone + 1] = 0;
    }
    mask[static_cast<std::size_t>(area::Dtmf.first) + DtmfRecord::Options] = 0x3F;
    return mask;
}

class RecordsRoundTrip : public ::testing::TestWithParam<ImageCase> {};

TEST_P(RecordsRoundTrip, FormsKeepTheImage) {
    const ImageCase& c = GetParam();
    StoreWorld w(c.model, c.range);
    Image original = LoadImage(c, w);
    Image first = RoundTrip(w, original);
    const int channels = static_cast<int>(w.store->Channels().size());
    auto mask = KeptBits(original, channels);
    std::ostringstream diffs;
    int count = 0;
    for (int a = 0; a < ImageSize; ++a) {
        std::size_t i = static_cast<std::size_t>(a);
        if (((original[i] ^ first[i]) & mask[i]) != 0 && count++ < 8)
            diffs << " " << a << ":" << int(original[i]) << "->" << int(first[i]);
    }
    EXPECT_EQ(count, 0) << c.name << " changed bytes:" << diffs.str();
    EXPECT_EQ(first[LayoutByte], LayoutByteValue);

    // What the rules changed stays put: a second pass changes nothing.
    Image second = RoundTrip(w, first);
    EXPECT_EQ(first, second) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Images, RecordsRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

} // namespace
