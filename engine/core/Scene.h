#pragma once
// A loaded scene: a name and a build index, and the root objects created while it was being
// built or while it was the active scene. The keep-alive scene holds the objects that survive
// scene loads.

#include <string>

namespace engine {

enum class SceneLoadMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }

private:
    friend class SceneManager;
    friend class World;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
};

}  // namespace engine
