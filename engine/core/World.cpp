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
    for (auto& o : objects_) {
        if (!o->IsDestroyed() && !o->Parent()) DestroyObjectNow(*o);
    }
    objects_.clear();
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
    o.sequence_ = nextSequence_++;
    o.scene_ = constructionScene_ ? constructionScene_ : activeScene_;
    objects_.push_back(std::move(object));
    if (parent) {
        o.node_.SetParent(&parent->Node(), false);  // reconciles through OnParentChanged
    } else if (constructionDepth_ > 0) {
        constructed_.push_back(&o);
    } else {
        Reconcile(o);
    }
    return o;
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Bring every object made during the batch to life, in creation order. Parents come before
    // their children, and reconciling a parent covers its subtree, so later entries find their
    // components already in the right state.
    std::vector<Ref<SceneObject>> batch;
    batch.swap(constructed_);
    for (auto& ref : batch) {
        if (SceneObject* o = ref.Get()) Reconcile(*o);
    }
}

void World::OnComponentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    ObjectTable::Register(c);
    if (constructionDepth_ > 0) {
        constructed_.push_back(&c.Owner());
        return;
    }
    Reconcile(c);
}

void World::Reconcile(SceneObject& o) {
    if (o.IsDestroyed()) return;
    if (constructionDepth_ > 0) {
        constructed_.push_back(&o);
        return;
    }
    const SceneObject* parent = o.Parent();
    ReconcileTree(o, parent ? parent->ActiveInHierarchy() : true);
}

void World::ReconcileTree(SceneObject& o, bool parentActive) {
    if (o.IsDestroyed()) return;
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (size_t i = 0; i < o.components_.size(); ++i) Reconcile(*o.components_[i]);
    // A hook above may have changed this object's state again; that call reconciled the subtree
    // itself, so carry on with what is true now.
    const bool active = o.activeInHierarchy_;
    for (int i = 0; i < o.node_.ChildCount(); ++i) ReconcileTree(o.node_.Child(i)->Owner(), active);
}

void World::Reconcile(Component& c) {
    if (c.IsDestroyed()) return;
    SceneObject& o = c.Owner();
    if (constructionDepth_ > 0) {
        constructed_.push_back(&o);
        return;
    }
    // A component whose OnCreate re-parents or re-activates its own object is reconciled again
    // from inside that OnCreate; it must not be enabled before its OnCreate has returned.
    if (c.creating_) return;
    if (o.activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        c.creating_ = true;
        c.OnCreate();
        c.creating_ = false;
        if (c.IsDestroyed()) return;
    }
    const bool want = o.activeInHierarchy_ && c.enabled_ && c.created_;
    if (want && !c.live_) {
        c.live_ = true;
        c.OnEnable();
        // OnEnable may have switched the component off again; that nested call ran OnDisable.
        if (c.live_) Schedule(c);
    } else if (!want && c.live_) {
        c.live_ = false;
        Unschedule(c);
        RoutineScheduler::Current().StopAll(&c);
        c.OnDisable();
    }
}

void World::Schedule(Component& c) {
    if (c.scheduled_ || c.hooks_ == 0) return;
    c.scheduled_ = true;
    if (!c.started_) {
        pendingStart_.push_back(&c);
        return;
    }
    if (c.hooks_ & kHookUpdate) updates_.Add(&c);
    if (c.hooks_ & kHookLateUpdate) lateUpdates_.Add(&c);
    if (c.hooks_ & kHookPhysicsStep) physicsSteps_.Add(&c);
}

void World::Unschedule(Component& c) {
    if (!c.scheduled_) return;
    c.scheduled_ = false;
    for (auto* list : {&pendingStart_, &startBatch_}) {
        for (Component*& p : *list) {
            if (p == &c) p = nullptr;
        }
    }
    if (c.hooks_ & kHookUpdate) updates_.Remove(&c);
    if (c.hooks_ & kHookLateUpdate) lateUpdates_.Remove(&c);
    if (c.hooks_ & kHookPhysicsStep) physicsSteps_.Remove(&c);
}

void World::RunStarts() {
    // First-frame hooks. A start may enable further components; they start in this same pass.
    while (!pendingStart_.empty()) {
        startBatch_.swap(pendingStart_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            if (!c || c->started_) continue;
            c->started_ = true;
            if (c->hooks_ & kHookStart) c->OnStart();
            startBatch_[i] = nullptr;
            if (!c->live_ || c->IsDestroyed()) continue;
            c->scheduled_ = false;
            Schedule(*c);
        }
        startBatch_.clear();
    }
}

void World::RunPhysicsStepHooks() {
    physicsSteps_.ForEach([](Component* c) { c->OnPhysicsStep(); });
}

void World::RunStartsAndUpdates() {
    RunStarts();
    updates_.MergePending();
    lateUpdates_.MergePending();
    physicsSteps_.MergePending();
    updates_.ForEach([](Component* c) { c->OnUpdate(); });
}

void World::RunLateUpdates() {
    lateUpdates_.ForEach([](Component* c) { c->OnLateUpdate(); });
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    deferred_.push_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        DestroyObjectNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    if (c.live_) {
        c.live_ = false;
        Unschedule(c);
        RoutineScheduler::Current().StopAll(&c);
        c.OnDisable();
    }
    if (c.created_) c.OnDestroy();
    c.destroyed_ = true;
    Unschedule(c);
    RoutineScheduler::Current().StopAll(&c);
    ObjectTable::Unregister(c);
    hasZombies_ = true;
}

void World::DestroyObjectNow(SceneObject& o) {
    if (o.IsDestroyed()) return;
    // Switch the subtree off first (OnDisable everywhere), then OnDestroy top-down.
    const bool wasActive = o.activeSelf_;
    o.activeSelf_ = false;
    ReconcileTree(o, false);
    o.activeSelf_ = wasActive;
    MarkSubtreeDestroyed(o);
    if (PositionNode* parent = o.node_.Parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &o.node_));
        o.node_.parent_ = nullptr;
    }
    hasZombies_ = true;
}

void World::MarkSubtreeDestroyed(SceneObject& o) {
    for (auto& c : o.components_) {
        if (c->IsDestroyed()) continue;
        if (c->created_) c->OnDestroy();
        c->destroyed_ = true;
        Unschedule(*c);
        RoutineScheduler::Current().StopAll(c.get());
        ObjectTable::Unregister(*c);
    }
    o.destroyed_ = true;
    ObjectTable::Unregister(o);
    for (int i = 0; i < o.node_.ChildCount(); ++i) MarkSubtreeDestroyed(o.node_.Child(i)->Owner());
}

void World::DestroyDeferred() {
    // Destroys requested by the hooks run here wait for the next frame's end.
    deferredBatch_.swap(deferred_);
    for (auto& ref : deferredBatch_) {
        if (Object* obj = ref.Get()) DestroyImmediate(obj);
    }
    deferredBatch_.clear();
}

void World::ReleaseDestroyed() {
    if (!hasZombies_) return;
    hasZombies_ = false;
    for (auto& o : objects_) {
        if (o->IsDestroyed()) continue;
        auto& comps = o->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->IsDestroyed(); }),
                    comps.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsDestroyed(); }),
                   objects_.end());
}

void World::BroadcastAppPause(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_) c.OnAppPause(paused);
        }
    }
}

void World::BroadcastAppFocus(bool focused) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_) c.OnAppFocus(focused);
        }
    }
}

void World::BroadcastAppQuit() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_) c.OnAppQuit();
        }
    }
}

SceneObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyed() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

int World::ObjectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->IsDestroyed(); }));
}

void World::RootObjects(const Scene& scene, std::vector<SceneObject*>& out) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyed() && !o->Parent() && o->scene_ == &scene) out.push_back(o.get());
    }
}

void World::MarkKeepAlive(SceneObject& object) {
    SceneObject& root = object.Node().Root()->Owner();
    SetSceneRecursively(root, &keepAlive_);
}

void World::SetSceneRecursively(SceneObject& object, Scene* scene) {
    object.scene_ = scene;
    for (int i = 0; i < object.node_.ChildCount(); ++i) SetSceneRecursively(object.node_.Child(i)->Owner(), scene);
}

void World::DestroySceneObjects(const Scene& scene) {
    std::vector<SceneObject*> roots;
    RootObjects(scene, roots);
    for (SceneObject* root : roots) DestroyObjectNow(*root);
}

}  // namespace engine
