#pragma once
// The signed-in player's card: the name ("Guest" without one), the avatar (a default picture
// without one) and the sign-in or sign-out button, whichever applies. Nothing in the game shows
// it; a games-service sign-in would fill it through UpdatePlayerProfileUI.

#include "engine/core/Object.h"
#include "game/ui/framework/UIPanel.h"

#include <string_view>

namespace engine {
class SceneObject;
class TextLabel;
class UiImage;
struct Sprite;
}  // namespace engine

namespace game {

class PlayerProfilePanel : public UIPanel {
public:
    // Editor values.
    engine::Ref<engine::UiImage> PlayerProfileBG;
    engine::Ref<engine::TextLabel> PlayerUserName;
    engine::Ref<engine::UiImage> DefaultPlayerAvatar;
    engine::Ref<engine::SceneObject> SignInButton;
    engine::Ref<engine::SceneObject> SignOutButton;

    // `playerAvatar` null: the default avatar shows.
    void UpdatePlayerProfileUI(std::string_view playerName, const engine::Sprite* playerAvatar, bool isSignIn);
};

}  // namespace game
