#pragma once
// The values a tween can animate, packed into one small fixed-size record so that the tween pool
// stores every kind alike: float, Vec2, Vec3, Color and Quat (rotations).
//
// Getters and setters are type-erased into TweenGetter / TweenSetter around the caller's typed
// callable; the wrapper adds nothing to the callable's size, so the same inline capacity holds.
// This header also holds the arithmetic every kind needs: interpolation, and the per-loop shift
// of incremental loops. It knows nothing about timing.

#include "engine/util/InplaceFunction.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

enum class TweenValueKind : uint8_t {
    Float,
    Vec2,
    Vec3,
    Color,
    Quat,         // start and end rotations, along the shorter arc
    QuatEulerBy,  // a start rotation turned by Euler angles (any size, so a full turn is possible)
};

struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

using TweenGetter = InplaceFunction<void(TweenValue&)>;
using TweenSetter = InplaceFunction<void(const TweenValue&)>;

template <typename T>
struct TweenTraits {
    static constexpr bool kTweenable = false;
};

template <>
struct TweenTraits<float> {
    static constexpr bool kTweenable = true;
    static constexpr TweenValueKind kKind = TweenValueKind::Float;
    static TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
    static float Unpack(const TweenValue& t) { return t.v[0]; }
};

template <>
struct TweenTraits<Vec2> {
    static constexpr bool kTweenable = true;
    static constexpr TweenValueKind kKind = TweenValueKind::Vec2;
    static TweenValue Pack(Vec2 a) { return {{a.x, a.y, 0, 0}}; }
    static Vec2 Unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};

template <>
struct TweenTraits<Vec3> {
    static constexpr bool kTweenable = true;
    static constexpr TweenValueKind kKind = TweenValueKind::Vec3;
    static TweenValue Pack(Vec3 a) { return {{a.x, a.y, a.z, 0}}; }
    static Vec3 Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};

template <>
struct TweenTraits<Color> {
    static constexpr bool kTweenable = true;
    static constexpr TweenValueKind kKind = TweenValueKind::Color;
    static TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static Color Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

template <>
struct TweenTraits<Quat> {
    static constexpr bool kTweenable = true;
    static constexpr TweenValueKind kKind = TweenValueKind::Quat;
    static TweenValue Pack(Quat q) { return {{q.x, q.y, q.z, q.w}}; }
    static Quat Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

template <typename T>
concept Tweenable = TweenTraits<T>::kTweenable;

template <Tweenable T, typename Getter>
TweenGetter WrapTweenGetter(Getter&& getter) {
    return [g = std::forward<Getter>(getter)](TweenValue& out) mutable { out = TweenTraits<T>::Pack(g()); };
}

template <Tweenable T, typename Setter>
TweenSetter WrapTweenSetter(Setter&& setter) {
    return [s = std::forward<Setter>(setter)](const TweenValue& in) mutable { s(TweenTraits<T>::Unpack(in)); };
}

// The value at eased progress `t` between `from` and `to`. For QuatEulerBy, `to` holds the Euler
// change in degrees (x, y, z).
TweenValue InterpolateTweenValue(TweenValueKind kind, const TweenValue& from, const TweenValue& to, float t);

// What a tween from `from` to `to` changes: the difference for the vector kinds, the turn
// from⁻¹·to for Quat, the Euler change itself for QuatEulerBy.
TweenValue TweenChangeBetween(TweenValueKind kind, const TweenValue& from, const TweenValue& to);
// The end of a tween that makes `change` from `from` (the inverse of TweenChangeBetween).
TweenValue ApplyTweenChange(TweenValueKind kind, const TweenValue& from, const TweenValue& change);

// Moves a (from, to) pair by one loop's change, forwards (`steps` > 0) or backwards, the way
// incremental loops do: the next loop starts where this one ends.
void ShiftTweenLoop(TweenValueKind kind, TweenValue& from, TweenValue& to, int64_t steps);

}  // namespace engine
