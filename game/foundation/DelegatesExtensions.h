#pragma once
// Raising channels and calling optional callbacks (`SafeInvoke`), and the delayed call
// (`InvokeAfter`).
//
// SafeInvoke calls every listener of a channel in subscription order with the arguments given,
// and does nothing for a channel without listeners; for a single optional callback it calls it
// when it is set. Every channel raise in the game goes through it, so "nobody listens" is never
// an error. It serves channels and event lists of any arity (the game uses none to four).
//
// InvokeAfter runs `onComplete` after `delay` seconds on a routine of `owner`, which stops with
// the owner (disabled or destroyed). The delay is counted in ticks:
//   1. tick = deltaDelay when given, else delay modulo 1; a tick <= 0 becomes 1;
//   2. while extraWaitCheck(true) holds, wait a frame;
//   3. elapsed = 0; while elapsed < delay: elapsed += tick, onUpdate(elapsed), wait one tick;
//   4. wait delayBeforeComplete (0: the next frame), then onComplete.
// Waits count game time (so nothing completes while the time scale is 0) unless
// ignoreTimeScale. With the defaults the wait is the delay rounded up to whole ticks plus one
// frame: 0.1 s and 1 s take 0.1 s and 1 s; 2.3 s takes 8 ticks of 0.3 s.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/util/InplaceFunction.h"

#include <functional>
#include <optional>
#include <utility>

namespace game {

template <typename... Args, typename... Values>
void SafeInvoke(engine::Channel<Args...>& channel, Values&&... args) {
    if (channel.HasListeners()) channel.Raise(std::forward<Values>(args)...);
}

template <typename... Args, size_t Capacity, typename... Values>
void SafeInvoke(const engine::InplaceFunction<void(Args...), Capacity>& callback, Values&&... args) {
    if (callback) callback(std::forward<Values>(args)...);
}

template <typename... Args, typename... Values>
void SafeInvoke(const std::function<void(Args...)>& callback, Values&&... args) {
    if (callback) callback(std::forward<Values>(args)...);
}

using DelayedAction = engine::InplaceFunction<void()>;
using DelayedUpdate = engine::InplaceFunction<void(float elapsed)>;
using DelayedWaitCheck = engine::InplaceFunction<bool(bool)>;

engine::RoutineHandle InvokeAfter(engine::Component& owner, DelayedAction onComplete, float delay,
                                  DelayedUpdate onUpdate = {}, std::optional<float> deltaDelay = std::nullopt,
                                  float delayBeforeComplete = 0.0f, DelayedWaitCheck extraWaitCheck = {},
                                  bool ignoreTimeScale = false);

}  // namespace game
