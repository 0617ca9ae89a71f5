// The two scenes as the app loads them: the loading scene opens the game scene, the game scene
// holds the run's world, a replay keeps the managers, and a run goes down the streamed track
// driven by the keys a desktop player uses.

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/TutorialManager.h"
#include "game/run/CharacterInput.h"
#include "game/run/GameManager.h"
#include "game/run/HardwareInputManager.h"
#include "game/run/MainCharacterController.h"
#include "scenes/GameScenes.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace scenes_tests {
namespace {

using engine::Key;
using engine::SceneObject;
using game::GameManager;
using game::MainCharacterController;
using When = engine::ScriptedInput::When;

class GameScenesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scenes::RegisterGameScenes(Eng());
    }

    int ActiveIndex() const { return engine::SceneManager::Current().ActiveScene()->BuildIndex(); }
    void Load(int index) {
        Eng().Scenes().LoadScene(index);
        StepFrames(1);
    }
    template <typename T>
    T* Find() const {
        return engine::World::Current().FindObjectOfType<T>(true);
    }
    MainCharacterController& Runner() {
        SceneObject* runner = engine::World::Current().Find(std::string(scenes::kRunnerName));
        EXPECT_NE(runner, nullptr);
        return *runner->GetComponent<MainCharacterController>();
    }
    void StoreFinishedTutorial() {
        game::PlayerData record;
        record.IsFTUEComplete = true;
        for (auto& [type, count] : record.ConsumablesCount) count = 0;  // no consumable offer
        game::LocalDataManager::Instance().SetData("PlayerData", record);
    }
};

TEST_F(GameScenesTest, TheLoadingSceneOpensTheGameScene) {
    Load(scenes::kSplashSceneIndex);
    EXPECT_EQ(ActiveIndex(), scenes::kSplashSceneIndex);
    StepSeconds(scenes::kSplashWait - 0.1);
    EXPECT_EQ(ActiveIndex(), scenes::kSplashSceneIndex);
    StepSeconds(0.3);
    ASSERT_EQ(ActiveIndex(), scenes::kGameSceneIndex);
    EXPECT_EQ(engine::SceneManager::Current().ActiveScene()->Name(), "Game");
}

TEST_F(GameScenesTest, TheGameSceneHoldsTheRunnerOnTheTrack) {
    StoreFinishedTutorial();
    Load(scenes::kGameSceneIndex);
    SceneObject* runner = engine::World::Current().Find("Zarvo");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Layer(), MainCharacterController::kRunnerLayer);
    EXPECT_NE(runner->GetComponent<engine::CharacterCapsule>(), nullptr);
    EXPECT_NE(runner->GetComponent<game::CharacterInput>(), nullptr);
    EXPECT_NE(runner->Node().FindChild("GroundCheck"), nullptr);
    EXPECT_NE(engine::World::Current().Find("World"), nullptr);
    EXPECT_NE(Find<GameManager>(), nullptr);
    EXPECT_NE(Find<game::HardwareInputManager>(), nullptr);
    EXPECT_FALSE(Find<game::PowerUpManager>()->_powerUpDetails.empty());
    // It stands on the first segment's running surface.
    StepFrames(5);
    EXPECT_TRUE(Runner().IsGrounded());
    EXPECT_NEAR(Runner().Node().Position().y, scenes::kGroundHeight, 0.05f);
}

TEST_F(GameScenesTest, AFirstStartIsATutorialRun) {
    Load(scenes::kGameSceneIndex);
    EXPECT_FALSE(Find<game::CharacterInput>()->Enabled());
    EXPECT_TRUE(Find<game::TutorialManager>()->Enabled());
}

TEST_F(GameScenesTest, AReplayLoadsBothScenesAgainAndKeepsTheManagers) {
    Load(scenes::kGameSceneIndex);
    const int manager = Find<GameManager>()->InstanceId();
    const int input = Find<game::HardwareInputManager>()->InstanceId();
    const int scenePowerUps = Find<game::PowerUpManager>()->InstanceId();
    GameManager::Instance().IsReloadGame = true;
    Load(scenes::kSplashSceneIndex);
    StepSeconds(scenes::kSplashWait + 0.2);
    ASSERT_EQ(ActiveIndex(), scenes::kGameSceneIndex);
    EXPECT_EQ(Find<GameManager>()->InstanceId(), manager);
    EXPECT_EQ(Find<game::HardwareInputManager>()->InstanceId(), input);
    EXPECT_NE(Find<game::PowerUpManager>()->InstanceId(), scenePowerUps);
    EXPECT_TRUE(GameManager::Instance().IsReloadGame);
}

TEST_F(GameScenesTest, ARunGoesDownTheTrackOnTheKeys) {
    StoreFinishedTutorial();
    Load(scenes::kGameSceneIndex);
    ASSERT_TRUE(Find<game::CharacterInput>()->Enabled());
    StepSeconds(1.0);  // the menu
    GameManager::Instance().CheckStartGame();
    ASSERT_TRUE(GameManager::Instance().IsGameStarted);
    GameManager::Instance().CameraStartAnimationComplete();
    MainCharacterController& runner = Runner();
    std::vector<int> switches;
    const auto id = MainCharacterController::CharacterEvent.OnLaneSwitch.Subscribe([&switches](int d) { switches.push_back(d); });
    Script().Press(When::Now(5), Key::Up).Press(When::Now(60), Key::Left).Press(When::Now(75), Key::Right);
    StepSeconds(0.5);
    EXPECT_TRUE(runner.IsJumping());
    StepSeconds(1.0);
    EXPECT_FALSE(runner.IsDead());
    EXPECT_FALSE(runner.IsJumping());
    EXPECT_TRUE(runner.IsGrounded());
    EXPECT_EQ(runner.CurrentLane(), 1);
    EXPECT_EQ(switches, (std::vector<int>{-1, 1}));
    MainCharacterController::CharacterEvent.OnLaneSwitch.Unsubscribe(id);
    EXPECT_GT(runner.Node().Position().z, 14.0f);
    EXPECT_EQ(GameManager::Instance().RunDistance(), runner.RunDistance());
}

}  // namespace
}  // namespace scenes_tests
