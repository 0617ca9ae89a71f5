/*
 * Does the arithmetic on packed values kind by kind: blending at an eased progress, taking and
 * applying a change, and moving a pair by whole loops. Vector kinds work component by component;
 * rotations are unpacked to quaternions and multiplied on the right, so a change turns in the
 * start rotation's own frame. For QuatEulerBy the `to` record stays an Euler change throughout and
 * is never read as a rotation.
 */
#include "engine/tween/TweenValue.h"

#include <cmath>

namespace engine {

namespace {

Quat AsQuat(const TweenValue& t) { return TweenTraits<Quat>::Unpack(t); }
Vec3 AsEuler(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }

// Products of many unit quaternions drift off unit length; long incremental runs renormalize.
TweenValue PackUnit(Quat q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A zero length cannot be divided by, so a default Quat takes its place.
    return TweenTraits<Quat>::Pack(len > 0 ? Quat{q.x / len, q.y / len, q.z / len, q.w / len} : Quat{});
}

}  // namespace

TweenValue InterpolateTweenValue(TweenValueKind kind, const TweenValue& from, const TweenValue& to, float t) {
    switch (kind) {
        case TweenValueKind::Quat: return TweenTraits<Quat>::Pack(Slerp(AsQuat(from), AsQuat(to), t));
        case TweenValueKind::QuatEulerBy:
            // The angles are scaled before the quaternion is built: 360 degrees at t = 0.5 is a
            // turn of 180. A slerp between the end rotations would see no turn, as they are the
            // same orientation.
            return TweenTraits<Quat>::Pack(AsQuat(from) * Quat::Euler(AsEuler(to) * t));
        case TweenValueKind::Float:
            return {{from.v[0] + (to.v[0] - from.v[0]) * t, 0, 0, 0}};
        case TweenValueKind::Vec2:
        case TweenValueKind::Vec3:
        case TweenValueKind::Color:
            break;
    }
    // Unused components are zero in both ends, so one loop serves every vector kind.
    TweenValue out;
    for (int i = 0; i < 4; ++i) out.v[i] = from.v[i] + (to.v[i] - from.v[i]) * t;
    return out;
}

TweenValue TweenChangeBetween(TweenValueKind kind, const TweenValue& from, const TweenValue& to) {
    if (kind == TweenValueKind::Quat) return TweenTraits<Quat>::Pack(AsQuat(from).Inverse() * AsQuat(to));
    if (kind == TweenValueKind::QuatEulerBy) return to;
    TweenValue out;
    for (int i = 0; i < 4; ++i) out.v[i] = to.v[i] - from.v[i];
    return out;
}

TweenValue ApplyTweenChange(TweenValueKind kind, const TweenValue& from, const TweenValue& change) {
    if (kind == TweenValueKind::Quat) return PackUnit(AsQuat(from) * AsQuat(change));
    if (kind == TweenValueKind::QuatEulerBy) return change;
    TweenValue out;
    for (int i = 0; i < 4; ++i) out.v[i] = from.v[i] + change.v[i];
    return out;
}

void ShiftTweenLoop(TweenValueKind kind, TweenValue& from, TweenValue& to, int64_t steps) {
    if (steps == 0) return;
    switch (kind) {
        case TweenValueKind::Quat: {
            // One loop turns by delta = from⁻¹·to (in the rotation's own frame).
            Quat f = AsQuat(from);
            Quat t = AsQuat(to);
            const Quat delta = f.Inverse() * t;
            const Quat step = steps > 0 ? delta : delta.Inverse();
            for (int64_t i = 0; i < (steps > 0 ? steps : -steps); ++i) {
                // After one forward step f is the old t, since from · from⁻¹ · to = to.
                f = f * step;
                t = t * step;
            }
            from = PackUnit(f);
            to = PackUnit(t);
            return;
        }
        case TweenValueKind::QuatEulerBy: {
            // `to` is the change itself and equal for every loop, so only `from` moves.
            const Quat turn = Quat::Euler(AsEuler(to));
            const Quat step = steps > 0 ? turn : turn.Inverse();
            Quat f = AsQuat(from);
            for (int64_t i = 0; i < (steps > 0 ? steps : -steps); ++i) f = f * step;
            from = PackUnit(f);
            return;
        }
        case TweenValueKind::Float:
        case TweenValueKind::Vec2:
        case TweenValueKind::Vec3:
        case TweenValueKind::Color:
            break;
    }
    const auto n = static_cast<float>(steps);
    for (int i = 0; i < 4; ++i) {
        // Read before either end moves. From 2 to 5 with two steps, the change is 3 and the pair
        // becomes 8 and 11.
        const float change = to.v[i] - from.v[i];
        from.v[i] += change * n;
        to.v[i] += change * n;
    }
}

}  // namespace engine
