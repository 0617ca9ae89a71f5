#pragma once
// Owns and plays every tween and sequence. The engine owns one and steps it once a frame, after
// the routines (`Advance(gameDelta, realDelta)`); game-time tweens get the scaled frame time and
// so stand still at time scale 0, real-time tweens get the unscaled one.
//
// Tweens live in a pool of slots that grows in fixed blocks and never moves or frees a slot
// while the manager lives: once the pool has warmed up, starting, playing and ending tweens
// allocate nothing. Top-level tweens play in creation order; one created during Advance plays
// from the next Advance. A callback may create, kill or complete any tween, itself included:
// killed slots are released only when the outermost manager call returns.
//
// It does not know about scene objects: a tween's target is any Object, tested for liveness
// before each step. Callers use the Tweens functions (Tweens.h) rather than the creation calls
// here.

#include "engine/tween/ShakeMotion.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct TweenSlot;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager, or null when none is set (the Tweens functions then log an
    // error and return empty handles).
    static TweenManager* Current();
    static void SetCurrent(TweenManager* manager);

    // One frame: every playing tween moves on by its clock's delta.
    void Advance(float gameDelta, float realDelta);

    // Every top-level tween and sequence; with `complete`, each jumps to its end and completes,
    // in play order.
    void KillAll(bool complete = false);
    // Those with this id; returns how many.
    int Kill(TweenId id, bool complete = false);
    // A live, not yet completed top-level tween or sequence has this id.
    bool IsTweening(TweenId id) const;
    // Live top-level tweens and sequences.
    int ActiveCount() const { return _activeCount; }
    // Grows the pool to hold `count` tweens at once, so a later burst does not allocate.
    void Reserve(int count);

    // Creation, through type-erased getters and setters (Tweens.h wraps typed ones).
    // A value tween to `end` (or by `end`, when `relative`), reading its start through `getter`.
    TweenHandle CreateTween(TweenValueKind kind, TweenGetter getter, TweenSetter setter, const TweenValue& end,
                            bool relative, float duration);
    // A value tween with a given start value: nothing is read.
    TweenHandle CreateTweenFrom(TweenValueKind kind, const TweenValue& from, const TweenValue& to, TweenSetter setter,
                                float duration);
    TweenHandle CreateShake(ShakeKind kind, TweenGetter getter, TweenSetter setter, float duration,
                            const ShakeSettings& settings);
    SequenceHandle CreateSequence();

private:
    template <typename>
    friend class TweenControls;
    friend class SequenceHandle;

    struct Busy;

    TweenSlot* Find(uint32_t slot, uint32_t generation);
    const TweenSlot* Find(uint32_t slot, uint32_t generation) const;
    TweenSlot& At(uint32_t index);
    const TweenSlot& At(uint32_t index) const;

    uint32_t Allocate();
    void AddBlock();
    void LinkLast(uint32_t index);
    void Unlink(uint32_t index);
    void CompactOrder();
    void MarkKilled(uint32_t index);
    void Release(uint32_t index);
    void Flush();

    // Handle operations.
    void KillSlot(uint32_t index, bool complete);
    void RestartSlot(uint32_t index);
    void AddToSequence(uint32_t sequence, uint32_t child, double time);
    void AddCallback(uint32_t sequence, TweenCallback callback, double time);
    void ExtendSequence(uint32_t sequence, double seconds, bool atStart);
    bool CanBuild(uint32_t sequence, const char* operation) const;
    bool IsPlayingSlot(uint32_t index) const;

    // Playing.
    void Step(uint32_t index, double delta);
    void FinishToEnd(uint32_t index);
    void PlayToEnd(uint32_t index);
    bool Begin(uint32_t index);
    bool GotoValue(uint32_t index, double position);
    bool Apply(uint32_t index, int64_t loop, float progress);
    bool ApplyStart(uint32_t index);
    bool SequenceTo(uint32_t index, double position);
    bool RenderForward(uint32_t sequence, double from, double to);
    bool RenderBackward(uint32_t sequence, double from, double to);
    void RenderChild(uint32_t child, double local, bool backward);
    bool PrepareNextLoop(uint32_t sequence);
    void ResetCaptures(uint32_t index);
    bool Alive(uint32_t index) const;
    bool TargetAlive(const TweenSlot& slot) const;

    static constexpr uint32_t kBlockShift = 8;
    static constexpr uint32_t kBlockSize = 1u << kBlockShift;

    std::vector<std::unique_ptr<TweenSlot[]>> _blocks;
    uint32_t _slotCount = 0;    // slots handed out so far (slot 0 is reserved)
    uint32_t _freeHead = 0;
    // Top-level tweens in creation order, as slot numbers. An array rather than a linked list,
    // so stepping walks memory ahead of itself instead of chasing links; removal leaves a 0
    // that CompactOrder squeezes out once no callback is running.
    std::vector<uint32_t> _order;
    size_t _orderHoles = 0;
    uint32_t _pendingHead = 0;
    int _busy = 0;
    int _activeCount = 0;
};

}  // namespace engine
