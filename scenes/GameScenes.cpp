#include "scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/PowerUpUpgradeTables.h"
#include "game/progression/TutorialManager.h"
#include "game/run/GameManager.h"
#include "game/run/HardwareInputManager.h"
#include "game/run/MainCharacterController.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundBank.h"
#include "game/world/CurveHandler.h"
#include "game/world/WorldBendController.h"
#include "scenes/CameraRig.h"
#include "scenes/ChaserTemplate.h"
#include "scenes/RunCornerHud.h"
#include "scenes/RunStarter.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/RunnerTuning.h"
#include "scenes/SceneLoadOnStart.h"
#include "scenes/StartupProgress.h"
#include "scenes/StartupSplash.h"
#include "scenes/ui/CatalogueLayout.h"
#include "scenes/ui/CrossPromoLayout.h"
#include "scenes/ui/PanelShowcase.h"
#include "scenes/ui/StandardPanels.h"
#include "scenes/ui/TutorialPromptLayout.h"
#include "scenes/world/WorldRig.h"
#include "scenes/world/WorldTemplates.h"
#include "scenes/world/WorldTuning.h"

namespace scenes {

void RegisterGameScenes(engine::Engine& engine) {
    if (!engine.GetSubsystem<engine::PhysicsWorld>()) engine.AddSubsystem<engine::PhysicsWorld>();
    RegisterRunnerTemplate();
    RegisterWorldTemplates();
    RegisterStandardPanelTemplates();
    RegisterCatalogueTemplates();
    AttachUiToRenderer(engine);
    engine::SceneManager& scenes = engine.Scenes();
    scenes.Register("Splash", BuildSplashScene);
    scenes.Register("Game", BuildGameScene);
}

void BuildSplashScene() {
    BuildUiRoot();
    // The sound bank is made off the main thread while the splash shows its progress; the game
    // scene opens once it is made. A reload finds it made and goes straight on.
    game::SoundBank::StartBuilding();
    StartupProgress::Clear();
    StartupProgress::Add({"Sound bank", 1.0f, &game::SoundBank::BuildProgress, &game::SoundBank::WaitUntilBuilt});
    // The audio manager is persistent; its voices take the bank once it is made.
    engine::SceneObject::Create("AudioManager").AddComponent<game::AudioManager>();
    engine::SceneObject::Create("Splash").AddComponent<StartupSplash>();
    engine::SceneObject::Create("SceneLoader").AddComponent<SceneLoadOnStart>()._buildIndex = kGameSceneIndex;
}

void BuildGameScene() {
    using engine::SceneObject;
    BuildUiRoot();
    // Persistent managers placed in the scene: the first load keeps them, later loads bring
    // copies that delete themselves.
    SceneObject::Create("GameManager").AddComponent<game::GameManager>();
    SceneObject::Create("HardwareInputManager").AddComponent<game::HardwareInputManager>();
    // Per-scene managers, rebuilt with each load.
    SceneObject::Create("PowerUpManager").AddComponent<game::PowerUpManager>()._powerUpDetails =
        game::PowerUpUpgradeTables::Load();

    // The runner stands on the track's running surface at the start of the first segment; the
    // world's travelling points ride on it.
    SceneObject& runner = BuildRunner(nullptr, {0, kGroundHeight, 0});
    auto* character = runner.GetComponent<game::MainCharacterController>();
    AddRunnerCollectors(runner, character);
    // Switched against the swipe input by the run manager when the scene has loaded.
    const TutorialScreen tutorialScreen = BuildTutorialScreen();
    auto& tutorial = SceneObject::Create("TutorialManager").AddComponent<game::TutorialManager>();
    tutorial._character = character;
    tutorial._obstacleLayer = RunnerTuning::kObstacleProbeMask;
    tutorial._infoTextObject = tutorialScreen.infoText;
    BuildWorldRig(nullptr, runner, character);
    // The camera waits on the menu view; its start animation hands the run over to the runner.
    SceneObject& cameraRig = BuildCameraRig(runner);
    BuildChaser(runner, cameraRig);

    // The world bends away from the runner (the run manager makes it the pivot at each load).
    SceneObject& curve = SceneObject::Create("CurvedWorld");
    auto& bend = curve.AddComponent<game::WorldBendController>();
    auto& handler = curve.AddComponent<game::CurveHandler>();
    handler.CurveController = &bend;
    handler.CurveStrengthX = kCurveStrengthX;
    handler.XCurveRange = {kCurveSwingMin, kCurveSwingMax};

    // Until the main menu and the run HUD exist: the prompt that starts the run, and the run's
    // distance and coins in a corner.
    SceneObject::Create("RunStarter").AddComponent<RunStarter>();
    SceneObject::Create("RunCornerHud").AddComponent<RunCornerHud>();

    // The promotion panels; nothing in the game opens them by itself.
    BuildCrossPromoPanels();

    // A developer's request to open a panel over the game (--show).
    if (!PanelShowcase::Requested().empty()) {
        SceneObject::Create("PanelShowcase").AddComponent<PanelShowcase>()._panel = PanelShowcase::Requested();
    }
}

}  // namespace scenes
