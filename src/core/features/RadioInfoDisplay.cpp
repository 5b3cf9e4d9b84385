/*
 * Builds the six texts of the radio information view. The model name, frequency range, firmware
 * version and signalling come from the current language settings. The serial number and the
 * programming stamp come from the bytes of the radio information block.
 */
#include "features/RadioInfoDisplay.h"

#include "document/ModelCatalog.h"
#include "features/RadioInfoBlock.h"
#include "language/Language.h"
#include "language/TextIds.h"

#include <cstdio>

namespace zev {

std::string StampDisplayText(const std::uint8_t* st) {
    // Each stamp byte is clamped on its own, and the century byte is not read, so years are always
    // 2000-2037. For example, a year byte of 40 shows as 2037, a month of 13 as 12, and an hour of
    // 25 as 0.
    int year = st[5] < 38 ? 2000 + st[5] : 2037;
    int month = st[4] < 13 ? st[4] : 12;
    int day = st[3] < 32 ? st[3] : 31;
    int hour = st[2] < 24 ? st[2] : 0;
    int minute = st[1] < 60 ? st[1] : 59;
    int second = st[0] < 60 ? st[0] : 59;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text;
}

RadioInfoTexts RadioInfoDisplay(const CRadioInfoBlock& block, const CLanguage& lang) {
    RadioInfoTexts t;
    t.modelName = lang.modelName;
    int low = 0, high = 0;
    SplitRangeText(lang.freqRange, low, high);
    // Only the low value parsed from the range text picks the label; the high value is discarded.
    t.freqRange = BandLabel(low);
    t.serial = block.Text(RadioInfoRecord::Serial, RadioInfoRecord::SerialWidth);
    // At most seven characters are taken; a shorter version is used whole.
    t.firmware = "V" + lang.radioVersion.substr(0, 7);
    t.signalling = lang.ListItemText(lst::SignalType, lang.signal);
    t.lastProgrammed = StampDisplayText(block.Buffer() + RadioInfoRecord::Stamp);
    return t;
}

} // namespace zev
