#pragma once
// Owns the running routines and resumes each one at the point of the frame its wait names.
//
// Routines are kept in start order, and every phase walks them in that order, so a seed replays
// the same interleaving. A routine started during a phase is first resumed in a later phase (or a
// later frame for a NextFrame wait): waits are stamped with the frame or physics step that
// created them.

#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

struct RoutineEntry {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint64_t id = 0;          // 0 while the entry is free
    uint64_t stampFrame = 0;  // frame in which the current wait began
    uint64_t stampStep = 0;   // physics step count when the current wait began
    uint64_t parentId = 0;    // routine waiting for this one, if any
    bool running = false;     // inside resume(): stopping is deferred to the next suspension
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();
    static void SetCurrent(RoutineScheduler* scheduler);

    // Starts `routine` on `owner`: runs it up to its first wait. Returns an empty handle when the
    // routine finished at once.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    bool IsRunning(const RoutineHandle& handle) const;

    // Frame phases (called by the engine's frame).
    void BeginFrame(uint64_t frame) { _frame = frame; }
    void AfterPhysicsStep();
    void RunFramePhase(double gameTime, double realTime);
    void RunEndOfFrame();

    int RunningCount() const;

    // Used by the awaitables.
    RoutineEntry* StartChild(Component* owner, Routine routine, uint64_t parentId);
    uint64_t PhysicsSteps() const { return _physicsSteps; }

private:
    friend bool Routine::Awaiter::await_suspend(Routine::Handle);
    RoutineEntry* Acquire();
    void Resume(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    void Release(RoutineEntry& e);
    bool IsDue(const RoutineEntry& e, double gameTime, double realTime);
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> _storage;  // entries are stable: handles point here
    std::vector<RoutineEntry*> _free;
    std::vector<RoutineEntry*> _active;  // in start order; finished entries are nulled, then compacted
    uint64_t _nextId = 1;
    uint64_t _frame = 0;
    uint64_t _physicsSteps = 0;
    int _phaseDepth = 0;
};

}  // namespace engine
