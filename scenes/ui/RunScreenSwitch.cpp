/*
 * Works out from the GameManager's run flags whether the menu or the HUD is wanted and moves the
 * opacity of each group towards that, at once in OnStart and step by step in OnUpdate.
 */
#include "scenes/ui/RunScreenSwitch.h"

#include "engine/time/Time.h"
#include "engine/ui/OpacityGroup.h"
#include "game/run/GameManager.h"

#include <algorithm>

namespace scenes {

bool RunScreenSwitch::RunIsUnderWay() {
    // Without a manager no run counts as under way, so the menu shows.
    if (!game::GameManager::HasInstance()) return false;
    const game::GameManager& manager = game::GameManager::Instance();
    return manager.IsGameStarted || manager.IsGameOver;
}

void RunScreenSwitch::Fade(engine::OpacityGroup* group, bool shown, float step) {
    if (!group) return;
    // A step of 1 covers the whole range, so OnStart jumps straight to the end state. Input
    // follows the wanted state, not the opacity: a group that begins to fade out stops taking
    // input immediately.
    group->SetAlpha(std::clamp(group->Alpha() + (shown ? step : -step), 0.0f, 1.0f));
    group->SetInteractable(shown);
    group->SetBlocksPointer(shown);
}

bool RunScreenSwitch::MenuIsUp() { return !RunIsUnderWay(); }

void RunScreenSwitch::OnStart() {
    const bool menu = MenuIsUp();
    Fade(_hud.Get(), RunIsUnderWay() && !menu, 1);
    Fade(_menu.Get(), menu, 1);
}

void RunScreenSwitch::OnUpdate() {
    const bool menu = MenuIsUp();
    const float step = engine::Time::UnscaledDeltaTime() / kFadeSeconds;
    Fade(_menu.Get(), menu, step);
    // The HUD comes in once the menu's buttons have gone, never over them.
    const engine::OpacityGroup* menuGroup = _menu.Get();
    Fade(_hud.Get(), RunIsUnderWay() && !menu && (!menuGroup || menuGroup->Alpha() <= 0), step);
}

}  // namespace scenes
