/*
 * Fills a profile panel from the signed-in games-service account. LoadAccount starts one
 * AccountLoader routine, which shows a guest name at once, waits until the login helper has the
 * player's data and then replaces the name and asks for the photo. Both the photo's callback and
 * the case without a photo end in ShowPicture, which decides whether the picture group is visible.
 */
#include "game/ui/screens/ProfileUIPanel.h"

#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/GamesService.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"
#include "game/foundation/VxUtilities.h"
#include "game/services/GPlayLoginHelper.h"

#include <string>

namespace game {

void ProfileUIPanel::OnCreate() {
    UIPanel::OnCreate();
    for (const auto& button : {Leaderboard, Achievements}) {
        if (engine::Button* b = button.Get()) b->OnClick().Clear();
    }
    if (engine::OpacityGroup* group = DpCanvasGroup.Get()) group->SetAlpha(0);
}

void ProfileUIPanel::ActivatePanel(bool /*ignoreUnityTimeScale*/) {}

void ProfileUIPanel::LoadAccount() {
    // The old loader is stopped before its handle is overwritten, so two loaders never write the
    // name and picture in turn.
    StopRoutine(_loader);
    _loader = StartRoutine(AccountLoader());
}

engine::Routine ProfileUIPanel::AccountLoader() {
    if (engine::TextLabel* name = PlayerName.Get()) {
        name->SetText("Guest_" + VxUtilities::GetUniqueId(engine::DeviceIdentity::UniqueIdentifier()));
    }
    co_await engine::WaitUntil([] { return GPlayLoginHelper::Instance().IsPlayerDataLoaded(); });
    engine::Log::Info("Filling out player info...");
    GPlayLoginHelper& account = GPlayLoginHelper::Instance();
    const engine::GamesPlayer* player = account.CurrentPlayerData();
    if (!player) co_return;  // signed out in the same frame
    // An empty display name leaves the guest name standing.
    if (engine::TextLabel* name = PlayerName.Get(); name && !player->displayName.empty()) name->SetText(player->displayName);
    // The photo at normal size is the record's full picture, not its icon. A record without one
    // answers at once, with none (the helper itself stays silent then).
    if (!player->hasHiResImage) {
        ShowPicture(nullptr);
        co_return;
    }
    // The picture can arrive after the panel is gone, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<ProfileUIPanel> self = this;
    account.GetPlayerImage(GPlayLoginHelper::ImageType::HiResImage, [self](const engine::Sprite* picture) {
        if (ProfileUIPanel* panel = self.Get()) panel->ShowPicture(picture);
    });
}

void ProfileUIPanel::ShowPicture(const engine::Sprite* picture) {
    engine::Log::Info("Filling out player image...");
    if (engine::UiImage* image = ProfileImage.Get(); image && picture) image->SetSprite(*picture);
    // With no picture the old sprite stays set, but alpha 0 hides it.
    if (engine::OpacityGroup* group = DpCanvasGroup.Get()) group->SetAlpha(picture ? 1.0f : 0.0f);
}

}  // namespace game
