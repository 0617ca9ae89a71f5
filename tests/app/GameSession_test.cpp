// The session's start: on a real clock the first frame drawn already shows the splash panel (the
// first scene is built before that frame), while a fixed clock keeps building it at the end of
// the first frame, so that a seed replays frame for frame as before.

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/ui/framework/UISplashLoader.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class GameSessionStart : public testing_support::GameSessionFixture {};

bool SplashShown() {
    const game::UISplashLoader* splash = game::UISplashLoader::Instance();
    return splash && splash->Owner().ActiveInHierarchy() && splash->IsPanelActive;
}

bool SplashSceneActive(app::GameSession& session) {
    const engine::Scene* scene = session.GetEngine().Scenes().ActiveScene();
    return scene && scene->BuildIndex() == scenes::kSplashSceneIndex;
}

TEST_F(GameSessionStart, TheFirstFrameShowsTheSplashOnARealClockAndReplaysUnchangedOnAFixedOne) {
    // No window in a test: a windowed session without a display goes on headless, real clock kept.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* name;
        bool headless;
        bool splashBeforeFirstFrame;
    };
    const Case cases[] = {
        {"real clock", false, true},
        {"fixed clock", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The windowed session tries the display stack before it goes on headless, and the
        // display stack's own allocations read as leaks in the sanitized run.
        if (!c.headless && std::getenv("ZR_SANITIZED")) continue;
        app::Options options;
        options.headless = c.headless;
        app::GameSession& session = Start(options);
        ASSERT_EQ(session.GetEngine().HasFixedClock(), c.headless);
        EXPECT_EQ(SplashSceneActive(session), c.splashBeforeFirstFrame);

        session.RunFrame();
        EXPECT_TRUE(SplashSceneActive(session));
        // What the first frame drew: the splash panel, or (fixed clock) nothing yet.
        EXPECT_EQ(SplashShown(), c.splashBeforeFirstFrame);

        session.RunFrame();
        EXPECT_TRUE(SplashShown());
        End();
    }
}

}  // namespace
