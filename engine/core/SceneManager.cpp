#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {
SceneManager* g_manager = nullptr;
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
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
    static Channel<Scene&, SceneLoadMode> channel;
    return channel;
}

int SceneManager::Register(std::string name, Builder builder) {
    definitions_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(definitions_.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < definitions_.size(); ++i) {
        if (definitions_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return none;
    return definitions_[static_cast<size_t>(buildIndex)].name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::Request(int buildIndex, SceneLoadMode mode, bool async) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    op->async_ = async;
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index {} is not in the build", buildIndex);
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    operations_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(int buildIndex, SceneLoadMode mode) {
    return Request(buildIndex, mode, false);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name, SceneLoadMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) Log::Error("Scene '{}' is not in the build", name);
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

Scene* SceneManager::ActiveScene() const { return world_.ActiveScene(); }

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : loaded_) {
        if (s->IsLoaded() && s->BuildIndex() == buildIndex) return s.get();
    }
    return nullptr;
}

void SceneManager::Update() {
    // One load completes per frame, in request order; an async one first spends a frame
    // "loading" so that its progress can be seen.
    while (!operations_.empty()) {
        std::shared_ptr<SceneLoadOperation> op = operations_.front();
        if (op->async_ && op->framesWaited_ == 0) {
            op->framesWaited_ = 1;
            op->progress_ = 0.5f;
            return;
        }
        if (!op->allowSceneActivation) {
            op->progress_ = 0.9f;
            return;
        }
        operations_.erase(operations_.begin());
        Complete(*op);
        return;
    }
}

void SceneManager::Complete(SceneLoadOperation& op) {
    const Definition& def = definitions_[static_cast<size_t>(op.buildIndex_)];
    if (op.mode_ == SceneLoadMode::Single) {
        for (auto& s : loaded_) {
            world_.DestroySceneObjects(*s);
            s->loaded_ = false;
        }
        // Objects made outside any loaded scene (before the first load) go too.
        world_.DestroySceneObjects(*world_.ActiveScene());
        loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(), [](const auto& s) { return !s->IsLoaded(); }),
                      loaded_.end());
    }
    loaded_.push_back(std::make_unique<Scene>(def.name, op.buildIndex_, nextHandle_++));
    Scene& scene = *loaded_.back();
    if (op.mode_ == SceneLoadMode::Single || !world_.ActiveScene() || world_.ActiveScene()->BuildIndex() < 0) {
        world_.SetActiveScene(&scene);
    }
    op.progress_ = 0.9f;
    world_.SetConstructionScene(&scene);
    world_.BeginConstruction();
    def.builder();
    world_.EndConstruction();
    world_.SetConstructionScene(nullptr);
    op.progress_ = 1;
    op.done_ = true;
    SceneLoaded().Raise(scene, op.mode_);
}

}  // namespace engine
