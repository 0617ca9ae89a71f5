// Sharing the game-over screen on the desktop, in a window: the PNG lands in the data folder's
// "GameOverScreenShot/DiedScreenShot.png", its path goes on the clipboard, and a toast says
// where it is. Headless there is no screen to read: nothing is written.

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/run/GameManager.h"
#include "game/ui/framework/UIToastNotification.h"
#include "game/ui/screens/ScreenshotAndShare.h"
#include "tests/support/GameSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Plays a session to a raised game-over, has the share component take its screenshot, and plays on
// a little before looking at the results. The windowed test swaps in a clipboard backend that
// records the text, so the path can be compared without touching the desktop's clipboard. The
// headless test takes the same route and checks that no file stands at the save path.
class ClipboardRecord final : public engine::ClipboardBackend {
public:
    bool SetText(std::string_view text) override {
        _text = text;
        return true;
    }
    std::string _text;
};

class GameOverShare : public testing_support::GameSessionFixture {
protected:
    // The game-over event is raised by hand at one second, so no run has to be lost first; playing
    // to 2.5 leaves 1.5 seconds for its result to come up.
    game::ScreenshotAndShare* ShowResult(bool headless) {
        app::Options options;
        options.headless = headless;
        options.fixedClock = true;
        options.seed = 1;
        options.windowWidth = 270;
        options.windowHeight = 480;
        Start(options);
        PlayUntil(1.0);
        game::GameManager::OnGameOver.Raise(1200, 80, 1);
        PlayUntil(2.5);
        return engine::World::Current().FindObjectOfType<game::ScreenshotAndShare>();
    }
};

TEST_F(GameOverShare, TheScreenGoesToTheDataFolderAndItsPathToTheClipboard) {
    if (std::getenv("ZR_SANITIZED")) GTEST_SKIP() << "the display stack's allocations read as leaks";
    game::ScreenshotAndShare* share = ShowResult(false);
    ASSERT_NE(share, nullptr);
    if (Session().GetEngine().GetSubsystem<engine::Renderer>()->IsHeadless()) GTEST_SKIP() << "no window here";
    ClipboardRecord clipboard;
    engine::ClipboardBackend* system = engine::Clipboard::Backend();
    // The recorder lives on this test's stack, so the earlier backend must go back before the test
    // returns. An ASSERT between the two calls could return early and leave a dangling pointer.
    engine::Clipboard::SetBackend(&clipboard);
    share->TakeScreenShotAndShare();
    PlayUntil(Session().GameSeconds() + 0.1);
    engine::Clipboard::SetBackend(system);

    const std::filesystem::path path = game::ScreenshotAndShare::SavePath();
    EXPECT_EQ(path, engine::DataFolder::Path() / "GameOverScreenShot" / "DiedScreenShot.png");
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    char header[8] = {};
    file.read(header, 8);
    // A PNG file starts with the byte 0x89 and then these letters, hence the offset of one. A file
    // too short leaves zeros and fails here.
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    EXPECT_EQ(clipboard._text, path.string());
    auto* toast = engine::World::Current().FindObjectOfType<game::UIToastNotification>(true);
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(toast->_toastText->Text().find(path.string()), std::string::npos);
}

TEST_F(GameOverShare, HeadlessNothingIsWritten) {
    game::ScreenshotAndShare* share = ShowResult(true);
    ASSERT_NE(share, nullptr);
    share->TakeScreenShotAndShare();
    PlayUntil(Session().GameSeconds() + 0.1);
    EXPECT_FALSE(std::filesystem::exists(game::ScreenshotAndShare::SavePath()));
}

}  // namespace
