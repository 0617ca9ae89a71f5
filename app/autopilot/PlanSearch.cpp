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
// A box's stretch of steps is widened by this many steps at each end: far more than rounding can
// move its ends.
constexpr double kStretchSlack = 2;
// Closing speeds (units per step) below this are taken as standing still: every step tests the box.
constexpr double kTinyClosing = 1e-6;

}  // namespace

PilotAction SwipePlan::At(uint64_t frame) const {
    for (int i = 0; i < count; ++i) {
        if (swipes[static_cast<size_t>(i)].frame == frame) return swipes[static_cast<size_t>(i)].action;
    }
    return PilotAction::None;
}

void PlanSearch::Prepare(const TrackView& view, const Setup& setup, bool avoid) {
    _setup = setup;
    _setup.steps = std::clamp(setup.steps, 1, kMaxSteps);
    const MotionRules& r = _setup.rules;
    const float reach = std::max(r.ProbeRadius, r.SideRadius + r.SideAhead) + kNearMargin;

    // Box by box, the steps that may touch it: a box comes nearer step by step (it stands still
    // or approaches, the runner moves on), so they are one stretch, from the step its near face
    // comes in front of the probe to the one that has run past its far face. The stretch is found
    // in double precision and widened by kStretchSlack steps at each end, and within it every
    // step tests the box exactly as it always has: each step keeps the same boxes, in the order
    // of the view.
    std::fill(_nearCount.begin(), _nearCount.begin() + _setup.steps, 0);
    const double stepLength = static_cast<double>(r.Speed) * r.StepSeconds;
    for (int i = 0; i < view.BoxCount(); ++i) {
        const ObstacleBox& box = view.Boxes()[i];
        if (box.avoidable && !avoid) continue;
        if (box.max.x < -kTrackReach || box.min.x > kTrackReach) continue;
        // In front of the probe once (speed + fastest approach) x (k + 1) steps cover the gap.
        const double closing = (static_cast<double>(r.Speed) + box.approachMax) * r.StepSeconds;
        double first = 0;
        if (closing > kTinyClosing) first = std::floor((static_cast<double>(box.min.z) - reach) / closing) - 1;
        // Behind it once the runner alone has run past its far face (an approach only brings that
        // sooner).
        double last = _setup.steps;
        if (stepLength > kTinyClosing) last = std::floor((static_cast<double>(box.max.z) + reach) / stepLength);
        const int from = static_cast<int>(std::clamp(first - kStretchSlack, 0.0, static_cast<double>(_setup.steps)));
        const int to = static_cast<int>(std::clamp(last + kStretchSlack, -1.0, static_cast<double>(_setup.steps - 1)));
        for (int k = from; k <= to; ++k) {
            int& n = _nearCount[static_cast<size_t>(k)];
            if (n >= kMaxNear) continue;
            const float lo = ZAt(k) - reach;
            const float hi = ZAt(k + 1) + reach;
            const float t = r.StepSeconds * static_cast<float>(k + 1);
            ObstacleBox b = box;
            // Where a vehicle may be by then: anywhere between its slowest and its fastest. It is
            // moved once per frame, after the physics steps, so the steps may see it up to a
            // frame behind.
            b.min.z -= b.approachMax * t;
            b.max.z -= b.approachMin * std::max(0.0f, t - kVehicleLag);
            if (b.max.z < lo || b.min.z > hi) continue;
            _near[static_cast<size_t>(k)][static_cast<size_t>(n++)] = b;
        }
    }

    // Decision points: the first frame whose swipe acts at each step.
    _pointCount = 0;
    int last = -1;
    for (int f = 0; f < _setup.frames && f < kMaxFrames; ++f) {
        const int step = _setup.applyStep[f];
        if (step >= _setup.steps) break;
        if (step == last) continue;
        _points[static_cast<size_t>(_pointCount++)] = {f, step};
        last = step;
    }
}

bool PlanSearch::Advance(MotionState& s, PilotAction action, int fromStep, int toStep) const {
    toStep = std::min(toStep, _setup.steps);
    for (int k = fromStep; k < toStep; ++k) {
        const StepObstacles near{_near[static_cast<size_t>(k)].data(), _nearCount[static_cast<size_t>(k)]};
        if (!StepMotion(s, k == fromStep ? action : PilotAction::None, _setup.rules, ZAt(k), near)) return false;
    }
    return true;
}

bool PlanSearch::RunPending(MotionState& s) const {
    const int first = _pointCount > 0 ? _points[0].step : _setup.steps;
    for (int k = 0; k < first; ++k) {
        PilotAction a = PilotAction::None;
        for (int i = 0; i < _setup.pendingCount; ++i) {
            if (_setup.pendingStep[static_cast<size_t>(i)] == k) a = _setup.pendingAction[static_cast<size_t>(i)];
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
        for (int j = 0; j < _pointCount && ok; ++j) {
            const Point& p = _points[static_cast<size_t>(j)];
            const int next = j + 1 < _pointCount ? _points[static_cast<size_t>(j + 1)].step : _setup.steps;
            ok = Advance(s, plan.At(_setup.frame + static_cast<uint64_t>(p.frame)), p.step, next);
            if (ok) survived = next;
        }
    }
    if (reached) *reached = survived;
    return ok;
}

bool PlanSearch::Visit(int j, const MotionState& s, int ready) {
    const int remaining = std::max(0, ready - _points[static_cast<size_t>(j)].frame);
    // The runner's state key, and the frames the finger must still wait at this point.
    const uint64_t h = engine::HashMix(game::RunnerStateKey(j, s), static_cast<uint64_t>(remaining)) | 1;  // never 0, the empty slot
    size_t slot = static_cast<size_t>(h) & (kTableSize - 1);
    for (int i = 0; i < kProbes; ++i, slot = (slot + 1) & (kTableSize - 1)) {
        if (_stamps[slot] != _stamp) {
            _stamps[slot] = _stamp;
            _keys[slot] = h;
            return true;
        }
        if (_keys[slot] == h) return false;
    }
    return true;  // the neighbourhood is full: explore again rather than lose a plan
}

bool PlanSearch::Explore(int j, const MotionState& s, int ready, PilotAction first) {
    if (j >= _pointCount) return true;
    if (--_budget < 0) {
        _overflow = true;
        return false;
    }
    const Point& p = _points[static_cast<size_t>(j)];
    const int next = j + 1 < _pointCount ? _points[static_cast<size_t>(j + 1)].step : _setup.steps;
    _deepest = std::max(_deepest, p.step);
    static constexpr PilotAction kOrder[] = {PilotAction::None, PilotAction::Jump, PilotAction::Slide,
                                             PilotAction::Left, PilotAction::Right};
    const PilotAction* begin = j == 0 ? &first : kOrder;
    const PilotAction* end = j == 0 ? &first + 1 : kOrder + 5;
    for (const PilotAction* a = begin; a != end; ++a) {
        if (*a != PilotAction::None && p.frame < ready) continue;
        MotionState n = s;
        if (!Advance(n, *a, p.step, next)) continue;
        _deepest = std::max(_deepest, next);
        const int gap = *a == PilotAction::Slide ? _setup.slideGapFrames : _setup.gapFrames;
        const int nextReady = *a == PilotAction::None ? ready : p.frame + gap;
        if (j + 1 < _pointCount && !Visit(j + 1, n, nextReady)) continue;
        if (Explore(j + 1, n, nextReady, PilotAction::None)) {
            if (*a != PilotAction::None && _pathCount < SwipePlan::kMaxSwipes) {
                _path[static_cast<size_t>(_pathCount++)] = {_setup.frame + static_cast<uint64_t>(p.frame), *a};
            }
            return true;
        }
        if (_overflow) return false;
    }
    return false;
}

bool PlanSearch::Find(const MotionState& start, PilotAction first, int budget, SwipePlan& out, int* reached) {
    if (++_stamp == 0) {
        _stamps.fill(0);
        _stamp = 1;
    }
    _budget = budget;
    _deepest = 0;
    _pathCount = 0;
    _overflow = false;
    MotionState s = start;
    bool ok = false;
    if (RunPending(s)) {
        ok = (first == PilotAction::None || _setup.readyFrame <= 0) && Explore(0, s, _setup.readyFrame, first);
    }
    if (reached) *reached = ok ? _setup.steps : _deepest;
    if (!ok) return false;
    out.count = 0;
    for (int i = _pathCount - 1; i >= 0; --i) out.swipes[static_cast<size_t>(out.count++)] = _path[static_cast<size_t>(i)];
    return true;
}

}  // namespace app
