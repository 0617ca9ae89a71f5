/*
 * Registers two small scenes and checks how loading swaps them. A load request is carried out at
 * the end of a frame, so the tests step the engine before they look for the new objects. Objects
 * of the old scene vanish unless their root was marked to be kept. The fixture records an entry
 * for each scene announced, and an asynchronous load can be held back just before activation.
 */
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class Marker : public Component {};

class SceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The order of registration gives the build index, Splash 0 and Game 1, which the tests
        // load by and expect in entries such as "Splash#0".
        Eng().Scenes().Register("Splash", [] { SceneObject::Create("splash-root").AddComponent<Marker>(); });
        Eng().Scenes().Register("Game", [] { SceneObject::Create("game-root"); });
        _subscription = SceneManager::SceneLoaded().Subscribe([this](Scene& s, SceneLoadMode) {
            _loaded.push_back(s.Name() + "#" + std::to_string(s.BuildIndex()));
        });
    }
    void TearDown() override {
        // The event is static and the listener captures this fixture, so it is removed while the
        // fixture still exists; otherwise a later load would call into a destroyed object.
        SceneManager::SceneLoaded().Unsubscribe(_subscription);
        EngineFixture::TearDown();
    }
    std::vector<std::string> _loaded;
    SubscriptionId _subscription = 0;
};

TEST_F(SceneTest, LoadingReplacesTheSceneAndAnnouncesIt) {
    Eng().Scenes().LoadScene(0);
    EXPECT_EQ(World().Find("splash-root"), nullptr) << "loads complete at the end of the frame";
    StepFrames(1);
    ASSERT_NE(World().Find("splash-root"), nullptr);
    EXPECT_EQ(Eng().Scenes().ActiveScene()->Name(), "Splash");

    Eng().Scenes().LoadScene("Game");
    StepFrames(1);
    EXPECT_EQ(World().Find("splash-root"), nullptr);
    EXPECT_NE(World().Find("game-root"), nullptr);
    EXPECT_EQ(_loaded, (std::vector<std::string>{"Splash#0", "Game#1"}));
}

TEST_F(SceneTest, KeptAliveObjectsSurviveLoads) {
    Eng().Scenes().LoadScene(0);
    StepFrames(1);
    auto& keeper = SceneObject::Create("keeper");
    auto& child = SceneObject::Create("keeper-child", &keeper);
    World().MarkKeepAlive(child);  // a child keeps its whole root alive
    EXPECT_TRUE(keeper.IsKeptAlive());
    Eng().Scenes().LoadScene(1);
    StepFrames(1);
    EXPECT_NE(World().Find("keeper"), nullptr);
    EXPECT_NE(World().Find("keeper-child"), nullptr);
    // The second load shows that the mark lasts: it was set once, before the first.
    Eng().Scenes().LoadScene(0);
    StepFrames(1);
    EXPECT_NE(World().Find("keeper"), nullptr);
}

TEST_F(SceneTest, AsyncLoadsReportProgressAndCanHoldBeforeActivation) {
    auto op = Eng().Scenes().LoadSceneAsync(1);
    // Progress goes 0, then 0.5 after a frame, and waits at 0.9 for as long as activation is held.
    // Allowing it finishes the load in the next frame with progress 1.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->Progress(), 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
    StepFrames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1);
    EXPECT_NE(World().Find("game-root"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    auto op = Eng().Scenes().LoadScene("Nowhere");
    // An unknown name still returns an operation, already done, so callers can wait on it without
    // a null check.
    EXPECT_TRUE(op->IsDone());
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains("Scene 'Nowhere' is not in the build"));
    EXPECT_TRUE(_loaded.empty());
}

}  // namespace
