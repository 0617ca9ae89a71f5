#pragma once
// Behaviour attached to a scene object. A component overrides the hooks it needs:
//
//   OnCreate      once, when its object is first active in the hierarchy
//   OnEnable      each time it becomes enabled while its object is active in the hierarchy
//   OnStart       once, before its first OnUpdate or OnPhysicsStep
//   OnPhysicsStep each physics step (0.02 s of game time)
//   OnUpdate      each frame
//   OnLateUpdate  each frame, after every OnUpdate and the tweens
//   OnDisable     when it stops being enabled and active
//   OnDestroy     once, when it or its object is destroyed (only if OnCreate ran)
//   OnTriggerEnter/Exit, OnAppPause, OnAppFocus, OnAppQuit
//
// The world calls the per-frame and per-step hooks only for component types that override them
// (found at AddComponent, see World.h), so an idle component costs nothing per frame. Calls go in
// creation order. Routines started by a component stop when it is disabled or destroyed.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <concepts>
#include <cstdint>

namespace engine {

class SceneObject;
class PositionNode;

// A trigger contact as seen by one side: the other object and the collider on it.
struct TriggerContact {
    SceneObject* other = nullptr;
    Component* otherCollider = nullptr;
};

enum HookBits : uint32_t {
    kHookStart = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookPhysicsStep = 1u << 3,
};

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& Owner() const { return *_owner; }
    PositionNode& Node() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, with its object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return _live; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const TriggerContact&) {}
    virtual void OnTriggerExit(const TriggerContact&) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

    uint64_t CreationOrder() const { return _sequence; }
    uint32_t Hooks() const { return _hooks; }

protected:
    Component() = default;

private:
    friend class World;
    friend class SceneObject;
    SceneObject* _owner = nullptr;
    uint64_t _sequence = 0;
    uint32_t _hooks = 0;
    bool _enabled = true;
    bool _created = false;  // OnCreate has run (or is running)
    bool _creating = false; // inside OnCreate: a nested reconcile leaves the rest to the outer one
    bool _live = false;     // OnEnable has run and OnDisable has not
    bool _started = false;  // OnStart has run
    bool _scheduled = false;
};

namespace detail {
// True when T (or a base between T and Component) declares the hook itself: `&T::OnUpdate` then
// names a member of that class rather than of Component. A private override is not accessible
// from here, which also reads as "declared".
template <typename T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!requires { { &T::OnStart } -> std::same_as<void (Component::*)()>; }) mask |= kHookStart;
    if constexpr (!requires { { &T::OnUpdate } -> std::same_as<void (Component::*)()>; }) mask |= kHookUpdate;
    if constexpr (!requires { { &T::OnLateUpdate } -> std::same_as<void (Component::*)()>; }) mask |= kHookLateUpdate;
    if constexpr (!requires { { &T::OnPhysicsStep } -> std::same_as<void (Component::*)()>; }) mask |= kHookPhysicsStep;
    return mask;
}
}  // namespace detail

}  // namespace engine
