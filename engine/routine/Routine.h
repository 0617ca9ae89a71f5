#pragma once
// Resumable routines: C++20 coroutines that a component starts and the engine resumes.
//
//   engine::Routine Blink(Material& m) {
//       for (int i = 0; i < 3; ++i) {
//           m.SetFloat(alpha, 0.2f);
//           co_await engine::WaitForSeconds(0.1f);   // game time: stops at time scale 0
//           m.SetFloat(alpha, 1.0f);
//           co_await engine::NextFrame();
//       }
//   }
//   StartRoutine(Blink(material));
//
// A routine runs at once up to its first wait, like a plain call, and then resumes at the point
// of the frame its wait belongs to: physics-step waits after each physics step, frame and time
// waits in the routine phase, end-of-frame waits at the end of the frame. A routine belongs to
// the component that started it and stops, without running further, when that component is
// disabled or destroyed. Stopping destroys the coroutine frame, which runs the destructors of its
// locals.
//
// Coroutine frames come from a size-class pool, so starting routines during play does not touch
// the heap once the pool has warmed up.

#include "engine/util/InplaceFunction.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineEntry;

enum class WaitKind : uint8_t {
    None,           // runnable now
    NextFrame,      // the routine phase of a later frame
    GameSeconds,    // game time reached `until`
    RealSeconds,    // real time reached `until`
    PhysicsStep,    // after the next physics step
    EndOfFrame,     // the end of this frame
    Until,          // the predicate became true (asked once per frame)
    While,          // the predicate became false (asked once per frame)
    Routine,        // another routine finished
};

using RoutinePredicate = InplaceFunction<bool(), 32>;

// What a routine is waiting for; filled by the awaitables below.
struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;
    RoutinePredicate predicate;
    uint64_t routineId = 0;
};

// The handle of a started routine; empty once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint64_t Id() const { return _id; }

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineEntry* entry, uint64_t id) : _entry(entry), _id(id) {}
    RoutineEntry* _entry = nullptr;
    uint64_t _id = 0;
};

// The coroutine type. A Routine object owns its frame until it is started; then the scheduler
// owns it.
class Routine {
public:
    struct promise_type {
        Wait wait;
        RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* ptr, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

    // `co_await otherRoutine()` inside a routine starts it on the same owner and waits for it.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle _handle;
};

namespace detail {
// Awaitables record their wait in the promise and suspend; the scheduler resumes.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

struct Routine::Awaiter {
    Routine child;
    uint64_t childId = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

namespace detail {
inline WaitAwaiter Await(WaitKind kind, double until = 0, RoutinePredicate predicate = {}, uint64_t routineId = 0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = until;
    a.wait.predicate = std::move(predicate);
    a.wait.routineId = routineId;
    return a;
}
}  // namespace detail

// Waits. Each is a value to `co_await`.
inline detail::WaitAwaiter NextFrame() { return detail::Await(WaitKind::NextFrame); }
inline detail::WaitAwaiter NextPhysicsStep() { return detail::Await(WaitKind::PhysicsStep); }
inline detail::WaitAwaiter EndOfFrame() { return detail::Await(WaitKind::EndOfFrame); }
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return detail::Await(WaitKind::GameSeconds, detail::GameTimeNow() + seconds);
}
inline detail::WaitAwaiter WaitForRealSeconds(float seconds) {
    return detail::Await(WaitKind::RealSeconds, detail::RealTimeNow() + seconds);
}
inline detail::WaitAwaiter WaitUntil(RoutinePredicate predicate) {
    return detail::Await(WaitKind::Until, 0, std::move(predicate));
}
inline detail::WaitAwaiter WaitWhile(RoutinePredicate predicate) {
    return detail::Await(WaitKind::While, 0, std::move(predicate));
}
// Waits for a routine started elsewhere; returns at once when it is not running.
inline detail::WaitAwaiter WaitFor(const RoutineHandle& routine) {
    return detail::Await(routine.IsRunning() ? WaitKind::Routine : WaitKind::None, 0, {}, routine.Id());
}

}  // namespace engine
