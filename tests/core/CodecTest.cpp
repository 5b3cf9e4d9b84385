/*
 * Checks the codecs that turn frequencies, tones and DTMF digits into words and bytes of the radio
 * image, and the edit rules that turn typed text into those words. A frequency is a count of units
 * of its last shown digit; it becomes a word whose hex digits spell its decimal digits, stored low
 * byte first. A tone packs a type, a missing flag and a table index into one 16-bit word. A range
 * edit maps between a code, a stored value and its text. Most tests run tables of cases, and
 * several check that showing and committing round-trip.
 */
#include "core/store/EditRules.h"
#include "core/store/FreqCodec.h"
#include "core/store/ToneCodec.h"

#include <gtest/gtest.h>

using namespace zev;

TEST(FreqCodec, EncodeDecodeAndImageBytes) {
    EXPECT_EQ(EncodeFreq(44600625), 0x44600625u);
    std::uint8_t bytes[4];
    // PutU32 stores the word low byte first, so the digit pairs of 446.00625 come out reversed as
    // 25 06 60 44.
    PutU32(bytes, EncodeFreq(44600625));
    EXPECT_EQ(bytes[0], 0x25);
    EXPECT_EQ(bytes[1], 0x06);
    EXPECT_EQ(bytes[2], 0x60);
    EXPECT_EQ(bytes[3], 0x44);
    EXPECT_EQ(DecodeFreq(0x44600625), 44600625u);
    EXPECT_EQ(FormatFreq(0x44600625, false), "446.00625");
    // NoFreq formats as the word None only when the second argument asks for it, and as empty text
    // otherwise.
    EXPECT_EQ(FormatFreq(NoFreq, true), "None");
    EXPECT_EQ(FormatFreq(NoFreq, false), "");
    EXPECT_EQ(EncodeFreq(0), 0u);
    EXPECT_EQ(DecodeFreq(0), 0u);
    EXPECT_EQ(FormatFreq(EncodeFreq(13600000), false), "136.00000");
    // One past MaxFreqUnits needs more than eight digits, so the word saturates to all nines
    // instead of wrapping.
    EXPECT_EQ(EncodeFreq(MaxFreqUnits + 1), 0x99999999u); // beyond eight digits: the top
    // Words compare like their frequencies.
    EXPECT_LT(EncodeFreq(40000000), EncodeFreq(45000000));
    EXPECT_LT(EncodeFreq(45000000), EncodeFreq(47000000));
}

TEST(FreqCodec, ParseIsExactDecimal) {
    struct Case {
        const char* text;
        bool round;
        char sep;
        std::uint32_t units;
    };
    // The rounding flag matters only past the fifth decimal. Rounded, 440.000125 becomes 44000013;
    // unrounded, 440.000129 is cut to 44000012. Parsing stops at any character that is not the
    // given separator, so 446,00625 read with '.' keeps only 446. Leading blanks are skipped,
    // empty, non-numeric and negative text give 0, and 5000 is clamped to MaxFreqUnits.
    const Case cases[] = {
        {"446.00625", false, '.', 44600625}, // exact text, cut: no binary rounding loss
        {"446.00625", true, '.', 44600625},
        {"433.075", false, '.', 43307500},
        {"440.0012", true, '.', 44000120},
        {"440.000125", true, '.', 44000013},
        {"440.000124", true, '.', 44000012},
        {"440.000129", false, '.', 44000012},
        {"446,00625", true, ',', 44600625},
        {"446,00625", true, '.', 44600000},
        {"  470", true, '.', 47000000},
        {"", true, '.', 0},
        {"abc", true, '.', 0},
        {"-5", true, '.', 0},
        {"5000", true, '.', MaxFreqUnits},
        {"449.15000", false, '.', 44915000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFreq(c.text, c.round, c.sep), c.units) << c.text;
    // Every choice-list text of the fixed bands reads back to its own value.
    for (std::uint32_t u = 43307500; u <= 44915000; u += 625)
        EXPECT_EQ(ParseFreq(FormatUnits(u), false), u);
}

TEST(FreqCodec, StepCodeByFamily) {
    struct Case {
        StepFamily family;
        std::uint32_t in;
        int code;
        std::uint32_t out;
    };
    // FreqStepCode rewrites the frequency in place as well as returning a code. A value on no step
    // of its family is cut down, so 44600610 becomes 44600000. Family300 has no 5 kHz step, so
    // 44600500 falls to a 12.5 kHz step, and where both 12.5 kHz and 10 kHz divide a value it
    // prefers 12.5 kHz. In Family310 an off-step value is cut onto a 12.5 kHz step.
    const Case cases[] = {
        {StepFamily::Other, 44600500, Step5k, 44600500},
        {StepFamily::Other, 44600610, Step6k25, 44600000},
        {StepFamily::Other, 44600625, Step6k25, 44600625},
        {StepFamily::Family300, 44600500, Step12k5, 44600000},
        {StepFamily::Family300, 44600625, Step6k25, 44600625},
        {StepFamily::Family300, 44601000, Step10k, 44601000},
        {StepFamily::Family300, 44605000, Step12k5, 44605000}, // multiple of 1250 and 1000
        {StepFamily::Family310, 44600500, Step5k, 44600500},
        {StepFamily::Family310, 44600610, Step12k5, 44600000},
        {StepFamily::Family310, 44601250, Step12k5, 44601250},
    };
    for (const auto& c : cases) {
        std::uint32_t u = c.in;
        EXPECT_EQ(FreqStepCode(u, c.family), c.code) << c.in;
        EXPECT_EQ(u, c.out) << c.in;
    }
}

TEST(ToneCodec, Tables) {
    // CTCSS tones are given in tenths of a hertz, so 670 is 67.0 Hz; a value absent from the table
    // yields ToneNotFound.
    EXPECT_EQ(CtcssIndexOf(670), 2);
    EXPECT_EQ(CtcssIndexOf(600), ToneNotFound);
    EXPECT_EQ(DcsIndexOf(23), 2);
    EXPECT_EQ(DcsIndexOf(754), 107);
    // The second argument chooses the DCS table, and the result is 1 when the value is not in the
    // chosen table.
    EXPECT_EQ(ToneMissing(670, false), 0);
    EXPECT_EQ(ToneMissing(777, true), 1);
    int hiddenCtcss = 0, hiddenDcs = 0;
    for (auto& e : CtcssTable)
        hiddenCtcss += e.hidden;
    for (auto& e : DcsTable)
        hiddenDcs += e.hidden;
    // The hidden entries separate the short choice lists from the full ones: 38 visible CTCSS
    // tones plus the 13 hidden give 51. The one hidden DCS code is 017, which heads the full DCS
    // list while the short list starts at 023.
    EXPECT_EQ(hiddenCtcss, 13);
    EXPECT_EQ(hiddenDcs, 1);
    EXPECT_EQ(ToneChoiceTexts(false, false).size(), 38u);
    EXPECT_EQ(ToneChoiceTexts(false, true).size(), 51u);
    EXPECT_EQ(ToneChoiceTexts(true, false).front(), "023");
    EXPECT_EQ(ToneChoiceTexts(true, true).front(), "017");
    EXPECT_EQ(ToneChoiceTexts(false, true).back(), "254.1");
}

TEST(ToneCodec, FromText) {
    struct Case {
        int type;
        const char* text;
        int index;
        bool missing;
    };
    const Case cases[] = {
        {ToneCtcss, "67", 2, false},     {ToneCtcss, "67.0", 2, false},
        {ToneCtcss, "60.0", 255, true},  {ToneCtcss, "350", 255, true},
        {ToneCtcss, "254.1", 51, false}, {ToneDcs, "23", 2, false},
        {ToneDcs, "800", 255, true},     {ToneDcsInverted, "754", 107, false},
    };
    for (const auto& c : cases) {
        // Bits 15-14 hold the type. Bit 12 and bits 11-8 are preset so the test can see that
        // ToneFromText keeps bit 12 and clears bits 11-8 while it writes the index and the missing
        // flag in bit 13. Text absent from the table gives index 255 with that flag set.
        auto word = static_cast<std::uint16_t>(c.type << 14 | 0x1000 | 0x0F00);
        ToneFromText(word, c.text);
        EXPECT_EQ(ToneType(word), c.type) << c.text;
        EXPECT_EQ(ToneIndex(word), c.index) << c.text; // bits 11-8 cleared
        EXPECT_EQ((word >> 13) & 1, c.missing ? 1 : 0) << c.text;
        EXPECT_EQ((word >> 12) & 1, 1) << c.text; // bit 12 carried
    }
    // A word of type 0 carries no tone, and ToneFromText leaves it untouched.
    std::uint16_t none = 0x0005;
    ToneFromText(none, "67.0");
    EXPECT_EQ(none, 0x0005);
}

TEST(ToneCodec, TextsRepairOutOfRangeIndex) {
    // Index 52 lies past the last CTCSS entry, 254.1 at index 51. ToneTexts therefore shows the
    // first entry, 63.0, and writes index 1 back into the word; the other kind's text is a fixed
    // placeholder.
    std::uint16_t word = static_cast<std::uint16_t>(ToneCtcss << 14 | 52);
    ToneTextPair t = ToneTexts(word);
    EXPECT_EQ(t.ctcss, "63.0");
    EXPECT_EQ(t.dcs, "023");
    EXPECT_EQ(ToneIndex(word), 1);

    // A DCS word marked missing with index 255 is repaired the same way to index 1, and its
    // missing flag in bit 13 stays set.
    word = static_cast<std::uint16_t>(ToneDcs << 14 | 0x2000 | 255);
    t = ToneTexts(word);
    EXPECT_EQ(t.dcs, "017");
    EXPECT_EQ(t.ctcss, "67.0");
    EXPECT_EQ(word, static_cast<std::uint16_t>(ToneDcs << 14 | 0x2000 | 1));

    word = 0x1234; // type 0: placeholders, nothing repaired
    t = ToneTexts(word);
    EXPECT_EQ(t.ctcss, "67.0");
    EXPECT_EQ(t.dcs, "023");
    EXPECT_EQ(word, 0x1234);
}

TEST(DtmfCodec, TextAndCodes) {
    // Digits map to their own values, A-D map to 10-13 in either case, star maps to 14 and hash to
    // 15. The second argument caps the number of codes, so nine digits with a cap of 4 give four
    // codes.
    auto codes = DtmfTextToCodes("1*#A", 8);
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{1, 14, 15, 10}));
    EXPECT_EQ(DtmfCodesToText(codes.data(), codes.size()), "1*#A");
    EXPECT_EQ(DtmfTextToCodes("abcd", 8), (std::vector<std::uint8_t>{10, 11, 12, 13}));
    EXPECT_EQ(DtmfTextToCodes("123456789", 4).size(), 4u);
}

TEST(EditRules, FrequencyEditFocusOut) {
    // Commit clamps to the 400-470 MHz window given here and flags the change, then snaps to a
    // step of the family with ',' as separator. 446.0061 is on no step and is cut to 446.00000,
    // while 446,005 keeps its 5 kHz step. Empty text commits to NoFreq with StepNone.
    const std::uint32_t low = 40000000, high = 47000000;
    struct Case {
        const char* text;
        const char* shown;
        int step;
        bool warned;
    };
    const Case cases[] = {
        {"", "", StepNone, false},
        {"446.00625", "446.00625", Step6k25, false},
        {"480", "470.00000", Step6k25, true},
        {"300", "400.00000", Step6k25, true},
        {"446.0061", "446.00000", Step6k25, false},
        {"446,005", "446.00500", Step5k, false},
    };
    for (const auto& c : cases) {
        FreqEditResult r = FreqEditCommit(c.text, low, high, StepFamily::Other, ',');
        EXPECT_EQ(r.text, c.shown) << c.text;
        EXPECT_EQ(r.stepCode, c.step) << c.text;
        EXPECT_EQ(r.outOfRange, c.warned) << c.text;
        // The stored word must equal the encoding of the shown text, so clamping and snapping
        // change the word as well as the text.
        EXPECT_EQ(r.word, *c.text ? EncodeFreq(ParseFreq(c.shown, false)) : NoFreq) << c.text;
    }
    // Showing a stored word applies the same step rule as committing: 446.005 under Family300 is
    // shown cut to 446.00000 on a 12.5 kHz step.
    FreqEditResult shown = FreqEditShow(EncodeFreq(44600500), StepFamily::Family300);
    EXPECT_EQ(shown.text, "446.00000");
    EXPECT_EQ(shown.stepCode, Step12k5);
}

TEST(EditRules, RangeEditAndInputKinds) {
    RangeSpec r{5, 5, 255, 10, 0, 1, 1}; // 0.5 .. 25.5 in steps of 0.5
    // Commit clamps the value into the range and derives the code from its position. 1.5 is value
    // 15, two steps of 5 above the low end of 5, which gives code 0 + 2 * 1 = 2. The input 99
    // clamps to 255 and 0 clamps to 5.
    RangeEditResult a = RangeEditCommit("1.5", r, '.');
    EXPECT_EQ(a.value, 15);
    EXPECT_EQ(a.text, "1.5");
    EXPECT_EQ(a.code, 2);
    RangeEditResult b = RangeEditCommit("99", r, '.');
    EXPECT_EQ(b.value, 255);
    EXPECT_EQ(b.text, "25.5");
    RangeEditResult c = RangeEditCommit("0", r, '.');
    EXPECT_EQ(c.value, 5);
    EXPECT_EQ(c.code, 0);

    struct Case {
        int kind;
        char32_t in;
        bool ok;
        char32_t out;
    };
    // InputKindAdmits may rewrite the character in place, upper-casing an admitted letter. Kind 5
    // takes only the separator passed in, and backspace is admitted by kind 2 even though the
    // minus sign is not.
    const Case cases[] = {{1, '-', true, '-'},    {2, '-', false, '-'}, {3, 'e', true, 'E'},
                          {3, 'f', false, 'f'},   {4, 'f', true, 'F'},  {5, ',', true, ','},
                          {5, '.', false, '.'},   {6, 'd', true, 'D'},  {6, 'e', false, 'e'},
                          {7, 'n', true, 'N'},    {7, 'x', false, 'x'}, {8, 0x80, true, 0x80},
                          {8, 0x81, false, 0x81}, {2, '\b', true, '\b'}};
    for (const auto& k : cases) {
        char32_t c32 = k.in;
        EXPECT_EQ(InputKindAdmits(k.kind, c32, ','), k.ok) << k.kind << " " << int(k.in);
        EXPECT_EQ(c32, k.out);
    }
    EXPECT_TRUE(ClassAdmits(DigitEditClass(2), '#'));
    EXPECT_FALSE(ClassAdmits(DigitEditClass(4), '#'));
    EXPECT_TRUE(ClassAdmits(FreqClass, ',', ','));
    EXPECT_FALSE(ClassAdmits(FreqClass, '.', ','));
}

TEST(EditRules, RangeEditShowsCodes) {
    struct Case {
        RangeSpec range;
        int code;
        const char* text; // "" when the range holds no such code
        int value;
    };
    // A code below the first code, off the code step or past the last gets empty text and value 0,
    // yet is returned unchanged. In the second spec the codes run 10, 12, 14 for the values 1, 2,
    // 3, so code 15 has no text.
    const Case cases[] = {
        {{5, 5, 255, 10, 0, 1, 1}, 0, "0.5", 5},     {{5, 5, 255, 10, 0, 1, 1}, 2, "1.5", 15},
        {{5, 5, 255, 10, 0, 1, 1}, 50, "25.5", 255}, {{5, 5, 255, 10, 0, 1, 1}, 51, "", 0},
        {{5, 5, 255, 10, 0, 1, 1}, -1, "", 0},       {{1, 1, 3, 1, 10, 2, 0}, 12, "2", 2},
        {{1, 1, 3, 1, 10, 2, 0}, 15, "", 0},         {{0, 1, 9, 1, 0, 0, 0}, 0, "", 0},
    };
    for (const auto& c : cases) {
        RangeEditResult r = RangeEditShow(c.code, c.range);
        EXPECT_EQ(r.text, c.text) << c.code;
        EXPECT_EQ(r.value, c.value) << c.code;
        EXPECT_EQ(r.code, c.code) << "a code is kept even when it has no text";
    }
    // What the edit shows for a code commits back to that code, over every code of a range.
    const RangeSpec ranges[] = {
        {5, 5, 255, 10, 0, 1, 1}, {1, 1, 3, 1, 10, 2, 0}, {0, 1, 255, 10, 3, 1, 1}};
    // Every code a spec holds is shown and then committed with ',' as separator, and it must come
    // back as the same code and text.
    for (const RangeSpec& range : ranges)
        for (int k = 0; k < range.Count(); ++k) {
            int code = range.firstCode + k * range.codeStep;
            RangeEditResult shown = RangeEditShow(code, range);
            RangeEditResult back = RangeEditCommit(shown.text, range, ',');
            EXPECT_EQ(back.code, code) << shown.text;
            EXPECT_EQ(back.text, shown.text);
        }
}
