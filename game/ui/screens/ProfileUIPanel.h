#pragma once
// The player's profile as a games-service account would show it: a picture, the name, and the
// leaderboard and achievements buttons. Nothing in the game opens it, and it cannot be opened
// through the panel framework: its ActivatePanel does nothing. Its buttons are bound to nothing,
// and the picture starts hidden.
//
// LoadAccount fills it from the signed-in account: at once the guest name ("Guest_" and the file
// id of the device's identifier); once the games service holds the player's record, the
// player's display name (when it has one) and the player's picture (shown when there is one,
// hidden otherwise). Nothing in the game starts it; --show Profile does, to look at it.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/ui/framework/UIPanel.h"

namespace engine {
class Button;
class OpacityGroup;
class TextLabel;
class UiImage;
struct Sprite;
}  // namespace engine

namespace game {

class ProfileUIPanel : public UIPanel {
public:
    // Editor values.
    engine::Ref<engine::UiImage> ProfileImage;
    engine::Ref<engine::OpacityGroup> DpCanvasGroup;
    engine::Ref<engine::TextLabel> PlayerName;
    engine::Ref<engine::Button> Leaderboard;
    engine::Ref<engine::Button> Achievements;

    // Starts the account loader on this panel (one at a time: a second start replaces the first).
    void LoadAccount();

    void ActivatePanel(bool ignoreUnityTimeScale) override;
    void OnCreate() override;

private:
    engine::Routine AccountLoader();
    void ShowPicture(const engine::Sprite* picture);

    engine::RoutineHandle _loader;
};

}  // namespace game
