/*
 * Swaps scenes from a routine while a counted spinner panel covers the screen. A request is
 * checked first, then its bookkeeping is done at once, and the routine carries out the waits and
 * the load itself. The routine belongs to this component, so a root loader is marked to outlive
 * the scene it replaces.
 */
#include "game/ui/framework/UISceneLoader.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"
#include "game/foundation/DontDestroyOnLoad.h"

#include <memory>
#include <vector>

namespace game {

// Each call is counted, but only the first shows the panel; later ones neither restart the fade
// nor the spin.
void UISceneLoader::StartLoader() {
    ++_LoaderTriggerCount;
    if (isLoaderOn) return;
    if (engine::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(CriticalLayerSortingOrder);
    isLoaderOn = true;
    ActivatePanel(true);
    _loadingSeq.Restart();
}

// After two starts, the first unforced stop leaves the count at 1 and the spinner on; the second
// reaches 0 and hides it. The count is held at 0, since a negative one would make a later stop
// hide the spinner too early.
void UISceneLoader::StopLoader(bool forceStop) {
    if (_LoaderTriggerCount > 0) --_LoaderTriggerCount;
    if (_LoaderTriggerCount > 0 && !forceStop) return;
    isLoaderOn = false;
    _loadingSeq.Pause();
    DeactivatePanel(true);
}

void UISceneLoader::LoadScene(std::string_view sceneName, bool showLoader) {
    const int index = engine::SceneManager::Current().BuildIndexOf(sceneName);
    // Refused before BeginLoad, so an unknown name shows no spinner and counts no load.
    if (index < 0) {
        engine::Log::Error("UISceneLoader: there is no scene named \"{}\"", sceneName);
        return;
    }
    BeginLoad(index, showLoader);
    StartRoutine(Load(index, std::string(sceneName)));
}

void UISceneLoader::LoadSceneIndex(int index, bool showLoader) {
    if (index < 0 || index >= engine::SceneManager::Current().SceneCountInBuild()) {
        engine::Log::Error("UISceneLoader: there is no scene of build index {}", index);
        return;
    }
    BeginLoad(index, showLoader);
    StartRoutine(Load(index, std::to_string(index)));
}

void UISceneLoader::LoadPreviousScene(bool showLoader) { LoadScene(PreviousSceneName, showLoader); }

void UISceneLoader::ReloadCurrentScene(bool showLoader) {
    if (const engine::Scene* active = engine::SceneManager::Current().ActiveScene()) LoadScene(active->Name(), showLoader);
}

// Runs before the routine is started, so IsLoading is already true when the request returns. The
// active scene is noted while it is still the one being left.
void UISceneLoader::BeginLoad(int buildIndex, bool showLoader) {
    if (buildIndex == 0) DestroyDestroyablePersistents();
    if (showLoader) StartLoader();
    if (const engine::Scene* active = engine::SceneManager::Current().ActiveScene()) PreviousSceneName = active->Name();
    ++_loadsRunning;
}

engine::Routine UISceneLoader::Load(int buildIndex, std::string logName) {
    engine::Log::Info("Loaded scene name: {}", logName);
    co_await engine::WaitForSeconds(kLoadDelaySeconds);
    // The operation is held by the scene manager too; the wait sees it through a plain pointer.
    const std::shared_ptr<engine::SceneLoadOperation> load = engine::SceneManager::Current().LoadScene(buildIndex);
    const engine::SceneLoadOperation* operation = load.get();
    co_await engine::WaitUntil([operation] { return operation->IsDone(); });
    co_await engine::NextPhysicsStep();
    --_loadsRunning;
    StopLoader(false);
}

// The list is gathered before the first object goes, so the search never walks a changing world.
void UISceneLoader::DestroyDestroyablePersistents() {
    std::vector<DontDestroyOnLoad*> kept;
    engine::World::Current().FindObjectsOfType(kept, true);
    for (DontDestroyOnLoad* d : kept) {
        if (d->CanBeDestroyed) engine::DestroyImmediate(&d->Owner());
    }
}

void UISceneLoader::OnCreate() {
    if (!Owner().Parent()) engine::World::Current().MarkKeepAlive(Owner());
    _loadingSeq.Kill();
    // With the default values each loop waits 0.1 s and then jumps by -45 degrees, a full turn in
    // 8 loops or 0.8 s. Auto-kill is off so that StartLoader can restart the same sequence; it
    // stays paused until then.
    if (engine::UiImage* spinner = Loader.Get()) {
        // Stepped in game time: the engine's tweens know no physics clock, and a load holds no pause.
        _loadingSeq = engine::Tweens::Sequence()
                          .AppendInterval(DelayFactor)
                          .Append(engine::Tweens::LocalRotateBy(spinner->Owner().Node(), {0, 0, AngleIncreaseFactor}, 0));
        _loadingSeq.SetLoops(-1, engine::LoopType::Incremental).SetAutoKill(false).SetTarget(&Owner()).Pause();
    }
    if (!RegisterCreated(*this, CriticalLayerSortingOrder)) return;
    UIPanel::OnCreate();
}

void UISceneLoader::OnDestroy() {
    // The sequence loops without end and has auto-kill off, so it would not finish by itself.
    _loadingSeq.Kill();
    UIPanel::OnDestroy();
    UnregisterDestroyed(*this);
}

void UISceneLoader::OnAppQuit() { ClearRegistration(); }

}  // namespace game
