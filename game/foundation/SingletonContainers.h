#pragma once
// The two scene objects that manager singletons are filed under: "PersistentSingletons", which
// survives scene loads, and "NonPersistentSingletons", which goes with its scene. Each is found
// by name or created the first time it is needed, then remembered until it is destroyed; either
// can be set by hand (a scene that brings its own).

#include "engine/core/SceneObject.h"

namespace game {

class SingletonContainers {
public:
    static engine::SceneObject& PersistentContainer();
    static void SetPersistentContainer(engine::SceneObject* container);
    static engine::SceneObject& NonPersistentContainer();
    static void SetNonPersistentContainer(engine::SceneObject* container);
};

}  // namespace game
