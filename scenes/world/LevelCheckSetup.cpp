/*
 * Gathers the runner's motion, the obstacle shapes and the segment shapes into one setup value for
 * the pattern check.
 */
#include "scenes/world/LevelCheckSetup.h"

#include "game/run/MainCharacterController.h"
#include "scenes/world/ObstacleCatalogue.h"
#include "scenes/world/SegmentCatalogue.h"
#include "scenes/world/WorldTuning.h"

namespace scenes {

game::PatternCheckSetup MakePatternCheckSetup() {
    // Reading a default-constructed controller means an edit to its defaults reaches the check
    // without a change here.
    game::PatternCheckSetup setup;
    // The runner's own tuning: its component's defaults and the jump height its scene gives it.
    const game::MainCharacterController runner;
    game::RunnerMotion& m = setup.Runner;
    m.LaneSize = runner._laneSize;
    m.LaneSwitchSpeed = runner._laneSwitchSpeed;
    m.Gravity = runner._gravity;
    m.GravityAtMaxSpeed = runner._gravityAtMaxSpeed;
    m.MoveSpeed = runner._moveSpeed;
    m.MaxMoveSpeed = runner._maxMoveSpeed;
    m.SlideDuration = runner._slideDuration;
    m.CollisionCheckRadius = runner._collisionCheckRadius;
    m.JumpHeight = kRunnerJumpHeight;
    // Taken from the world constant, not from the runner's _laneSize copied above, so changing
    // only one makes the two disagree.
    setup.Grid.LaneSize = kLaneSize;
    setup.Obstacles = ObstacleShapes();
    setup.DefaultType = game::EObstacleTypes::Jump1x1;
    for (const SegmentPlan& plan : SegmentPlans()) setup.Segments.push_back(SegmentShapeOf(plan));
    return setup;
}

}  // namespace scenes
