/*
 * Builds node tweens from one pattern: take a weak Ref to the node's owner, wrap a getter and a
 * setter around it, pass both to a generic builder in Tweens, and set the owner as the target. The
 * getter and setter look the node up through the owner on every call and capture no node pointer.
 * The variants differ in which pair of accessors they use and in which generic builder receives
 * them.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/core/PositionNode.h"
#include "engine/core/SceneObject.h"

namespace engine::Tweens {

namespace {

// The node of a still-living owner; the manager checks the target before every read and write,
// so `fallback` only shows when a getter or setter is reached some other way.
template <typename F, typename R>
auto OnNode(Ref<SceneObject> owner, F f, R fallback) {
    // R is deduced from the fallback, so the fallback also sets the getter's result type: 0.0f
    // makes a float getter and Vec3{} a vector one. The explicit return type makes both branches
    // return by value.
    return [owner, f, fallback]() -> R {
        SceneObject* o = owner.Get();
        return o != nullptr ? f(o->Node()) : fallback;
    };
}

// The writing counterpart of OnNode: once the owner is gone, a write is dropped. The value
// parameter is generic, so one wrapper serves floats, vectors and quaternions, as long as f
// accepts them.
template <typename F>
auto ToNode(Ref<SceneObject> owner, F f) {
    return [owner, f](auto value) {
        if (SceneObject* o = owner.Get()) f(o->Node(), value);
    };
}

// Gives a pointer because the callers initialise a Ref from it. The node has to be alive here,
// while the tween is being created; later access goes through the Ref.
SceneObject* OwnerOf(PositionNode& node) { return &node.Owner(); }

// Returns a reference so that the caller can assign to the component in place. Any axis other than
// 0 or 1 selects z.
float& AxisOf(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// One world axis only, leaving the others to whatever else moves the node.
TweenHandle MoveAlong(PositionNode& node, int axis, float end, float duration) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return To(OnNode(owner, [axis](PositionNode& n) { return n.Position()[axis]; }, 0.0f),
              ToNode(owner,
                     [axis](PositionNode& n, float value) {
                         // Reads the position again at every write instead of keeping the one from
                         // the start. With the node at (1, 2, 3), a value of 5 on axis 0 writes
                         // (5, 2, 3), and a change made to y or z between two writes survives.
                         Vec3 p = n.Position();
                         AxisOf(p, axis) = value;
                         n.SetPosition(p);
                     }),
              end, duration)
        .SetTarget(owner.Get());
}

}  // namespace

TweenHandle Move(PositionNode& node, Vec3 end, float duration) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return To(OnNode(owner, [](PositionNode& n) { return n.Position(); }, Vec3{}),
              ToNode(owner, [](PositionNode& n, Vec3 v) { n.SetPosition(v); }), end, duration)
        .SetTarget(owner.Get());
}

// The axis number is used twice in MoveAlong, as an index into Position() and as the selector in
// AxisOf, so both must keep the order x, y, z.
TweenHandle MoveX(PositionNode& node, float end, float duration) { return MoveAlong(node, 0, end, duration); }
TweenHandle MoveY(PositionNode& node, float end, float duration) { return MoveAlong(node, 1, end, duration); }
TweenHandle MoveZ(PositionNode& node, float end, float duration) { return MoveAlong(node, 2, end, duration); }

// Getter and setter must use the same space. The start is read through one and values are written
// through the other, so pairing a local read with a world write could make the node jump.
TweenHandle LocalMove(PositionNode& node, Vec3 end, float duration) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return To(OnNode(owner, [](PositionNode& n) { return n.LocalPosition(); }, Vec3{}),
              ToNode(owner, [](PositionNode& n, Vec3 v) { n.SetLocalPosition(v); }), end, duration)
        .SetTarget(owner.Get());
}

TweenHandle Rotate(PositionNode& node, Quat end, float duration) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return To(OnNode(owner, [](PositionNode& n) { return n.Rotation(); }, Quat{}),
              ToNode(owner, [](PositionNode& n, Quat q) { n.SetRotation(q); }), end, duration)
        .SetTarget(owner.Get());
}

TweenHandle LocalRotate(PositionNode& node, Quat end, float duration) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return To(OnNode(owner, [](PositionNode& n) { return n.LocalRotation(); }, Quat{}),
              ToNode(owner, [](PositionNode& n, Quat q) { n.SetLocalRotation(q); }), end, duration)
        .SetTarget(owner.Get());
}

// Uses RotateBy because an end quaternion cannot express the size of a turn: 360 degrees ends at
// the starting orientation, and 270 degrees would be taken as 90 the other way along the shorter
// arc. The angles are therefore a change, not an end value.
TweenHandle LocalRotateBy(PositionNode& node, Vec3 eulerDegrees, float duration) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return RotateBy(OnNode(owner, [](PositionNode& n) { return n.LocalRotation(); }, Quat{}),
                    ToNode(owner, [](PositionNode& n, Quat q) { n.SetLocalRotation(q); }), eulerDegrees, duration)
        .SetTarget(owner.Get());
}

// Animates the local scale. The fallback is one rather than zero, so a read without an owner
// reports an unscaled node, not one collapsed to nothing.
TweenHandle Scale(PositionNode& node, Vec3 end, float duration) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return To(OnNode(owner, [](PositionNode& n) { return n.LocalScale(); }, Vec3::One()),
              ToNode(owner, [](PositionNode& n, Vec3 v) { n.SetLocalScale(v); }), end, duration)
        .SetTarget(owner.Get());
}

// Sets all three axes to the same end, so a node scaled (1, 2, 1) loses its proportions on the
// way.
TweenHandle Scale(PositionNode& node, float end, float duration) { return Scale(node, Vec3{end, end, end}, duration); }

// The inner call is not recursive: its first two arguments are a getter and a setter, which select
// the generic overload in Tweens.
TweenHandle ShakePosition(PositionNode& node, float duration, ShakeStrength strength, int vibrato, float randomness,
                          bool fadeOut) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return Tweens::ShakePosition(OnNode(owner, [](PositionNode& n) { return n.LocalPosition(); }, Vec3{}),
                                 ToNode(owner, [](PositionNode& n, Vec3 v) { n.SetLocalPosition(v); }), duration,
                                 strength, vibrato, randomness, fadeOut)
        .SetTarget(owner.Get());
}

TweenHandle ShakeRotation(PositionNode& node, float duration, ShakeStrength strength, int vibrato, float randomness,
                          bool fadeOut) {
    const Ref<SceneObject> owner = OwnerOf(node);
    return Tweens::ShakeRotation(OnNode(owner, [](PositionNode& n) { return n.LocalRotation(); }, Quat{}),
                                 ToNode(owner, [](PositionNode& n, Quat q) { n.SetLocalRotation(q); }), duration,
                                 strength, vibrato, randomness, fadeOut)
        .SetTarget(owner.Get());
}

}  // namespace engine::Tweens
