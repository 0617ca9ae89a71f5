/*
 * Checks how the data folder is chosen, from an explicit path or from the environment, and that
 * asking for it creates it. Environment changes are scoped, so each case sees its own values.
 */
#include "engine/platform/DataFolder.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ScopedEnv;
using test::TempFolder;
namespace fs = std::filesystem;

TEST(DataFolderTest, DefaultFollowsXdgDataHomeElseHome) {
    ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* xdg;
        fs::path expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to the folder under HOME.
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/zarvo-run"},
        {nullptr, "/home/player/.local/share/zarvo-run"},
        {"", "/home/player/.local/share/zarvo-run"},
        {"relative/data", "/home/player/.local/share/zarvo-run"},  // relative values are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
    }
}

TEST(DataFolderTest, PathCreatesTheChosenOrDefaultFolder) {
    TempFolder dir;
    DataFolder::SetPath(dir / "given/data");
    EXPECT_EQ(DataFolder::Path(), dir / "given/data");
    EXPECT_TRUE(fs::is_directory(dir / "given/data"));

    // An empty path withdraws the earlier choice, so the default applies again; XDG_DATA_HOME
    // points into the temporary folder to keep the created folder there.
    DataFolder::SetPath({});
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(DataFolder::Path(), dir / "xdg/zarvo-run");
    EXPECT_TRUE(fs::is_directory(dir / "xdg/zarvo-run"));
}

}  // namespace
}  // namespace engine
