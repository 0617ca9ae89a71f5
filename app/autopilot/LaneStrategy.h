#pragma once
// The autopilot's first idea of what to do, at the level of lanes: which lane to be in, and when
// a jump or slide is due. It looks further ahead than the plan search and knows about coins, but
// reasons in whole lanes and in distances; its swipe is the one the plan search tries first, and
// is made only once the search has found a way on after it.
//
// Each frame it plans every lane the runner could be in: staying, or one or two lane changes
// away (only through lanes clear for the whole change). In a lane it walks the obstacles in order
// and schedules what each needs: a jump timed so that the feet stay above the obstacle (with the
// probe's reach added at both ends) from one end to the other, a slide begun shortly before a
// trigger volume and lasting past it, or nothing when a jump or slide under way covers it. An
// obstacle that cannot be scheduled (too tall, too long, or too soon after the last action) ends
// the lane there.
//
// The lane to go to is the first step of the richest way through the coins ahead: a grid of
// cells along the track, one row per lane, where a way stays in its lane or changes to the next
// one over the length a lane change takes, never through a cell a block (something to go round)
// reaches, and collects the coins and pickups of the cells it passes; a lane change that
// collects as much as staying is made now. Without such a way, the lane that stays passable
// longest, up to kSafeSeconds ahead (lanes open long enough count alike, and their coins decide).
// Then: swipe towards that lane, or, staying, make the lane's first scheduled jump or slide if
// waiting one more frame would make it late.
//
// Jumps are planned with the jump the autopilot has seen the runner make (its length and
// height), as a player learns them, and with its reaction time: a swipe takes effect
// kReactionSeconds after it is decided. It has no state of its own between frames; it knows the
// game only through what it is shown, and it is asked only when a swipe can be made.

#include "app/autopilot/MotionModel.h"
#include "app/autopilot/TrackView.h"

#include <cstdint>

namespace app {

// What the autopilot knows of the runner this frame. Distances are along the track from the
// feet, as the track view measures them.
struct RunnerState {
    float speed = 10;        // units per second forward
    int lane = 1;            // the lane it is in, or heading to
    bool jumping = false;    // in a jump (or one is on its way)
    float takeoffZ = 0;      // where that jump left the ground
    float landingZ = 0;      // where it comes down
    bool sliding = false;
    float slideEndZ = 0;     // how far the slide lasts, at the least
    float jumpLength = 9;    // a jump's length along the track at this speed
    float jumpApex = 2;      // a jump's height
    float frameSeconds = 1.0f / 60;  // the length of a frame: the wait before the next decision
};

struct LanePlan {
    bool reachable = false;
    int swipes = 0;              // lane changes to get there
    float safe = 0;              // how far the lane stays passable (capped at the horizon)
    float value = 0;             // coins and pickups before that, less the costs
    PilotAction first = PilotAction::None;  // the lane's first jump or slide...
    float firstAt = 0;           // ...and where it should take effect
};

class LaneStrategy {
public:
    static constexpr float kReactionSeconds = 0.045f;
    // From one swipe taking effect to the next: the swipe input's pause and the finger's frames.
    static constexpr float kSwipeGapSeconds = 0.15f;
    static constexpr float kSlideGapSeconds = 0.25f;
    // The runner's probe reaches this far beyond its feet along the track (its radius and a
    // margin), and the feet must pass this much above what they jump.
    static constexpr float kProbeReach = 0.6f;
    static constexpr float kClearance = 0.1f;
    // A slide is begun this long before the volume, and trusted to last this long.
    static constexpr float kSlideLeadSeconds = 0.2f;
    static constexpr float kSlideTrustSeconds = 1.5f;
    // A slide asked for in the air drops the runner to the ground within this time.
    static constexpr float kDropSeconds = 0.15f;
    // A lane change takes this long to leave the old lane and settle in the new one.
    static constexpr float kSwitchSeconds = 0.22f;
    static constexpr float kSafeSeconds = 1.6f;
    static constexpr float kPickupValue = 6;
    static constexpr float kActionCost = 0.3f;
    static constexpr float kSwitchCost = 0.8f;

    // Plays the run: hazards and collectables.
    PilotAction Decide(const TrackView& view, const RunnerState& runner);
    // Only collects: for when nothing on the track can stop the runner (a flight, a head start).
    PilotAction Collect(const TrackView& view, const RunnerState& runner);

    // The plans of the last decision, by lane (for tests and for watching it think).
    const LanePlan& Plan(int lane) const { return _plans[static_cast<size_t>(lane)]; }

private:
    void Evaluate(const LaneView& lane, const RunnerState& runner, int swipes, LanePlan& plan) const;
    // The lane holds nothing within [from, to] that the runner would touch on the ground, nor
    // anything the jump under way does not carry it over.
    bool IsClear(const LaneView& lane, const RunnerState& runner, float from, float to) const;
    float CoinValue(const LaneView& lane, float from, float to, bool flying) const;
    int Best(const RunnerState& runner) const;
    // The lane the richest way through the coins goes to first (the lane the runner is in, or a
    // neighbour), or -1 when no way stays clear of the blocks to the end of the coins' horizon.
    // Flying, nothing blocks and coins at every height count.
    int CoinPath(const TrackView& view, const RunnerState& runner, bool flying);

    static constexpr int kPathCells = 160;

    std::array<LanePlan, TrackView::kLaneCount> _plans{};
    // The coin path's grid along the track, one row per lane: coins per cell, blocked cells, the
    // first blocked cell from each cell on, and the best value from each cell on.
    std::array<std::array<float, kPathCells>, TrackView::kLaneCount> _coins{};
    std::array<std::array<bool, kPathCells>, TrackView::kLaneCount> _blocked{};
    std::array<std::array<int, kPathCells + 1>, TrackView::kLaneCount> _nextBlocked{};
    std::array<std::array<float, kPathCells + 1>, TrackView::kLaneCount> _best{};
    std::array<std::array<float, kPathCells + 1>, TrackView::kLaneCount> _after{};
};

}  // namespace app
