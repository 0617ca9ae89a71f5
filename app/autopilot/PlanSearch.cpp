#include "app/autopilot/PlanSearch.h"

#include "engine/util/Hash.h"

#include <algorithm>

namespace app {

namespace {

// Obstacles farther than this beyond a step's probe (along the track) cannot touch it.
constexpr float kNearMargin = 0.2f;
// Nothing beyond this across the track is in reach of a runner in a lane.
constexpr float kTrackReach = 4.0f;
// A key is looked for in its own slot of the table of explored states and this many after it.
constexpr int kProbes = 8;
// How far behind its drive a vehicle may be seen by a physics step: two frames.
constexpr float kVehicleLag = 2.0f / 60.0f;

}  // namespace

PilotAction SwipePlan::At(uint64_t frame) const {
    for (int i = 0; i < count; ++i) {
        if (swipes[static_cast<size_t>(i)].frame == frame) return swipes[static_cast<size_t>(i)].action;
    }
    return PilotAction::None;
}

void PlanSearch::Prepare(const TrackView& view, const Setup& setup, bool avoid) {
    setup_ = setup;
    setup_.steps = std::clamp(setup.steps, 1, kMaxSteps);
    const MotionRules& r = setup_.rules;
    const float reach = std::max(r.ProbeRadius, r.SideRadius + r.SideAhead) + kNearMargin;
    for (int k = 0; k < setup_.steps; ++k) {
        const float lo = ZAt(k) - reach;
        const float hi = ZAt(k + 1) + reach;
        const float t = r.StepSeconds * static_cast<float>(k + 1);
        int& n = nearCount_[static_cast<size_t>(k)];
        n = 0;
        for (int i = 0; i < view.BoxCount(); ++i) {
            ObstacleBox b = view.Boxes()[i];
            if (b.avoidable && !avoid) continue;
            if (b.max.x < -kTrackReach || b.min.x > kTrackReach) continue;
            // Where a vehicle may be by then: anywhere between its slowest and its fastest. It is
            // moved once per frame, after the physics steps, so the steps may see it up to a
            // frame behind.
            b.min.z -= b.approachMax * t;
            b.max.z -= b.approachMin * std::max(0.0f, t - kVehicleLag);
            if (b.max.z < lo || b.min.z > hi || n >= kMaxNear) continue;
            near_[static_cast<size_t>(k)][static_cast<size_t>(n++)] = b;
        }
    }
    // Decision points: the first frame whose swipe acts at each step.
    pointCount_ = 0;
    int last = -1;
    for (int f = 0; f < setup_.frames && f < kMaxFrames; ++f) {
        const int step = setup_.applyStep[f];
        if (step >= setup_.steps) break;
        if (step == last) continue;
        points_[static_cast<size_t>(pointCount_++)] = {f, step};
        last = step;
    }
}

bool PlanSearch::Advance(MotionState& s, PilotAction action, int fromStep, int toStep) const {
    toStep = std::min(toStep, setup_.steps);
    for (int k = fromStep; k < toStep; ++k) {
        const StepObstacles near{near_[static_cast<size_t>(k)].data(), nearCount_[static_cast<size_t>(k)]};
        if (!StepMotion(s, k == fromStep ? action : PilotAction::None, setup_.rules, ZAt(k), near)) return false;
    }
    return true;
}

bool PlanSearch::RunPending(MotionState& s) const {
    const int first = pointCount_ > 0 ? points_[0].step : setup_.steps;
    for (int k = 0; k < first; ++k) {
        PilotAction a = PilotAction::None;
        for (int i = 0; i < setup_.pendingCount; ++i) {
            if (setup_.pendingStep[static_cast<size_t>(i)] == k) a = setup_.pendingAction[static_cast<size_t>(i)];
        }
        // A pending swipe the game refuses is simply not made.
        MotionState tried = s;
        if (a != PilotAction::None && Advance(tried, a, k, k + 1)) {
            s = tried;
            continue;
        }
        if (!Advance(s, PilotAction::None, k, k + 1)) return false;
    }
    return true;
}

bool PlanSearch::Verify(const MotionState& start, const SwipePlan& plan, int* reached) const {
    MotionState s = start;
    int survived = 0;
    bool ok = RunPending(s);
    if (ok) {
        for (int j = 0; j < pointCount_ && ok; ++j) {
            const Point& p = points_[static_cast<size_t>(j)];
            const int next = j + 1 < pointCount_ ? points_[static_cast<size_t>(j + 1)].step : setup_.steps;
            ok = Advance(s, plan.At(setup_.frame + static_cast<uint64_t>(p.frame)), p.step, next);
            if (ok) survived = next;
        }
    }
    if (reached) *reached = survived;
    return ok;
}

bool PlanSearch::Visit(int j, const MotionState& s, int ready) {
    const int remaining = std::max(0, ready - points_[static_cast<size_t>(j)].frame);
    // The runner's state key, and the frames the finger must still wait at this point.
    const uint64_t h = engine::HashMix(game::RunnerStateKey(j, s), static_cast<uint64_t>(remaining)) | 1;  // never 0, the empty slot
    size_t slot = static_cast<size_t>(h) & (kTableSize - 1);
    for (int i = 0; i < kProbes; ++i, slot = (slot + 1) & (kTableSize - 1)) {
        if (stamps_[slot] != stamp_) {
            stamps_[slot] = stamp_;
            keys_[slot] = h;
            return true;
        }
        if (keys_[slot] == h) return false;
    }
    return true;  // the neighbourhood is full: explore again rather than lose a plan
}

bool PlanSearch::Explore(int j, const MotionState& s, int ready, PilotAction first) {
    if (j >= pointCount_) return true;
    if (--budget_ < 0) {
        overflow_ = true;
        return false;
    }
    const Point& p = points_[static_cast<size_t>(j)];
    const int next = j + 1 < pointCount_ ? points_[static_cast<size_t>(j + 1)].step : setup_.steps;
    deepest_ = std::max(deepest_, p.step);
    static constexpr PilotAction kOrder[] = {PilotAction::None, PilotAction::Jump, PilotAction::Slide,
                                             PilotAction::Left, PilotAction::Right};
    const PilotAction* begin = j == 0 ? &first : kOrder;
    const PilotAction* end = j == 0 ? &first + 1 : kOrder + 5;
    for (const PilotAction* a = begin; a != end; ++a) {
        if (*a != PilotAction::None && p.frame < ready) continue;
        MotionState n = s;
        if (!Advance(n, *a, p.step, next)) continue;
        deepest_ = std::max(deepest_, next);
        const int gap = *a == PilotAction::Slide ? setup_.slideGapFrames : setup_.gapFrames;
        const int nextReady = *a == PilotAction::None ? ready : p.frame + gap;
        if (j + 1 < pointCount_ && !Visit(j + 1, n, nextReady)) continue;
        if (Explore(j + 1, n, nextReady, PilotAction::None)) {
            if (*a != PilotAction::None && pathCount_ < SwipePlan::kMaxSwipes) {
                path_[static_cast<size_t>(pathCount_++)] = {setup_.frame + static_cast<uint64_t>(p.frame), *a};
            }
            return true;
        }
        if (overflow_) return false;
    }
    return false;
}

bool PlanSearch::Find(const MotionState& start, PilotAction first, int budget, SwipePlan& out, int* reached) {
    if (++stamp_ == 0) {
        stamps_.fill(0);
        stamp_ = 1;
    }
    budget_ = budget;
    deepest_ = 0;
    pathCount_ = 0;
    overflow_ = false;
    MotionState s = start;
    bool ok = false;
    if (RunPending(s)) {
        ok = (first == PilotAction::None || setup_.readyFrame <= 0) && Explore(0, s, setup_.readyFrame, first);
    }
    if (reached) *reached = ok ? setup_.steps : deepest_;
    if (!ok) return false;
    out.count = 0;
    for (int i = pathCount_ - 1; i >= 0; --i) out.swipes[static_cast<size_t>(out.count++)] = path_[static_cast<size_t>(i)];
    return true;
}

}  // namespace app
