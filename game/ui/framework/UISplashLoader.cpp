/*
 * Drives a panel with a stepped spinner, a progress bar and two labels, and counts nested starts
 * so that overlapping users share one display. OnCreate builds the spinner's sequence paused;
 * StartLoader restarts it and raises the canvas, StopLoader pauses it and lowers the canvas. Each
 * scene load then sets whether the object is active.
 */
#include "game/ui/framework/UISplashLoader.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

void UISplashLoader::Show(engine::TextLabel* label, bool on) {
    if (label) label->Owner().SetActive(on);
}

void UISplashLoader::InitializeLoader() {
    if (engine::Slider* slider = LoaderSlider.Get()) slider->SetValueWithoutNotify(0);
    // Ends a sequence left by an earlier call, so that two of them never turn the same spinner.
    _loadingSeq.Kill();
    engine::UiImage* spinner = Loader.Get();
    if (!spinner) return;
    // A wait followed by a rotation of zero length makes the jump: at 0.1 s and -45 degrees, eight
    // loops make a full turn in 0.8 s.
    _loadingSeq = engine::Tweens::Sequence()
                      .AppendInterval(DelayFactor)
                      .Append(engine::Tweens::LocalRotateBy(spinner->Owner().Node(), {0, 0, AngleIncreaseFactor}, 0));
    // Incremental looping starts each loop from the angle the last one reached; a plain restart
    // would show the same jump again. Auto-kill is off so that the handle can be paused and
    // restarted.
    _loadingSeq.SetLoops(-1, engine::LoopType::Incremental).SetAutoKill(false).SetRealTime().SetTarget(&Owner()).Pause();
}

void UISplashLoader::StartLoader() {
    // Counted before the early return, so a start made while the loader is on still needs its own
    // stop.
    ++_LoaderTriggerCount;
    Show(LoaderText.Get(), false);
    Show(VersionText.Get(), false);
    if (isLoaderOn) return;
    if (engine::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(CriticalLayerSortingOrder);
    isLoaderOn = true;
    ActivatePanel(true);
    _loadingSeq.Restart();
}

void UISplashLoader::StopLoader(bool forceStop) {
    // Held at zero, so a surplus stop cannot cancel a later start. After two starts, the first
    // StopLoader(false) leaves 1 and returns; the second reaches 0 and hides.
    if (_LoaderTriggerCount > 0) --_LoaderTriggerCount;
    if (_LoaderTriggerCount > 0 && !forceStop) return;
    isLoaderOn = false;
    _loadingSeq.Pause();
    DeactivatePanel(true);
    Show(LoaderText.Get(), false);
    if (engine::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(-CriticalLayerSortingOrder);
}

void UISplashLoader::SetText(std::string_view text) {
    engine::TextLabel* label = LoaderText.Get();
    if (!label) return;
    Show(label, true);
    label->SetText(text);
}

void UISplashLoader::SetLoadingProgress(float percent) {
    if (engine::Slider* slider = LoaderSlider.Get()) slider->SetValueWithoutNotify(percent);
    // The bar takes the exact figure and the text the nearest whole one, halves rounding away from
    // zero: 42.5 shows as "43%".
    SetText(fmt::format("{}%", std::lround(percent)));
}

void UISplashLoader::SetVersion(std::string_view version) {
    engine::TextLabel* label = VersionText.Get();
    if (!label) return;
    Show(label, true);
    label->SetText(fmt::format("{}{}", kVersionPrefix, version));
}

void UISplashLoader::OnCreate() {
    Show(LoaderText.Get(), false);
    if (!Owner().Parent()) engine::World::Current().MarkKeepAlive(Owner());
    InitializeLoader();
    // When registration is refused, neither the base panel's set-up nor the scene subscription is
    // done.
    if (!RegisterCreated(*this, CriticalLayerSortingOrder)) return;
    UIPanel::OnCreate();
    engine::SceneManager::SceneLoaded().Subscribe(this, &UISplashLoader::OnSceneLoaded);
}

void UISplashLoader::OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode) {
    Owner().SetActive(scene.Name() == kSplashSceneName);
}

void UISplashLoader::OnDestroy() {
    engine::SceneManager::SceneLoaded().Unsubscribe(this, &UISplashLoader::OnSceneLoaded);
    _loadingSeq.Kill();
    UIPanel::OnDestroy();
    UnregisterDestroyed(*this);
}

void UISplashLoader::OnAppQuit() { ClearRegistration(); }

}  // namespace game
