#pragma once
// The runner's scene values that the game code leaves to the scene, and why each has its value.
//
// The runner's object is placed with its position node at its feet. Its probes, fixed by the
// game code, are two spheres of radius 0.5 centred 0.5 and 1.5 above the feet (the lower one
// decides that something was hit, the upper one that it was a full-height obstacle), a ground
// probe of radius 0.35, and small side probes at foot height. The values below make those
// probes and the capsule agree with the obstacles the world builds:
//
//   low obstacles (jumped)       at most 1.0 tall and 4.0 long (the world's are 0.7 tall, the
//                                longest 4.0): the upper probe of a runner on the ground (from
//                                1.0 + the capsule's skin up) never touches them, and a jump
//                                clears them with room to spare;
//   full-height obstacles        at least 2.5 tall (the world's blocks are 3.2): beyond a jump's
//                                reach (the lower probe's bottom peaks at the jump height, 2.0);
//   slide-under obstacles        a trigger volume from at most 0.8 up across the lane (the
//                                world's start at the ground): the lower probe of a running
//                                runner reaches 1.0, so it is hit, while a sliding runner's
//                                probes ignore trigger volumes; solid parts, if any, above 2.0
//                                (the capsule does not shrink in a slide and is 1.8 tall).
//
// A jump under gravity g starts at sqrt(2 x 2.0 x |g|) upwards. With the gravity following the
// speed (-20 at speed 10 down to -80 at 25) its height stays 2.0 and it covers 9 units (at
// speed 10) to 11 units (at 25); the take-off may come anywhere within 2.3 units (at speed 10)
// to 4.4 units (at 25) before a 1.0 x 4.0 obstacle and still clear it. At the head start's
// speed 75 (gravity still -20) a jump spans 67 units. The tests replay these jumps in the
// physics world.

#include "engine/physics/LayerMask.h"
#include "game/run/MainCharacterController.h"
#include "scenes/world/WorldTuning.h"

namespace scenes::RunnerTuning {

// Apex of a jump above the take-off point. The world sizes its obstacles and coin arcs for the
// same height.
inline constexpr float kJumpHeight = 2.0f;
static_assert(kJumpHeight == kRunnerJumpHeight, "the runner jumps as high as the world expects");

// Height of the ground probe's centre above the feet. The probe (radius 0.35) must touch the
// floor while the runner stands on it, resting a skin width (0.02) above it: 0.02 + 0.25 - 0.35
// leaves 0.08 of overlap. After the first step of a jump the feet have risen by at least
// 8.94 x 0.02 = 0.18 (the slowest take-off, at gravity -20), which lifts the probe 0.1 clear of
// the floor: the jump is not read as a landing at the next step.
inline constexpr float kGroundCheckHeight = 0.25f;

// The character capsule, standing on its feet (centre at half its height). Its radius stays
// below the probe radius 0.5, so the probe reaches an obstacle before the capsule, which stops a
// skin width away from it, can be held up by it: a blocked runner is always a probed runner. At
// 0.4 the probe overlaps by 0.08 at the moment of contact.
inline constexpr float kCapsuleRadius = 0.4f;
inline constexpr float kCapsuleHeight = 1.8f;

// The scooter's flight. The coin spawner lays the sky coins at y = 50.5 and the coin pick-up
// rides 1.0 (kCollectorHeight) above the feet, so the runner flies with its feet at 49.5, far
// above every obstacle, the train included. It climbs there from the running surface (y = -2) in
// about a second: about as long as the first sky coin, laid one second of running ahead of the
// runner, takes to come up.
inline constexpr float kScooterSkyHeight = 49.5f;
inline constexpr float kScooterClimbSpeed = 50.0f;

// What the ground probe and the obstacle probes look for: the world's floors and obstacles. The
// runner's capsule sits on kRunnerLayer, the layer the runner code pairs with kObstacleLayer.
inline constexpr engine::LayerMask kGroundProbeMask = kGroundMask;
inline constexpr engine::LayerMask kObstacleProbeMask = kObstacleMask;
static_assert(kRunnerLayer == game::MainCharacterController::kRunnerLayer &&
                  kObstacleLayer == game::MainCharacterController::kObstacleLayer,
              "the runner switches exactly the pair of the runner's and the obstacles' layers");

}  // namespace scenes::RunnerTuning
