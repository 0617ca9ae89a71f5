/*
 * Picks a promotion at random, hands it to the panel of the requested style and keeps both as the
 * current pair until the promotion is closed or a level loads. For banners the panel's
 * duration-end step leads back here through ResetBanner, which closes the current one and shows
 * another, forming the rotation. Initialize must have filled PromoData before anything can be
 * shown.
 */
#include "game/catalogue/CrossPromoSystem.h"

#include "engine/util/Log.h"
#include "game/catalogue/CrossPromoPanel.h"
#include "game/catalogue/StoreLinks.h"
#include "game/foundation/LocalDataManager.h"

#include <algorithm>

namespace game {

void CrossPromoSystem::OnStart() { Initialize(); }

void CrossPromoSystem::OnLevelLoaded(engine::Scene& /*scene*/, engine::SceneLoadMode /*mode*/) {
    _current.reset();
    _currentPanel.Reset();
}

void CrossPromoSystem::Initialize() {
    PromoData = CrossPromoData::ReadCollection(LocalDataManager::Instance().GetConfigJson("CrossPromoData"));
}

void CrossPromoSystem::ShowCrossPromoAds(PromoAdsStyle type, float duration) {
    if (ExternalAdsAvailable) {
        engine::Log::Info("External Ads is available, cross promo ads are not shown.");
        return;
    }
    if (PromoData.empty()) return;
    // A random start, moved on by one: with several promotions the same one does not come twice
    // in a row from the same draw.
    const int count = static_cast<int>(PromoData.size());
    // The modulo wraps the shifted draw back into range: with 3 promotions, a draw of 2 gives
    // index 0.
    const int index = (std::uniform_int_distribution<int>(0, count - 1)(_random) + 1) % count;
    // Kept as a copy, so the current promotion stays valid when Initialize replaces PromoData.
    _current = PromoData[static_cast<size_t>(index)];
    _lastDuration = std::max(duration, kMinDuration);

    for (const PromoAdsContainer& container : AvailableAdsType) {
        if (container.AdsStyle == type && container.AdsPanel) {
            _currentPanel = container.AdsPanel;
            break;
        }
    }
    CrossPromoPanel* panel = _currentPanel.Get();
    if (!panel) return;

    if (type == PromoAdsStyle::Fullscreen) {
        // The promotion is looked up at the moment of the tap, so a tap after _current was reset
        // opens nothing.
        panel->SetPromoPanel([this] { if (_current) OnClick(*_current); }, _current->Fullscreen, _lastDuration,
                             [this] { ForceCloseAds(); });
    } else {
        panel->SetPromoPanel([this] { if (_current) OnClick(*_current); }, _current->Banner, _lastDuration,
                             [this] { ResetBanner(); });
    }
    panel->ActivatePanel(true);
}

void CrossPromoSystem::ForceCloseAds() {
    _current.reset();
    if (CrossPromoPanel* panel = _currentPanel.Get()) panel->DeactivatePanel(true);
    _currentPanel.Reset();
}

void CrossPromoSystem::ResetBanner() {
    ForceCloseAds();
    // _lastDuration survives ForceCloseAds, so the next banner runs as long as the one it
    // replaces.
    ShowCrossPromoAds(PromoAdsStyle::Banner, _lastDuration);
}

void CrossPromoSystem::OnClick(const CrossPromoData& data) {
    // A promotion without a link is passed over here, which avoids a refusal warning from
    // StoreLinks.
    if (!data.GooglePlayLink.empty()) StoreLinks::Open(data.GooglePlayLink);
}

}  // namespace game
