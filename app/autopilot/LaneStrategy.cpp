#include "app/autopilot/LaneStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// Plans are made at a least speed, so that a runner standing still (before the start, while
// frozen) still sees what is ahead of it.
constexpr float kMinPlanSpeed = 5.0f;
// A lane that stays open this long is safe enough to be in: the next decisions take the runner
// out of it in time.
constexpr float kSafeEnoughSeconds = 0.8f;
constexpr float kStayEnoughSeconds = 0.4f;
// Lanes this close in safety count as equally safe.
constexpr float kSafeTolerance = 0.5f;
// The first physics step after a landing may take off again.
constexpr float kRelaunchSeconds = 0.02f;
// The probe leaves the old lane this soon after a lane change takes effect.
constexpr float kLeaveSeconds = 0.08f;
// Coins this close behind the feet have been collected already.
constexpr float kCollectedBehind = 0.3f;
// Collectables higher than a jump reaches (above its apex) are out of reach on the ground.
constexpr float kReachAboveApex = 1.6f;
// The coin path looks this far ahead, in cells of at least this length (or this long to run).
constexpr float kCoinSeconds = 2.5f;
constexpr float kPathCellLength = 0.5f;
constexpr float kPathCellSeconds = 0.02f;
// A lane change now that collects as much as staying does is made now: the way that stays changes
// lane later to the same coins, and deciding frame after frame, "later" would never come.
constexpr float kPathTie = 1e-3f;
// A lane change starts collecting the new lane's coins this soon: the collector reaches them
// after the first steps across.
constexpr float kCoinReachSeconds = 0.04f;

float Speed(const RunnerState& r) { return std::max(r.speed, kMinPlanSpeed); }

// Where, along the runner's path, it meets something at `z` that comes towards it.
float Meeting(float z, float approach, float speed) { return approach > 0 ? z * speed / (speed + approach) : z; }

// The share of a jump, at each end, during which the feet are below `height`: over a jump the
// feet rise as 4 x apex x s x (1 - s) for s from 0 to 1. Negative when the jump never clears it.
float LowShare(float height, float apex) {
    if (apex <= 0) return -1;
    const float r = height / apex;
    if (r >= 1) return -1;
    return (1 - std::sqrt(1 - r)) * 0.5f;
}

// The feet are above `height` from `from` to `to` in a jump that left the ground at `takeoff`.
bool JumpCovers(float takeoff, float length, float apex, float height, float from, float to) {
    const float s = LowShare(height, apex);
    return s >= 0 && takeoff + s * length <= from && to <= takeoff + (1 - s) * length;
}

}  // namespace

void LaneStrategy::Evaluate(const LaneView& lane, const RunnerState& r, int swipes, LanePlan& plan) const {
    const float v = Speed(r);
    const float horizon = v * kSafeSeconds + kProbeReach;
    const float reaction = v * kReactionSeconds;
    float ready = reaction + static_cast<float>(swipes) * v * kSwipeGapSeconds;
    const float arrival = swipes > 0 ? ready - v * kSwipeGapSeconds + v * kSwitchSeconds : 0;
    const float J = r.jumpLength;
    bool jumping = r.jumping;
    float takeoff = r.takeoffZ;
    float landing = r.landingZ;
    bool sliding = r.sliding && !r.jumping;
    float slideEnd = r.slideEndZ;
    float airUntil = -1e9f;    // a jump must not be cut short before this (a jumped obstacle's end)
    float slideUntil = -1e9f;  // a slide must not be cut short before this (a volume's end)
    float risk = 0;

    plan.reachable = true;
    plan.swipes = swipes;
    plan.first = PilotAction::None;
    plan.firstAt = 0;
    plan.safe = horizon;
    auto schedule = [&plan](PilotAction action, float at) {
        if (plan.first == PilotAction::None) {
            plan.first = action;
            plan.firstAt = at;
        }
    };

    for (int i = 0; i < lane.hazardCount; ++i) {
        const Hazard& h = lane.hazards[static_cast<size_t>(i)];
        const float near = Meeting(h.nearZ, h.approach, v) - kProbeReach;
        const float far = Meeting(h.farZ, h.approach, v) + kProbeReach;
        if (far < 0) continue;
        if (near > horizon) break;
        bool passed = false;
        if (h.kind == HazardKind::Jump) {
            const float height = h.top + kClearance;
            const float s = LowShare(height, r.jumpApex);
            if (s < 0) {
                plan.safe = near;
                break;
            }
            if (jumping && JumpCovers(takeoff, J, r.jumpApex, height, near, far)) {
                airUntil = std::max(airUntil, far);
                continue;
            }
            float earliest = std::max(ready, slideUntil);
            if (jumping) earliest = std::max(earliest, landing + v * kRelaunchSeconds);
            const float lo = far - (1 - s) * J;
            const float hi = near - s * J;
            if (lo <= hi && earliest <= hi) {
                const float at = std::max(earliest, (lo + hi) * 0.5f);
                schedule(PilotAction::Jump, at);
                jumping = true;
                takeoff = at;
                landing = at + J;
                sliding = false;
                airUntil = far;
                ready = at + v * kSwipeGapSeconds;
                risk += kActionCost;
                passed = true;
            }
        } else if (h.kind == HazardKind::Slide) {
            const bool grounded = !jumping || landing <= near;
            if (sliding && grounded && slideEnd >= far) {
                slideUntil = std::max(slideUntil, far);
                continue;
            }
            const float at = std::max({ready, airUntil, near - v * kSlideLeadSeconds});
            const float start = jumping && at < landing ? std::min(landing, at + v * kDropSeconds) : at;
            const float end = start + v * kSlideTrustSeconds;
            if (start <= near && end >= far) {
                schedule(PilotAction::Slide, at);
                jumping = false;
                sliding = true;
                slideEnd = end;
                slideUntil = far;
                ready = at + v * kSlideGapSeconds;
                risk += kActionCost;
                passed = true;
            }
        }
        if (!passed) {
            plan.safe = std::max(near, 0.0f);
            break;
        }
    }
    plan.value = CoinValue(lane, std::max(arrival, kCollectedBehind), plan.safe, false) - risk -
                 static_cast<float>(swipes) * kSwitchCost;
}

bool LaneStrategy::IsClear(const LaneView& lane, const RunnerState& r, float from, float to) const {
    const float v = Speed(r);
    for (int i = 0; i < lane.hazardCount; ++i) {
        const Hazard& h = lane.hazards[static_cast<size_t>(i)];
        const float near = Meeting(h.nearZ, h.approach, v) - kProbeReach;
        const float far = Meeting(h.farZ, h.approach, v) + kProbeReach;
        if (far < from || near > to) continue;
        const float a = std::max(near, from);
        const float b = std::min(far, to);
        if (h.kind == HazardKind::Jump && r.jumping &&
            JumpCovers(r.takeoffZ, r.jumpLength, r.jumpApex, h.top + kClearance, a, b)) {
            continue;
        }
        if (h.kind == HazardKind::Slide && r.sliding && !r.jumping && r.slideEndZ >= b) continue;
        return false;
    }
    return true;
}

float LaneStrategy::CoinValue(const LaneView& lane, float from, float to, bool flying) const {
    float value = 0;
    for (int i = 0; i < lane.collectableCount; ++i) {
        const Collectable& c = lane.collectables[static_cast<size_t>(i)];
        if (c.z < from) continue;
        if (c.z > to) break;
        if (!flying && c.height > 2.0f + kReachAboveApex) continue;
        value += c.isPickup ? kPickupValue : 1.0f;
    }
    return value;
}

int LaneStrategy::Best(const RunnerState& r) const {
    const float cap = Speed(r) * kSafeSeconds;
    float top = -1e9f;
    for (const LanePlan& p : _plans) {
        if (p.reachable) top = std::max(top, std::min(p.safe, cap));
    }
    // Lanes open long enough to leave in time are as good as each other; the coins decide. The
    // lane the runner is in may be kept closer to its end: its coins run up to the obstacle that
    // ends it, and there is no lane change to make first.
    const float enough = std::min(top, Speed(r) * kSafeEnoughSeconds) - kSafeTolerance;
    const float enoughToStay = std::min(top, Speed(r) * kStayEnoughSeconds) - kSafeTolerance;
    int best = r.lane;
    float bestValue = _plans[static_cast<size_t>(r.lane)].value;
    if (std::min(_plans[static_cast<size_t>(r.lane)].safe, cap) < enoughToStay) bestValue = -1e9f;
    for (int lane = 0; lane < TrackView::kLaneCount; ++lane) {
        const LanePlan& p = _plans[static_cast<size_t>(lane)];
        if (!p.reachable || lane == r.lane) continue;
        if (std::min(p.safe, cap) < enough) continue;
        if (p.value > bestValue) {
            best = lane;
            bestValue = p.value;
        }
    }
    return best;
}

int LaneStrategy::CoinPath(const TrackView& view, const RunnerState& r, bool flying) {
    const float v = Speed(r);
    const float cell = std::max(kPathCellLength, v * kPathCellSeconds);
    const int cells = std::min(kPathCells, static_cast<int>(v * kCoinSeconds / cell) + 1);
    const int change = std::max(1, static_cast<int>(std::ceil(v * kSwitchSeconds / cell)));
    const int first = static_cast<int>(v * kReactionSeconds / cell);
    for (int lane = 0; lane < TrackView::kLaneCount; ++lane) {
        auto& coins = _coins[static_cast<size_t>(lane)];
        auto& blocked = _blocked[static_cast<size_t>(lane)];
        std::fill(coins.begin(), coins.begin() + cells, 0.0f);
        std::fill(blocked.begin(), blocked.begin() + cells, false);
        const LaneView& view1 = view.Lane(lane);
        for (int i = 0; i < view1.collectableCount; ++i) {
            const Collectable& c = view1.collectables[static_cast<size_t>(i)];
            const int k = static_cast<int>(std::floor(c.z / cell));
            if (k < 0 || k >= cells) continue;
            if (!flying && c.height > 2.0f + kReachAboveApex) continue;
            coins[static_cast<size_t>(k)] += c.isPickup ? kPickupValue : 1.0f;
        }
        if (flying) continue;
        for (int i = 0; i < view1.hazardCount; ++i) {
            const Hazard& h = view1.hazards[static_cast<size_t>(i)];
            if (h.kind != HazardKind::Block) continue;
            const float near = Meeting(h.nearZ, h.approach, v) - kProbeReach;
            const float far = Meeting(h.farZ, h.approach, v) + kProbeReach;
            const int from = std::max(0, static_cast<int>(std::floor(near / cell)));
            const int to = std::min(cells - 1, static_cast<int>(std::floor(far / cell)));
            for (int k = from; k <= to; ++k) blocked[static_cast<size_t>(k)] = true;
        }
    }
    // Coins from a cell to the end of the grid, per lane: a lane change collects the new lane's
    // coins a few steps after it starts, well before it has settled. And the first blocked cell
    // from each cell on, so that a stretch of cells is known open at one look.
    for (int lane = 0; lane < TrackView::kLaneCount; ++lane) {
        auto& after = _after[static_cast<size_t>(lane)];
        auto& nextBlocked = _nextBlocked[static_cast<size_t>(lane)];
        after[static_cast<size_t>(cells)] = 0;
        nextBlocked[static_cast<size_t>(cells)] = cells;
        for (int k = cells - 1; k >= 0; --k) {
            after[static_cast<size_t>(k)] =
                after[static_cast<size_t>(k + 1)] + _coins[static_cast<size_t>(lane)][static_cast<size_t>(k)];
            nextBlocked[static_cast<size_t>(k)] =
                _blocked[static_cast<size_t>(lane)][static_cast<size_t>(k)] ? k : nextBlocked[static_cast<size_t>(k + 1)];
        }
    }
    const int reach = std::min(change, static_cast<int>(std::ceil(v * kCoinReachSeconds / cell)));
    // The value of a lane change from `from` to `to` starting at cell k: the new lane's coins from
    // when it reaches them to when it has settled, then the best from there.
    auto changeValue = [&](int to, int k) {
        const int settled = std::min(cells, k + change);
        const int reached = std::min(cells, k + reach);
        const auto& after = _after[static_cast<size_t>(to)];
        return after[static_cast<size_t>(reached)] - after[static_cast<size_t>(settled)] +
               _best[static_cast<size_t>(to)][static_cast<size_t>(settled)] - kSwitchCost;
    };
    // From the far end back: the best a way can still collect from each cell.
    constexpr float kNoWay = -1e9f;
    for (auto& row : _best) row[static_cast<size_t>(cells)] = 0;
    auto open = [this](int lane, int from, int to) {
        return _nextBlocked[static_cast<size_t>(lane)][static_cast<size_t>(from)] > to;
    };
    for (int k = cells - 1; k >= 0; --k) {
        // Per lane, once for both its neighbours: whether it stays open over a lane change begun
        // at k, and what a change into it begun at k collects (it reads cells after k only).
        const int end = std::min(cells - 1, k + change);
        std::array<bool, TrackView::kLaneCount> openOver{};
        std::array<float, TrackView::kLaneCount> into{};
        for (int lane = 0; lane < TrackView::kLaneCount; ++lane) {
            openOver[static_cast<size_t>(lane)] = open(lane, k, end);
            into[static_cast<size_t>(lane)] = changeValue(lane, k);
        }
        for (int lane = 0; lane < TrackView::kLaneCount; ++lane) {
            float& b = _best[static_cast<size_t>(lane)][static_cast<size_t>(k)];
            if (_blocked[static_cast<size_t>(lane)][static_cast<size_t>(k)]) {
                b = kNoWay;
                continue;
            }
            float next = _best[static_cast<size_t>(lane)][static_cast<size_t>(k + 1)];
            if (openOver[static_cast<size_t>(lane)]) {
                for (int to : {lane - 1, lane + 1}) {
                    if (to < 0 || to >= TrackView::kLaneCount || !openOver[static_cast<size_t>(to)]) continue;
                    next = std::max(next, into[static_cast<size_t>(to)]);
                }
            }
            b = next <= kNoWay * 0.5f ? kNoWay : next + _coins[static_cast<size_t>(lane)][static_cast<size_t>(k)];
        }
    }
    // The first step: staying, or changing lane now.
    const int k = std::min(first, cells - 1);
    const int end = std::min(cells - 1, k + change);
    int lane = -1;
    float top = kNoWay * 0.5f;
    const float stay = _best[static_cast<size_t>(r.lane)][static_cast<size_t>(k)];
    if (stay > top) {
        lane = r.lane;
        top = stay;
    }
    int changeTo = -1;
    float changed = kNoWay;
    for (int to : {r.lane - 1, r.lane + 1}) {
        if (to < 0 || to >= TrackView::kLaneCount || !open(r.lane, k, end) || !open(to, k, end)) continue;
        const float value = changeValue(to, k);
        if (value > changed) {
            changeTo = to;
            changed = value;
        }
    }
    if (changeTo >= 0 && changed > kNoWay * 0.5f && changed >= top - kPathTie) lane = changeTo;
    return lane;
}

PilotAction LaneStrategy::Decide(const TrackView& view, const RunnerState& r) {
    const float v = Speed(r);
    const float reaction = v * kReactionSeconds;
    const float start = reaction;
    for (int lane = 0; lane < TrackView::kLaneCount; ++lane) {
        LanePlan& plan = _plans[static_cast<size_t>(lane)];
        plan = LanePlan{};
        const int swipes = std::abs(lane - r.lane);
        if (swipes > 0) {
            // Leaving the lane it is in, then crossing every lane on the way while it changes.
            bool clear = IsClear(view.Lane(r.lane), r, start - kProbeReach, start + v * kLeaveSeconds);
            const int step = lane > r.lane ? 1 : -1;
            for (int k = 1; clear && k <= swipes; ++k) {
                const float at = start + static_cast<float>(k - 1) * v * kSwipeGapSeconds;
                clear = IsClear(view.Lane(r.lane + k * step), r, at - kProbeReach, at + v * kSwitchSeconds);
            }
            if (!clear) continue;
        }
        Evaluate(view.Lane(lane), r, swipes, plan);
    }
    // The coins' way, when there is one and its first lane change can be made; else the lane that
    // stays passable longest.
    int best = CoinPath(view, r, false);
    if (best < 0 || !_plans[static_cast<size_t>(best)].reachable) best = Best(r);
    if (best < r.lane) return PilotAction::Left;
    if (best > r.lane) return PilotAction::Right;
    const LanePlan& here = _plans[static_cast<size_t>(r.lane)];
    if (here.first != PilotAction::None && here.firstAt <= reaction + v * r.frameSeconds) return here.first;
    return PilotAction::None;
}

PilotAction LaneStrategy::Collect(const TrackView& view, const RunnerState& r) {
    // Nothing blocks a way; coins at any height count.
    const int best = CoinPath(view, r, true);
    if (best >= 0 && best < r.lane) return PilotAction::Left;
    if (best > r.lane) return PilotAction::Right;
    return PilotAction::None;
}

}  // namespace app
