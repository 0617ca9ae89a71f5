/*
 * Drives coroutines through one cycle: StartChild takes over a frame and gives it an entry, Resume
 * runs it to its next wait, and the phase calls find the entries whose wait is due and resume them
 * again. A routine that returns goes through Finish, which frees its entry and resumes its
 * waiters; a stopped one goes through Release alone. These steps share _active, whose slots are
 * nulled at once but erased only when _phaseDepth is back at zero, so walks over it stay valid.
 * BeginFrame has to raise the frame number before RunFramePhase, or no frame wait comes due.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/time/Time.h"
#include "engine/util/FramePool.h"

#include <algorithm>

namespace engine {

namespace {
RoutineScheduler* g_current = nullptr;
}  // namespace

// Timed waits take their deadline from this clock, so RunFramePhase must be given times from the
// same one.
double detail::GameTimeNow() { return Time::GameTime(); }
double detail::RealTimeNow() { return Time::RealTime(); }

void* Routine::promise_type::operator new(std::size_t size) { return FramePool::Allocate(size); }
void Routine::promise_type::operator delete(void* ptr, std::size_t size) { FramePool::Free(ptr, size); }

// Entries are reused but ids are not: a handle with id 7 whose entry now runs routine 9 reads as
// finished. The entry lives in the scheduler's _storage, so ask only while that scheduler exists.
bool RoutineHandle::IsRunning() const { return _entry && _id != 0 && _entry->id == _id; }

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

bool Routine::Awaiter::await_suspend(Routine::Handle parent) {
    RoutineEntry* self = parent.promise().entry;
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    parent.promise().wait = Wait{};
    parent.promise().wait.kind = WaitKind::Routine;
    // The parent is still marked running here, so a child that finishes in its first run does not
    // wake it through Finish; the null result lets it carry on instead.
    RoutineEntry* child_entry = scheduler.StartChild(self ? self->owner : nullptr, std::move(child), self ? self->id : 0);
    if (!child_entry) return false;  // finished at once: carry on without suspending
    childId = child_entry->id;
    parent.promise().wait.routineId = childId;
    return true;
}

namespace {
// Made when a scheduler starts: more routines than a game keeps at once, so that play itself
// never reaches the heap for them (entries, their lists, coroutine frames up to 1 KB).
constexpr int kReservedRoutines = 64;
constexpr int kReservedFramesPerClass = 32;
constexpr std::size_t kReservedFrameSizes[] = {64, 128, 256, 512, 1024};
}  // namespace

RoutineScheduler::RoutineScheduler() {
    _storage.reserve(2 * kReservedRoutines);
    _free.reserve(2 * kReservedRoutines);
    _active.reserve(2 * kReservedRoutines);
    for (int i = 0; i < kReservedRoutines; ++i) {
        _storage.push_back(std::make_unique<RoutineEntry>());
        _free.push_back(_storage.back().get());
    }
    for (std::size_t size : kReservedFrameSizes) FramePool::Reserve(size, kReservedFramesPerClass);
}

// StartChild took each frame from its Routine object, so those still waiting have no other owner
// to destroy them.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _storage) {
        if (e->id != 0 && e->handle) e->handle.destroy();
    }
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    static RoutineScheduler fallback;
    return g_current ? *g_current : fallback;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { g_current = scheduler; }

RoutineEntry* RoutineScheduler::Acquire() {
    if (_free.empty()) {
        _storage.push_back(std::make_unique<RoutineEntry>());
        return _storage.back().get();
    }
    RoutineEntry* e = _free.back();
    _free.pop_back();
    return e;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    RoutineEntry* e = StartChild(owner, std::move(routine), 0);
    return e ? RoutineHandle(e, e->id) : RoutineHandle();
}

RoutineEntry* RoutineScheduler::StartChild(Component* owner, Routine routine, uint64_t parentId) {
    Routine::Handle h = routine.Release();
    if (!h) return nullptr;
    RoutineEntry* e = Acquire();
    *e = RoutineEntry{};
    e->handle = h;
    e->owner = owner;
    e->id = _nextId++;
    e->parentId = parentId;
    h.promise().entry = e;
    _active.push_back(e);
    const uint64_t id = e->id;
    Resume(*e);
    // A routine that ended in its first run has given its entry back, and another may already hold
    // it, so the id decides and not the pointer.
    return e->id == id ? e : nullptr;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    const uint64_t id = e.id;
    do {
        e.handle.promise().wait = Wait{};
        e.running = true;
        e.handle.resume();
        e.running = false;
        if (e.id != id) return;  // released while running (cannot happen, kept as a guard)
        // Tested before stopRequested: a routine told to stop that then returns still counts as
        // finished and wakes its waiters.
        if (e.handle.done()) {
            Finish(e);
            return;
        }
        if (e.stopRequested) {
            Release(e);
            return;
        }
        // A wait for a routine that is not running (WaitFor on a finished handle) resumes at once.
    } while (e.handle.promise().wait.kind == WaitKind::None);
    e.stampFrame = _frame;
    e.stampStep = _physicsSteps;
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    const uint64_t finishedId = e.id;
    Release(e);
    // Wake whoever waits for this routine: the parent of `co_await child()` and any WaitFor.
    for (size_t i = 0; i < _active.size(); ++i) {
        RoutineEntry* w = _active[i];
        if (!w || w->running) continue;
        const Wait& wait = w->handle.promise().wait;
        if (wait.kind == WaitKind::Routine && wait.routineId == finishedId) Resume(*w);
    }
}

void RoutineScheduler::Release(RoutineEntry& e) {
    // Children started with `co_await` die with their parent.
    const uint64_t id = e.id;
    // Zeroed before the frame is destroyed, so a handle asked by a local's destructor already
    // reads as not running.
    e.id = 0;
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.owner = nullptr;
    auto it = std::find(_active.begin(), _active.end(), &e);
    if (it != _active.end()) *it = nullptr;
    _free.push_back(&e);
    // Keeps the nested Release calls from compacting _active under this loop.
    ++_phaseDepth;
    for (RoutineEntry* child : _active) {
        if (child && child->parentId == id) {
            // True when a child stops the parent that waits for it: the child's own frame is
            // executing and cannot be destroyed until it suspends.
            if (child->running) {
                child->stopRequested = true;
            } else {
                Release(*child);
            }
        }
    }
    --_phaseDepth;
    Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.IsRunning()) return;
    RoutineEntry& e = *handle._entry;
    if (e.running) {
        e.stopRequested = true;
    } else {
        Release(e);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    ++_phaseDepth;
    for (RoutineEntry* e : _active) {
        // Releasing a routine also releases the children it awaits, so later slots can turn null
        // during the walk.
        if (!e || e->owner != owner) continue;
        if (e->running) {
            e->stopRequested = true;
        } else {
            Release(*e);
        }
    }
    --_phaseDepth;
    Compact();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const { return handle.IsRunning(); }

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(_active.begin(), _active.end(), [](RoutineEntry* e) { return e != nullptr; }));
}

bool RoutineScheduler::IsDue(const RoutineEntry& e, double gameTime, double realTime) {
    // Frame-phase waits begun in this frame's phase are first looked at in the next frame.
    if (e.stampFrame >= _frame) return false;
    Wait& wait = e.handle.promise().wait;
    // As a double, 0.1f is about 0.1000000015, so six steps of 1/60 end some 1.5e-9 short of a 0.1
    // s deadline; the margin saves a seventh frame.
    constexpr double kEpsilon = 1e-6;  // frame times are sums of 1/60: forgive rounding
    switch (wait.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return gameTime + kEpsilon >= wait.until;
        case WaitKind::RealSeconds: return realTime + kEpsilon >= wait.until;
        case WaitKind::Until: return wait.predicate();
        case WaitKind::While: return !wait.predicate();
        default: return false;
    }
}

void RoutineScheduler::AfterPhysicsStep() {
    ++_physicsSteps;
    ++_phaseDepth;
    // Taken before the loop, so routines appended by a resumed one wait for a later pass. Indexing
    // also survives the vector moving its storage on such an append.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = _active[i];
        if (!e || e->running) continue;
        // When the count goes from 4 to 5, a wait stamped 4 is due. A routine that Finish wakes
        // during this loop and that then waits for physics is stamped 5 and left for the next
        // step.
        if (e->handle.promise().wait.kind == WaitKind::PhysicsStep && e->stampStep < _physicsSteps) Resume(*e);
    }
    --_phaseDepth;
    Compact();
}

void RoutineScheduler::RunFramePhase(double gameTime, double realTime) {
    ++_phaseDepth;
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = _active[i];
        if (!e || e->running) continue;
        if (IsDue(*e, gameTime, realTime)) Resume(*e);
    }
    --_phaseDepth;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    ++_phaseDepth;
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = _active[i];
        if (!e || e->running) continue;
        // The walk passes each slot once, so a routine that waits for the end of the frame again
        // here resumes on the next call.
        if (e->handle.promise().wait.kind == WaitKind::EndOfFrame) Resume(*e);
    }
    --_phaseDepth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_phaseDepth > 0) return;
    _active.erase(std::remove(_active.begin(), _active.end(), nullptr), _active.end());
}

}  // namespace engine
