#pragma once
// The tweening facility as callers use it: make tweens, shakes and sequences on the current
// TweenManager, and kill them.
//
//   Tweens::To([this] { return _alpha; }, [this](float a) { _alpha = a; }, 1.0f, 0.2f)
//       .SetRealTime().SetId("PanelActivate").OnComplete([this] { Shown(); });
//
// Getters and setters are any callables (stored inline, so at most 48 bytes of capture). The
// getter is called once, when the tween starts after its delay, so tweens chained one after
// another each start from where the last one left the value. The type animated is the getter's
// return type: float, Vec2, Vec3, Color or Quat. Tweens on scene nodes are in NodeTweens.h.
// Without a current manager every call logs an error and returns an empty handle.

#include "engine/tween/ShakeMotion.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

#include <type_traits>
#include <utility>

namespace engine::Tweens {

// Logs the missing manager; true when there is one.
bool HasManager();

template <typename Getter>
using GetterValue = std::decay_t<std::invoke_result_t<Getter&>>;

// From the getter's value at start to `end` over `duration` seconds.
template <typename Getter, typename Setter, typename T = GetterValue<Getter>>
    requires Tweenable<T> && std::is_invocable_v<Setter&, T>
TweenHandle To(Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
    if (!HasManager()) return {};
    return TweenManager::Current()->CreateTween(TweenTraits<T>::kKind, WrapTweenGetter<T>(std::move(getter)),
                                                WrapTweenSetter<T>(std::move(setter)), TweenTraits<T>::Pack(end),
                                                false, duration);
}

// From the getter's value at start to that value + `change` (not for rotations: see RotateBy).
template <typename Getter, typename Setter, typename T = GetterValue<Getter>>
    requires Tweenable<T> && (!std::is_same_v<T, Quat>) && std::is_invocable_v<Setter&, T>
TweenHandle By(Getter getter, Setter setter, std::type_identity_t<T> change, float duration) {
    if (!HasManager()) return {};
    return TweenManager::Current()->CreateTween(TweenTraits<T>::kKind, WrapTweenGetter<T>(std::move(getter)),
                                                WrapTweenSetter<T>(std::move(setter)), TweenTraits<T>::Pack(change),
                                                true, duration);
}

// Turns the rotation read at start by Euler angles in degrees; any angle, so 360 is a full turn.
template <typename Getter, typename Setter>
    requires std::is_same_v<GetterValue<Getter>, Quat> && std::is_invocable_v<Setter&, Quat>
TweenHandle RotateBy(Getter getter, Setter setter, Vec3 eulerDegrees, float duration) {
    if (!HasManager()) return {};
    return TweenManager::Current()->CreateTween(TweenValueKind::QuatEulerBy, WrapTweenGetter<Quat>(std::move(getter)),
                                                WrapTweenSetter<Quat>(std::move(setter)),
                                                TweenTraits<Vec3>::Pack(eulerDegrees), false, duration);
}

// From a given start value: a fill running 1 to 0, a timer's value 0 to its length.
template <typename T, typename Setter>
    requires Tweenable<T> && std::is_invocable_v<Setter&, T>
TweenHandle FromTo(T from, std::type_identity_t<T> to, float duration, Setter setter) {
    if (!HasManager()) return {};
    return TweenManager::Current()->CreateTweenFrom(TweenTraits<T>::kKind, TweenTraits<T>::Pack(from),
                                                    TweenTraits<T>::Pack(to), WrapTweenSetter<T>(std::move(setter)),
                                                    duration);
}

// A strength given as one number shakes every axis alike.
struct ShakeStrength {
    ShakeStrength(float s) : value{s, s, s} {}  // NOLINT
    ShakeStrength(Vec3 v) : value(v) {}         // NOLINT
    Vec3 value;
};

// Shakes a position about its value at start and returns it there at the end.
template <typename Getter, typename Setter>
    requires std::is_same_v<GetterValue<Getter>, Vec3> && std::is_invocable_v<Setter&, Vec3>
TweenHandle ShakePosition(Getter getter, Setter setter, float duration, ShakeStrength strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true) {
    if (!HasManager()) return {};
    return TweenManager::Current()->CreateShake(ShakeKind::Position, WrapTweenGetter<Vec3>(std::move(getter)),
                                                WrapTweenSetter<Vec3>(std::move(setter)), duration,
                                                {strength.value, vibrato, randomness, fadeOut});
}

// Shakes a rotation about its value at start by up to `strength` degrees per axis.
template <typename Getter, typename Setter>
    requires std::is_same_v<GetterValue<Getter>, Quat> && std::is_invocable_v<Setter&, Quat>
TweenHandle ShakeRotation(Getter getter, Setter setter, float duration, ShakeStrength strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true) {
    if (!HasManager()) return {};
    return TweenManager::Current()->CreateShake(ShakeKind::Rotation, WrapTweenGetter<Quat>(std::move(getter)),
                                                WrapTweenSetter<Quat>(std::move(setter)), duration,
                                                {strength.value, vibrato, randomness, fadeOut});
}

// An empty sequence, playing from the next frame once built.
SequenceHandle Sequence();

// Every tween and sequence (a scene reload, a return to the home screen).
void KillAll(bool complete = false);
// Those carrying `id`; returns how many.
int Kill(TweenId id, bool complete = false);
bool IsTweening(TweenId id);

}  // namespace engine::Tweens
