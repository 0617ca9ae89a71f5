#pragma once
// The world's scene values: what the world's components leave to the scene (lengths, heights,
// layers, timings, probe sizes), with the reason each value is what it is. Templates, the world
// rig and the level check all read them from here, so the track that is built and the track that
// is checked are the same.

#include "engine/physics/LayerMask.h"
#include "engine/util/Math.h"

namespace scenes {

// --- Physics layers -------------------------------------------------------------------------
// The runner's capsule is on layer 0 and obstacles on layer 11: the runner switches that pair
// off to pass through obstacles (death, shield, head start).
inline constexpr int kRunnerLayer = 0;
inline constexpr int kObstacleLayer = 11;
// Ground colliders of the segments: the runner stands on them whatever the 0/11 pair does.
inline constexpr int kGroundLayer = 8;
// Coins and pickups, and the runner's collector spheres that touch them. Apart from obstacles so
// that neither the runner's probes nor the coin probes see coins.
inline constexpr int kCollectableLayer = 9;
// Trigger volumes that react to the runner passing (a segment's visible trigger, sound triggers).
inline constexpr int kTrackTriggerLayer = 10;

inline constexpr engine::LayerMask kGroundMask = engine::LayerMask::Of(kGroundLayer);
inline constexpr engine::LayerMask kObstacleMask = engine::LayerMask::Of(kObstacleLayer);

// --- Track geometry --------------------------------------------------------------------------
// Every segment is this long. The eight tile rows end 22.14 past the near end (6.44 + 7 x 2.1 + 1);
// the rest is run-out in which the runner lands from a jump over the last row and reaches any lane
// before the next segment's first row, at every speed. The level check proves it for every
// pattern on every template.
inline constexpr float kSegmentLength = 30.0f;
// The running surface, below the segments' roots. Ground coins float one unit above it, and a
// scooter pickup is only laid at a point at -0.6 or lower: with the ground at -2 every ground
// coin point qualifies, arc points over obstacles and points that found no ground do not.
inline constexpr float kGroundHeight = -2.0f;
// Lane centres are the runner's lane size apart.
inline constexpr float kLaneSize = 2.2f;
// The track's ground reaches a little past the outer lanes (their obstacles are 1.95 wide).
inline constexpr float kTrackHalfWidth = 3.4f;
// How far the look-ahead point starts ahead of the runner; the generator moves it on by four
// segment lengths at initialization.
inline constexpr float kGeneratePointAhead = 0.0f;

// --- The runner, as the world expects it -------------------------------------------------------
// The jump's apex height. Pattern obstacles are sized for it (the level check walks patterns with
// it) and the coin arc follows it.
inline constexpr float kRunnerJumpHeight = 2.0f;

// --- Moving obstacles and the train ------------------------------------------------------------
// A vehicle drives from its place to 15 units before its segment's near end in this time: a taxi
// at about 10 units a second, a bus at 8, so at the start speed the runner meets a vehicle a
// little past the middle of its segment with time to change lane.
inline constexpr float kTaxiDriveSeconds = 3.8f;
inline constexpr float kBusDriveSeconds = 4.6f;
// The train's rear end (its end point) lies this far behind its front along +z.
inline constexpr float kTrainLength = 24.0f;

// --- What the runner has passed ------------------------------------------------------------------
// Coins, pickups and obstacles fade out as they pass between the runner and the camera, measured
// from the camera, which follows about 6.4 units behind the runner (further at a head start's
// speed): whole up to where the runner is, gone a unit and a half nearer the camera, before they
// could cover the runner or fill the screen.
inline constexpr float kPassedOpaqueDistance = 6.0f;
inline constexpr float kPassedFadedDistance = 4.5f;

// --- Coins -------------------------------------------------------------------------------------
// The coin spawn point travels this far ahead of the runner: two segments, so batches are laid on
// segments that exist (the track reaches four segments ahead) and before they come into view.
inline constexpr float kCoinSpawnPointAhead = 60.0f;
// Half extents of the coin spawner's free-space box. 0.45 across stays inside a lane (a
// neighbouring lane's obstacle begins 1.25 from this lane's centre); 0.45 up from a coin point one
// unit above the ground reaches down to 0.55, below the top of every jump obstacle; its z is also
// the clearance kept before an obstacle found ahead, and y the radius of the forward probe.
inline constexpr engine::Vec3 kCoinHitBoxSize{0.45f, 0.45f, 0.5f};
// Side lanes' coin offset: the lane size, so coins lie on the lane centres.
inline constexpr engine::Vec3 kCoinSpawnTileSize{kLaneSize, 0.5f, 1.0f};
// The coin collector's sphere rests at the runner's waist.
inline constexpr float kCollectorHeight = 1.0f;

}  // namespace scenes
