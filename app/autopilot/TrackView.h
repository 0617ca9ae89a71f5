#pragma once
// What the autopilot sees of the track ahead of the runner, as a player sees it on the screen:
// for each of the three lanes, the obstacles in the order the runner meets them and the coins and
// pickups lying there. It looks with two physics queries per frame (one box over the lanes ahead
// on the obstacle layer, one on the collectables' layer) and a ray down to the ground.
//
// An obstacle's kind is read from its shape, the way a player reads it from its look: a trigger
// volume is something to slide under, a solid no taller than kJumpableHeight is something to jump
// over, anything taller is something to go round. A vehicle (its object is tagged
// "MovingObstacle") comes towards the runner: its speed is measured from frame to frame and taken
// to be at least kVehicleSpeed, since a parked vehicle starts driving when the runner reaches its
// segment. A scooter pickup that would lift the runner off into an obstacle (it takes the runner
// to the middle lane as it climbs) is seen as an obstacle too, one to avoid when possible.
//
// It does not decide anything and never touches the runner; distances are along the track from
// the runner's feet. Nothing allocates after construction: hazards and collectables live in
// fixed arrays (the nearest ones are kept when a lane holds more).

#include "engine/util/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace app {

enum class HazardKind : uint8_t {
    Block,  // too tall to jump: change lane
    Jump,   // a low solid: jump over it
    Slide,  // a trigger volume: slide under it
};

struct Hazard {
    float nearZ = 0;     // where its near face is, along the track, from the runner's feet
    float farZ = 0;      // where its far face is
    float top = 0;       // its height above the ground
    float approach = 0;  // units per second it moves towards the runner
    HazardKind kind = HazardKind::Block;
};

// An obstacle's collider as seen: a box across the track (world x), up from the ground under the
// runner, along the track from the runner's feet; a vehicle's box moves towards the runner at a
// speed between the two approach speeds.
struct ObstacleBox {
    engine::Vec3 min;
    engine::Vec3 max;
    bool trigger = false;
    bool avoidable = false;  // better not touched, but harmless (a risky pickup)
    float approachMin = 0;
    float approachMax = 0;
};

struct Collectable {
    float z = 0;       // along the track, from the runner's feet
    float height = 0;  // above the ground
    bool isPickup = false;
};

struct LaneView {
    static constexpr int kMaxHazards = 24;
    static constexpr int kMaxCollectables = 64;

    std::array<Hazard, kMaxHazards> hazards{};
    int hazardCount = 0;  // in order of nearZ
    std::array<Collectable, kMaxCollectables> collectables{};
    int collectableCount = 0;  // in order of z
};

class TrackView {
public:
    static constexpr int kLaneCount = 3;
    // Solids up to this height above the ground are jumped: the runner's lower probe is one unit
    // tall and a jump lifts the feet twice that high.
    static constexpr float kJumpableHeight = 1.0f;
    // Parts that start this high above the ground pass over a runner that does not jump.
    static constexpr float kOverheadHeight = 2.05f;
    // How close to a lane centre (across the track) a shape must reach to stand in that lane:
    // the runner's probe is 0.5 wide on each side.
    static constexpr float kLaneReach = 0.55f;
    // What a vehicle may come at, whatever it is seen doing: its drive starts when the runner
    // reaches its segment and may peak above its mean speed.
    static constexpr float kVehicleSpeed = 18.0f;
    // Looking starts this far behind the feet, for what the runner is passing.
    static constexpr float kBehind = 2.0f;

    TrackView();

    // Finds the ground under the runner's feet.
    void LookDown(engine::Vec3 feet);
    // Looks along the track from the runner's feet to `ahead` units beyond them, at game time
    // `time` (which measures the vehicles' speed).
    void Look(engine::Vec3 feet, float ahead, double time);

    const LaneView& Lane(int lane) const { return _lanes[static_cast<size_t>(lane)]; }
    // Every obstacle collider in view, in the order the physics query found them.
    const ObstacleBox* Boxes() const { return _boxes.data(); }
    int BoxCount() const { return _boxCount; }
    // The nearest scooter pickup in a lane that is safe to take, along the track from the feet;
    // kNone without one.
    float ScooterZ(int lane) const { return _scooterZ[static_cast<size_t>(lane)]; }
    static constexpr float kNone = 1e9f;
    // The ground under the runner, as last found (world y).
    float GroundY() const { return _groundY; }

    static float LaneX(int lane);
    static int NearestLane(float x);

private:
    struct Mover {
        int id = 0;
        float z = 0;
        double time = 0;
        float speed = 0;
    };

    void LookForHazards(engine::Vec3 feet, float ahead, double time);
    void LookForCollectables(engine::Vec3 feet, float ahead);
    float MeasureApproach(const engine::Collider& collider, float z, double time);
    // A scooter pickup with an obstacle just beyond it is kept as an obstacle (true), not as a
    // collectable.
    bool AvoidRiskyScooter(const engine::SceneObject& pickup, engine::Vec3 at, engine::Vec3 feet);
    static void AddHazard(LaneView& lane, const Hazard& h);

    static constexpr int kMaxBoxes = 96;

    std::array<LaneView, kLaneCount> _lanes{};
    std::array<ObstacleBox, kMaxBoxes> _boxes{};
    int _boxCount = 0;
    std::vector<engine::Collider*> _hits;
    std::array<Mover, 16> _movers{};
    std::array<float, kLaneCount> _scooterZ{};
    float _groundY = 0;
    bool _hasGround = false;
};

}  // namespace app
