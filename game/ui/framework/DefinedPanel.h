#pragma once
// What the three standard panels (the pop-up box, the loader, the toast) share: one instance per
// application, reachable without a reference to any screen.
//
// Instance(): the registered panel; else one found anywhere in the loaded scenes; else a new one
// made from the scene object template at T::kResourcePath and named after the class. It is
// registered and parented under its container, the object named T::kContainerName (made, and
// kept alive across scene loads, when there is none). Null, with an error line, only when no
// such template is registered.
//
// A panel created while the class is already marked as spawned is a duplicate: it logs
// "Deleting duplicate" and destroys itself at the end of the frame. Each new panel records its
// instance number as UID; destroying the panel of that number clears the registration, so the
// next Instance() searches the scenes again, and a destroyed panel is made again on request.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"

#include <string>

namespace game {

template <typename T>
class DefinedPanel {
public:
    static T* Instance() {
        if (T* t = _instance.Get()) return t;
        engine::World& world = engine::World::Current();
        T* panel = world.FindObjectOfType<T>(true);
        if (!panel) {
            engine::SceneObject* object = engine::Templates::Instantiate(T::kResourcePath, &Container());
            if (!object) {
                engine::Log::Error("{}: the template \"{}\" is missing", T::kClassName, T::kResourcePath);
                return nullptr;
            }
            object->SetName(T::kClassName);
            panel = object->template GetComponent<T>();
            if (!panel) {
                engine::Log::Error("{}: the template \"{}\" carries no {}", T::kClassName, T::kResourcePath, T::kClassName);
                engine::Destroy(object);
                return nullptr;
            }
        }
        _instance = panel;
        if (panel->Owner().Parent() != &Container()) panel->Owner().SetParent(&Container(), false);
        _isSpawnedAlready = true;
        return panel;
    }

    static bool IsSpawnedAlready() { return _isSpawnedAlready; }
    static int Uid() { return UID; }

    static engine::SceneObject& Container() {
        if (engine::SceneObject* container = _container.Get()) return *container;
        engine::World& world = engine::World::Current();
        engine::SceneObject* container = world.Find(T::kContainerName);
        if (!container) {
            container = &engine::SceneObject::Create(T::kContainerName);
            world.MarkKeepAlive(*container);
        }
        _container = container;
        return *container;
    }

protected:
    // The creation steps before the panel's own: the duplicate check and the registration.
    // Returns false for a duplicate, which is on its way out.
    static bool RegisterCreated(T& panel, int sortingOrder) {
        const bool duplicate = _isSpawnedAlready && _instance.Get() && _instance.Get() != &panel;
        if (duplicate) {
            engine::Log::Info("Deleting duplicate {}", T::kClassName);
            engine::Destroy(&panel.Owner());
        }
        _isSpawnedAlready = true;
        UID = panel.InstanceId();
        if (engine::Canvas* canvas = panel.GetCanvas()) canvas->SetSortingOrder(sortingOrder);
        return !duplicate;
    }

    static void UnregisterDestroyed(const T& panel) {
        if (panel.InstanceId() != UID) return;
        _instance = nullptr;
        _isSpawnedAlready = false;
    }

    static void ClearRegistration() { _instance = nullptr; }

private:
    static inline engine::Ref<T> _instance;
    static inline engine::Ref<engine::SceneObject> _container;
    static inline bool _isSpawnedAlready = false;
    static inline int UID = 0;
};

}  // namespace game
