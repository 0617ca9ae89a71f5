#pragma once
// Handles to tweens and sequences: a slot number and a generation, nothing more. A handle stays
// safe to use after its tween is gone (completed, killed, or its manager shut down): every
// operation on a stale handle does nothing and every query reads false.
//
// The setters return the handle again, so a tween is configured in one fluent expression:
//   Tweens::To(get, set, 1.0f, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete([] {...});
// Configure a tween before it starts; a tween inside a sequence is driven by its sequence only
// (its delay and loops are fixed when it is added; pausing, killing or restarting it alone is
// refused with a warning). Handles act on the current TweenManager.

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/util/InplaceFunction.h"

#include <cstdint>

namespace engine {

class Object;
class TweenManager;
struct TweenSlot;

using TweenCallback = InplaceFunction<void()>;

template <typename Self>
class TweenControls {
public:
    // Seconds to wait before starting; the start value is read when the wait is over.
    Self SetDelay(float seconds) const;
    // `count` plays in all; -1 loops until killed. Inside a sequence, -1 counts as 1.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Real time goes on while the game's time scale is 0 (menus, pause screens).
    Self SetRealTime(bool realTime = true) const;
    Self SetId(TweenId id) const;
    // The object the tween animates: once it is destroyed the tween kills itself silently
    // (no completion) instead of touching it again.
    Self SetTarget(const Object* target) const;
    // Off: the tween stays alive when it completes, so it can be restarted; kill it when done.
    Self SetAutoKill(bool autoKill) const;
    // Once, when the tween starts (after its delay, right after the start value is read).
    Self OnStart(TweenCallback callback) const;
    // Each time the value is set.
    Self OnUpdate(TweenCallback callback) const;
    // When the last loop ends, or on Kill(true).
    Self OnComplete(TweenCallback callback) const;

    Self Pause() const;
    Self Play() const;
    // Back to the start value and play again from the beginning, delay included.
    Self Restart() const;
    // Without completing: the value stays where it is and no completion runs. With: the value
    // jumps to its end (the end of the current loop for endless tweens) and the completion runs.
    void Kill(bool complete = false) const;

    // Active: the tween still exists (not killed, and not completed unless auto-kill is off).
    // Playing: active, neither paused nor completed (a tween waiting out its delay is playing).
    bool IsActive() const;
    bool IsPlaying() const;

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    bool operator==(const TweenControls&) const = default;

protected:
    TweenControls() = default;
    TweenControls(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    // The live slot in the current manager, or null.
    TweenSlot* Lookup() const;

private:
    Self Me() const { return static_cast<const Self&>(*this); }

    uint32_t _slot = 0;  // slot 0 is never issued: a default handle is empty
    uint32_t _generation = 0;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;

    // No effect on shakes, which move on their own curve.
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetEase(EaseCurve curve) const;

private:
    friend class TweenManager;
    friend class SequenceHandle;
    TweenHandle(uint32_t slot, uint32_t generation) : TweenControls(slot, generation) {}
};

// A timeline of tweens and callbacks. Tweens added to it leave the manager's own list and are
// driven by the sequence only. Build a sequence before it starts (in the frame it is created);
// its timing is linear, it has no ease.
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;

    // After everything added so far.
    SequenceHandle Append(TweenHandle tween) const;
    // At the same time as the tween added last.
    SequenceHandle Join(TweenHandle tween) const;
    // At `time` seconds from the sequence's start.
    SequenceHandle Insert(float time, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    // Pushes everything added so far later by `seconds`.
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(TweenCallback callback) const;
    SequenceHandle InsertCallback(float time, TweenCallback callback) const;

    operator TweenHandle() const { return {Slot(), Generation()}; }  // NOLINT: every sequence is a tween

private:
    friend class TweenManager;
    SequenceHandle(uint32_t slot, uint32_t generation) : TweenControls(slot, generation) {}
};

extern template class TweenControls<TweenHandle>;
extern template class TweenControls<SequenceHandle>;

}  // namespace engine
