#include "engine/core/SceneObject.h"

#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

// Most objects carry up to four components: room for them at once saves the list's regrowth
// (one allocation instead of up to three) for every object a scene build makes.
constexpr size_t kComponentsReserved = 4;

SceneObject::SceneObject(World& world, std::string name) : _world(world), _name(std::move(name)), _node(*this) {
    _components.reserve(kComponentsReserved);
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (int i = 0; i < _node.ChildCount(); ++i) _node.Child(i)->Owner().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    _activeSelf = active;
    _world.Reconcile(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint32_t hooks) {
    Component& c = *component;
    c._owner = this;
    c._hooks = hooks;
    _components.push_back(std::move(component));
    _world.OnComponentAttached(c);
}

void SceneObject::OnParentChanged() {
    // A child joins its new root's scene: a subtree under a kept-alive root survives loads too.
    const SceneObject* parent = Parent();
    if (parent && parent->_scene != _scene) _world.SetSceneRecursively(*this, parent->_scene);
    _world.Reconcile(*this);
}

bool SceneObject::IsKeptAlive() const { return _scene == &_world.KeepAliveScene(); }

PositionNode& Component::Node() const { return _owner->Node(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || IsDestroyed()) return;
    _enabled = enabled;
    _owner->_world.Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like any hook, a routine only runs on an object that is in play.
    if (IsDestroyed() || !_owner->ActiveInHierarchy()) {
        Log::Warning("Routine not started: \"{}\" is inactive", _owner->Name());
        return {};
    }
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Current().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(this); }

void Destroy(Object* object) { World::Current().Destroy(object); }
void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }

}  // namespace engine
