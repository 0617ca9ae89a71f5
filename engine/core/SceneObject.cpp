#include "engine/core/SceneObject.h"

#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)), node_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (int i = 0; i < node_.ChildCount(); ++i) node_.Child(i)->Owner().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    world_.Reconcile(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint32_t hooks) {
    Component& c = *component;
    c.owner_ = this;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(c);
}

void SceneObject::OnParentChanged() {
    // A child joins its new root's scene: a subtree under a kept-alive root survives loads too.
    const SceneObject* parent = Parent();
    if (parent && parent->scene_ != scene_) world_.SetSceneRecursively(*this, parent->scene_);
    world_.Reconcile(*this);
}

bool SceneObject::IsKeptAlive() const { return scene_ == &world_.KeepAliveScene(); }

PositionNode& Component::Node() const { return owner_->Node(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed()) return;
    enabled_ = enabled;
    owner_->world_.Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like any hook, a routine only runs on an object that is in play.
    if (IsDestroyed() || !owner_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: \"{}\" is inactive", owner_->Name());
        return {};
    }
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Current().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(this); }

void Destroy(Object* object) { World::Current().Destroy(object); }
void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }

}  // namespace engine
