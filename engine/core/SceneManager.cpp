/*
 * Queues scene loads and carries them out one at a time from Update. The Load functions resolve a
 * name to a build index and pass it to Request, which hands back an operation shared between the
 * caller and the queue. Update works only on the front operation, so one that is held back also
 * holds those behind it. Complete clears the old scenes if asked, runs the registered builder with
 * the new scene set as the construction scene, and then raises SceneLoaded.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {
SceneManager* g_manager = nullptr;
}  // namespace

SceneManager::SceneManager(World& world) : _world(world) {}

SceneManager::~SceneManager() {
    // Clears the pointer only if it is this manager, so destroying an older one leaves its
    // successor current.
    if (g_manager == this) g_manager = nullptr;
}

SceneManager& SceneManager::Current() {
    if (!g_manager) {
        Log::Error("No scene manager is running: create an engine first");
        std::abort();
    }
    return *g_manager;
}

void SceneManager::SetCurrent(SceneManager* manager) { g_manager = manager; }

Channel<Scene&, SceneLoadMode>& SceneManager::SceneLoaded() {
    // One channel shared by all managers in the process, created on first use.
    static Channel<Scene&, SceneLoadMode> channel;
    return channel;
}

int SceneManager::Register(std::string name, Builder builder) {
    _definitions.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(_definitions.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // If a name was registered twice, the earlier index wins.
    for (size_t i = 0; i < _definitions.size(); ++i) {
        if (_definitions[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    // Static so that a bad index can still be answered with a reference. A reference to a
    // registered name holds only until the next Register, which may move the definitions.
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return none;
    return _definitions[static_cast<size_t>(buildIndex)].name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::Request(int buildIndex, SceneLoadMode mode, bool async) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_buildIndex = buildIndex;
    op->_mode = mode;
    op->_async = async;
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index {} is not in the build", buildIndex);
        // Finished at once and never queued, so a caller waiting on IsDone() does not hang and
        // needs no null check.
        op->_done = true;
        op->_progress = 1;
        return op;
    }
    _operations.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(int buildIndex, SceneLoadMode mode) {
    return Request(buildIndex, mode, false);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name, SceneLoadMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) Log::Error("Scene '{}' is not in the build", name);
    // An unknown name arrives as -1, which Request turns into a finished operation.
    return Request(index, mode, false);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, SceneLoadMode mode) {
    return Request(buildIndex, mode, true);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, SceneLoadMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) Log::Error("Scene '{}' is not in the build", name);
    return Request(index, mode, true);
}

Scene* SceneManager::ActiveScene() const { return _world.ActiveScene(); }

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    // Additive loads can hold the same build index twice; the one loaded first is returned.
    for (const auto& s : _loaded) {
        if (s->IsLoaded() && s->BuildIndex() == buildIndex) return s.get();
    }
    return nullptr;
}

void SceneManager::Update() {
    // One load completes per frame, in request order; an async one first spends a frame
    // "loading" so that its progress can be seen.
    while (!_operations.empty()) {
        // Our own share of the operation keeps it alive through Complete, even if the caller
        // dropped its handle and the queue entry is gone.
        std::shared_ptr<SceneLoadOperation> op = _operations.front();
        // An async load asked for before this call shows 0.5 now and is built on the next Update
        // at the earliest.
        if (op->_async && op->_framesWaited == 0) {
            op->_framesWaited = 1;
            op->_progress = 0.5f;
            return;
        }
        if (!op->allowSceneActivation) {
            op->_progress = 0.9f;
            return;
        }
        // Removed before the build, so a load requested by the builder or a SceneLoaded listener
        // joins the queue behind the others and waits for a later Update.
        _operations.erase(_operations.begin());
        Complete(*op);
        return;
    }
}

void SceneManager::Complete(SceneLoadOperation& op) {
    const Definition& def = _definitions[static_cast<size_t>(op._buildIndex)];
    if (op._mode == SceneLoadMode::Single) {
        for (auto& s : _loaded) {
            _world.DestroySceneObjects(*s);
            s->_loaded = false;
        }
        // Objects made outside any loaded scene (before the first load) go too.
        _world.DestroySceneObjects(*_world.ActiveScene());
        _loaded.erase(std::remove_if(_loaded.begin(), _loaded.end(), [](const auto& s) { return !s->IsLoaded(); }),
                      _loaded.end());
    }
    _loaded.push_back(std::make_unique<Scene>(def.name, op._buildIndex, _nextHandle++));
    Scene& scene = *_loaded.back();
    // The mode is tested first for a reason: after a Single load the old active scene may just
    // have been freed by the erase above, and must not be read. An additive load takes over only
    // when no scene is active or the active one has a negative index, which no registered scene
    // has.
    if (op._mode == SceneLoadMode::Single || !_world.ActiveScene() || _world.ActiveScene()->BuildIndex() < 0) {
        _world.SetActiveScene(&scene);
    }
    op._progress = 0.9f;
    // Set around the builder and cleared afterwards, so that listeners of SceneLoaded run with
    // construction over and the operation already done.
    _world.SetConstructionScene(&scene);
    _world.BeginConstruction();
    def.builder();
    _world.EndConstruction();
    _world.SetConstructionScene(nullptr);
    op._progress = 1;
    op._done = true;
    SceneLoaded().Raise(scene, op._mode);
}

}  // namespace engine
