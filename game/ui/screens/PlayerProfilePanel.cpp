/*
 * Fills the player card from one call, with no state kept between calls. Each widget is optional,
 * and one that is not set is skipped.
 */
#include "game/ui/screens/PlayerProfilePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"

namespace game {

void PlayerProfilePanel::UpdatePlayerProfileUI(std::string_view playerName, const engine::Sprite* playerAvatar, bool isSignIn) {
    engine::Log::Info("Player Name : {}", playerName);
    if (engine::TextLabel* name = PlayerUserName.Get()) name->SetText(playerName.empty() ? std::string_view("Guest") : playerName);
    if (engine::UiImage* picture = PlayerProfileBG.Get()) {
        if (playerAvatar) picture->SetSprite(*playerAvatar);
        // The picture and the default avatar are switched by opposite tests, so one shows at a
        // time. With a null avatar the old sprite stays set but hidden.
        picture->Owner().SetActive(playerAvatar != nullptr);
    }
    if (engine::UiImage* fallback = DefaultPlayerAvatar.Get()) fallback->Owner().SetActive(playerAvatar == nullptr);
    if (engine::SceneObject* out = SignOutButton.Get()) out->SetActive(isSignIn);
    if (engine::SceneObject* in = SignInButton.Get()) in->SetActive(!isSignIn);
}

}  // namespace game
