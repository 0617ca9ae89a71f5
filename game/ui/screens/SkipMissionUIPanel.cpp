/*
 * Ties the shared rewarded offer to one mission, whose id is kept from opening until the paid
 * advert skips it.
 */
#include "game/ui/screens/SkipMissionUIPanel.h"

#include "game/progression/MissionManager.h"

namespace game {

void SkipMissionUIPanel::SetMissionID(int missionID) {
    _missionID = missionID;
    OfferAgain();
    ActivatePanel(true);
}

void SkipMissionUIPanel::SkipMission() {
    DeactivatePanel(true);
    MissionManager::Instance().MissionSkipped(_missionID);
}

}  // namespace game
