/*
 * Runs the shared runner step against a short list of boxes, wrapped in an adapter that answers
 * the step's touch queries with sphere-against-box tests.
 */
#include "app/autopilot/MotionModel.h"

#include <algorithm>

namespace app {

namespace {

float DistanceSquared(engine::Vec3 p, const ObstacleBox& b) {
    // Within the box's extent both differences are negative or zero, so 0 wins: for a box from 1
    // to 3, x = 5 gives 2 and x = 2 gives 0.
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

bool StepMotion(MotionState& s, PilotAction action, const MotionRules& rules, float z, const StepObstacles& near) {
    struct NearBoxes final : game::RunnerObstacles {
        const StepObstacles& near;
        explicit NearBoxes(const StepObstacles& n) : near(n) {}
        bool Touches(engine::Vec3 centre, float radius, bool passTriggers) const override {
            const float r2 = radius * radius;
            for (int i = 0; i < near.count; ++i) {
                const ObstacleBox& b = near.boxes[i];
                if (passTriggers && b.trigger) continue;
                // Squared lengths spare a root; a distance exactly equal to the radius counts as
                // touching.
                if (DistanceSquared(centre, b) <= r2) return true;
            }
            return false;
        }
    };
    return game::StepRunner(s, action, rules, z, NearBoxes(near));
}

}  // namespace app
