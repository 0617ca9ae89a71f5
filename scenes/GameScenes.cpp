#include "scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/ConfigDownloadManager.h"
#include "game/progression/MissionManager.h"
#include "game/ui/screens/PowerUpUIPanel.h"
#include "engine/render/Font.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/PowerUpUpgradeTables.h"
#include "game/progression/TutorialManager.h"
#include "game/run/GameManager.h"
#include "game/run/HardwareInputManager.h"
#include "game/run/MainCharacterController.h"
#include "game/run/MissionProgressChecker.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundBank.h"
#include "game/ui/screens/EarnGoldUIPanel.h"
#include "game/ui/screens/MissionUIPanel.h"
#include "game/world/CurveHandler.h"
#include "game/ui/framework/GeneralSceneManager.h"
#include "game/world/WorldBendController.h"
#include "scenes/CameraRig.h"
#include "scenes/ChaserTemplate.h"
#include "scenes/CurveSwingCue.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/RunnerTuning.h"
#include "scenes/SplashStartUp.h"
#include "scenes/StartupProgress.h"
#include "scenes/ui/CatalogueLayout.h"
#include "scenes/ui/CrossPromoLayout.h"
#include "scenes/ui/MainMenuScreen.h"
#include "scenes/ui/MissionsScreen.h"
#include "scenes/ui/PanelShowcase.h"
#include "scenes/ui/ProfileScreens.h"
#include "scenes/ui/RunEndScreens.h"
#include "scenes/ui/RunScreens.h"
#include "scenes/ui/SplashLoaderPanel.h"
#include "scenes/ui/StandardPanels.h"
#include "scenes/ui/UiIcons.h"
#include "scenes/ServicesRig.h"
#include "scenes/world/BoardArtwork.h"
#include "scenes/ui/TutorialPromptLayout.h"
#include "scenes/world/WorldRig.h"
#include "scenes/world/WorldTemplates.h"
#include "scenes/world/WorldTuning.h"

namespace scenes {

void PrepareGameScene() {
    engine::Font::LoadSystemFacesAhead();
    UiIcons::Prepare();
    PrepareBoardArtwork();
}

void RegisterGameScenes(engine::Engine& engine) {
    if (!engine.GetSubsystem<engine::PhysicsWorld>()) engine.AddSubsystem<engine::PhysicsWorld>();
    RegisterRunnerTemplate();
    RegisterWorldTemplates();
    RegisterStandardPanelTemplates();
    RegisterCatalogueTemplates();
    RegisterSplashLoaderTemplate();
    RegisterMissionRowTemplate();
    AttachUiToRenderer(engine);
    engine::SceneManager& scenes = engine.Scenes();
    scenes.Register("Splash", BuildSplashScene);
    scenes.Register("Game", BuildGameScene);
}

void BuildSplashScene() {
    BuildUiRoot();
    // Where sound can be heard, the sound bank is made off the main thread. In a window the game
    // scene opens at once and the sounds join a moment later (the audio manager keeps what is
    // asked for meanwhile); on a fixed clock (replays, screenshots) the splash waits for the
    // bank, showing its progress, so that a seed's frames never depend on how long it takes. A
    // reload finds it made and goes straight on. Where nothing can be heard (headless, no sound
    // device) the silent bank costs nothing and there is no work to wait for.
    StartupProgress::Clear();
    if (const engine::AudioDevice* device = engine::AudioDevice::Current(); device && !device->IsSilent()) {
        game::SoundBank::StartBuilding();
        if (engine::Engine::Current().HasFixedClock()) {
            StartupProgress::Add({"Sound bank", 1.0f, &game::SoundBank::BuildProgress, &game::SoundBank::WaitUntilBuilt});
        }
    }
    // The audio manager is persistent; its voices take the bank once it is made.
    engine::SceneObject::Create("AudioManager").AddComponent<game::AudioManager>();
    BuildServices();
    // The start-up: the remote content's check and pre-download, shown on the splash panel, and
    // then the game scene. The splash is itself the loading display, so the scene change goes
    // without the scene loader's spinner and its half-second pause.
    engine::SceneObject& startUp = engine::SceneObject::Create("ConfigDownloadManager");
    startUp.AddComponent<game::ConfigDownloadManager>();
    startUp.AddComponent<game::GeneralSceneManager>().UseLoadingAnim = false;
    startUp.AddComponent<SplashStartUp>()._nextSceneIndex = kGameSceneIndex;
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
    SceneObject::Create("MissionManager").AddComponent<game::MissionManager>().SetCatalogue(game::MissionCatalogue::Load());
    SceneObject::Create("MissionProgressChecker").AddComponent<game::MissionProgressChecker>();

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
    curve.AddComponent<CurveSwingCue>()._curveHandler = &handler;

    // The screens around the run: the menu that starts it, the run's HUD, the consumable offer,
    // the pause screen, the store and its button, the revive offer and the result.
    game::PowerUpUIPanel& store = BuildRunScreens();
    game::MissionUIPanel& missions = BuildMissionsScreen();
    BuildMainMenu(&missions, &BuildFreeCoinsOffer(), &store);
    BuildReviveOffer();
    BuildGameOverScreen();
    // The profile panels of a games-service account: nothing opens them but --show.
    BuildProfilePanel();
    BuildPlayerProfilePanel();

    // The promotion panels; nothing in the game opens them by itself.
    BuildCrossPromoPanels();

    // A developer's request to open a panel over the game (--show).
    if (!PanelShowcase::Requested().empty()) {
        SceneObject::Create("PanelShowcase").AddComponent<PanelShowcase>()._panel = PanelShowcase::Requested();
    }
}

}  // namespace scenes
