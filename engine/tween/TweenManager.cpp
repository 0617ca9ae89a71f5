#include "engine/tween/TweenManager.h"

#include "engine/tween/TweenSlot.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

TweenManager* gCurrent = nullptr;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

uint32_t NextGeneration(uint32_t generation) {
    ++generation;
    return generation == 0 ? 1 : generation;  // generation 0 marks an empty handle
}

bool IsAnimated(const TweenSlot& s) { return s.kind == TweenKind::Value || s.kind == TweenKind::Shake; }

// A loop count for the loops played so far plus the current one, so that an endless tween can
// be completed at the end of the loop it is in.
int32_t LoopsThrough(int64_t loopIndex) {
    return static_cast<int32_t>(std::min<int64_t>(loopIndex + 1, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Every entry point that may run a caller's getter, setter or callback holds one of these, so a
// kill inside a callback only marks the slot; the outermost one releases what was killed.
struct TweenManager::Busy {
    explicit Busy(TweenManager& manager) : m(manager) { ++m._busy; }
    ~Busy() {
        if (--m._busy == 0) m.Flush();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    TweenManager& m;
};

TweenManager::TweenManager() {
    AddBlock();
    _slotCount = 1;  // slot 0 stays unused: a default handle names it
    // The play order of the first block's tweens is made now, not in the middle of play.
    Reserve(static_cast<int>(kBlockSize) - 1);
}

TweenManager::~TweenManager() {
    if (gCurrent == this) gCurrent = nullptr;
}

TweenManager* TweenManager::Current() { return gCurrent; }

void TweenManager::SetCurrent(TweenManager* manager) { gCurrent = manager; }

TweenSlot& TweenManager::At(uint32_t index) { return _blocks[index >> kBlockShift][index & (kBlockSize - 1)]; }

const TweenSlot& TweenManager::At(uint32_t index) const {
    return _blocks[index >> kBlockShift][index & (kBlockSize - 1)];
}

// --- pool

void TweenManager::AddBlock() { _blocks.push_back(std::make_unique<TweenSlot[]>(kBlockSize)); }

void TweenManager::Reserve(int count) {
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    while (_blocks.size() * kBlockSize < wanted + 1) AddBlock();
    // The play order also holds the holes CompactOrder leaves, up to a quarter of its length.
    _order.reserve(wanted + wanted / 3 + 1);
}

uint32_t TweenManager::Allocate() {
    uint32_t index;
    if (_freeHead != 0) {
        index = _freeHead;
        _freeHead = At(index).nextFree;
        At(index).nextFree = 0;
    } else {
        if (_slotCount == _blocks.size() * kBlockSize) AddBlock();
        index = _slotCount++;
    }
    TweenSlot& s = At(index);
    s.generation = NextGeneration(s.generation);
    s.inUse = true;
    return index;
}

void TweenManager::LinkLast(uint32_t index) {
    At(index).orderPos = static_cast<uint32_t>(_order.size());
    _order.push_back(index);
}

void TweenManager::Unlink(uint32_t index) {
    uint32_t& entry = _order[At(index).orderPos];
    if (entry != index) return;
    entry = 0;
    ++_orderHoles;
}

void TweenManager::CompactOrder() {
    // Squeezing is linear in the tweens alive, so wait until holes are a good part of the list.
    if (_orderHoles == 0 || _orderHoles * 4 < _order.size()) return;
    size_t kept = 0;
    for (const uint32_t index : _order) {
        if (index == 0) continue;
        At(index).orderPos = static_cast<uint32_t>(kept);
        _order[kept++] = index;
    }
    _order.resize(kept);
    _orderHoles = 0;
}

void TweenManager::MarkKilled(uint32_t index) {
    TweenSlot& s = At(index);
    if (s.killed) return;
    s.killed = true;
    s.generation = NextGeneration(s.generation);  // handles read empty from now on
    for (uint32_t c = s.firstChild; c != 0; c = At(c).nextSibling) {
        At(c).killed = true;
        At(c).generation = NextGeneration(At(c).generation);
    }
    --_activeCount;
    s.nextPending = _pendingHead;
    _pendingHead = index;
    if (_busy == 0) Flush();
}

void TweenManager::Release(uint32_t index) {
    if (At(index).parent == 0) Unlink(index);
    auto clear = [this](uint32_t i) {
        TweenSlot& s = At(i);
        const uint32_t generation = s.generation;
        s = TweenSlot{};
        s.generation = generation;
        s.nextFree = _freeHead;
        _freeHead = i;
    };
    for (uint32_t c = At(index).firstChild; c != 0;) {
        const uint32_t next = At(c).nextSibling;
        clear(c);
        c = next;
    }
    clear(index);
}

void TweenManager::Flush() {
    while (_pendingHead != 0) {
        const uint32_t index = _pendingHead;
        _pendingHead = At(index).nextPending;
        Release(index);
    }
    CompactOrder();
}

TweenSlot* TweenManager::Find(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= _slotCount) return nullptr;
    TweenSlot& s = At(slot);
    return s.inUse && !s.killed && s.generation == generation ? &s : nullptr;
}

const TweenSlot* TweenManager::Find(uint32_t slot, uint32_t generation) const {
    if (slot == 0 || slot >= _slotCount) return nullptr;
    const TweenSlot& s = At(slot);
    return s.inUse && !s.killed && s.generation == generation ? &s : nullptr;
}

bool TweenManager::Alive(uint32_t index) const { return !At(index).killed; }

bool TweenManager::TargetAlive(const TweenSlot& s) const { return !s.hasTarget || s.target.Get() != nullptr; }

// --- creation

TweenHandle TweenManager::CreateTween(TweenValueKind kind, TweenGetter getter, TweenSetter setter,
                                      const TweenValue& end, bool relative, float duration) {
    const uint32_t index = Allocate();
    TweenSlot& s = At(index);
    s.kind = TweenKind::Value;
    s.valueKind = kind;
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    s.to = end;
    // An Euler turn is a change by nature; for the vector kinds "by" adds to the start value.
    s.relative = relative && kind != TweenValueKind::QuatEulerBy;
    s.duration = std::max(duration, 0.0f);
    LinkLast(index);
    ++_activeCount;
    return {index, s.generation};
}

TweenHandle TweenManager::CreateTweenFrom(TweenValueKind kind, const TweenValue& from, const TweenValue& to,
                                          TweenSetter setter, float duration) {
    const TweenHandle handle = CreateTween(kind, {}, std::move(setter), to, false, duration);
    TweenSlot& s = At(handle.Slot());
    s.from = from;
    s.fromGiven = true;
    return handle;
}

TweenHandle TweenManager::CreateShake(ShakeKind kind, TweenGetter getter, TweenSetter setter, float duration,
                                      const ShakeSettings& settings) {
    const TweenValueKind valueKind = kind == ShakeKind::Position ? TweenValueKind::Vec3 : TweenValueKind::Quat;
    const TweenHandle handle = CreateTween(valueKind, std::move(getter), std::move(setter), {}, false, duration);
    TweenSlot& s = At(handle.Slot());
    s.kind = TweenKind::Shake;
    s.shakeKind = kind;
    s.shake.Configure(settings, s.duration);
    return handle;
}

SequenceHandle TweenManager::CreateSequence() {
    const uint32_t index = Allocate();
    TweenSlot& s = At(index);
    s.kind = TweenKind::Sequence;
    LinkLast(index);
    ++_activeCount;
    return {index, s.generation};
}

// --- sequence building

bool TweenManager::CanBuild(uint32_t sequence, const char* operation) const {
    const TweenSlot& s = At(sequence);
    if (s.kind != TweenKind::Sequence) {
        Log::Error("Tween sequence: {} on a tween that is not a sequence is ignored", operation);
        return false;
    }
    if (s.started || s.elapsed > 0) {
        Log::Error("Tween sequence: {} after the sequence started is ignored", operation);
        return false;
    }
    return true;
}

void TweenManager::AddToSequence(uint32_t sequence, uint32_t child, double time) {
    TweenSlot& c = At(child);
    if (c.kind == TweenKind::Sequence) {
        Log::Error("Tween sequence: a sequence cannot be added to another sequence");
        return;
    }
    if (child == sequence || c.parent != 0 || c.started || c.elapsed > 0) {
        Log::Error("Tween sequence: a tween that has started or belongs to a sequence cannot be added");
        return;
    }
    Unlink(child);
    --_activeCount;
    TweenSlot& s = At(sequence);
    c.parent = sequence;
    c.paused = false;
    if (c.loops < 0) c.loops = 1;  // an endless child would make the timeline endless
    c.span = static_cast<double>(c.delay) + static_cast<double>(c.duration) * c.loops;
    c.startTime = std::max(time, 0.0);
    c.prevSibling = s.lastChild;
    c.nextSibling = 0;
    if (s.lastChild != 0) {
        At(s.lastChild).nextSibling = child;
    } else {
        s.firstChild = child;
    }
    s.lastChild = child;
    s.lastAddedTime = c.startTime;
    s.seqDuration = std::max(s.seqDuration, c.startTime + c.span);
}

void TweenManager::AddCallback(uint32_t sequence, TweenCallback callback, double time) {
    const uint32_t index = Allocate();
    TweenSlot& c = At(index);
    c.kind = TweenKind::Callback;
    c.onComplete = std::move(callback);
    c.parent = sequence;
    c.startTime = std::max(time, 0.0);
    TweenSlot& s = At(sequence);
    c.prevSibling = s.lastChild;
    if (s.lastChild != 0) {
        At(s.lastChild).nextSibling = index;
    } else {
        s.firstChild = index;
    }
    s.lastChild = index;
    s.seqDuration = std::max(s.seqDuration, c.startTime);
}

void TweenManager::ExtendSequence(uint32_t sequence, double seconds, bool atStart) {
    TweenSlot& s = At(sequence);
    seconds = std::max(seconds, 0.0);
    if (atStart) {
        for (uint32_t c = s.firstChild; c != 0; c = At(c).nextSibling) At(c).startTime += seconds;
        s.lastAddedTime += seconds;
    }
    s.seqDuration += seconds;
}

// --- frame

void TweenManager::Advance(float gameDelta, float realDelta) {
    if (_order.empty()) return;
    Busy busy(*this);
    const double game = std::max(gameDelta, 0.0f);
    const double real = std::max(realDelta, 0.0f);
    // Tweens created from here on sit past `count`: they play from the next Advance. The list
    // may grow (never shrink) meanwhile, so it is indexed afresh each time.
    const size_t count = _order.size();
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < count; ++k) {
        if (k + kAhead < count) {
            if (const uint32_t ahead = _order[k + kAhead]; ahead != 0) {
                const TweenSlot* p = &At(ahead);
                __builtin_prefetch(p);
                __builtin_prefetch(&p->setter);
            }
        }
        const uint32_t i = _order[k];
        if (i == 0) continue;
        const TweenSlot& s = At(i);
        if (s.killed || s.paused || s.completed) continue;
        Step(i, s.realTime ? real : game);
    }
}

void TweenManager::Step(uint32_t index, double delta) {
    TweenSlot& s = At(index);
    // A playing value tween tests its target where it writes (Apply); this covers the rest.
    if ((!s.started || s.kind == TweenKind::Sequence) && !TargetAlive(s)) {
        MarkKilled(index);
        return;
    }
    s.elapsed += delta;
    if (s.elapsed < s.delay) return;
    if (!s.started && !Begin(index)) return;
    const double position = s.elapsed - s.delay;
    const bool finished = s.kind == TweenKind::Sequence ? SequenceTo(index, position) : GotoValue(index, position);
    if (!finished || !Alive(index)) return;
    s.completed = true;
    if (s.onComplete) s.onComplete();
    // The completion may have restarted it (auto-kill off) or killed it already.
    if (Alive(index) && s.completed && s.autoKill) MarkKilled(index);
}

bool TweenManager::Begin(uint32_t index) {
    TweenSlot& s = At(index);
    s.started = true;
    const bool again = s.recapture;
    s.recapture = false;
    if (IsAnimated(s)) {
        if (!s.fromGiven && s.getter && TargetAlive(s)) {
            s.getter(s.from);
            if (!Alive(index)) return false;
        }
        if (s.relative) s.to = ApplyTweenChange(s.valueKind, s.from, s.to);
        if (!again) {
            s.startFrom = s.from;
            s.startTo = s.to;
        }
        s.loopFrom = s.from;
        s.loopTo = s.to;
        s.loopIndex = 0;
        s.completedLoops = 0;
        s.shake.Reset();
    }
    if (s.onStart && !again) {
        s.onStart();
        return Alive(index);
    }
    return true;
}

void TweenManager::ResetCaptures(uint32_t index) {
    TweenSlot& s = At(index);
    s.from = s.startFrom;
    s.to = s.startTo;
    s.loopFrom = s.from;
    s.loopTo = s.to;
    s.loopIndex = 0;
    s.completedLoops = 0;
    s.shake.Reset();
}

bool TweenManager::GotoValue(uint32_t index, double position) {
    TweenSlot& s = At(index);
    const double duration = s.duration;
    int64_t loop;
    float progress = 1;
    bool finished = false;
    if (duration <= 0) {
        // A zero-length tween jumps to its end; an endless one plays one loop per frame.
        if (s.loops < 0) {
            loop = s.completedLoops++;
        } else {
            loop = s.loops - 1;
            finished = true;
        }
    } else {
        // One division per frame; the position is never negative, so truncation is floor.
        const double loops = position / duration;
        loop = static_cast<int64_t>(std::min(loops, 9.0e18));
        if (s.loops > 0 && loop >= s.loops) {
            loop = s.loops - 1;
            finished = true;
        } else {
            progress = static_cast<float>(loops - static_cast<double>(loop));
        }
    }
    Apply(index, loop, progress);
    return finished;
}

bool TweenManager::Apply(uint32_t index, int64_t loop, float progress) {
    TweenSlot& s = At(index);
    if (!TargetAlive(s)) {
        if (s.parent == 0) MarkKilled(index);
        return false;
    }
    float p = progress;
    if (s.loopType == LoopType::Yoyo && (loop & 1) != 0) p = 1 - p;
    TweenValue value;
    if (s.kind == TweenKind::Shake) {
        if (loop != s.loopIndex) {
            s.shake.Reset();
            s.loopIndex = loop;
        }
        const Vec3 offset = s.shake.OffsetAt(p);
        if (s.shakeKind == ShakeKind::Position) {
            value = TweenTraits<Vec3>::Pack(TweenTraits<Vec3>::Unpack(s.from) + offset);
        } else {
            value = TweenTraits<Quat>::Pack(TweenTraits<Quat>::Unpack(s.from) * Quat::Euler(offset));
        }
    } else {
        const float eased = s.hasCurve ? s.customEase(p) : ApplyEase(s.ease, p);
        if (s.loopType == LoopType::Incremental && loop != 0) {
            if (loop != s.loopIndex) {
                ShiftTweenLoop(s.valueKind, s.loopFrom, s.loopTo, loop - s.loopIndex);
                s.loopIndex = loop;
            }
            value = InterpolateTweenValue(s.valueKind, s.loopFrom, s.loopTo, eased);
        } else if (s.valueKind == TweenValueKind::Float) {
            value.v[0] = s.from.v[0] + (s.to.v[0] - s.from.v[0]) * eased;  // the common case, inline
        } else {
            value = InterpolateTweenValue(s.valueKind, s.from, s.to, eased);
        }
    }
    if (s.setter) {
        s.setter(value);
        if (!Alive(index)) return false;
    }
    if (s.hasUpdate) {
        s.onUpdate();
        if (!Alive(index)) return false;
    }
    return true;
}

bool TweenManager::ApplyStart(uint32_t index) {
    TweenSlot& s = At(index);
    if (!TargetAlive(s)) {
        if (s.parent == 0) MarkKilled(index);
        return false;
    }
    s.shake.Reset();
    if (s.setter) {
        s.setter(s.from);
        if (!Alive(index)) return false;
    }
    if (s.hasUpdate) {
        s.onUpdate();
        if (!Alive(index)) return false;
    }
    return true;
}

// --- sequences
//
// A sequence plays its timeline once per loop. Each frame renders the stretch of the timeline
// between where the last frame left off and the new position: forwards in the order children
// were added, backwards (the odd loops of a yoyo) in reverse order, so that children animating
// the same value leave it as the last one in play order says. Callbacks run when a forward pass
// reaches them.

bool TweenManager::SequenceTo(uint32_t index, double position) {
    for (;;) {
        TweenSlot& s = At(index);
        if (s.loops > 0 && s.completedLoops >= s.loops) return true;
        const double length = s.seqDuration;
        const double loopStart = length * static_cast<double>(s.completedLoops);
        const double local = length > 0 ? std::clamp(position - loopStart, 0.0, length) : 0.0;
        const bool backward = s.loopType == LoopType::Yoyo && (s.completedLoops & 1) != 0;
        if (backward) {
            const double from = s.passPos == TweenSlot::kBeforeStart ? kInfinity : length - s.passPos;
            if (!RenderBackward(index, from, length - local)) return false;
        } else if (!RenderForward(index, s.passPos, local)) {
            return false;
        }
        s.passPos = local;
        if (length > 0 && position - loopStart < length) return false;
        ++s.completedLoops;
        if (s.loops > 0 && s.completedLoops >= s.loops) return true;
        if (!PrepareNextLoop(index)) return false;
        s.passPos = TweenSlot::kBeforeStart;
        if (length <= 0 && s.loops < 0) return false;  // an empty endless sequence: a loop a frame
    }
}

bool TweenManager::RenderForward(uint32_t sequence, double from, double to) {
    for (uint32_t c = At(sequence).firstChild; c != 0;) {
        TweenSlot& child = At(c);
        const uint32_t next = child.nextSibling;
        if (child.kind == TweenKind::Callback) {
            if (from < child.startTime && child.startTime <= to && child.onComplete) child.onComplete();
        } else if (to >= child.startTime && from < child.startTime + child.span) {
            RenderChild(c, to - child.startTime, false);
        }
        if (!Alive(sequence)) return false;
        c = next;
    }
    return true;
}

bool TweenManager::RenderBackward(uint32_t sequence, double from, double to) {
    for (uint32_t c = At(sequence).lastChild; c != 0;) {
        TweenSlot& child = At(c);
        const uint32_t prev = child.prevSibling;
        if (child.kind != TweenKind::Callback && child.startTime + child.span >= to && child.startTime < from) {
            RenderChild(c, to - child.startTime, true);
        }
        if (!Alive(sequence)) return false;
        c = prev;
    }
    return true;
}

void TweenManager::RenderChild(uint32_t child, double local, bool backward) {
    TweenSlot& c = At(child);
    if (!TargetAlive(c)) return;  // its object is gone: the rest of the sequence plays on
    // Going backwards, reaching a zero-length child's instant exactly undoes it.
    const bool beforeStart = local < c.delay || (backward && local <= c.delay && c.duration <= 0);
    if (beforeStart) {
        if (c.started) ApplyStart(child);
        return;
    }
    if (!c.started && !Begin(child)) return;
    const bool finished = GotoValue(child, local - c.delay);
    if (finished && !backward && Alive(child) && c.onComplete) c.onComplete();
}

bool TweenManager::PrepareNextLoop(uint32_t sequence) {
    TweenSlot& s = At(sequence);
    if (s.loopType == LoopType::Restart) {
        // Back to every child's start value, last child first, so the first one's start wins.
        for (uint32_t c = s.lastChild; c != 0; c = At(c).prevSibling) {
            const TweenSlot& child = At(c);
            if (IsAnimated(child) && child.started) ApplyStart(c);
            if (!Alive(sequence)) return false;
        }
    } else if (s.loopType == LoopType::Incremental) {
        // Every child makes its change again, from where the value is when the next loop reaches
        // it: children chained on one value (+10, then +5) go on from the loop's end (+15 a loop),
        // children on values of their own go on from their own end. A child with a given start
        // value has nothing to read and moves on by its own change.
        for (uint32_t c = s.firstChild; c != 0; c = At(c).nextSibling) {
            TweenSlot& child = At(c);
            if (child.kind != TweenKind::Value || !child.started) continue;
            if (child.getter) {
                child.to = TweenChangeBetween(child.valueKind, child.from, child.to);
                child.relative = child.valueKind != TweenValueKind::QuatEulerBy;
                child.started = false;
                child.recapture = true;
                continue;
            }
            int64_t loopsOfChange = 1;
            if (child.loopType == LoopType::Incremental) loopsOfChange = child.loops;
            if (child.loopType == LoopType::Yoyo) loopsOfChange = child.loops & 1;
            ShiftTweenLoop(child.valueKind, child.from, child.to, loopsOfChange);
            child.loopFrom = child.from;
            child.loopTo = child.to;
            child.loopIndex = 0;
        }
    }
    return true;
}

// --- handle operations

void TweenManager::KillSlot(uint32_t index, bool complete) {
    Busy busy(*this);
    if (At(index).parent != 0) {
        Log::Warning("A tween inside a sequence is killed with its sequence, not on its own");
        return;
    }
    if (complete) {
        // Asked again from a callback while completing: the completion under way ends it.
        if (At(index).completing) return;
        FinishToEnd(index);
        if (!Alive(index)) return;
    }
    MarkKilled(index);
}

void TweenManager::FinishToEnd(uint32_t index) {
    TweenSlot& s = At(index);
    if (s.completed || s.completing || !TargetAlive(s)) return;
    s.completing = true;
    PlayToEnd(index);
    s.completing = false;
}

void TweenManager::PlayToEnd(uint32_t index) {
    TweenSlot& s = At(index);
    if (!s.started) {
        s.elapsed = std::max(s.elapsed, static_cast<double>(s.delay));
        if (!Begin(index)) return;
    }
    if (s.loops < 0) {
        if (s.kind == TweenKind::Sequence || s.duration <= 0) {
            s.loops = LoopsThrough(s.completedLoops);
        } else {
            const double position = s.elapsed - s.delay;
            s.loops = LoopsThrough(static_cast<int64_t>(std::floor(position / s.duration)));
        }
    }
    const bool finished =
        s.kind == TweenKind::Sequence ? SequenceTo(index, kInfinity) : GotoValue(index, kInfinity);
    if (!finished || !Alive(index)) return;
    s.completed = true;
    if (s.onComplete) s.onComplete();
}

void TweenManager::RestartSlot(uint32_t index) {
    Busy busy(*this);
    TweenSlot& s = At(index);
    if (s.parent != 0) {
        Log::Warning("A tween inside a sequence restarts with its sequence, not on its own");
        return;
    }
    if (s.started) {
        if (s.kind == TweenKind::Sequence) {
            for (uint32_t c = s.lastChild; c != 0; c = At(c).prevSibling) {
                TweenSlot& child = At(c);
                if (child.recapture) {
                    // Waiting to read its start again: back to its first capture instead.
                    child.recapture = false;
                    child.started = true;
                    child.relative = false;
                }
                if (!IsAnimated(child) || !child.started) continue;
                ResetCaptures(c);
                ApplyStart(c);
                if (!Alive(index)) return;
            }
        } else {
            ResetCaptures(index);
            if (!ApplyStart(index)) return;
        }
    }
    s.elapsed = 0;
    s.completedLoops = 0;
    s.passPos = TweenSlot::kBeforeStart;
    s.completed = false;
    s.paused = false;
}

bool TweenManager::IsPlayingSlot(uint32_t index) const {
    const TweenSlot& s = At(index);
    const TweenSlot& top = s.parent != 0 ? At(s.parent) : s;
    return !top.paused && !top.completed;
}

// --- kills by id, all

void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    const size_t count = _order.size();  // not those its completions start
    for (size_t k = 0; k < count; ++k) {
        const uint32_t i = _order[k];
        if (i != 0 && !At(i).killed) KillSlot(i, complete);
    }
}

int TweenManager::Kill(TweenId id, bool complete) {
    if (!id) return 0;
    Busy busy(*this);
    const size_t count = _order.size();
    int killed = 0;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t i = _order[k];
        if (i == 0 || At(i).killed || !(At(i).id == id)) continue;
        KillSlot(i, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(TweenId id) const {
    if (!id) return false;
    for (const uint32_t i : _order) {
        if (i == 0) continue;
        const TweenSlot& s = At(i);
        if (!s.killed && !s.completed && s.id == id) return true;
    }
    return false;
}

}  // namespace engine
