#pragma once
// One physics step of the runner's motion as the swipe input drives it, for the code that looks
// ahead of the runner: the level checker proving a pattern passable, and the autopilot trying a
// swipe before it makes it. Both walk the same rules; only their numbers and what they test
// against differ.
//
// A step: the slide's timer and the swipe pause count down; the vertical motion (gravity, or the
// end of a jump on touching the ground, where a slide asked for in the air begins); the swipe
// made at this step, if any; the lateral motion (a lane change closes `LaneGain` x the distance
// left per second and snaps within `LaneArrival`); the move forward at `Speed`; and the probe, a
// sphere of `ProbeRadius` `ProbeHeight` above the feet, which must touch nothing (trigger volumes
// do not count during a slide). A lane change first looks beside the runner (`SideRadius`,
// `SideAhead` ahead of it) and is not made into something there. A jump in the air, a lane
// change the way one is already going and any swipe during the pause after the last one are
// refused, as the runner refuses them.
//
// Coordinates: x across the track, y the feet above the ground, z along the track.

#include "engine/util/Math.h"

#include <cstdint>

namespace game {

enum class RunnerAction : uint8_t { None, Left, Right, Jump, Slide };

struct RunnerStepRules {
    float StepSeconds = 0.02f;
    float Speed = 10;         // forward, units per second
    float Gravity = -20;      // in the air
    float JumpSpeed = 8.94f;  // take-off speed upwards
    float LaneSize = 2.2f;
    float LaneGain = 20;
    float LaneArrival = 0.1f;
    int SlideSteps = 75;      // steps a slide lasts
    float ProbeRadius = 0.6f;
    float ProbeHeight = 0.5f;
    float SideRadius = 0.35f;
    float SideAhead = 0.25f;
    // The runner's ground probe touches the floor while the feet are this close to it, and a fall
    // comes to rest this high above it (0 and 0 for feet exactly on the ground).
    float GroundedBelow = 0.1f;
    float RestHeight = 0.02f;
    // Steps after a swipe (after a swipe down) before the next one is read; 0 where the caller
    // keeps to the pause itself.
    uint8_t SwipePause = 0;
    uint8_t SlidePause = 0;

    float LaneX(int lane) const { return LaneSize * static_cast<float>(lane - 1); }
};

struct RunnerStepState {
    float x = 0;
    float y = 0;  // feet above the ground
    float vy = 0;
    int8_t current = 1;
    int8_t target = 1;
    int8_t previousDirection = 0;
    bool switching = false;
    bool jumping = false;
    bool sliding = false;      // a slide was asked for (in the air it starts on landing)
    bool slideActive = false;  // trigger volumes are passed
    uint8_t block = 0;         // steps before the next swipe is read
    uint16_t slideSteps = 0;   // steps left of the active slide

    // Fields that do not matter in a state at fixed values, so that equal situations are equal.
    void Normalize() {
        if (!switching) {
            target = current;
            previousDirection = 0;
        }
        if (!slideActive) slideSteps = 0;
    }
};

// What a step tests against: whether a sphere at `centre` touches an obstacle where it stands at
// the end of the step (trigger volumes not counted when `passTriggers`). The level checker's
// boxes and the autopilot's view of the track are two of them.
class RunnerObstacles {
public:
    virtual bool Touches(engine::Vec3 centre, float radius, bool passTriggers) const = 0;

protected:
    ~RunnerObstacles() = default;
};

// One step from `s` with `action` swiped at it, `z` being the runner's place along the track
// before the step. False when the swipe is refused or the step ends touching something (or a
// lane change would stumble); `s` is then left half-way.
bool StepRunner(RunnerStepState& s, RunnerAction action, const RunnerStepRules& rules, float z, const RunnerObstacles& obstacles);

// The one key of a state at a step for the searches that must not explore a state twice (the
// level checker, the autopilot): equal situations give equal keys, and a 64-bit key can only
// ever merge two different ones by collision.
uint64_t RunnerStateKey(int step, const RunnerStepState& s);

}  // namespace game
