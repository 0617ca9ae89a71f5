#pragma once
// Scenes by name and build index. A scene is a builder function registered at start-up; its
// build index is its place in the registration order.
//
// Loading replaces the loaded scenes (objects kept alive excepted) or adds to them. It is
// asynchronous: the request is answered with an operation whose progress the caller can show;
// the new scene is built at the end of a frame (never in the middle of other objects' hooks) and
// then `SceneLoaded` is raised with the scene and the mode. `LoadScene` completes at the end of
// the current frame; `LoadSceneAsync` takes one more frame and can hold before activation.

#include "engine/core/Channel.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneLoadOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // While false, the load stops at 0.9 and waits.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int _buildIndex = -1;
    SceneLoadMode _mode = SceneLoadMode::Single;
    bool _async = false;
    int _framesWaited = 0;
    float _progress = 0;
    bool _done = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    explicit SceneManager(World& world);
    ~SceneManager();

    static SceneManager& Current();
    static void SetCurrent(SceneManager* manager);

    // Returns the build index.
    int Register(std::string name, Builder builder);
    int SceneCountInBuild() const { return static_cast<int>(_definitions.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown
    const std::string& NameOf(int buildIndex) const;

    // Unknown scenes are logged and ignored (the returned operation is done, with nothing loaded).
    std::shared_ptr<SceneLoadOperation> LoadScene(int buildIndex, SceneLoadMode mode = SceneLoadMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, SceneLoadMode mode = SceneLoadMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);

    Scene* ActiveScene() const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    bool IsLoading() const { return !_operations.empty(); }

    // Step 8 of the frame: advances pending loads.
    void Update();

    // Raised after a scene has been built and brought to life.
    static Channel<Scene&, SceneLoadMode>& SceneLoaded();

private:
    struct Definition {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<SceneLoadOperation> Request(int buildIndex, SceneLoadMode mode, bool async);
    void Complete(SceneLoadOperation& op);

    World& _world;
    std::vector<Definition> _definitions;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<std::shared_ptr<SceneLoadOperation>> _operations;
    int _nextHandle = 1;
};

}  // namespace engine
