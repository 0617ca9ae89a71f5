/*
 * Sends scene changes either through the loading screen or straight to the engine's scene manager,
 * and tracks the current scene's name so that it can be loaded again. Both LoadScene overloads
 * take the same two routes.
 */
#include "game/ui/framework/GeneralSceneManager.h"

#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "game/ui/framework/UISceneLoader.h"

namespace game {

void GeneralSceneManager::OnCreate() {
    GenericSingleton::OnCreate();
    // The scene may already be active when this manager is created, so its name is taken here and
    // not only from the next load.
    if (const engine::Scene* active = engine::SceneManager::Current().ActiveScene()) _currentScene = active->Name();
}

void GeneralSceneManager::OnLevelLoaded(engine::Scene& scene, engine::SceneLoadMode) { _currentScene = scene.Name(); }

void GeneralSceneManager::LoadScene(std::string_view sceneName) {
    if (UseLoadingAnim) {
        // Without a loader instance the load falls through to the direct route below, which checks
        // the target before asking for it.
        if (UISceneLoader* loader = UISceneLoader::Instance()) {
            loader->LoadScene(sceneName, true);
            return;
        }
    }
    engine::SceneManager& scenes = engine::SceneManager::Current();
    if (scenes.BuildIndexOf(sceneName) < 0) {
        engine::Log::Error("GeneralSceneManager: there is no scene named \"{}\"", sceneName);
        return;
    }
    scenes.LoadScene(sceneName);
}

void GeneralSceneManager::LoadScene(int index) {
    if (UseLoadingAnim) {
        if (UISceneLoader* loader = UISceneLoader::Instance()) {
            loader->LoadSceneIndex(index, true);
            return;
        }
    }
    engine::SceneManager& scenes = engine::SceneManager::Current();
    if (index < 0 || index >= scenes.SceneCountInBuild()) {
        engine::Log::Error("GeneralSceneManager: there is no scene of build index {}", index);
        return;
    }
    scenes.LoadScene(index);
}

void GeneralSceneManager::RestartScene() {
    if (!_currentScene.empty()) LoadScene(_currentScene);
}

}  // namespace game
