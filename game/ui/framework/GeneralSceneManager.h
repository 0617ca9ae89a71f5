#pragma once
// The scene changes that scenes and buttons ask for: load a scene by name or build index, or
// restart the current one. With UseLoadingAnim the load goes through UISceneLoader, behind its
// spinner; without, the scene manager loads it directly at the end of the frame. After each
// scene load it remembers the loaded scene as the current one (what RestartScene loads).
//
// A per-scene manager: each scene that changes scenes brings its own, with its own setting.

#include "game/foundation/GenericSingleton.h"

#include <string>
#include <string_view>

namespace game {

class GeneralSceneManager : public GenericSingleton<GeneralSceneManager> {
public:
    bool UseLoadingAnim = false;  // editor

    const std::string& CurrentScene() const { return _currentScene; }

    void LoadScene(std::string_view sceneName);
    void LoadScene(int index);
    void RestartScene();

    void OnCreate() override;
    void OnLevelLoaded(engine::Scene& scene, engine::SceneLoadMode mode) override;

private:
    std::string _currentScene;
};

}  // namespace game
