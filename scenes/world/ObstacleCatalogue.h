#pragma once
// The pattern obstacles: every template variant, where it may stand, its look and its colliders.
//
// Every variant of a type shares the type's colliders (ObstacleColliders), so a pattern plays the
// same whichever variant is drawn; the variants differ in look and in the segments and lanes they
// avoid. Colliders sit on the obstacle layer, relative to the ground point under the tile centre:
//
//   Block1Tile  solid, 1.9 x 3.2 x 1.9: too tall to jump, change lane
//   Jump1x1     solid, 1.8 x 0.7 x 1.2: jump
//   Jump1x2     solid, two lanes wide (its own and the one to its right) x 0.7 x 1.2: jump; it
//               avoids the right lane, where it would stick out of the track
//   Jump2x1     solid, 1.8 x 0.7, two rows deep (its own and the next): a long jump
//   SlideJump   a trigger volume up to 1.0: jump over it, or slide (slides ignore triggers)
//   SlideOnly   a trigger volume up to 5.0: no jump clears it, slide under
//
// The solid parts are what the runner's capsule is stopped by; the trigger volumes are what a
// slide avoids, drawn as the bar or board the runner passes under.

#include "game/world/EObstacleTypes.h"
#include "game/world/EPlatformTypes.h"
#include "game/world/PatternChecker.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace scenes {

class PropMesh;

struct ObstacleVariant {
    std::string_view Name;
    game::EObstacleTypes Type;
    std::vector<int> LanesToAvoid;  // numbered from 1
    std::vector<game::EPlatformTypes> AvoidPlatformTypes;
    void (*BuildLook)(PropMesh& mesh);
};

const std::vector<ObstacleVariant>& ObstacleVariants();
const std::vector<game::CheckBox>& ObstacleColliders(game::EObstacleTypes type);
// "World/Obstacle/<Name>", made once per name and kept for the process.
const std::string& ObstacleTemplateName(const ObstacleVariant& variant);
// The variant's object: inactive (free), with its Obstacle, colliders and look.
engine::SceneObject& BuildObstacle(const ObstacleVariant& variant, engine::SceneObject* parent);
// The shapes the level check lays.
std::vector<game::ObstacleShape> ObstacleShapes();

}  // namespace scenes
