/*
 * Advances a runner by one time step under one swipe and tells whether it gets through. StepMotion
 * works in a set order: slide timer, vertical speed, swipe, sideways speed, move, then a probe at
 * the new position; later stages read what earlier ones left in the state. It returns false when
 * the swipe is refused or the probe touches an obstacle, and the state may by then be partly
 * changed.
 */
#include "app/MotionModel.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// On each axis at most one of the two differences is positive, and inside the box the 0 wins: for
// a box from 0 to 1, x = 3 gives 2 and x = 0.5 gives 0.
float DistanceSquared(engine::Vec3 p, const ObstacleBox& b) {
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return dx * dx + dy * dy + dz * dz;
}

bool Touches(engine::Vec3 centre, float radius, const StepObstacles& near, bool passTriggers) {
    const float r2 = radius * radius;
    for (int i = 0; i < near.count; ++i) {
        const ObstacleBox& b = near.boxes[i];
        if (passTriggers && b.trigger) continue;
        if (DistanceSquared(centre, b) <= r2) return true;
    }
    return false;
}

void StartSlide(MotionState& s, const MotionRules& rules) {
    s.sliding = true;
    s.slideActive = true;
    s.slideSteps = static_cast<uint16_t>(rules.SlideSteps);
}

void StopSlide(MotionState& s) {
    s.sliding = false;
    s.slideActive = false;
    s.slideSteps = 0;
}

}  // namespace

bool StepMotion(MotionState& s, PilotAction action, const MotionRules& rules, float z, const StepObstacles& near) {
    const float dt = rules.StepSeconds;
    // The slide's timer ends between frames; counting it down first is the earlier of the two
    // moments it can end.
    if (s.slideActive) {
        // With SlideSteps at 3 the counter goes 3, 2, 1 and the slide ends in the third step after
        // it began.
        if (s.slideSteps <= 1) {
            StopSlide(s);
        } else {
            --s.slideSteps;
        }
    }

    // Vertical motion.
    if (s.y > rules.GroundedBelow) {
        s.vy += rules.Gravity * dt;
    } else {
        s.vy = 0;
        // On the floor a jump is over. A slide swiped in the air has only set `sliding`; its timer
        // starts here, at full length.
        if (s.jumping) {
            s.jumping = false;
            if (s.sliding) StartSlide(s, rules);
        }
    }

    // The swipe.
    switch (action) {
        case PilotAction::None:
            break;
        case PilotAction::Left:
        case PilotAction::Right: {
            const int8_t dir = action == PilotAction::Left ? -1 : 1;
            // A swipe during a lane change counts from the lane being entered: on the way from 1
            // to 2, Left aims at 1 again and a second Right is refused.
            if (s.switching) {
                s.current = s.target;
                if (dir == s.previousDirection) return false;
            }
            const int lane = s.current + dir;
            if (lane < 0 || lane > 2) return false;
            const engine::Vec3 side{rules.LaneX(s.current) + rules.LaneSize * dir, s.y, z + rules.SideAhead};
            if (Touches(side, rules.SideRadius, near, s.slideActive)) return false;
            s.previousDirection = dir;
            s.switching = true;
            s.target = static_cast<int8_t>(lane);
            break;
        }
        case PilotAction::Jump:
            if (s.jumping) return false;
            if (s.sliding) StopSlide(s);
            s.jumping = true;
            s.vy = rules.JumpSpeed;
            break;
        case PilotAction::Slide:
            if (s.jumping) {
                s.sliding = true;
                s.vy = rules.Gravity * 0.75f;
            } else {
                StartSlide(s, rules);
            }
            break;
    }

    // Lateral motion, from where the runner stands before the move.
    float vx = 0;
    if (s.switching) {
        const float tx = rules.LaneX(s.target);
        // Close enough, x snaps to the lane: the speed shrinks with the distance left, so the
        // runner would otherwise only creep towards it.
        if (std::fabs(tx - s.x) < rules.LaneArrival) {
            s.x = tx;
            s.switching = false;
            s.current = s.target;
        } else {
            vx = rules.LaneGain * (tx - s.x);
        }
    }

    // The move (a falling capsule comes to rest on the floor), then the probe where the runner
    // is now.
    s.x += vx * dt;
    s.y = s.vy < 0 ? std::max(rules.RestHeight, s.y + s.vy * dt) : s.y + s.vy * dt;
    if (!s.switching) s.previousDirection = 0;
    const engine::Vec3 probe{s.x, s.y + rules.ProbeHeight, z + rules.Speed * dt};
    return !Touches(probe, rules.ProbeRadius, near, s.slideActive);
}

}  // namespace app
