#pragma once
// The offer to complete an open mission by watching a rewarded advert, opened from the missions
// screen with the mission's id. A paid advert completes that mission and closes the offer; a
// refused one closes it and shows the no-ads message; one closed without paying leaves the offer
// open with its button disabled until the player closes it.

#include "engine/core/Object.h"
#include "game/ui/framework/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

class UINoAdsPanel;

class SkipMissionUIPanel : public UIPanel {
public:
    // Editor values.
    engine::Ref<engine::Button> _watchAdButton;
    engine::Ref<UINoAdsPanel> _noAdsPanel;

    int MissionID() const { return _missionID; }

    // Remembers the mission and shows the offer.
    void SetMissionID(int missionID);
    void OnClickWatchAdToSkipMission();
    void SkipMission();
    void RewardFailed();

    void OnEnable() override;
    void OnDisable() override;

private:
    int _missionID = -1;
};

}  // namespace game
