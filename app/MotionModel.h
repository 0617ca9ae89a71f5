#pragma once
// The runner's motion as the autopilot has learnt it, one physics step at a time: what a player's
// feel for the game amounts to, written down so that plans can be tried before they are swiped.
//
// A step goes the way the swipe input drives the runner: the vertical motion (gravity, or the end
// of a jump on touching the ground, where a slide asked for in the air begins), the swipe applied
// at that step if any, the lateral motion (a lane change closes `LaneGain` x the remaining
// distance per second and snaps within `LaneArrival`), the move forward at the runner's speed,
// and the probe: a sphere `ProbeRadius` around the waist, `ProbeHeight` above the feet, that
// must touch nothing (trigger volumes do not count during a slide). A lane change also looks
// beside the runner first, as the runner does, and is not made into something there; a jump
// while in the air, and a lane change the way one is already going, are refused as the runner
// refuses them.
//
// The numbers come from what the autopilot saw (the speed, the gravity of the last jumps, how
// long slides last) and from the look of the track (lane size); the radii carry a safety margin.
// Coordinates: x across the track (world x), y the feet above the ground, z along the track.

#include "app/TrackView.h"

#include <cstdint>

namespace app {

enum class PilotAction : uint8_t { None, Left, Right, Jump, Slide };

struct MotionRules {
    float StepSeconds = 0.02f;
    float Speed = 10;          // forward, units per second
    float Gravity = -20;       // in the air
    float JumpSpeed = 8.94f;   // take-off speed upwards
    float LaneSize = 2.2f;
    float LaneGain = 20;
    float LaneArrival = 0.1f;
    int SlideSteps = 75;       // steps a slide lasts, at the least
    float ProbeRadius = 0.6f;
    float ProbeHeight = 0.5f;
    float SideRadius = 0.35f;
    float SideAhead = 0.25f;
    // The ground probe touches the floor while the feet are this close to it; a fall comes to
    // rest this high above it.
    float GroundedBelow = 0.1f;
    float RestHeight = 0.02f;

    float LaneX(int lane) const { return LaneSize * static_cast<float>(lane - 1); }
};

struct MotionState {
    float x = 0;
    float y = 0;   // feet above the ground
    float vy = 0;
    int8_t current = 1;
    int8_t target = 1;
    int8_t previousDirection = 0;
    bool switching = false;
    bool jumping = false;
    bool sliding = false;      // a slide was asked for (in the air it starts on landing)
    bool slideActive = false;  // trigger volumes are passed
    uint16_t slideSteps = 0;   // steps left of the active slide
};

// The obstacles one step can touch, as boxes where they are at the end of that step.
struct StepObstacles {
    const ObstacleBox* boxes = nullptr;
    int count = 0;
};

// One step from `s` with `action` swiped for it, `z` being the runner's place along the track
// before the step. False when the action is refused or the step ends touching something (or
// would stumble on a lane change); `s` is then left half-way and must not be used.
bool StepMotion(MotionState& s, PilotAction action, const MotionRules& rules, float z, const StepObstacles& near);

}  // namespace app
