#include "game/ui/screens/ProfileUIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"

namespace game {

void ProfileUIPanel::OnCreate() {
    UIPanel::OnCreate();
    for (const auto& button : {Leaderboard, Achievements}) {
        if (engine::Button* b = button.Get()) b->OnClick().Clear();
    }
    if (engine::OpacityGroup* group = DpCanvasGroup.Get()) group->SetAlpha(0);
}

void ProfileUIPanel::ActivatePanel(bool /*ignoreUnityTimeScale*/) {}

}  // namespace game
