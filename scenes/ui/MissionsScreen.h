#pragma once
// The layouts of the missions screen (its rows are the template "UI/MissionRow"), the skip
// offer, the free-coins offer and the mission-completed banner.

namespace engine {
class SceneObject;
}
namespace game {
class EarnGoldUIPanel;
class MissionUIPanel;
}  // namespace game

namespace scenes {

inline constexpr const char* kMissionRowTemplate = "UI/MissionRow";
inline constexpr int kMissionsSortingOrder = 200;
inline constexpr int kOfferSortingOrder = 210;
inline constexpr int kBannerSortingOrder = 400;

void RegisterMissionRowTemplate();
game::MissionUIPanel& BuildMissionsScreen();
game::EarnGoldUIPanel& BuildFreeCoinsOffer();

}  // namespace scenes
