#pragma once
// The offer to complete an open mission by watching a rewarded advert, opened from the missions
// screen with the mission's id. A paid advert completes that mission and closes the offer; a
// refused one closes it and shows the no-ads message; one closed without paying leaves the offer
// open with its button disabled until the player closes it (RewardedOfferPanel.h).

#include "game/ui/screens/RewardedOfferPanel.h"

namespace game {

class SkipMissionUIPanel : public RewardedOfferPanel {
public:
    int MissionID() const { return _missionID; }

    // Remembers the mission and shows the offer.
    void SetMissionID(int missionID);
    void OnClickWatchAdToSkipMission() { WatchAd(); }
    void SkipMission();

protected:
    void GiveReward() override { SkipMission(); }
    ECallType CallType() const override { return ECallType::SkipMission; }

private:
    int _missionID = -1;
};

}  // namespace game
