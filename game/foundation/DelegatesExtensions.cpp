#include "game/foundation/DelegatesExtensions.h"

#include <cmath>

namespace game {

namespace {

engine::detail::WaitAwaiter Wait(float seconds, bool realTime) {
    return realTime ? engine::WaitForRealSeconds(seconds) : engine::WaitForSeconds(seconds);
}

engine::Routine DelayedCall(DelayedAction onComplete, float delay, DelayedUpdate onUpdate, std::optional<float> deltaDelay,
                            float delayBeforeComplete, DelayedWaitCheck extraWaitCheck, bool ignoreTimeScale) {
    float tick = deltaDelay ? *deltaDelay : std::fmod(delay, 1.0f);
    if (tick <= 0.0f) tick = 1.0f;
    if (extraWaitCheck) {
        while (extraWaitCheck(true)) co_await engine::NextFrame();
    }
    // Summed in floats tick by tick: the number of ticks is what these sums give (2.3 s in
    // ticks of 0.3 s is 8 ticks, the eighth sum being the first not below 2.3).
    float elapsed = 0.0f;
    while (elapsed < delay) {
        elapsed += tick;
        if (onUpdate) onUpdate(elapsed);
        co_await Wait(tick, ignoreTimeScale);
    }
    if (delayBeforeComplete > 0.0f) co_await Wait(delayBeforeComplete, ignoreTimeScale);
    else co_await engine::NextFrame();
    if (onComplete) onComplete();
}

}  // namespace

engine::RoutineHandle InvokeAfter(engine::Component& owner, DelayedAction onComplete, float delay, DelayedUpdate onUpdate,
                                  std::optional<float> deltaDelay, float delayBeforeComplete,
                                  DelayedWaitCheck extraWaitCheck, bool ignoreTimeScale) {
    return owner.StartRoutine(DelayedCall(std::move(onComplete), delay, std::move(onUpdate), deltaDelay,
                                          delayBeforeComplete, std::move(extraWaitCheck), ignoreTimeScale));
}

}  // namespace game
