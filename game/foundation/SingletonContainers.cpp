/*
 * Hands out the two containers through one lookup that goes from the remembered reference to a
 * search by name in the current world, and creates the object only when both come up empty. The
 * setters replace the remembered reference, which the next lookup then tries first.
 */
#include "game/foundation/SingletonContainers.h"

#include "engine/core/World.h"

namespace game {

namespace {

engine::Ref<engine::SceneObject> g_persistent;
engine::Ref<engine::SceneObject> g_nonPersistent;

engine::SceneObject& FindOrCreate(engine::Ref<engine::SceneObject>& slot, const char* name, bool keepAlive) {
    if (engine::SceneObject* o = slot.Get()) return *o;
    engine::World& world = engine::World::Current();
    engine::SceneObject* o = world.Find(name);
    if (!o) o = &engine::SceneObject::Create(name);
    // Applies to an object found by name as well as to a new one.
    if (keepAlive) world.MarkKeepAlive(*o);
    slot = o;
    return *o;
}

}  // namespace

engine::SceneObject& SingletonContainers::PersistentContainer() {
    return FindOrCreate(g_persistent, "PersistentSingletons", true);
}

void SingletonContainers::SetPersistentContainer(engine::SceneObject* container) { g_persistent = container; }

engine::SceneObject& SingletonContainers::NonPersistentContainer() {
    return FindOrCreate(g_nonPersistent, "NonPersistentSingletons", false);
}

void SingletonContainers::SetNonPersistentContainer(engine::SceneObject* container) { g_nonPersistent = container; }

}  // namespace game
