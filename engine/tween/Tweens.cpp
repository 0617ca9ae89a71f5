/*
 * Forwards calls to the current tween manager; without one, asking for a sequence logs an error
 * and returns an empty handle, while killing and querying quietly do nothing.
 */
#include "engine/tween/Tweens.h"

#include "engine/util/Log.h"

namespace engine::Tweens {

bool HasManager() {
    if (TweenManager::Current() != nullptr) return true;
    Log::Error("Tween requested while no tween manager is running");
    return false;
}

SequenceHandle Sequence() {
    if (!HasManager()) return {};
    return TweenManager::Current()->CreateSequence();
}

void KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Current()) m->KillAll(complete);
}

int Kill(TweenId id, bool complete) {
    TweenManager* m = TweenManager::Current();
    // Without a manager there is nothing to kill, so the count is 0.
    return m != nullptr ? m->Kill(id, complete) : 0;
}

bool IsTweening(TweenId id) {
    const TweenManager* m = TweenManager::Current();
    return m != nullptr && m->IsTweening(id);
}

}  // namespace engine::Tweens
