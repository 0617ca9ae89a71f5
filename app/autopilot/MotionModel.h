#pragma once
// The runner's motion as the autopilot has learnt it, one physics step at a time: what a player's
// feel for the game amounts to, written down so that plans can be tried before they are swiped.
// The steps are the runner's shared step model (game/world/RunnerStep.h), walked against the
// obstacles the autopilot has seen.
//
// The numbers come from what the autopilot saw (the speed, the gravity of the last jumps, how
// long slides last) and from the look of the track (lane size); the radii carry a safety margin.
// The swipe pause is kept by the autopilot's hand, outside the model (its pause fields stay 0).

#include "app/autopilot/TrackView.h"
#include "game/world/RunnerStep.h"

namespace app {

using PilotAction = game::RunnerAction;
using MotionRules = game::RunnerStepRules;
using MotionState = game::RunnerStepState;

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
