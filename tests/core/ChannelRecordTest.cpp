/*
 * Tests the channel record layer of the parameter store, in four groups. First, a channel block
 * goes to its editing form and back: frequency clamping, tone words, spacing and power, and the
 * switch byte. Second, the raw record accessors each touch only their own bits. Third, channels
 * are added up to a full list on a fixed band, and validation logs an entry when a channel's
 * personality is not in use. Fourth, the page helpers build personality choices, decide which
 * basic-page controls are enabled, and list fixed frequencies. Most tests build a StoreWorld for a
 * model and band and start from NewConfiguration.
 */
#include "StoreFixture.h"
#include "core/channels/ChannelPages.h"
#include "core/shell/RecordNav.h"
#include "core/store/ToneCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace zev;
using zevtest::StoreWorld;

namespace {

// Lets cases be written as MHz text: the text is parsed and then encoded into the 32-bit word the
// record stores. The flag is passed to ParseFreq as true in every call.
std::uint32_t Word(const char* mhz) {
    return EncodeFreq(ParseFreq(mhz, true));
}

} // namespace

// Storing a form: the clamp into the range, the forced empty transmit frequency, and the
// fixed bands, whose whole-MHz range text must not pull their channels onto one frequency.
TEST(ChannelForm, FrequencyClampTable) {
    // One store of a form. The low and high values are the limits given to FromForm, rx and tx are
    // the texts put into the form, and the After fields and used are what the record must hold
    // afterwards.
    struct Case {
        const char* name;
        int low, high;
        const char* rx; // "" = none
        const char* tx;
        const char* rxAfter;
        const char* txAfter;
        int used;
    };
    // The cases below show three rules: only a side that has a frequency is clamped, clearing the
    // receive frequency also clears the transmit frequency and sets used to 0, and on the 446 band
    // a frequency off the table moves onto a table channel (447.00000 becomes 446.09375) instead
    // of onto the single whole-MHz limit.
    const Case cases[] = {
        {"470 into 400-450", 400, 450, "470.00000", "470.00000", "450.00000", "450.00000", 1},
        {"below the range", 400, 450, "390.00000", "420.00000", "400.00000", "420.00000", 1},
        {"receive only is not clamped", 400, 450, "470.00000", "", "470.00000", "", 1},
        {"clearing the receive frequency", 400, 450, "", "420.00000", "", "", 0},
        {"446 band keeps its channels", 446, 446, "446.09375", "446.00625", "446.09375",
         "446.00625", 1},
        {"448 band keeps 449.15", 448, 449, "449.15000", "449.26250", "449.15000", "449.26250", 1},
        {"446 band clamps onto its channels", 446, 446, "447.00000", "446.00000", "446.09375",
         "446.00625", 1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, so a clamp stored by one case cannot change what the next
        // case starts from.
        StoreWorld w("TPX", "400-470");
        w.NewConfiguration();
        CChannelBlock& ch = *w.store->Channels()[0];
        ChannelForm f = ch.ToForm(*w.lang);
        // Testing the first character makes an empty text mean NoFreq.
        f.rxWord = *c.rx ? Word(c.rx) : NoFreq;
        f.txWord = *c.tx ? Word(c.tx) : NoFreq;
        // The limits used here come from the case, not from the world's "400-470" range. For
        // example, 470.00000 stored with limits 400-450 comes back as 450.00000 on both sides.
        ch.FromForm(f, *w.lang, c.low, c.high);
        EXPECT_EQ(FormatFreq(ch.RxWord(), false), c.rxAfter) << c.name;
        EXPECT_EQ(FormatFreq(ch.TxWord(), false), c.txAfter) << c.name;
        EXPECT_EQ(ch.used, c.used) << c.name;
    }
}

TEST(ChannelForm, TextsTonesAndSwitches) {
    // The TP300 model on the 446 band, so channel 11 starts from the fixed band's table.
    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    const CLanguage& lang = *w.lang;
    CChannelBlock& ch = *w.store->Channels()[11]; // CDCSS 023 in the 446 table
    ChannelForm f = ch.ToForm(lang);
    EXPECT_EQ(f.rxType, "CDCSS");
    EXPECT_EQ(f.rxDcs, "023");
    // The CTCSS field still shows a tone while the type is CDCSS, so switching the type on the
    // form has a value ready.
    EXPECT_EQ(f.rxCtcss, "67.0");
    EXPECT_EQ(f.spacing, "12.5kHz");
    EXPECT_EQ(f.power, "Low");

    // Type CTCSS with its placeholder text stores 67.0 Hz (index 2); a CDCSS code not in the
    // table is stored as not found.
    f.rxType = "CTCSS";
    f.txType = "CDCSS Invert";
    f.txDcs = "800";
    f.spacing = "25kHz";
    f.power = "High";
    // Stores the new types, the unknown code "800", 25kHz and High into the record with the
    // 446-446 limits.
    ch.FromForm(f, lang, 446, 446);
    // The tone words are read raw at their record offsets, so the test checks the stored bytes and
    // not just the form.
    std::uint16_t rx = GetU16(ch.Buffer() + ChannelRecord::RxTone);
    std::uint16_t tx = GetU16(ch.Buffer() + ChannelRecord::TxTone);
    EXPECT_EQ(ToneType(rx), ToneCtcss);
    EXPECT_EQ(ToneIndex(rx), 2);
    EXPECT_EQ(ToneType(tx), ToneDcsInverted);
    EXPECT_EQ(ToneIndex(tx), ToneNotFound);
    // The inverted type is also visible as bit 13 of the transmit tone word, which the test checks
    // apart from ToneType.
    EXPECT_EQ((tx >> 13) & 1, 1);
    // As the accessor test below shows, spacing is kept in the low nibble of this byte and power
    // in the high nibble, so 25kHz and High both store code 2 and give 0x22.
    EXPECT_EQ(ch[ChannelRecord::SpacingPower], 0x22);

    // Bits 1-6 come from the form, bits 0 and 7 stay.
    ch[ChannelRecord::Switches] = 0x81;
    // Reading the switches into the form first means every switch the test does not set keeps its
    // stored value.
    ch.SwitchesToForm(f);
    f.switches[ChannelForm::SwitchIndex(ChannelRecord::ScrambleBit)] = 1;
    f.switches[ChannelForm::SwitchIndex(7)] = 0;
    f.personality = 3;
    // With the byte at 0x81, the form sets the scramble bit (0x10) and clears the slot for bit 7.
    // The result is 0x81 | 0x10 = 0x91, because bit 7 and bit 0 are not taken from the form.
    ch.SwitchesFromForm(f);
    EXPECT_EQ(ch[ChannelRecord::Switches], 0x91);
    EXPECT_EQ(ch[ChannelRecord::Personality], 3);
}

// A tone index outside its table shows as the table's first tone without changing the record
// (printing reads the store's own channels); the forms repair it when they show the channel,
// and a store repairs it first.
TEST(ChannelForm, StoredIndexOutOfTableShowsRepairedAndIsRepairedOnStore) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CChannelBlock& ch = *w.store->Channels()[0];
    // CTCSS index 52 lies outside the CTCSS table, and CDCSS index 0 lies outside the CDCSS table.
    PutU16(ch.Buffer() + ChannelRecord::RxTone, 0x5000 | 52); // CTCSS index 52
    PutU16(ch.Buffer() + ChannelRecord::TxTone, 0x8000 | 0);  // CDCSS index 0
    const CChannelBlock& shown = ch;
    // Going through a const reference calls the const ToForm, which may only show the repaired
    // value and must not write it back.
    ChannelForm f = shown.ToForm(*w.lang);
    EXPECT_EQ(f.rxCtcss, "63.0");
    EXPECT_EQ(f.txDcs, "017");
    // The record still holds the out-of-table indexes after being shown.
    EXPECT_EQ(GetU16(ch.Buffer() + ChannelRecord::RxTone), 0x5000 | 52);
    EXPECT_EQ(GetU16(ch.Buffer() + ChannelRecord::TxTone), 0x8000);

    // The repair keeps each type's bits and puts index 1 in place: 0x5000|52 becomes 0x5001 and
    // 0x8000 becomes 0x8001.
    ch.RepairToneIndexes();
    EXPECT_EQ(GetU16(ch.Buffer() + ChannelRecord::RxTone), 0x5001);
    EXPECT_EQ(GetU16(ch.Buffer() + ChannelRecord::TxTone), 0x8001);

    // The type goes to None in the same store: the repaired index stays under it.
    PutU16(ch.Buffer() + ChannelRecord::RxTone, 0x5000 | 52);
    // Sets the type to the language text for ToneNone, which is the text the page itself would
    // show.
    f.rxType = w.lang->ListItemText(lst::RxToneType, ToneNone);
    ch.FromForm(f, *w.lang, 400, 470);
    // FromForm repairs the index before it writes the None type, so the bad index 52 ends up as
    // index 1 under the new type bits: 0x1001.
    EXPECT_EQ(GetU16(ch.Buffer() + ChannelRecord::RxTone), 0x1001);
}

// Each accessor of the record reads and writes its own bits and nothing else.
TEST(ChannelRecordBytes, EachAccessorOwnsItsBits) {
    using R = ChannelRecord;
    constexpr auto Rx = ChannelSide::Receive;
    constexpr auto Tx = ChannelSide::Transmit;
    // Before each case the record holds 0xA5 ^ offset, and the expected array changes only the
    // bytes listed in the case. For example, the receive-frequency case writes 0x44000000
    // little-endian at bytes 4-7, leaves bytes 8-15 as they were, and puts step 3 into the low
    // nibble of byte 16. The links case writes 1408 and 1428 as 0x0580 and 0x0594.
    struct Case {
        const char* name;
        void (*set)(std::uint8_t* rec);
        std::size_t byte;                // the first byte written
        std::vector<std::uint8_t> bytes; // what those bytes then hold
        bool (*read)(const std::uint8_t* rec);
    };
    // The record before each case: 0xA5 ^ offset, so every bit is known.
    const Case cases[] = {
        {"receive frequency with step",
         [](std::uint8_t* r) { R::SetFreq(r, Rx, 0x44000000u, 3); },
         4,
         {0x00, 0x00, 0x00, 0x44, 0xA5 ^ 8, 0xA5 ^ 9, 0xA5 ^ 10, 0xA5 ^ 11, 0xA5 ^ 12, 0xA5 ^ 13,
          0xA5 ^ 14, 0xA5 ^ 15, ((0xA5 ^ 16) & 0xF0) | 0x03},
         [](const std::uint8_t* r) {
             return R::FreqWord(r, Rx) == 0x44000000u && R::StepCode(r, Rx) == 3;
         }},
        {"transmit step",
         [](std::uint8_t* r) { R::SetStepCode(r, Tx, 0x1F); },
         16,
         {((0xA5 ^ 16) & 0x0F) | 0xF0},
         [](const std::uint8_t* r) { return R::StepCode(r, Tx) == 0xF; }},
        {"transmit frequency word",
         [](std::uint8_t* r) { R::SetFreqWord(r, Tx, NoFreq); },
         8,
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](const std::uint8_t* r) { return R::FreqWord(r, Tx) == NoFreq; }},
        {"receive tone type",
         [](std::uint8_t* r) { R::SetToneTypeCode(r, Rx, 3); },
         13,
         {(0xA5 ^ 13) | 0xC0},
         [](const std::uint8_t* r) { return R::ToneTypeCode(r, Rx) == 3; }},
        {"transmit tone word",
         [](std::uint8_t* r) { R::SetToneWord(r, Tx, 0x4012); },
         14,
         {0x12, 0x40},
         [](const std::uint8_t* r) { return R::ToneWord(r, Tx) == 0x4012; }},
        {"spacing",
         [](std::uint8_t* r) { R::SetSpacing(r, -1); },
         17,
         {(0xA5 ^ 17) | 0x0F},
         [](const std::uint8_t* r) { return R::Spacing(r) == 0xF; }},
        {"power",
         [](std::uint8_t* r) { R::SetPower(r, 0); },
         17,
         {(0xA5 ^ 17) & 0x0F},
         [](const std::uint8_t* r) { return R::Power(r) == 0; }},
        {"personality",
         [](std::uint8_t* r) { R::SetPersonalityIndex(r, 7); },
         18,
         {0x07},
         [](const std::uint8_t* r) { return R::PersonalityIndex(r) == 7; }},
        {"scramble",
         [](std::uint8_t* r) { R::SetSwitch(r, R::ScrambleBit, true); },
         19,
         {(0xA5 ^ 19) | 0x10},
         [](const std::uint8_t* r) { return R::Switch(r, R::ScrambleBit); }},
        {"compandor off",
         [](std::uint8_t* r) { R::SetSwitch(r, R::CompandorBit, false); },
         19,
         {(0xA5 ^ 19) & ~0x08},
         [](const std::uint8_t* r) { return !R::Switch(r, R::CompandorBit); }},
        {"links",
         [](std::uint8_t* r) { R::SetLinks(r, 1408, 1428); },
         0,
         {0x80, 0x05, 0x94, 0x05},
         [](const std::uint8_t* r) { return R::NextLink(r) == 1428; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every byte differs from the others and from zero, so a write to any byte outside the
        // case's range changes the whole-array comparison.
        std::array<std::uint8_t, ChannelRecordSize> rec{};
        for (std::size_t i = 0; i < rec.size(); ++i)
            rec[i] = static_cast<std::uint8_t>(0xA5 ^ i);
        std::array<std::uint8_t, ChannelRecordSize> expected = rec;
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            expected[c.byte + i] = static_cast<std::uint8_t>(c.bytes[i]);
        c.set(rec.data());
        // Comparing the whole array proves that nothing outside the listed bytes changed, and the
        // read lambda then proves the accessor reads back what was set.
        EXPECT_EQ(rec, expected);
        EXPECT_TRUE(c.read(rec.data()));
    }
}

// The sixteenth channel added one by one on a 446 model: the band table's last entry.
TEST(ChannelList, AddingSixteenChannelsOn446) {
    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    // Clearing the list makes the store add channels from an empty list, and current -1 marks that
    // no record is selected.
    w.store->Channels().clear();
    int current = -1;
    for (int i = 0; i < 16; ++i)
        ASSERT_FALSE(ApplyNavigation(*w.store, RecordList::Channels, current, action::Add).refused);
    // After each Add, current points at the channel just added, so after sixteen adds it is index
    // 15.
    ASSERT_EQ(current, 15);
    const CChannelBlock& last = *w.store->Channels()[15];
    EXPECT_EQ(FormatFreq(last.RxWord(), false), "446.05625");
    EXPECT_EQ(ToneType(GetU16(last.Buffer() + ChannelRecord::RxTone)), ToneNone);
    EXPECT_EQ(last.Bits(ChannelRecord::Switches, ChannelRecord::AutoScanBit, 1), 1);
    // Each added channel gets its own identity, even one added right after another.
    EXPECT_NE(last.Identity(), w.store->Channels()[14]->Identity());

    // The seventeenth Add is refused with ListFullMessage, and the list stays at sixteen channels.
    NavResult r = ApplyNavigation(*w.store, RecordList::Channels, current, action::Add);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.message, ListFullMessage);
    EXPECT_EQ(w.store->Channels().size(), 16u);
}

TEST(ChannelValidation, PersonalityGoneIsLoggedOnceWithItsTexts) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    // The first personality is no longer in use, so every channel that points at it is invalid on
    // this model.
    s.Personalities()[0]->used = 0;
    ASSERT_EQ(s.Validate(), 16);
    const InvalidEntry e = s.InvalidLog().Rows()[2];
    const CChannelBlock& third = *s.Channels()[2];
    // The log key is built from the channel's identity, the control id and 0xFFFF. This assertion
    // pins that formula.
    EXPECT_EQ(e.key, third.Identity() + 3703 + 0xFFFF);
    EXPECT_EQ(e.controlId, 3703);
    EXPECT_EQ(e.label, "Personality List");
    EXPECT_EQ(e.location, "Channel - 3: Miscellaneous");

    // Choosing a personality on the page takes the entry away; a withdrawn channel's entry too.
    s.Personalities()[0]->used = 1;
    auto choices = PersonalityChoices(s);
    ASSERT_EQ(choices.size(), 1u);
    ChannelForm f = s.Channels()[2]->ToForm(*w.lang);
    // ChoosePersonality receives the log, so it can take away this channel's entry at the moment
    // of choosing.
    ChoosePersonality(*s.Channels()[2], f, choices[0], s.InvalidLog());
    EXPECT_FALSE(s.InvalidLog().Contains(e.key));
    s.Channels()[3]->WithdrawLogEntries(s.InvalidLog());
    // Two entries have gone, the one for the chosen channel and the one for the withdrawn channel,
    // so 16 - 2 = 14 remain.
    EXPECT_EQ(s.InvalidLog().Count(), 14);
    EXPECT_EQ(s.Validate(), 0);

    // A control disabled for the model is never listed.
    StoreWorld flagged("TP510", "400-470");
    flagged.NewConfiguration();
    flagged.store->Personalities()[0]->used = 0;
    EXPECT_EQ(flagged.store->Validate(), 0);
}

// The personality list offers personalities in use; byte 18 is the position in the whole list.
TEST(ChannelPages, PersonalityChoicesUseWholeListPositions) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    s.Personalities().push_back(s.NewPersonality());
    s.Personalities().push_back(s.NewPersonality());
    // This gives three personalities with the second unused, so the choices are the first and the
    // third. The third is shown as "3", its 1-based position in the whole list.
    s.Personalities()[1]->used = 0;
    auto choices = PersonalityChoices(s);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].text, "3");
    CChannelBlock& ch = *s.Channels()[0];
    ChannelForm f = ch.ToForm(*w.lang);
    ChoosePersonality(ch, f, choices[1], s.InvalidLog());
    // Byte 18 receives 2, the third personality's 0-based position in the whole list, not its
    // index 1 in the choices.
    EXPECT_EQ(ch[ChannelRecord::Personality], 2);
    ch.LinkUp(s);
    // LinkUp resolves byte 18 into resolvedPersonality, and SelectedPersonality maps that back to
    // choice index 1.
    EXPECT_EQ(SelectedPersonality(choices, ch.resolvedPersonality), 1);
}

TEST(ChannelPages, BasicPageEnableRules) {
    const std::uint32_t on = Word("446.00625");
    struct Case {
        bool fixed;
        std::uint32_t rx, tx;
        int rxType, txType;
        ChannelBasicEnable want;
    };
    const Case cases[] = {
        {false, on, on, 1, 2, {false, true, true, true, false, true, false, true}},
        {false, NoFreq, NoFreq, 3, 0, {false, false, true, false, true, true, false, false}},
        {true, NoFreq, on, 1, 1, {false, false, false, false, false, false, false, false}},
        {true, on, NoFreq, 2, 1, {false, true, true, false, true, false, false, false}},
        {true, on, on, 0, 1, {false, true, true, false, false, true, true, false}},
    };
    // Each ChannelBasicEnable is compared as a whole, so every one of its eight flags must match.
    for (const Case& c : cases)
        EXPECT_EQ(ChannelBasicPageEnable(c.fixed, c.rx, c.tx, c.rxType, c.txType), c.want);
}

TEST(ChannelPages, FixedFrequencyChoicesAndCopy) {
    auto pmr = FixedFreqChoices(446);
    // The 446 band gives "None" followed by eight channels, from 446.00625 to 446.09375.
    ASSERT_EQ(pmr.size(), 9u);
    EXPECT_EQ(pmr[0], "None");
    EXPECT_EQ(pmr[1], "446.00625");
    EXPECT_EQ(pmr[8], "446.09375");
    EXPECT_EQ(FixedFreqChoices(433).size(), 70u);
    auto b448 = FixedFreqChoices(448);
    ASSERT_EQ(b448.size(), 26u);
    EXPECT_EQ(b448[16], "449.15000");
    // A band with no fixed channels offers only "None".
    EXPECT_EQ(FixedFreqChoices(400).size(), 1u);
    EXPECT_EQ(FixedChoiceToWord("None", StepFamily::Other).word, NoFreq);
    // Picking a fixed frequency returns both the word and the step code, which is 6.25 kHz for the
    // 300 family.
    FreqEditResult r = FixedChoiceToWord("446.00625", StepFamily::Family300);
    EXPECT_EQ(r.word, 0x44600625u);
    EXPECT_EQ(r.stepCode, Step6k25);

    StoreWorld w("TP300", "446-446");
    w.NewConfiguration();
    CChannelBlock& ch = *w.store->Channels()[6]; // 446.04375, CDCSS 023
    // Clearing the transmit frequency first ensures that CopyReceiveToTransmit, and not the
    // table's own values, sets the transmit side. The tone word is copied along with the
    // frequency.
    PutU32(ch.Buffer() + ChannelRecord::TxFreq, NoFreq);
    CopyReceiveToTransmit(ch);
    EXPECT_EQ(ch.TxWord(), ch.RxWord());
    EXPECT_EQ(GetU16(ch.Buffer() + ChannelRecord::TxTone),
              GetU16(ch.Buffer() + ChannelRecord::RxTone));
}
