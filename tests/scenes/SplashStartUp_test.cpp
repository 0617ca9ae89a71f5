// The splash moves on without losing a frame: once the remote content is done and no other
// share of the start-up is left, the game scene opens at the end of that same frame, on a real
// clock as on a fixed one.

#include "scenes/SplashStartUp.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/content/ConfigDownloadManager.h"
#include "scenes/GameScenes.h"
#include "scenes/StartupProgress.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class SplashStartUpTest : public testing_support::EngineFixture {};

TEST_F(SplashStartUpTest, TheGameSceneOpensInTheFrameTheContentIsDone) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "fixed clock" : "real clock");
        _options.headless = headless;
        Restart();
        ASSERT_EQ(Eng().HasFixedClock(), headless);
        scenes::RegisterGameScenes(Eng());
        Eng().Scenes().LoadScene(scenes::kSplashSceneIndex);
        StepFrames(1);
        auto* content = engine::World::Current().FindObjectOfType<game::ConfigDownloadManager>(true);
        ASSERT_NE(content, nullptr);
        uint64_t doneFrame = 0;
        content->OnPostDataDownload.Subscribe([this, &doneFrame] { doneFrame = Eng().GetClock().frameCount; });

        const auto scene = [] { return engine::SceneManager::Current().ActiveScene(); };
        for (int i = 0; i < 60 && scene()->BuildIndex() != scenes::kGameSceneIndex; ++i) StepFrames(1);
        ASSERT_EQ(scene()->BuildIndex(), scenes::kGameSceneIndex);
        ASSERT_GT(doneFrame, 0u);
        EXPECT_EQ(Eng().GetClock().frameCount, doneFrame) << "the scene opened frames after the content was done";
        EXPECT_TRUE(scenes::StartupProgress::IsComplete());
    }
}

}  // namespace
