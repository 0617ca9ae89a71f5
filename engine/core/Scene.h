#pragma once
// A loaded scene: a name and a build index, and the root objects created while it was being
// built or while it was the active scene. The keep-alive scene holds the objects that survive
// scene loads.

#include <string>

namespace engine {

enum class SceneLoadMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : _name(std::move(name)), _buildIndex(buildIndex), _handle(handle) {}

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }

private:
    friend class SceneManager;
    friend class World;
    std::string _name;
    int _buildIndex;
    int _handle;
    bool _loaded = true;
};

}  // namespace engine
