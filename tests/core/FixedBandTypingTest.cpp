// A frequency typed into a fixed band's channel choice (the channel page's combo box and the
// grid's cell alike) is exactly one of the band's channels, or refused: never the nearest or
// the first item a keyboard search finds.

#include "StoreFixture.h"
#include "core/channels/ChannelGrid.h"
#include "core/channels/ChannelPages.h"
#include "core/store/FreqCodec.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zev;
using zevtest::StoreWorld;

TEST(FixedBandTyping, EveryBandChannelTypedIsThatChannel) {
    for (const char* range : {"446-446", "433-434", "448-449"}) {
        StoreWorld w("TP300", range);
        const GridContext ctx = GridContextOf(*w.lang);
        ASSERT_TRUE(ctx.fixedBand) << range;
        const std::vector<std::string> choices = FixedFreqChoices(ctx.lowMHz);
        ASSERT_GT(choices.size(), 1u);
        for (const std::string& choice : choices) {
            // As listed, and without its trailing zeros ("449.15000" typed as "449.15").
            std::string shortText = choice;
            while (shortText.find('.') != std::string::npos && shortText.back() == '0')
                shortText.pop_back();
            for (const std::string& typed : {choice, shortText}) {
                const std::optional<std::string> taken = EditFreq(typed, ctx);
                ASSERT_TRUE(taken.has_value()) << range << " '" << typed << "'";
                EXPECT_EQ(*taken, choice) << range << " '" << typed << "'";
            }
            // What the page stores for it is that channel's frequency.
            if (choice != "None") {
                EXPECT_EQ(FormatFreq(FixedChoiceToWord(choice, ctx.family).word, true), choice);
            }
        }
    }
}

TEST(FixedBandTyping, TextsThatNameNoBandChannelAreRefused) {
    struct Case {
        const char* range;
        const char* typed;
        const char* taken; // nullptr: refused
    };
    const Case cases[] = {
        {"446-446", "446.1", nullptr},  // between two channels
        {"446-446", "446.08", nullptr}, // near 446.08125, not it
        {"446-446", "446", nullptr},
        {"446-446", "446.0062", nullptr}, // one digit short
        {"446-446", "446.00625", "446.00625"},
        {"446-446", "NONE", "None"},
        {"446-446", "", nullptr},          // nothing typed: the choice stays
        {"433-434", "446.00625", nullptr}, // a channel of another band
        {"448-449", "446.00625", nullptr},
    };
    for (const Case& c : cases) {
        StoreWorld w("TP300", c.range);
        const std::optional<std::string> taken = EditFreq(c.typed, GridContextOf(*w.lang));
        SCOPED_TRACE(std::string(c.range) + " '" + c.typed + "'");
        if (c.taken) {
            ASSERT_TRUE(taken.has_value());
            EXPECT_EQ(*taken, c.taken);
        } else {
            EXPECT_FALSE(taken.has_value());
        }
    }
}
