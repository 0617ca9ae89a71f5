#pragma once
// The base of every manager: a component of which one instance per type T is reachable through
// `T::Instance()`, found among the live objects or created on first use.
//
// Per-scene managers (this class) are filed under "NonPersistentSingletons" and die with their
// scene; nothing stops a second one in the same scene, which only `Instance()`'s search would
// ever find. Persistent managers (GenericManager) are filed under "PersistentSingletons", which
// survives scene loads; the first one kept wins, and a copy that a later scene brings destroys
// itself at once ("Deleting duplicate @<name>, IID: <id>").
//
// T derives from GenericSingleton<T> (or GenericManager<T>). A manager that overrides OnCreate
// or OnDestroy calls the base version first. Managers clear their static channels in
// RefreshStaticOnDestroy, which runs when the kept persistent instance is destroyed.
//
// The recorded instance is forgotten when it is destroyed, not when the app quits: the quit
// hooks run before the components are disabled, and the disable hooks of a shut-down still reach
// the managers that live (the run manager puts the player record into the local data store,
// which then writes it).

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "game/foundation/SingletonContainers.h"
#include "game/foundation/TypeName.h"

#include <string>

namespace game {

template <typename T>
class GenericSingleton : public engine::Component {
public:
    // The recorded instance; else the first live T in the loaded scenes; else a new scene object
    // named after T with a T on it (whose creation step runs at once). Never fails.
    static T& Instance() {
        if (T* t = _instance.Get()) return *t;
        engine::World& world = engine::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            _instance = found;
            return *found;
        }
        T& created = engine::SceneObject::Create(std::string(TypeName<T>())).template AddComponent<T>();
        if (created.IsDestroyed()) {
            // The creation step found a kept instance that the search could not see (it is
            // inactive or disabled): that one is the manager.
            if (T* kept = world.FindObjectOfType<T>(true)) {
                _instance = kept;
                return *kept;
            }
        }
        _instance = &created;
        return created;
    }
    // No instance is recorded. (Named apart from Object::IsDestroyed, which asks about one object.)
    static bool IsInstanceDestroyed() { return _instance.Get() == nullptr; }
    static bool HasInstance() { return !IsInstanceDestroyed(); }

    // A persistent instance of T has been kept, and the engine instance id of that instance.
    static inline bool IsSpawnedAlready = false;
    static inline int UID = 0;

    virtual bool IsPersistent() const { return false; }

    void OnCreate() override {
        engine::SceneManager::SceneLoaded().Subscribe(this, &GenericSingleton::HandleSceneLoaded);
        if (!IsPersistent()) {
            Owner().SetParent(&SingletonContainers::NonPersistentContainer());
            return;
        }
        if (IsSpawnedAlready) {
            engine::Log::Info("Deleting duplicate @{}, IID: {}", Owner().Name(), InstanceId());
            engine::DestroyImmediate(&Owner());
            return;
        }
        // Recorded first: filing the object under the container may already enable it.
        IsSpawnedAlready = true;
        UID = InstanceId();
        Owner().SetParent(&SingletonContainers::PersistentContainer());
    }

    void OnDestroy() override {
        engine::SceneManager::SceneLoaded().Unsubscribe(this, &GenericSingleton::HandleSceneLoaded);
        if (IsPersistent()) {
            if (InstanceId() != UID) return;  // a duplicate that destroyed itself
            _instance.Reset();
            IsSpawnedAlready = false;
            RefreshStaticOnDestroy();
        } else {
            _instance.Reset();
            IsSpawnedAlready = false;
        }
    }

    // After any scene has finished loading: first with the scene, then with its build index.
    virtual void OnLevelLoaded(engine::Scene& /*scene*/, engine::SceneLoadMode /*mode*/) {}
    virtual void OnLevelLoaded(int /*levelIndex*/) {}
    // Where a manager clears its static channels.
    virtual void RefreshStaticOnDestroy() {}

protected:
    GenericSingleton() = default;

private:
    void HandleSceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode) {
        OnLevelLoaded(scene, mode);
        OnLevelLoaded(scene.BuildIndex());
    }

    static inline engine::Ref<T> _instance;
};

}  // namespace game
