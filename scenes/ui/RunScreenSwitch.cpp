#include "scenes/ui/RunScreenSwitch.h"

#include "engine/time/Time.h"
#include "engine/ui/OpacityGroup.h"
#include "game/run/GameManager.h"

#include <algorithm>

namespace scenes {

bool RunScreenSwitch::RunIsUnderWay() {
    if (!game::GameManager::HasInstance()) return false;
    const game::GameManager& manager = game::GameManager::Instance();
    return manager.IsGameStarted || manager.IsGameOver;
}

void RunScreenSwitch::Fade(engine::OpacityGroup* group, bool shown, float step) {
    if (!group) return;
    group->SetAlpha(std::clamp(group->Alpha() + (shown ? step : -step), 0.0f, 1.0f));
    group->SetInteractable(shown);
    group->SetBlocksPointer(shown);
}

void RunScreenSwitch::OnStart() {
    const bool run = RunIsUnderWay();
    Fade(_hud.Get(), run, 1);
    Fade(_menu.Get(), !run, 1);
}

void RunScreenSwitch::OnUpdate() {
    const bool run = RunIsUnderWay();
    const float step = engine::Time::UnscaledDeltaTime() / kFadeSeconds;
    Fade(_hud.Get(), run, step);
    Fade(_menu.Get(), !run, step);
}

}  // namespace scenes
