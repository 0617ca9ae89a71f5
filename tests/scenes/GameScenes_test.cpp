// The two scenes as the app loads them: the loading scene opens the game scene, the game scene
// holds the run's world, a replay keeps the managers, and a run goes down the streamed track
// driven by the keys a desktop player uses.

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/platform/Resources.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/PowerUpUpgradeTables.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/screens/TutorialPrompt.h"
#include "game/run/CharacterInput.h"
#include "game/run/GameManager.h"
#include "game/run/HardwareInputManager.h"
#include "game/run/CharacterVisualController.h"
#include "game/run/MainCharacterController.h"
#include "game/run/TamrikController.h"
#include "game/world/BrandingHolders.h"
#include "game/world/Clouds.h"
#include "game/world/FadeOnCameraNear.h"
#include "game/world/CurveHandler.h"
#include "game/world/PowerUpType.h"
#include "game/world/Rotate.h"
#include "game/world/PlatformGenerator.h"
#include "game/world/PlatformSegment.h"
#include "scenes/GameScenes.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/StartupProgress.h"
#include "scenes/SplashStartUp.h"
#include "engine/ui/Slider.h"
#include "game/content/ConfigDownloadManager.h"
#include "game/ui/framework/UISplashLoader.h"
#include "game/services/SoundBank.h"
#include "scenes/world/CollectableTemplates.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace scenes_tests {
namespace {

using engine::Key;
using engine::SceneObject;
using engine::Vec2;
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
    void TearDown() override {
        engine::Resources::SetRoot({});
        EngineFixture::TearDown();
    }
    // From here on the game reads a copy of the shipped resources in which the scooter flies
    // for a minute at every level.
    void PlayMinuteLongScooterFlights() {
        const std::filesystem::path dir = DataDir() / "resources";
        std::filesystem::copy(engine::Resources::Root(), dir, std::filesystem::copy_options::recursive);
        auto text = engine::Resources::LoadText(game::PowerUpUpgradeTables::kResourceName);
        ASSERT_TRUE(text.has_value());
        nlohmann::json tables = nlohmann::json::parse(*text);
        for (nlohmann::json& table : tables["PowerUpDetails"]) {
            if (table["EPowerUpType"] != "Scooter") continue;
            for (nlohmann::json& level : table["PowerupUprades"]) level["Value"] = 60;
        }
        std::ofstream(dir / "PowerUpUpgrades.json") << tables.dump(2);
        engine::Resources::SetRoot(dir);
    }
    void StoreFinishedTutorial() {
        game::PlayerData record;
        record.IsFTUEComplete = true;
        for (auto& [type, count] : record.ConsumablesCount) count = 0;  // no consumable offer
        game::LocalDataManager::Instance().SetData("PlayerData", record);
    }
};

// No fixed wait: the game scene opens as soon as the start-up's work is done. Headless nothing
// is heard: the silent sound bank needs no making, and the bundled content is read from the
// disk, so the start-up is the configuration check's few frames.
TEST_F(GameScenesTest, TheLoadingSceneOpensTheGameSceneOnceTheStartUpWorkIsDone) {
    Load(scenes::kSplashSceneIndex);
    EXPECT_NE(Find<scenes::SplashStartUp>(), nullptr);
    int frames = 0;
    while (ActiveIndex() != scenes::kGameSceneIndex && frames < 60) {
        StepFrames(1);
        ++frames;
    }
    ASSERT_EQ(ActiveIndex(), scenes::kGameSceneIndex);
    EXPECT_LE(frames, 20);  // the downloads' and the scene load's frames, not a wait
    EXPECT_EQ(engine::SceneManager::Current().ActiveScene()->Name(), "Game");
    EXPECT_FALSE(game::SoundBank::IsBuilding());
    EXPECT_TRUE(scenes::StartupProgress::IsComplete());
}

TEST_F(GameScenesTest, TheSplashShowsTheStartUpsProgress) {
    scenes::StartupProgress::Clear();
    float fraction = 0.25f;
    scenes::StartupProgress::Add({"Half the work", 2.0f, [&fraction] { return fraction; }, {}});
    scenes::StartupProgress::Add({"Done", 2.0f, [] { return 1.0f; }, {}});
    SceneObject& startUp = SceneObject::Create("StartUp");
    startUp.AddComponent<game::ConfigDownloadManager>().AutoInitialize = false;
    startUp.AddComponent<scenes::SplashStartUp>();
    const engine::Slider* bar = game::UISplashLoader::Instance()->LoaderSlider.Get();
    ASSERT_NE(bar, nullptr);
    StepFrames(1);
    // Two shares of weight 2 and the content's, not started, of weight 1.
    EXPECT_FLOAT_EQ(bar->Value(), 50.0f);
    EXPECT_FALSE(scenes::StartupProgress::IsComplete());
    fraction = 1.0f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(bar->Value(), 80.0f);
    EXPECT_FALSE(scenes::StartupProgress::IsComplete());
    scenes::StartupProgress::Clear();
    EXPECT_FLOAT_EQ(scenes::StartupProgress::Fraction(), 1.0f);  // nothing to do is done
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

TEST_F(GameScenesTest, AFirstRunStartsOnTheTutorialSegment) {
    Load(scenes::kGameSceneIndex);
    StepFrames(5);
    auto* platforms = Find<game::PlatformGenerator>();
    ASSERT_NE(platforms, nullptr);
    ASSERT_FALSE(platforms->PlatformsInScene().empty());
    EXPECT_EQ(platforms->PlatformsInScene().front().Get(), platforms->_futePlatform.Get());
}

// The scene's tutorial with its prompt screen, played by finger: four prompts in order, then the
// swipe input has the runner in the same run.
TEST_F(GameScenesTest, TheTutorialRunTeachesTheFourSwipesAndHandsOverToTheSwipeInput) {
    using EActions = game::TutorialManager::EActions;
    Load(scenes::kGameSceneIndex);
    StepSeconds(1.0);
    GameManager::Instance().CheckStartGame();
    GameManager::Instance().CameraStartAnimationComplete();
    auto* tutorial = Find<game::TutorialManager>();
    auto* prompt = Find<game::TutorialPrompt>();
    ASSERT_NE(prompt, nullptr);
    const std::pair<EActions, Vec2> steps[] = {
        {EActions::SwipeLeft, {-1, 0}}, {EActions::SwipeRight, {1, 0}}, {EActions::SwipeUp, {0, 1}}, {EActions::SwipeDown, {0, -1}}};
    for (const auto& [action, direction] : steps) {
        for (int frame = 0; frame < 600 && !Runner().IsFrozen(); ++frame) StepFrames(1);
        ASSERT_TRUE(Runner().IsFrozen()) << game::TutorialManager::ActionName(action);
        EXPECT_EQ(tutorial->NextAction(), action);
        EXPECT_EQ(prompt->ShownAction(), action);
        const Vec2 from{540, 900};
        const float flick = 0.1f * static_cast<float>(engine::Input::ScreenWidth());
        Script().TouchEvent(When::Now(), 5, engine::TouchPhase::Began, from);
        Script().TouchEvent(When::Now(1), 5, engine::TouchPhase::Moved, from + direction * flick);
        Script().TouchEvent(When::Now(3), 5, engine::TouchPhase::Ended, from + direction * flick);
        StepFrames(4);
    }
    StepSeconds(1.0);
    EXPECT_TRUE(GameManager::Instance().IsFTUEComplete());
    EXPECT_TRUE(Find<game::CharacterInput>()->Enabled());
    EXPECT_EQ(prompt->ShownAction(), EActions::None);
    EXPECT_FALSE(Runner().IsDead());
    const float z = Runner().Node().Position().z;
    StepSeconds(1.0);
    EXPECT_GT(Runner().Node().Position().z, z + 5.0f);
}

// The world's scenery is placed: the scooter's clouds (hidden, handed to the runner's
// presentation, shown by a flight), pickups that spin, boards that carry artwork, structures across
// the track that fade near the camera, the bend's slow swing once the run begins, and the chaser's
// face light.
TEST_F(GameScenesTest, TheSceneryBuiltForTheWorldIsPlaced) {
    StoreFinishedTutorial();
    Load(scenes::kGameSceneIndex);
    StepFrames(5);
    auto* clouds = Find<game::Clouds>();
    ASSERT_NE(clouds, nullptr);
    ASSERT_GT(clouds->Node().ChildCount(), 0);
    SceneObject& layer = clouds->Node().Child(0)->Owner();
    EXPECT_FALSE(layer.ActiveSelf());
    auto* visuals = Find<game::CharacterVisualController>();
    ASSERT_NE(visuals, nullptr);
    EXPECT_EQ(visuals->_clouds.Get(), clouds);
    visuals->ActivatePowerUp(true, game::EPowerUpType::Scooter);
    EXPECT_TRUE(layer.ActiveSelf());
    visuals->ActivatePowerUp(false, game::EPowerUpType::Scooter);
    EXPECT_FALSE(layer.ActiveSelf());

    for (game::EPowerUpType type : game::kAllPowerUpTypes) {
        SceneObject* pickup = engine::Templates::Instantiate(scenes::PickupTemplateName(type));
        ASSERT_NE(pickup, nullptr) << game::ToString(type);
        EXPECT_NE(pickup->GetComponentInChildren<game::Rotate>(true), nullptr) << game::ToString(type);
    }

    // No board stands blank: every holder on the laid track carries artwork.
    int dressed = 0;
    for (const auto& segment : Find<game::PlatformGenerator>()->PlatformsInScene()) {
        const game::BrandingHolders* holders = segment->GetBrandingHolders();
        if (!holders) continue;
        for (const game::BrandingObject& holder : holders->BrandingObjectList) {
            const auto* renderer = holder.Transform->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_NE(renderer->SharedMaterial()->GetTexture(engine::MaterialProperty::kBaseMap), nullptr)
                << holder.Transform->Name();
            ++dressed;
        }
    }
    EXPECT_GT(dressed, 0);

    // Structures across the track fade as the camera comes up to them, their boards with them.
    int overhead = 0;
    for (const char* name : {"StationStart", "CrossingStart", "HighwayLoop"}) {
        SceneObject* segment = engine::Templates::Instantiate("World/Segment/" + std::string(name));
        ASSERT_NE(segment, nullptr) << name;
        std::vector<game::FadeOnCameraNear*> fades;
        segment->GetComponentsInChildren(fades, true);
        ASSERT_EQ(fades.size(), 1u) << name;
        for (const game::BrandingObject& holder : segment->GetComponent<game::BrandingHolders>()->BrandingObjectList) {
            if (holder.EType != game::EBrandingType::BridgeBoard) continue;
            EXPECT_EQ(holder.Transform->Parent(), &fades[0]->Owner()) << name;
            ++overhead;
        }
    }
    EXPECT_EQ(overhead, 3);

    auto* curve = Find<game::CurveHandler>();
    ASSERT_NE(curve, nullptr);
    EXPECT_FALSE(curve->IsAutoCurveStarted());
    StepSeconds(1.0);
    GameManager::Instance().CheckStartGame();
    GameManager::Instance().CameraStartAnimationComplete();
    EXPECT_TRUE(curve->IsAutoCurveStarted());

    // The chaser's face light is a point light, lit before the run and out once it has begun.
    auto* chaser = Find<game::TamrikController>();
    ASSERT_NE(chaser, nullptr);
    const engine::Light* face = chaser->_startFaceLight.Get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Type(), engine::LightType::Point);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(face->Intensity(), 0.0f);
}

TEST_F(GameScenesTest, AReplayLoadsBothScenesAgainAndKeepsTheManagers) {
    Load(scenes::kGameSceneIndex);
    const int manager = Find<GameManager>()->InstanceId();
    const int input = Find<game::HardwareInputManager>()->InstanceId();
    const int scenePowerUps = Find<game::PowerUpManager>()->InstanceId();
    StepSeconds(0.5);  // the menu has opened
    GameManager::Instance().IsReloadGame = true;
    Load(scenes::kSplashSceneIndex);
    for (int frames = 0; ActiveIndex() != scenes::kGameSceneIndex && frames < 60; ++frames) StepFrames(1);
    ASSERT_EQ(ActiveIndex(), scenes::kGameSceneIndex);
    EXPECT_EQ(Find<GameManager>()->InstanceId(), manager);
    EXPECT_EQ(Find<game::HardwareInputManager>()->InstanceId(), input);
    EXPECT_NE(Find<game::PowerUpManager>()->InstanceId(), scenePowerUps);
    // The new scene's menu takes the request in its first frame: it clears it and starts the
    // run 0.1 s later, through the consumable offer a new player's stock brings up.
    StepFrames(1);
    EXPECT_FALSE(GameManager::Instance().IsReloadGame) << "read and cleared by the menu";
    StepSeconds(3.5);  // a new player owns consumables: the offer's wait
    EXPECT_TRUE(GameManager::Instance().IsGameStarted) << "the replay starts without a tap";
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

TEST_F(GameScenesTest, ALongScooterFlightInstantiatesNothing) {
    StoreFinishedTutorial();
    PlayMinuteLongScooterFlights();
    Load(scenes::kGameSceneIndex);
    StepSeconds(1.0);
    GameManager::Instance().CheckStartGame();
    GameManager::Instance().CameraStartAnimationComplete();
    for (int frame = 0; frame < 600 && Runner().CurrentMoveSpeed() == 0; ++frame) StepFrames(1);
    ASSERT_GT(Runner().CurrentMoveSpeed(), 0.0f) << "running";
    for (int i = 0; i < 100 && !Runner().IsReachedMaxSpeed(); ++i) GameManager::Instance().IncreaseDifficulty();
    // A minute in the sky at the top speed: the whole track is roofless Loops, one of them laid
    // in each frame that frees the one behind the clean-up line.
    game::PowerUpManager& powerUps = game::PowerUpManager::Instance();
    const uint64_t before = engine::Templates::InstantiationCount();
    powerUps.ActivatePowerUp(game::EPowerUpType::Scooter);
    StepSeconds(1.0);
    ASSERT_TRUE(Runner().IsScooterActive());
    StepSeconds(62.0);
    EXPECT_FALSE(Runner().IsScooterActive());
    EXPECT_EQ(engine::Templates::InstantiationCount(), before);
}

}  // namespace
}  // namespace scenes_tests
