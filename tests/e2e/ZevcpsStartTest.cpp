// zevcps before its window: --help and --version answer without a display, and a start
// without a display ends with a message and an exit code instead of an abort.

#include "Processes.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using zevtest::RunProgram;
using zevtest::ZevRun;

namespace {

const std::string kZevcps = std::string(ZEV_TEST_BIN_DIR) + "/zevcps";

// zevcps with no display in its environment (and no platform of Qt's chosen), plus `env`.
ZevRun WithoutDisplay(std::vector<std::string> env, std::vector<std::string> args) {
    std::vector<std::string> all = {
        "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    all.insert(all.end(), env.begin(), env.end());
    all.push_back(kZevcps);
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all);
}

} // namespace

TEST(ZevcpsStart, HelpAndVersionNeedNoDisplay) {
    if (!std::filesystem::exists(kZevcps))
        GTEST_SKIP() << "zevcps is not built";
    for (const char* help : {"--help", "-h"}) {
        ZevRun run = WithoutDisplay({}, {help});
        EXPECT_EQ(run.exitCode, 0) << help << ": " << run.err;
        EXPECT_NE(run.out.find("usage: zevcps"), std::string::npos) << run.out;
        for (const char* option :
             {"--home", "--simulate", "--no-splash", "--print-to-pdf", "--version"})
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        EXPECT_EQ(run.err, "");
    }
    // Answered before anything else is looked at, wherever it stands.
    ZevRun late = WithoutDisplay({}, {"--home", "/nonexistent", "--help"});
    EXPECT_EQ(late.exitCode, 0);
    ZevRun version = WithoutDisplay({}, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("zevcps ", 0), 0u) << version.out;
}

TEST(ZevcpsStart, NoDisplayEndsWithAMessage) {
    if (!std::filesystem::exists(kZevcps))
        GTEST_SKIP() << "zevcps is not built";
    zevtest::TestHome home;
    struct Case {
        const char* what;
        std::vector<std::string> env;
    };
    const Case cases[] = {
        {"no display at all", {}},
        {"X11 asked for, no DISPLAY", {"QT_QPA_PLATFORM=xcb"}},
        // A display that is named but cannot be reached: the platform plugin's fatal error.
        {"a display nobody serves", {"DISPLAY=:64999"}},
    };
    for (const Case& c : cases) {
        ZevRun run = WithoutDisplay(c.env, {"--home", home.Dir(), "--no-splash"});
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.err; // -1 would be an abort
        EXPECT_NE(run.err.find("no display"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("--print-to-pdf"), std::string::npos) << c.what;
    }
    // The report needs no display.
    ZevRun pdf = WithoutDisplay({}, {"--home", home.Dir(), "--print-to-pdf", home.Path("r.pdf")});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_TRUE(std::filesystem::exists(home.Path("r.pdf")));
}
