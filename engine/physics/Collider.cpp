#include "engine/physics/Collider.h"

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (proxy_) world_->collision_->Destroy(proxy_);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    if (proxy_) world_->collision_->Retree(*proxy_);
}

bool Collider::InWorld() const { return proxy_ && proxy_->present; }

void Collider::OnEnable() {
    if (proxy_) {
        world_->collision_->Enter(*proxy_);
        return;
    }
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    world_ = world;
    proxy_ = world->collision_->Create(*this);
}

void Collider::OnDisable() {
    if (proxy_) world_->collision_->Leave(*proxy_);
}

void Collider::ShapeChanged() {
    if (InWorld()) world_->collision_->Refresh(*proxy_);
}

}  // namespace engine
