#pragma once
// A scene object: a name, a tag, a layer, an active flag, a position node and components.
//
// It is active in the hierarchy when it and every ancestor are active. Turning that on runs the
// OnCreate (first time) and OnEnable hooks of its components, top-down through the subtree;
// turning it off runs OnDisable. Objects are created with `SceneObject::Create` (or by a
// template) and destroyed with `Destroy` / `DestroyImmediate`; the world owns them.

#include "engine/core/Component.h"
#include "engine/core/PositionNode.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class World;

class SceneObject final : public Object {
public:
    // Creates an active object under `parent` (or as a root of the scene being built / the
    // active scene) in the current world.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Sets the layer of this object and all of its descendants.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    PositionNode& Node() { return _node; }
    const PositionNode& Node() const { return _node; }
    SceneObject* Parent() const { return _node.Parent() ? &_node.Parent()->Owner() : nullptr; }
    void SetParent(SceneObject* parent, bool keepWorld = true) {
        _node.SetParent(parent ? &parent->Node() : nullptr, keepWorld);
    }
    Scene* GetScene() const { return _scene; }

    template <std::derived_from<Component> T, typename... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), detail::HookMaskOf<T>());
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }

    // Depth-first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < _node.ChildCount(); ++i) {
            if (T* t = _node.Child(i)->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (int i = 0; i < _node.ChildCount(); ++i) _node.Child(i)->Owner().GetComponentsInChildren<T>(out, includeInactive);
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component& ComponentAt(int i) const { return *_components[static_cast<size_t>(i)]; }

    // Survives scene loads (only root objects can; a child makes its root survive).
    bool IsKeptAlive() const;

private:
    friend class World;
    friend class PositionNode;
    friend class Component;
    SceneObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component, uint32_t hooks);
    void OnParentChanged();

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Scene* _scene = nullptr;
    PositionNode _node;
    std::vector<std::unique_ptr<Component>, ObjectAllocator<std::unique_ptr<Component>>> _components;
    uint64_t _sequence = 0;
};

// Destroys an object or a component at the end of the frame (a scene object takes its subtree).
void Destroy(Object* object);
// Destroys at once: hooks run now, references read as empty now; the memory is released at the
// end of the frame, so a caller further up the stack can still read it.
void DestroyImmediate(Object* object);

}  // namespace engine
