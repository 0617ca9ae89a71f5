/*
 * Ties a collider's enabled state to a proxy that is created once, then parked and re-entered.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // A collision world destroyed first nulls both pointers, so this is skipped.
    if (_proxy) _world->_collision->Destroy(_proxy);
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    _trigger = trigger;
    // Runs for a parked proxy too, since Enter does not choose the tree.
    if (_proxy) _world->_collision->Retree(*_proxy);
}

bool Collider::InWorld() const { return _proxy && _proxy->present; }

void Collider::OnEnable() {
    if (_proxy) {
        _world->_collision->Enter(*_proxy);
        return;
    }
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    _world = world;
    _proxy = world->_collision->Create(*this);
}

void Collider::OnDisable() {
    if (_proxy) _world->_collision->Leave(*_proxy);
}

void Collider::ShapeChanged() {
    // A parked proxy can skip this because Enter refreshes it.
    if (InWorld()) _world->_collision->Refresh(*_proxy);
}

}  // namespace engine
