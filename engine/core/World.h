#pragma once
// The world owns every scene object and runs the component lifecycle.
//
// It keeps objects in creation order, brings each component to the state its flags ask for
// (created, enabled, started, destroyed) and calls the per-frame and per-step hooks through
// hook lists. Hooks run in creation order everywhere.
//
// Construction batches: while a template or a scene is being built, creation and enable hooks
// wait until the builder returns, so a component's OnCreate already sees the components and
// children added after it (a template is built whole before it comes to life).
//
// Destruction: `Destroy` waits for the end of the frame; `DestroyImmediate` runs the hooks and
// empties references now but releases memory at the end of the frame, so nothing up the call
// stack is left holding freed memory.

#include "engine/core/HookList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    static void SetCurrent(World* world);

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    void BeginConstruction();
    void EndConstruction();

    // Frame phases.
    void RunPhysicsStepHooks();
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void DestroyDeferred();   // the Destroy calls of this frame
    void ReleaseDestroyed();  // memory of everything destroyed so far
    void BroadcastAppPause(bool paused);
    void BroadcastAppFocus(bool focused);
    void BroadcastAppQuit();

    // Lookup. Objects in creation order; destroyed ones are never returned.
    SceneObject* Find(std::string_view name) const;  // active objects only
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : _objects) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) {
                if (includeInactive || t->Enabled()) return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& o : _objects) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            const size_t before = out.size();
            o->GetComponents<T>(out);
            if (!includeInactive) {
                out.erase(std::remove_if(out.begin() + static_cast<long>(before), out.end(), [](T* t) { return !t->Enabled(); }),
                          out.end());
            }
        }
    }
    int ObjectCount() const;
    void RootObjects(const Scene& scene, std::vector<SceneObject*>& out) const;

    // Scenes. Objects created outside any scene build go to the active scene.
    Scene& KeepAliveScene() { return _keepAlive; }
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    void SetConstructionScene(Scene* scene) { _constructionScene = scene; }
    void MarkKeepAlive(SceneObject& object);
    // Destroys at once every root object of `scene` and its subtree.
    void DestroySceneObjects(const Scene& scene);

    // Used by SceneObject and Component.
    void Reconcile(SceneObject& object);
    void Reconcile(Component& component);
    void OnComponentAttached(Component& component);

private:
    void ReconcileTree(SceneObject& object, bool parentActive);
    void Schedule(Component& c);
    void Unschedule(Component& c);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void MarkSubtreeDestroyed(SceneObject& object);
    void SetSceneRecursively(SceneObject& object, Scene* scene);
    void RunStarts();

    std::vector<std::unique_ptr<SceneObject>> _objects;  // creation order
    HookList _updates;
    HookList _lateUpdates;
    HookList _physicsSteps;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startBatch;
    std::vector<Ref<Object>> _deferred;
    std::vector<Ref<Object>> _deferredBatch;
    std::vector<Ref<SceneObject>> _constructed;
    // Emptied batch lists kept for the next batches (one per level of nesting at most), so that
    // building a scene again allocates no new lists.
    std::vector<std::vector<Ref<SceneObject>>> _spareBatches;
    int _constructionDepth = 0;
    bool _hasZombies = false;
    uint64_t _nextSequence = 1;

    Scene _defaultScene{"", -1, 0};
    Scene _keepAlive{"KeepAlive", -1, -1};
    Scene* _activeScene = &_defaultScene;
    Scene* _constructionScene = nullptr;

    friend class SceneObject;
};

}  // namespace engine
