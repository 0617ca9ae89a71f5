#pragma once
// Registers the world's templates with the engine (segments, obstacles, the coin, the pickups):
// "World/Segment/<Name>", "World/Obstacle/<Name>", "World/Coin", "World/Pickup/<Type>". Names
// already registered are left as they are, so calling it again is harmless.

#include <string>
#include <vector>

namespace scenes {

void RegisterWorldTemplates();
// The segment templates the generator pools, in pool order.
std::vector<std::string> SegmentTemplateNames();
std::vector<std::string> ObstacleTemplateNames();

}  // namespace scenes
