/*
 * Creates the loading scene's service objects in one pass, with the ad system and its initializer
 * sitting beside the ads manager on the same object. The managers are created anew on every call,
 * while the overlays and the event system are built only if none exists yet, so a second visit to
 * the loading scene does not double them. Settings are written straight into the new components:
 * the ad key from ZarvoSettings, the games service's table through ApplyServicesTuning.
 */
#include "scenes/ServicesRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/IronSourceAdsSystem.h"
#include "game/ads/ZarvoAdsInitializer.h"
#include "game/content/AppInitializingManager.h"
#include "game/foundation/DontDestroyOnLoad.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/services/FirebaseSystem.h"
#include "game/services/GPlayAchievementHelper.h"
#include "game/services/GPlayLeaderboardHelper.h"
#include "game/services/GPlayLoginHelper.h"
#include "game/services/GPlayManager.h"
#include "scenes/AdOverlay.h"
#include "scenes/GamesScreenOverlay.h"
#include "scenes/ServicesTuning.h"

namespace scenes {

void BuildServices() {
    using engine::SceneObject;
    // Analytics and the sign-in are started by the start-up's AppInitializingManager.
    SceneObject::Create("FirebaseSystem").AddComponent<game::FirebaseSystem>();

    SceneObject& ads = SceneObject::Create("AdsManager");
    ads.AddComponent<game::AdsManager>();
    auto& system = ads.AddComponent<game::IronSourceAdsSystem>();
    system.ApiKeys = {{game::IronSourceAdsSystem::kAppKeyPlatform, game::ZarvoSettings::Instance().AdsAppKey}};
    ads.AddComponent<game::ZarvoAdsInitializer>();

    SceneObject::Create("GPlayLoginHelper").AddComponent<game::GPlayLoginHelper>();
    SceneObject::Create("GPlayLeaderboardHelper").AddComponent<game::GPlayLeaderboardHelper>();
    SceneObject::Create("GPlayAchievementHelper").AddComponent<game::GPlayAchievementHelper>();
    // The tuning clears the manager's lists before filling them, so applying it again leaves no
    // duplicate entries.
    ApplyServicesTuning(SceneObject::Create("GPlayManager").AddComponent<game::GPlayManager>());
    SceneObject::Create("AppInitializingManager").AddComponent<game::AppInitializingManager>();

    // The overlays outlive the loading scene too; a later load of the
    // loading scene finds them there (the managers above delete their own copies).
    if (!engine::World::Current().FindObjectOfType<AdOverlay>(true)) {
        SceneObject& overlays = SceneObject::Create("ServiceOverlays");
        overlays.AddComponent<game::DontDestroyOnLoad>();
        overlays.AddComponent<AdOverlay>();
        overlays.AddComponent<GamesScreenOverlay>();
    }
    // An event system that is already current is kept, whoever made it.
    if (!engine::EventSystem::Current()) {
        SceneObject& events = SceneObject::Create("EventSystem");
        events.AddComponent<game::DontDestroyOnLoad>();
        events.AddComponent<engine::EventSystem>();
    }
}

}  // namespace scenes
