/*
 * Checks how Resources finds its resource and content folders and how a name becomes a file's text
 * or a file URL. Folders come from an override, then an environment variable, then the source
 * tree. Overrides and environment belong to the whole process, so the fixture and the scoped
 * helpers put both back after each test.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ScopedEnv;
using test::TempFolder;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The override is static and would outlive the fixture, leaving the next test pointed at a
        // deleted temporary folder.
        Resources::SetRoot({});
        Resources::SetContentRoot({});
    }
    // A null value unsets the variable, so a setting on the developer's machine cannot change the
    // results; the destructor restores it.
    ScopedEnv _noResourcesEnv{"ZARVO_RESOURCES", nullptr};
    ScopedEnv _noContentEnv{"ZARVO_CONTENT", nullptr};
};

TEST_F(ResourcesTest, LoadTextPrefersJsonThenTxtThenTheExactName) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteText(dir / "LevelData.json", "{\"json\":1}"));
    ASSERT_TRUE(Files::WriteText(dir / "LevelData.txt", "txt"));
    ASSERT_TRUE(Files::WriteText(dir / "Notes.txt", "notes"));
    ASSERT_TRUE(Files::WriteText(dir / "Tuning.cfg", "cfg"));
    ASSERT_TRUE(Files::CreateFolders(dir / "Levels"));
    ASSERT_TRUE(Files::WriteText(dir / "Levels/One.json", "one"));
    ASSERT_TRUE(Files::CreateFolders(dir / "Folder.json"));  // a folder is not a resource
    Resources::SetRoot(dir.Path());

    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    // "LevelData" has both files and yields the JSON one, while "LevelData.txt" reaches the text
    // file by its exact name. The empty name must not resolve to the root folder itself.
    const Case cases[] = {
        {"LevelData", "{\"json\":1}"}, {"Notes", "notes"},     {"Tuning.cfg", "cfg"}, {"LevelData.txt", "txt"},
        {"Levels/One", "one"},         {"Missing", std::nullopt}, {"", std::nullopt},   {"Folder", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resources::LoadText(c.name), c.text);
    }
}

TEST_F(ResourcesTest, RootComesFromTheOverrideThenTheEnvironmentThenTheSourceTree) {
    TempFolder given, fromEnv;
    const fs::path source = fs::path(ZR_SOURCE_DIR) / "resources";
    ASSERT_TRUE(fs::is_directory(source)) << "the source tree ships resources/";

    // The test executable sits in a build folder with no resources/ beside it.
    EXPECT_TRUE(fs::equivalent(Resources::Root(), source)) << Resources::Root();

    ScopedEnv env("ZARVO_RESOURCES", fromEnv.Path().c_str());
    // Root was already called above with another result, so the variable has to be read again
    // rather than remembered from the first call.
    EXPECT_EQ(Resources::Root(), fromEnv.Path());
    Resources::SetRoot(given.Path());
    EXPECT_EQ(Resources::Root(), given.Path());

    // An override that does not exist finds nothing rather than silently reading elsewhere.
    Resources::SetRoot(given / "missing");
    // The environment variable still names an existing folder here, yet the broken override wins.
    EXPECT_TRUE(Resources::Root().empty());
    EXPECT_EQ(Resources::LoadText("LevelData"), std::nullopt);
}

TEST_F(ResourcesTest, ContentFolderAndItsFileUrls) {
    const fs::path source = fs::path(ZR_SOURCE_DIR) / "content";
    ASSERT_TRUE(fs::is_directory(source));
    EXPECT_TRUE(fs::equivalent(Resources::ContentRoot(), source));

    TempFolder dir;
    ASSERT_TRUE(Files::CreateFolders(dir / "my content"));
    // The temporary path lives until the end of this statement, which is enough because setenv
    // copies the value.
    ScopedEnv env("ZARVO_CONTENT", (dir / "my content").c_str());
    EXPECT_EQ(Resources::ContentRoot(), dir / "my content");
    // The space is escaped but the slashes are kept. The file was never created, so the URL is
    // built without looking for it.
    EXPECT_EQ(Resources::ContentUrl("config/version.json"),
              "file://" + dir.Path().string() + "/my%20content/config/version.json");

    Resources::SetContentRoot(dir / "absent");
    EXPECT_EQ(Resources::ContentUrl("x.json"), "");
}

}  // namespace
}  // namespace engine
