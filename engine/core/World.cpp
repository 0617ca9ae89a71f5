/*
 * Drives the component lifecycle by comparison: code changes flags, then Reconcile checks them
 * against what a component has already been through and runs the hooks that close the gap. Going
 * live puts a component first on the start list and, once started, on the hook lists its mask
 * names. While a construction batch is open, Reconcile only queues the object, and EndConstruction
 * works through the queue. Destruction marks objects and components, and ReleaseDestroyed frees
 * them later.
 */
#include "engine/core/World.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {
World* g_world = nullptr;
}  // namespace

World::World() = default;

World::~World() {
    // Tear down without running hooks on a half-dead world: destroy everything now, in creation
    // order, then free it.
    for (auto& o : _objects) {
        if (!o->IsDestroyed() && !o->Parent()) DestroyObjectNow(*o);
    }
    _objects.clear();
    if (g_world == this) g_world = nullptr;
}

World& World::Current() {
    if (!g_world) {
        Log::Error("No world is running: create an engine first");
        std::abort();
    }
    return *g_world;
}

bool World::HasCurrent() { return g_world != nullptr; }
void World::SetCurrent(World* world) { g_world = world; }

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& o = *object;
    ObjectTable::Register(o);
    o._sequence = _nextSequence++;
    o._scene = _constructionScene ? _constructionScene : _activeScene;
    _objects.push_back(std::move(object));
    if (parent) {
        o._node.SetParent(&parent->Node(), false);  // reconciles through OnParentChanged
    } else if (_constructionDepth > 0) {
        _constructed.push_back(&o);
    } else {
        Reconcile(o);
    }
    return o;
}

void World::BeginConstruction() { ++_constructionDepth; }

void World::EndConstruction() {
    if (--_constructionDepth > 0) return;
    // Bring every object made during the batch to life, in creation order. Parents come before
    // their children, and reconciling a parent covers its subtree, so later entries find their
    // components already in the right state.
    // Objects made while the batch comes to life form batches of their own: `_constructed` takes
    // a spare, emptied list.
    std::vector<Ref<SceneObject>> batch;
    if (!_spareBatches.empty()) {
        batch = std::move(_spareBatches.back());
        _spareBatches.pop_back();
    }
    batch.swap(_constructed);
    for (auto& ref : batch) {
        // An object can be queued several times: a root built with two components has three
        // entries, one from CreateObject and one per component. The first does the work and the
        // others normally find nothing to change.
        if (SceneObject* o = ref.Get()) Reconcile(*o);
    }
    batch.clear();
    _spareBatches.push_back(std::move(batch));
}

void World::OnComponentAttached(Component& c) {
    c._sequence = _nextSequence++;
    ObjectTable::Register(c);
    if (_constructionDepth > 0) {
        _constructed.push_back(&c.Owner());
        return;
    }
    Reconcile(c);
}

void World::Reconcile(SceneObject& o) {
    if (o.IsDestroyed()) return;
    if (_constructionDepth > 0) {
        _constructed.push_back(&o);
        return;
    }
    const SceneObject* parent = o.Parent();
    ReconcileTree(o, parent ? parent->ActiveInHierarchy() : true);
}

void World::ReconcileTree(SceneObject& o, bool parentActive) {
    if (o.IsDestroyed()) return;
    o._activeInHierarchy = parentActive && o._activeSelf;
    // Indexed, with the size read again each time, because a hook may add components to this
    // object and move the vector's storage.
    for (size_t i = 0; i < o._components.size(); ++i) Reconcile(*o._components[i]);
    // A hook above may have changed this object's state again; that call reconciled the subtree
    // itself, so carry on with what is true now.
    const bool active = o._activeInHierarchy;
    for (int i = 0; i < o._node.ChildCount(); ++i) ReconcileTree(o._node.Child(i)->Owner(), active);
}

void World::Reconcile(Component& c) {
    if (c.IsDestroyed()) return;
    SceneObject& o = c.Owner();
    if (_constructionDepth > 0) {
        _constructed.push_back(&o);
        return;
    }
    // A component whose OnCreate re-parents or re-activates its own object is reconciled again
    // from inside that OnCreate; it must not be enabled before its OnCreate has returned.
    if (c._creating) return;
    // OnCreate depends only on the object being active: a disabled component still gets it, but no
    // OnEnable. `_created` is set first so that the hook runs once.
    if (o._activeInHierarchy && !c._created) {
        c._created = true;
        c._creating = true;
        c.OnCreate();
        c._creating = false;
        if (c.IsDestroyed()) return;
    }
    const bool want = o._activeInHierarchy && c._enabled && c._created;
    if (want && !c._live) {
        // Set before the hook, so that a nested Reconcile from inside OnEnable sees the component
        // as live and does not enable it twice.
        c._live = true;
        c.OnEnable();
        // OnEnable may have switched the component off again; that nested call ran OnDisable.
        if (c._live) Schedule(c);
    } else if (!want && c._live) {
        // Cleared before OnDisable for the same reason: a nested call must not disable it twice.
        c._live = false;
        Unschedule(c);
        RoutineScheduler::Current().StopAll(&c);
        c.OnDisable();
    }
}

void World::Schedule(Component& c) {
    if (c._scheduled || c._hooks == 0) return;
    c._scheduled = true;
    // An unstarted component waits here even when its mask has no start hook. RunStarts moves it
    // on to the hook lists, so no frame hook precedes the start step.
    if (!c._started) {
        _pendingStart.push_back(&c);
        return;
    }
    if (c._hooks & kHookUpdate) _updates.Add(&c);
    if (c._hooks & kHookLateUpdate) _lateUpdates.Add(&c);
    if (c._hooks & kHookPhysicsStep) _physicsSteps.Add(&c);
}

void World::Unschedule(Component& c) {
    if (!c._scheduled) return;
    c._scheduled = false;
    for (auto* list : {&_pendingStart, &_startBatch}) {
        for (Component*& p : *list) {
            // Blanked rather than erased, because RunStarts may be walking this list by index.
            if (p == &c) p = nullptr;
        }
    }
    // Also reached by a component still waiting for its start, so Remove must accept one that was
    // never added.
    if (c._hooks & kHookUpdate) _updates.Remove(&c);
    if (c._hooks & kHookLateUpdate) _lateUpdates.Remove(&c);
    if (c._hooks & kHookPhysicsStep) _physicsSteps.Remove(&c);
}

void World::RunStarts() {
    // First-frame hooks. A start may enable further components; they start in this same pass.
    while (!_pendingStart.empty()) {
        // The batch is empty here, so the swap leaves the pending list empty. Starts requested by
        // the hooks collect there, and the outer loop picks them up.
        _startBatch.swap(_pendingStart);
        for (size_t i = 0; i < _startBatch.size(); ++i) {
            Component* c = _startBatch[i];
            if (!c || c->_started) continue;
            c->_started = true;
            if (c->_hooks & kHookStart) c->OnStart();
            _startBatch[i] = nullptr;
            if (!c->_live || c->IsDestroyed()) continue;
            // Schedule returns early on a set flag; clearing it lets the component pass on to the
            // hook lists now that it has started.
            c->_scheduled = false;
            Schedule(*c);
        }
        _startBatch.clear();
    }
}

void World::RunPhysicsStepHooks() {
    _physicsSteps.ForEach([](Component* c) { c->OnPhysicsStep(); });
}

void World::RunStartsAndUpdates() {
    RunStarts();
    _updates.MergePending();
    _lateUpdates.MergePending();
    _physicsSteps.MergePending();
    _updates.ForEach([](Component* c) { c->OnUpdate(); });
}

void World::RunLateUpdates() {
    _lateUpdates.ForEach([](Component* c) { c->OnLateUpdate(); });
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    _deferred.push_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        DestroyObjectNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

// Switches the component off here rather than through Reconcile, which goes by the flags and would
// only queue the owner inside a construction batch.
void World::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    if (c._live) {
        c._live = false;
        Unschedule(c);
        RoutineScheduler::Current().StopAll(&c);
        c.OnDisable();
    }
    // A component whose object was never active had no OnCreate, so it gets no OnDestroy either.
    if (c._created) c.OnDestroy();
    c._destroyed = true;
    // Repeated because OnDisable or OnDestroy may have scheduled it or started routines again.
    Unschedule(c);
    RoutineScheduler::Current().StopAll(&c);
    ObjectTable::Unregister(c);
    _hasZombies = true;
}

void World::DestroyObjectNow(SceneObject& o) {
    if (o.IsDestroyed()) return;
    // Switch the subtree off first (OnDisable everywhere), then OnDestroy top-down.
    const bool wasActive = o._activeSelf;
    // Held at false while the hooks run, so a Reconcile of this object from one of them keeps it
    // off. Restored afterwards so that ActiveSelf reads as before.
    o._activeSelf = false;
    ReconcileTree(o, false);
    o._activeSelf = wasActive;
    MarkSubtreeDestroyed(o);
    // Only the top node is unlinked: a living parent must not reach the dead subtree, while links
    // inside the subtree can stay until it is freed.
    if (PositionNode* parent = o._node.Parent()) {
        auto& siblings = parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &o._node));
        o._node._parent = nullptr;
    }
    _hasZombies = true;
}

// Marks an object after its own components and before its children, so a parent's OnDestroy still
// finds its children undestroyed.
void World::MarkSubtreeDestroyed(SceneObject& o) {
    for (auto& c : o._components) {
        if (c->IsDestroyed()) continue;
        if (c->_created) c->OnDestroy();
        c->_destroyed = true;
        Unschedule(*c);
        RoutineScheduler::Current().StopAll(c.get());
        ObjectTable::Unregister(*c);
    }
    o._destroyed = true;
    ObjectTable::Unregister(o);
    for (int i = 0; i < o._node.ChildCount(); ++i) MarkSubtreeDestroyed(o._node.Child(i)->Owner());
}

void World::DestroyDeferred() {
    // Destroys requested by the hooks run here wait for the next frame's end.
    _deferredBatch.swap(_deferred);
    for (auto& ref : _deferredBatch) {
        if (Object* obj = ref.Get()) DestroyImmediate(obj);
    }
    _deferredBatch.clear();
}

void World::ReleaseDestroyed() {
    if (!_hasZombies) return;
    _hasZombies = false;
    // Components destroyed on their own are freed from living objects; destroyed objects take
    // theirs along. Call this with no hook on the stack, since it may free what that hook is
    // using.
    for (auto& o : _objects) {
        if (o->IsDestroyed()) continue;
        auto& comps = o->_components;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->IsDestroyed(); }),
                    comps.end());
    }
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](const auto& o) { return o->IsDestroyed(); }),
                   _objects.end());
}

void World::BroadcastAppPause(bool paused) {
    // Walked by index because a hook may create objects and move the vector's storage. The objects
    // themselves stay put, and new ones are reached by this same loop.
    for (size_t i = 0; i < _objects.size(); ++i) {
        SceneObject& o = *_objects[i];
        for (size_t k = 0; k < o._components.size(); ++k) {
            Component& c = *o._components[k];
            if (c._live) c.OnAppPause(paused);
        }
    }
}

void World::BroadcastAppFocus(bool focused) {
    for (size_t i = 0; i < _objects.size(); ++i) {
        SceneObject& o = *_objects[i];
        for (size_t k = 0; k < o._components.size(); ++k) {
            Component& c = *o._components[k];
            if (c._live) c.OnAppFocus(focused);
        }
    }
}

void World::BroadcastAppQuit() {
    for (size_t i = 0; i < _objects.size(); ++i) {
        SceneObject& o = *_objects[i];
        for (size_t k = 0; k < o._components.size(); ++k) {
            Component& c = *o._components[k];
            if (c._live) c.OnAppQuit();
        }
    }
}

SceneObject* World::Find(std::string_view name) const {
    for (const auto& o : _objects) {
        if (!o->IsDestroyed() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

int World::ObjectCount() const {
    return static_cast<int>(std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return !o->IsDestroyed(); }));
}

void World::RootObjects(const Scene& scene, std::vector<SceneObject*>& out) const {
    for (const auto& o : _objects) {
        if (!o->IsDestroyed() && !o->Parent() && o->_scene == &scene) out.push_back(o.get());
    }
}

void World::MarkKeepAlive(SceneObject& object) {
    // Moves the whole tree, since a child marked alone would still be destroyed with its root.
    SceneObject& root = object.Node().Root()->Owner();
    SetSceneRecursively(root, &_keepAlive);
}

void World::SetSceneRecursively(SceneObject& object, Scene* scene) {
    object._scene = scene;
    for (int i = 0; i < object._node.ChildCount(); ++i) SetSceneRecursively(object._node.Child(i)->Owner(), scene);
}

void World::DestroySceneObjects(const Scene& scene) {
    std::vector<SceneObject*> roots;
    // Collected first, because hooks run by DestroyObjectNow may add to `_objects`. A root already
    // destroyed by an earlier one's hook is still allocated and is skipped.
    RootObjects(scene, roots);
    for (SceneObject* root : roots) DestroyObjectNow(*root);
}

}  // namespace engine
