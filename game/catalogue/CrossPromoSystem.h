#pragma once
// Promotions of other apps as a full-screen panel or a rotating banner, each with a countdown;
// a tap opens the promoted app's store link (https or the store's own links only). The list is
// the remote configuration entry "CrossPromoData". Nothing in the game starts a promotion by
// itself: ShowCrossPromoAds, ResetBanner (show a banner) and ForceCloseAds are for the scene's
// interface events and tools.
//
// A full-screen promotion closes when its countdown ends; a banner is replaced by a newly picked
// one at the end of each countdown, until a tap or ForceCloseAds ends it. A duration below
// kMinDuration (a banner reset before any show has 0) is raised to it, so a banner never spins
// through promotions every half second.
//
// The panels belong to the scene: the scene's builder lists them in AvailableAdsType; a scene
// load forgets the panel in use.

#include "engine/core/Object.h"
#include "game/catalogue/CrossPromoData.h"
#include "game/catalogue/CrossPromoPanel.h"
#include "game/foundation/GenericManager.h"

#include <optional>
#include <random>
#include <vector>

namespace game {

struct PromoAdsContainer {
    PromoAdsStyle AdsStyle = PromoAdsStyle::Fullscreen;
    engine::Ref<CrossPromoPanel> AdsPanel;
};

class CrossPromoSystem : public GenericManager<CrossPromoSystem> {
public:
    static constexpr float kMinDuration = 5.0f;

    // Nothing in the game sets it; while it is set no promotion is shown.
    static inline bool ExternalAdsAvailable = false;

    std::vector<PromoAdsContainer> AvailableAdsType;
    std::vector<CrossPromoData> PromoData;

    const CrossPromoData* CurrentCrossPromo() const { return _current ? &*_current : nullptr; }
    CrossPromoPanel* CurrentPanel() const { return _currentPanel.Get(); }
    float LastDuration() const { return _lastDuration; }

    void Initialize();
    void ShowCrossPromoAds(PromoAdsStyle type, float duration);
    void ForceCloseAds();
    void ResetBanner();
    void OnClick(const CrossPromoData& data);

    void OnStart() override;
    void OnLevelLoaded(engine::Scene& scene, engine::SceneLoadMode mode) override;

private:
    // Its own source: showing a promotion never takes numbers from the run's seeded sequence.
    std::minstd_rand _random{1};
    std::optional<CrossPromoData> _current;
    engine::Ref<CrossPromoPanel> _currentPanel;
    float _lastDuration = 0;
};

}  // namespace game
