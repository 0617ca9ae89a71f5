#pragma once
// One entry of the tween pool: a value tween, a shake, a sequence, or a callback placed on a
// sequence's timeline. Internal to the tween module (TweenManager and the handles); callers use
// TweenHandle and the Tweens functions.
//
// Fields the per-frame step reads come first so that stepping a plain tween touches few cache
// lines; the rest (start-time captures, sequence links, shake state) follows.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/ShakeMotion.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <limits>

namespace engine {

enum class TweenKind : uint8_t { Value, Shake, Sequence, Callback };

struct alignas(64) TweenSlot {
    static constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();

    // --- stepped every frame: the first cache line, then the setter in the second
    double elapsed = 0;         // seconds played since creation or restart, delay included
    TweenValue from;            // the current loop-0 ends (moved by incremental sequence loops)
    TweenValue to;              // end value; the Euler change for QuatEulerBy
    int32_t loops = 1;          // -1: endless
    float duration = 0;
    float delay = 0;
    uint32_t generation = 0;
    TweenKind kind = TweenKind::Value;
    TweenValueKind valueKind = TweenValueKind::Float;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool inUse : 1 = false;
    bool killed : 1 = false;     // out of play; released once no callback is running
    bool paused : 1 = false;
    bool started : 1 = false;    // the delay is over and the start value was read
    bool completed : 1 = false;  // only kept when auto-kill is off
    bool realTime : 1 = false;
    bool hasTarget : 1 = false;
    bool autoKill : 1 = true;
    bool hasUpdate : 1 = false;  // onUpdate is set (saves reading its cache line)
    bool hasCurve : 1 = false;   // customEase replaces `ease`
    alignas(64) TweenSetter setter;

    // --- read at start, completion, loop ends
    TweenCallback onUpdate;
    TweenGetter getter;         // empty when the start value was given
    EaseCurve customEase = nullptr;
    TweenCallback onStart;
    TweenCallback onComplete;   // also the action of a sequence callback
    Ref<Object> target;
    TweenId id;
    bool relative = false;      // `to` is a change, added to the start value when it is read
    bool recapture = false;     // an incremental sequence's next loop: read the start again,
                                // keep the first capture for Restart and run no second OnStart
    bool fromGiven = false;
    bool completing = false;    // inside Kill(true), so a callback cannot complete it again
    ShakeKind shakeKind = ShakeKind::Position;
    int64_t completedLoops = 0; // sequences and zero-length endless tweens count loops here
    TweenValue startFrom;       // from/to as first captured, for Restart
    TweenValue startTo;
    TweenValue loopFrom;        // from/to of loop `loopIndex`, for incremental loops
    TweenValue loopTo;
    int64_t loopIndex = 0;
    ShakeMotion shake;

    // --- lists
    uint32_t orderPos = 0;      // index in the manager's play order (top-level tweens only)
    uint32_t nextFree = 0;
    uint32_t nextPending = 0;   // killed, waiting for the end of the outermost manager call
    uint32_t parent = 0;        // the sequence driving this one, if any
    uint32_t firstChild = 0;
    uint32_t lastChild = 0;
    uint32_t prevSibling = 0;
    uint32_t nextSibling = 0;
    double startTime = 0;       // on the parent's timeline
    double span = 0;            // delay + duration × loops, fixed when added to a sequence

    // --- sequence timeline
    double seqDuration = 0;
    double lastAddedTime = 0;   // where Join places the next tween
    double passPos = kBeforeStart;  // progress through the current loop, in play direction
};

}  // namespace engine
