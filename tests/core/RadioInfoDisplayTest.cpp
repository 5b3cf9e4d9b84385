// The radio information view's texts.

#include "features/RadioInfoDisplay.h"
#include "StoreFixture.h"
#include "language/TextIds.h"

#include <gtest/gtest.h>

#include <array>

using namespace zev;

namespace {

struct StampCase {
    std::array<std::uint8_t, 8> stamp;
    const char* text;
};

class StampDisplay : public ::testing::TestWithParam<StampCase> {};

// The bytes run seconds, minutes, hours, day, month, two-digit year, century, then one the text
// never shows; {26, 33, 3, 7, 12, 26, 20, 0} reads as 2026-12-07 03:33:26.
TEST_P(StampDisplay, OutOfRangeBytesShowTheirLimit) {
    EXPECT_EQ(StampDisplayText(GetParam().stamp.data()), GetParam().text);
}

// Per these texts, each byte past its range shows its limit (second 60 as 59, month 13 as 12, year
// 38 as 37), while an hour past 23 shows as 00.
INSTANTIATE_TEST_SUITE_P(
    Stamps, StampDisplay,
    ::testing::Values(StampCase{{26, 33, 3, 7, 12, 26, 20, 0}, "2026-12-07 03:33:26"},
                      StampCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                "2037-12-31 00:59:59"},
                      StampCase{{59, 59, 23, 31, 12, 37, 20, 0}, "2037-12-31 23:59:59"},
                      StampCase{{60, 60, 24, 32, 13, 38, 20, 0}, "2037-12-31 00:59:59"},
                      StampCase{{0, 0, 0, 1, 1, 0, 20, 0}, "2000-01-01 00:00:00"}));

TEST(RadioInfoDisplay, SixTextsFromTheBlockAndTheSettings) {
    zevtest::StoreWorld w("TP300", "446-446");
    // The appended list's item 1 is the "DTMF Only" that signal 1 is expected to show.
    w.home.WriteFile("ZEV_E.lng",
                     std::string(zevtest::kFixtureLanguage) + "S0201076=0.Full;1.DTMF Only\n");
    w.lang->signal = 1;
    w.lang->radioVersion = "1.01.02.001";
    w.NewConfiguration();
    CRadioInfoBlock& block = w.store->RadioInfo();
    const std::array<std::uint8_t, 8> stamp{5, 4, 3, 2, 1, 27, 20, 0};
    // Written straight into the block's buffer at the stamp offset, so the view reads 2027-01-02
    // 03:04:05.
    std::copy(stamp.begin(), stamp.end(), block.Buffer() + RadioInfoRecord::Stamp);

    RadioInfoTexts t = RadioInfoDisplay(block, *w.lang);
    EXPECT_EQ(t, (RadioInfoTexts{"Tester", "PMR446", "----------------", "V1.01.02", "DTMF Only",
                                 "2027-01-02 03:04:05"}));
}

} // namespace
