/*
 * Runs the shared spinner panel on a count of starts and stops. Creation builds one paused,
 * endless sequence, which starting restarts and stopping pauses while the panel base does the
 * fading. The text is hidden at each start, so SetText has to follow StartLoader.
 */
#include "game/ui/framework/UILoader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

namespace game {

void UILoader::ShowText(bool on) {
    if (engine::TextLabel* label = LoaderText.Get()) label->Owner().SetActive(on);
}

void UILoader::InitializeLoader() {
    _loadingSeq.Kill();
    engine::UiImage* spinner = Spinner.Get();
    if (!spinner) return;
    // One step: the wait, then the turn at once; each repetition turns on from the last.
    _loadingSeq = engine::Tweens::Sequence()
                      .AppendInterval(DelayFactor)
                      .Append(engine::Tweens::LocalRotateBy(spinner->Owner().Node(), {0, 0, AngleIncreaseFactor}, 0));
    // Auto-kill is off because the same sequence is restarted for each show. At -45 degrees every
    // 0.1 s, eight steps make a full turn in 0.8 s.
    _loadingSeq.SetLoops(-1, engine::LoopType::Incremental).SetAutoKill(false).SetRealTime().SetTarget(&Owner()).Pause();
}

void UILoader::StartLoader() {
    // Counted before the early return, so nested starts are remembered: two starts and one plain
    // stop leave 1, and the loader stays on.
    ++_LoaderTriggerCount;
    ShowText(false);
    if (isLoaderOn) return;
    if (engine::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(CriticalLayerSortingOrder);
    isLoaderOn = true;
    ActivatePanel(true);
    _loadingSeq.Restart();
}

void UILoader::StopLoader(bool forceStop) {
    // A stop without a start cannot push the count below zero.
    if (_LoaderTriggerCount > 0) --_LoaderTriggerCount;
    if (_LoaderTriggerCount != 0 && !forceStop) return;
    isLoaderOn = false;
    _loadingSeq.Pause();
    DeactivatePanel(true);
    ShowText(false);
}

void UILoader::SetText(std::string_view text) {
    engine::TextLabel* label = LoaderText.Get();
    if (!label) return;
    ShowText(true);
    label->SetText(text);
}

void UILoader::OnCreate() {
    ShowText(false);
    if (!Owner().Parent()) engine::World::Current().MarkKeepAlive(Owner());
    InitializeLoader();
    // A duplicate leaves here, before the panel setup would start a fade or subscribe its buttons.
    if (!RegisterCreated(*this, CriticalLayerSortingOrder)) return;
    UIPanel::OnCreate();
}

void UILoader::OnDestroy() {
    _loadingSeq.Kill();
    UIPanel::OnDestroy();
    UnregisterDestroyed(*this);
}

void UILoader::OnAppQuit() { ClearRegistration(); }

}  // namespace game
