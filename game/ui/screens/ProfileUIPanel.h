#pragma once
// The player's profile as a games-service account would show it: a picture, the name, and the
// leaderboard and achievements buttons. Nothing in the game opens it, and it cannot be opened
// through the panel framework: its ActivatePanel does nothing. Its buttons are bound to nothing,
// and the picture starts hidden. No platform account service exists on the desktop, so nothing
// fills it in.

#include "engine/core/Object.h"
#include "game/ui/framework/UIPanel.h"

namespace engine {
class Button;
class OpacityGroup;
class TextLabel;
class UiImage;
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

    void ActivatePanel(bool ignoreUnityTimeScale) override;
    void OnCreate() override;
};

}  // namespace game
