// The program's context in its three parts: the text catalogue answers from memory and is read
// again only when a language is selected; the model context says what the per-lookup reading
// of the language file said; the settings are read once and written by their setters.
#include "ModelEdit.h"
#include "TestHome.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace zev;
using zevtest::TestHome;

namespace {

const char* kEnglish = "[Setting]\n"
                       "Language=English\n"
                       "LanguageList=English,Spanish\n"
                       "S0100814=Invalid data.\n"
                       "S0200128=Caption\n"
                       "S0300300=ALPHA\n"
                       "S0300310=BRAVO\n"
                       "s0300510=alpha\n"  // case matters in a family text
                       "S0300511=ALPHA\n"  // every family that names the model
                       "S030512=ALPHA\n"   // four digits: no lookup spells it so
                       "S0300513=\n"       // empty: names no model
                       "S0300300=BRAVO\n"  // a repeated key: the first one wins
                       "S03123456=ALPHA\n" // more than five digits
                       "[ALPHA]\n"
                       "S0001076=1\n"
                       "s0001077=2\n" // key names compare case-insensitively
                       "S0001078=x\n" // not a number: 0
                       "S0001076=0\n" // repeated: the first one wins
                       "[Setting]\n"
                       "S0300514=ALPHA\n" // a second section of one name is the same one
                       "[alpha]\n"
                       "S0001079=3\n";

const char* kSpanish = "[Setting]\n"
                       "Language=Spanish\n"
                       "LanguageList=English,Spanish\n"
                       "S0100814=Datos incorrectos.\n"
                       "S0200128=Titulo\n"
                       "S0300300=BRAVO\n";

class ContextSplit : public ::testing::Test {
protected:
    TestHome home{false};
    void SetUp() override {
        home.WriteFile("ZEV_E.lng", kEnglish);
        home.WriteFile("ZEV_S.lng", kSpanish);
    }
};

} // namespace

// The model context must say for every id what a lookup in the file itself says.
TEST_F(ContextSplit, ModelContextAgreesWithTheFile) {
    CLanguage lang(home.Dir(), '.');
    const auto texts = lang.Texts();
    for (const char* model : {"ALPHA", "BRAVO", "alpha", "OTHER", ""}) {
        const ModelContext context(ModelIdentity{model, "", "", 0, ""}, *texts);
        for (int id : {300, 310, 510, 511, 512, 513, 514, 123456, 1076, 1077, 1078, 1079, 9}) {
            EXPECT_EQ(context.IsFamily(id), texts->IsFamily(id, model)) << model << " " << id;
            EXPECT_EQ(context.Flag(id), texts->ModelFlag(model, id)) << model << " " << id;
        }
    }
    const ModelContext alpha(ModelIdentity{"ALPHA", "", "", 0, ""}, *texts);
    EXPECT_TRUE(alpha.IsFamily(300));
    EXPECT_TRUE(alpha.IsReduced());
    EXPECT_TRUE(alpha.IsFamily(511));
    EXPECT_TRUE(alpha.IsFamily(514));
    EXPECT_TRUE(alpha.IsFamily(123456));
    EXPECT_FALSE(alpha.IsFamily(510));
    EXPECT_FALSE(alpha.IsFamily(512));
    EXPECT_EQ(alpha.Flag(1076), 1);
    EXPECT_EQ(alpha.Flag(1077), 2);
    EXPECT_EQ(alpha.Flag(1078), 0);
    EXPECT_EQ(alpha.Flag(1079), 3);
    EXPECT_FALSE(ModelContext(ModelIdentity{"BRAVO", "", "", 0, ""}, *texts).IsFamily(300));
}

TEST_F(ContextSplit, TextsAreReadOnceAndAnsweredFromMemory) {
    CLanguage lang(home.Dir(), '.');
    zevtest::EditModel(lang, [](ModelIdentity& m) { m.modelId = "ALPHA"; });
    const std::size_t reads = LoadIniReadCount();
    // The file changes on disk: lookups keep answering from the catalogue as it was selected.
    home.WriteFile("ZEV_E.lng", "[Setting]\nS0100814=Changed.\n");
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(lang.MessageText(814), "Invalid data.");
        ASSERT_EQ(lang.ControlText(128), "Caption");
        ASSERT_TRUE(lang.IsReducedModel());
        ASSERT_EQ(lang.ModelFlag(1076), 1);
        ASSERT_TRUE(lang.TextsFor(1076, ControlKind::ComboBox).disabled);
    }
    EXPECT_EQ(LoadIniReadCount(), reads);

    // Selecting a language reads it again, and the model's families follow the new file.
    lang.SelectLanguage(1, false);
    EXPECT_EQ(lang.MessageText(814), "Datos incorrectos.");
    EXPECT_FALSE(lang.IsFamily(300)); // the Spanish file names BRAVO
    zevtest::EditModel(lang, [](ModelIdentity& m) { m.modelId = "BRAVO"; });
    EXPECT_TRUE(lang.IsReducedModel());
    lang.SelectLanguage(0, false);
    EXPECT_EQ(lang.MessageText(814), "Changed.");
    EXPECT_GT(LoadIniReadCount(), reads);
}

// A worker keeps the catalogue it read from while the UI thread selects another language.
TEST_F(ContextSplit, WorkerReadsWhileTheLanguageChanges) {
    CLanguage lang(home.Dir(), '.');
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread worker([&] {
        while (!stop) {
            const std::string t = lang.MessageText(814);
            if (t != "Invalid data." && t != "Datos incorrectos.")
                ++bad;
            const auto texts = lang.Texts();
            if (texts->ControlText(128) != (texts->Index() == 0 ? "Caption" : "Titulo"))
                ++bad;
        }
    });
    for (int i = 0; i < 200; ++i)
        lang.SelectLanguage(i % 2, false);
    stop = true;
    worker.join();
    EXPECT_EQ(bad, 0);
}

TEST_F(ContextSplit, SettingsReadOnceWrittenBySetters) {
    home.WriteFile("Settings.ini", "[Setting]\nComPort=3\nLanguage=1\nVerifyAfterWrite=1\n"
                                   "ModelID=ALPHA\n[User Mode]\nLevel=9\n[Ports]\nCOM3=/dev/x\n");
    CLanguage lang(home.Dir(), '.');
    CSettings& settings = lang.Settings();
    EXPECT_EQ(settings.ComPort(), 3);
    EXPECT_EQ(settings.Language(), 1);
    EXPECT_TRUE(settings.VerifyAfterWrite());
    EXPECT_TRUE(settings.IsFullServiceLevel());
    EXPECT_EQ(lang.Model().modelId, "ALPHA");
    EXPECT_TRUE(lang.IsReducedModel()); // the remembered model is classified from the start

    settings.SetLevelOverride(0);
    EXPECT_EQ(settings.UserLevel(), 0);
    settings.SetLevelOverride(std::nullopt);
    EXPECT_EQ(settings.UserLevel(), FullServiceLevel);

    // The level and the verify choice are written at once; the port waits for Save.
    ASSERT_TRUE(settings.SetUserLevel(TuningLevel));
    ASSERT_TRUE(settings.RememberVerifyAfterWrite(false));
    settings.SetComPort(6);
    {
        const CSettings reread(lang.SettingsPath());
        EXPECT_EQ(reread.UserLevel(), TuningLevel);
        EXPECT_FALSE(reread.VerifyAfterWrite());
        EXPECT_EQ(reread.ComPort(), 3);
    }
    ASSERT_TRUE(lang.SaveSettings());
    const CSettings reread(lang.SettingsPath());
    EXPECT_EQ(reread.ComPort(), 6);
    EXPECT_EQ(reread.RememberedModel().modelId, "ALPHA");
    EXPECT_EQ(CIniFile(lang.SettingsPath()).GetString("Ports", "COM3", "", 100), "/dev/x");
}
