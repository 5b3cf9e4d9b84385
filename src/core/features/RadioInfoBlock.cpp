/*
 * Reads and writes the radio information record, which holds zero-padded fixed-width text fields,
 * coded list bytes, range bits and frequency words. Reset fills it from the defaults context.
 * LoadView builds the read-only view mostly from the language's model data plus the stored serial
 * and stamp. LoadFactory and StoreFactory move the factory form's fields to and from the record.
 */
#include "core/features/RadioInfoBlock.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/FormFields.h"
#include "core/store/FreqRange.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

// Stops at the first NUL; a field filled to its width without one yields all width characters.
std::string CRadioInfoBlock::Text(std::size_t offset, std::size_t width) const {
    const auto* p = reinterpret_cast<const char*>(Buffer() + offset);
    std::size_t n = 0;
    while (n < width && p[n] != '\0')
        ++n;
    return std::string(p, n);
}

// Zero-fills the whole width first, then truncates longer text at the width, leaving no NUL when
// the text fills it.
void CRadioInfoBlock::SetText(std::size_t offset, std::size_t width, const std::string& text) {
    std::uint8_t* p = Buffer() + offset;
    std::fill(p, p + width, 0);
    std::copy_n(text.begin(), std::min(width, text.size()), p);
}

void CRadioInfoBlock::Reset(const DefaultsContext& ctx) {
    Erase();
    auto& b = m_buf;
    SetText(RadioInfoRecord::ModelName, RadioInfoRecord::ModelNameWidth, ctx.modelName);
    b[RadioInfoRecord::RangeFlags] = static_cast<std::uint8_t>(ctx.rangeFlags);
    b[RadioInfoRecord::Signal] = static_cast<std::uint8_t>(ctx.signal);
    b[RadioInfoRecord::Language] = 0;
    // The stamp bytes are copied raw, in the order ProgrammedDateText reads them.
    std::copy(ctx.stamp.begin(), ctx.stamp.end(), b.begin() + RadioInfoRecord::Stamp);
    PutU32(Buffer() + RadioInfoRecord::LowLimit,
           EncodeFreq(static_cast<std::uint32_t>(ctx.lowMHz) * UnitsPerMHz));
    PutU32(Buffer() + RadioInfoRecord::HighLimit,
           EncodeFreq(static_cast<std::uint32_t>(ctx.highMHz) * UnitsPerMHz));
    // The serial field starts as all '-' characters rather than zeros.
    std::fill_n(b.begin() + RadioInfoRecord::Serial, RadioInfoRecord::SerialWidth, '-');
}

namespace {

using R = RadioInfoRecord;

constexpr int LastYearShown = 2037;
constexpr int YearLimit = 38;

std::string Two(int v) {
    return FormatInt(v, 2, true);
}

std::string Trim(std::string s, bool left) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    if (left) {
        std::size_t i = 0;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        s.erase(0, i);
    }
    return s;
}

} // namespace

// Bytes 0-5 are second, minute, hour, day, month and the year past 2000. Out-of-range values are
// clamped: a year byte of 38 or more shows 2037, and an hour of 24 or more shows 0. Bytes {5, 30,
// 14, 9, 3, 24} give "2024-03-09 14:30:05". Month 0 and day 0 pass through unchanged.
std::string ProgrammedDateText(const std::uint8_t* st) {
    int year = st[5] < YearLimit ? 2000 + st[5] : LastYearShown;
    int month = st[4] < 13 ? st[4] : 12;
    int day = st[3] < 32 ? st[3] : 31;
    int hour = st[2] < 24 ? st[2] : 0;
    int minute = st[1] < 60 ? st[1] : 59;
    int second = st[0] < 60 ? st[0] : 59;
    return FormatInt(year, 4, true) + "-" + Two(month) + "-" + Two(day) + " " + Two(hour) + ":" +
           Two(minute) + ":" + Two(second);
}

RadioInfoView CRadioInfoBlock::LoadView(const CLanguage& lang,
                                        const std::string& firmwareVersion) const {
    RadioInfoView v;
    v.modelName = lang.Model().modelName;
    int low = 0, high = 0;
    // Only the low end of the model's range picks the band label.
    SplitRangeText(lang.Model().freqRange, low, high);
    v.freqRange = BandLabel(low);
    v.serial = Text(R::Serial, R::SerialWidth);
    // At most FirmwareShown characters of the version follow the "V".
    v.firmware = "V" + firmwareVersion.substr(0, R::FirmwareShown);
    v.signalling = lang.ListItemText(lst::SignalType, lang.Model().signal);
    v.lastProgrammed = ProgrammedDateText(Buffer() + R::Stamp);
    return v;
}

FactoryRecord CRadioInfoBlock::LoadFactory(const CLanguage& lang) const {
    FactoryRecord f;
    // The model name is trimmed at both ends, but the serial only on the right.
    f.modelName = Trim(Text(R::ModelName, R::ModelNameWidth), true);
    f.uvBand = LoadCoded(*this, R::RangeFlags, R::UvBandBit, 1, lst::BandFlag, lang);
    f.rangeId = Bits(R::RangeFlags, 0, R::RangeIdBits);
    f.lowWord = GetU32(Buffer() + R::LowLimit);
    f.highWord = GetU32(Buffer() + R::HighLimit);
    f.signalling = LoadCodedByte(*this, R::Signal, lst::FactorySignalType, lang);
    f.serial = Trim(Text(R::Serial, R::SerialWidth), false);
    f.language = LoadCodedByte(*this, R::Language, lst::RadioLanguage, lang);
    return f;
}

void CRadioInfoBlock::StoreFactory(const FactoryRecord& f, const CLanguage& lang) {
    // Text is rewritten only when the form's text differs from the trimmed stored text, so
    // unchanged fields keep their stored padding.
    if (f.modelName != Trim(Text(R::ModelName, R::ModelNameWidth), true))
        SetText(R::ModelName, R::ModelNameWidth, f.modelName);
    StoreCoded(*this, R::RangeFlags, R::UvBandBit, 1, lst::BandFlag, f.uvBand, lang);
    SetBits(R::RangeFlags, 0, R::RangeIdBits, f.rangeId);
    PutU32(Buffer() + R::LowLimit, f.lowWord);
    PutU32(Buffer() + R::HighLimit, f.highWord);
    StoreCodedByte(*this, R::Signal, lst::FactorySignalType, f.signalling, lang);
    if (f.serial != Trim(Text(R::Serial, R::SerialWidth), false))
        SetText(R::Serial, R::SerialWidth, f.serial);
    StoreCodedByte(*this, R::Language, lst::RadioLanguage, f.language, lang);
    // The model id always comes from the language's model data, never from the form.
    SetText(R::ModelId, R::ModelIdWidth, lang.Model().modelId);
}

} // namespace zev
