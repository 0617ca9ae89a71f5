/*
 * Advances a runner state by one fixed time step and condenses a state into a 64-bit key.
 * StepRunner changes the state in place and may return false midway, so a search has to try each
 * action on a copy. A step that passes has normalized its state before the probe, which is what
 * lets RunnerStateKey give equal situations equal keys.
 */
#include "game/world/RunnerStep.h"

#include "engine/util/Hash.h"

#include <algorithm>
#include <cmath>

namespace game {

bool StepRunner(RunnerStepState& s, RunnerAction action, const RunnerStepRules& rules, float z, const RunnerObstacles& obstacles) {
    const float dt = rules.StepSeconds;
    auto startSlide = [&s, &rules] {
        s.sliding = true;
        s.slideActive = true;
        s.slideSteps = static_cast<uint16_t>(rules.SlideSteps);
    };
    auto stopSlide = [&s] {
        s.sliding = false;
        s.slideActive = false;
        s.slideSteps = 0;
    };
    // The slide's timer ends between frames; counting it down first is the earlier of the two
    // moments it can end.
    if (s.slideActive) {
        // With SlideSteps at 75 a slide covers the step that starts it and the 74 after it.
        if (s.slideSteps <= 1) {
            stopSlide();
        } else {
            --s.slideSteps;
        }
    }
    // Counted before the swipe is read: a pause of 5 set at one step lets the next swipe through
    // five steps later.
    if (s.block > 0) --s.block;

    // Vertical motion.
    if (s.y > rules.GroundedBelow) {
        // Runs before the swipe, so the landing branch cannot cancel a jump made in this same
        // step. With the default numbers that jump lifts the feet by about 0.18, above
        // GroundedBelow, so the next step already counts as airborne.
        s.vy += rules.Gravity * dt;
    } else {
        s.vy = 0;
        if (s.jumping) {
            s.jumping = false;
            if (s.sliding) startSlide();
        }
    }

    // The swipe.
    switch (action) {
        case RunnerAction::None:
            break;
        case RunnerAction::Left:
        case RunnerAction::Right: {
            if (s.block > 0) return false;
            const int8_t dir = action == RunnerAction::Left ? -1 : 1;
            if (s.switching) {
                // A swipe during a lane change counts from the lane being entered: on the way from
                // lane 1 to lane 2, Left leads back to lane 1 and a second Right is refused.
                s.current = s.target;
                if (dir == s.previousDirection) return false;
            }
            const int lane = s.current + dir;
            if (lane < 0 || lane > 2) return false;
            // Looks at the centre of the neighbouring lane, not beside the runner's momentary x:
            // from lane 1 to the right that is 0 + 2.2.
            const engine::Vec3 side{rules.LaneX(s.current) + rules.LaneSize * dir, s.y, z + rules.SideAhead};
            if (obstacles.Touches(side, rules.SideRadius, s.slideActive)) return false;  // would stumble
            s.previousDirection = dir;
            s.switching = true;
            s.target = static_cast<int8_t>(lane);
            s.block = rules.SwipePause;
            break;
        }
        case RunnerAction::Jump:
            if (s.block > 0 || s.jumping) return false;
            // Clears the slide request as well, otherwise landing would start the slide again.
            if (s.sliding) stopSlide();
            s.jumping = true;
            s.vy = rules.JumpSpeed;
            s.block = rules.SwipePause;
            break;
        case RunnerAction::Slide:
            if (s.block > 0) return false;
            if (s.jumping) {
                // Only the request is set; slideActive stays false until landing, so trigger
                // volumes still count in the air.
                s.sliding = true;
                s.vy = rules.Gravity * 0.75f;  // a slide in the air drops fast and starts on landing
            } else {
                startSlide();
            }
            s.block = rules.SlidePause;
            break;
    }

    // Lateral motion, from where the runner stands before the move.
    float vx = 0;
    if (s.switching) {
        const float tx = rules.LaneX(s.target);
        if (std::fabs(tx - s.x) < rules.LaneArrival) {
            s.x = tx;
            s.switching = false;
            s.current = s.target;
        } else {
            // Speed in proportion to the distance left: 20 x 0.02 closes 40% per step, so 2.2
            // becomes 1.32 after one.
            vx = rules.LaneGain * (tx - s.x);
        }
    }

    // The move (a fall comes to rest on the floor), then the probe where the runner is now.
    s.x += vx * dt;
    // The floor applies to falls only. RestHeight has to stay within GroundedBelow, or the runner
    // would never count as landed.
    s.y = s.vy < 0 ? std::max(rules.RestHeight, s.y + s.vy * dt) : s.y + s.vy * dt;
    s.Normalize();
    // The probe looks at the z reached by this step, but z itself is the caller's to advance.
    const engine::Vec3 probe{s.x, s.y + rules.ProbeHeight, z + rules.Speed * dt};
    return !obstacles.Touches(probe, rules.ProbeRadius, s.slideActive);
}


uint64_t RunnerStateKey(int step, const RunnerStepState& s) {
    uint64_t h = engine::HashMix(0x51ed270b27a3ac8dULL, static_cast<uint64_t>(step));
    h = engine::HashMix(h, engine::FloatBits(s.x));
    h = engine::HashMix(h, engine::FloatBits(s.y));
    h = engine::HashMix(h, engine::FloatBits(s.vy));
    // Each field has its own bits, so none overlaps another. The + 1 keeps a direction of -1 from
    // spilling sign bits over the rest: -1, 0, 1 are stored as 0, 1, 2.
    const uint64_t flags = static_cast<uint64_t>(s.current + 1) | static_cast<uint64_t>(s.target + 1) << 4 |
                           static_cast<uint64_t>(s.previousDirection + 1) << 8 | uint64_t{s.switching} << 12 |
                           uint64_t{s.jumping} << 13 | uint64_t{s.sliding} << 14 | uint64_t{s.slideActive} << 15 |
                           static_cast<uint64_t>(s.block) << 16 | static_cast<uint64_t>(s.slideSteps) << 24;
    return engine::HashMix(h, flags);
}

}  // namespace game
