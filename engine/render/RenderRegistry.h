#pragma once
// The scene components the renderer draws, as they enable and disable: cameras (in the order
// they were enabled), mesh renderers, lights and particle effects. Components add themselves in
// OnEnable and remove themselves in OnDisable, so the renderer never walks the scene graph and
// components work the same with or without a renderer (headless tests read them as data).

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;

class RenderRegistry {
public:
    template <typename T>
    static void Add(T* item) {
        auto& list = List<T>();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    // Keeps the order of the others (cameras and lights are looked up by enable order).
    template <typename T>
    static void Remove(T* item) {
        auto& list = List<T>();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    template <typename T>
    static const std::vector<T*>& All() {
        return List<T>();
    }

private:
    template <typename T>
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
