// Where the program reads its data and keeps what it writes: one folder for --home, ZEV_HOME
// and a build tree; the share folder and the XDG folders for an installed program, which
// never writes below its prefix.

#include "StoreFixture.h"
#include "TestHome.h"
#include "core/language/Language.h"
#include "core/language/ProgramDir.h"
#include "core/store/ModelCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace zev;
using zevtest::TestHome;

namespace {

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(ProgramPaths, WhereEachKindOfRunKeepsItsFiles) {
    TestHome prefix(false);
    std::filesystem::create_directories(prefix.Path("build"));
    prefix.WriteFile("build/ZEV_E.lng", "[Setting]\n");
    std::filesystem::create_directories(prefix.Path("prefix/bin"));
    const std::string buildTree = prefix.Path("build/");
    const std::string installedBin = prefix.Path("prefix/bin/");

    struct Case {
        const char* name;
        std::string home; // --home
        std::optional<std::string> zevHome, xdgConfig, xdgData, homeVar;
        std::string exeDir;
        ProgramPaths want;
    };
    const std::string installedData = installedBin + "../share/zev/";
    const Case cases[] = {
        {"--home",
         "/tmp/h",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "/home/u",
         installedBin,
         {"/tmp/h/", "/tmp/h/", "/tmp/h/", false}},
        {"ZEV_HOME",
         "",
         "/tmp/z",
         "/x/c",
         "/x/d",
         "/home/u",
         installedBin,
         {"/tmp/z/", "/tmp/z/", "/tmp/z/", false}},
        {"build tree",
         "",
         std::nullopt,
         "/x/c",
         "/x/d",
         "/home/u",
         buildTree,
         {buildTree, buildTree, buildTree, false}},
        {"installed, XDG folders",
         "",
         std::nullopt,
         "/x/c",
         "/x/d",
         "/home/u",
         installedBin,
         {installedData, "/x/c/zev/", "/x/d/zev/", true}},
        {"installed, defaults below HOME",
         "",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "/home/u",
         installedBin,
         {installedData, "/home/u/.config/zev/", "/home/u/.local/share/zev/", true}},
        // A relative XDG folder is not one: the default takes its place.
        {"installed, relative XDG",
         "",
         std::nullopt,
         "rel/c",
         "",
         "/home/u",
         installedBin,
         {installedData, "/home/u/.config/zev/", "/home/u/.local/share/zev/", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar zevHome("ZEV_HOME", c.zevHome);
        EnvVar config("XDG_CONFIG_HOME", c.xdgConfig);
        EnvVar data("XDG_DATA_HOME", c.xdgData);
        EnvVar home("HOME", c.homeVar);
        ProgramPaths p = ResolveProgramPathsFor(c.home, c.exeDir);
        EXPECT_EQ(p.dataDir, c.want.dataDir);
        EXPECT_EQ(p.configDir, c.want.configDir);
        EXPECT_EQ(p.userDataDir, c.want.userDataDir);
        EXPECT_EQ(p.installed, c.want.installed);
    }
}

// Installed, the settings go to the configuration folder (made when missing), and a range
// added to the model catalogue goes into the user's copy of it; the shipped one stays as it
// was and the next run reads the copy.
TEST(ProgramPaths, InstalledRunWritesOnlyItsOwnFolders) {
    TestHome share(false);
    TestHome user(false);
    share.WriteFile("ZEV_E.lng", zevtest::kFixtureLanguage);
    share.WriteFile("Model.dat", zevtest::kFixtureModels);
    const ProgramPaths paths{share.Dir(), user.Path("config/zev/"), user.Path("data/zev/"), true};
    {
        CLanguage lang(paths, '.');
        EXPECT_EQ(lang.SettingsPath(), user.Path("config/zev/Settings.ini"));
        EXPECT_EQ(lang.CatalogDir(), share.Dir());
        zevtest::EditModel(lang, [](ModelIdentity& m) { m.modelId = "TP300"; });
        CModelCatalog catalog(lang);
        catalog.Load("TP300");
        const std::size_t before = catalog.Entries().size();
        catalog.AppendRange(FreqRangeEntry{136, 174, 136, 174, 0});
        EXPECT_TRUE(lang.SaveSettings());
        EXPECT_EQ(share.ReadFile("Model.dat"), zevtest::kFixtureModels);
        EXPECT_EQ(lang.CatalogDir(), user.Path("config/zev/"));
        catalog.Load("TP300");
        EXPECT_EQ(catalog.Entries().size(), before + 1);
    }
    EXPECT_FALSE(user.ReadFile("config/zev/Settings.ini").empty());
    EXPECT_NE(user.ReadFile("config/zev/Model.dat").find("136, 174, 136, 174, 0"),
              std::string::npos);
    // Nothing but the two shipped files below the data folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::recursive_directory_iterator(share.Dir()))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST(ProgramPaths, HelpPageOfEachLanguage) {
    EXPECT_EQ(HelpPagePath("/usr/share/zev/", 0), "/usr/share/zev/help/zevcps_E.html");
    EXPECT_EQ(HelpPagePath("/usr/share/zev/", 1), "/usr/share/zev/help/zevcps_S.html");
    EXPECT_EQ(HelpPagePath("/o/z.v/", 2), "/o/z.v/help/zevcps_E.html"); // no Spanish: English
}
