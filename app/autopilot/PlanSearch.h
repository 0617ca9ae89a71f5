#pragma once
// Tries swipe plans against the track ahead before the autopilot commits to one: the runner's
// motion model stepped physics step by physics step, over a horizon of up to kMaxSteps steps,
// against the obstacle boxes in view (vehicles moved along as they may come).
//
// A plan is a list of swipes, each decided at a frame. A swipe decided at a frame reaches the
// runner at the first physics step of the frame after next (the finger goes down, then moves,
// then the game applies what it read): the caller gives, for each decision frame from now, the
// step at which its swipe would act, and the swipes already decided but not yet applied. After a
// swipe the swipe input pauses: the next one may be decided `gapFrames` (or `slideGapFrames`
// after a slide) frames later.
//
// Find is a depth-first search over the decision frames that tries doing nothing first, so it
// returns a plan with as few swipes as it can, as late as they may be; the caller chooses the
// first swipe. States already explored at a frame are not explored again (a fixed table of
// 64-bit keys: a collision can hide a plan, never invent one) and the search gives up after a
// budget of expansions, reporting how far the best attempt got. Nothing allocates.

#include "app/autopilot/MotionModel.h"
#include "app/autopilot/TrackView.h"

#include <array>
#include <cstdint>

namespace app {

struct PlannedSwipe {
    uint64_t frame = 0;  // absolute frame of the decision
    PilotAction action = PilotAction::None;
};

struct SwipePlan {
    static constexpr int kMaxSwipes = 16;
    std::array<PlannedSwipe, kMaxSwipes> swipes{};
    int count = 0;
    // The action decided at `frame`, if the plan has one there.
    PilotAction At(uint64_t frame) const;
};

class PlanSearch {
public:
    static constexpr int kMaxSteps = 96;
    static constexpr int kMaxFrames = 128;
    static constexpr int kMaxNear = 24;
    static constexpr int kMaxPending = 4;

    struct Setup {
        MotionRules rules;
        int steps = 65;               // the horizon
        uint64_t frame = 0;           // the frame now: decision frame 0
        int frames = 0;               // decision frames given
        const int* applyStep = nullptr;  // per decision frame: the step its swipe acts at
        int gapFrames = 8;
        int slideGapFrames = 14;
        int readyFrame = 0;           // the first decision frame (from now) that may swipe
        // Swipes already on their way: the step each acts at (below applyStep[0]).
        std::array<int, kMaxPending> pendingStep{};
        std::array<PilotAction, kMaxPending> pendingAction{};
        int pendingCount = 0;
    };

    // Lays out the obstacles each step of the horizon can touch; the avoidable ones only when
    // asked to.
    void Prepare(const TrackView& view, const Setup& setup, bool avoid = true);

    // Runs `plan` from `start`: true when the horizon is reached untouched; `reached` is the
    // last step survived.
    bool Verify(const MotionState& start, const SwipePlan& plan, int* reached = nullptr) const;
    // A plan whose first decision (frame 0) is `first`, or false; `reached` is the deepest step
    // any attempt survived.
    bool Find(const MotionState& start, PilotAction first, int budget, SwipePlan& out, int* reached = nullptr);

    int Steps() const { return _setup.steps; }

private:
    struct Point {
        int frame = 0;  // decision frame, from now
        int step = 0;   // the step its swipe acts at
    };

    bool RunPending(MotionState& s) const;
    bool Advance(MotionState& s, PilotAction action, int fromStep, int toStep) const;
    bool Explore(int point, const MotionState& s, int ready, PilotAction first);
    bool Visit(int point, const MotionState& s, int ready);
    float ZAt(int step) const { return _setup.rules.Speed * _setup.rules.StepSeconds * static_cast<float>(step); }

    Setup _setup;
    std::array<std::array<ObstacleBox, kMaxNear>, kMaxSteps> _near{};
    std::array<int, kMaxSteps> _nearCount{};
    std::array<Point, kMaxFrames> _points{};
    int _pointCount = 0;

    static constexpr int kTableSize = 1 << 13;
    std::array<uint64_t, kTableSize> _keys{};
    std::array<uint32_t, kTableSize> _stamps{};
    uint32_t _stamp = 0;
    int _budget = 0;
    int _deepest = 0;
    std::array<PlannedSwipe, SwipePlan::kMaxSwipes> _path{};
    int _pathCount = 0;
    bool _overflow = false;
};

}  // namespace app
