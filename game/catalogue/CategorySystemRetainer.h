#pragma once
// Keeps the catalogue (on its own object) alive across scene loads and shows it only in one
// scene: after each load its canvas draws for that scene's main camera, and its object is
// active only when the scene's name is ActivateInScene's; each load of that scene refreshes the
// catalogue (favourites changed elsewhere, lists shown again).

#include "engine/core/Object.h"
#include "game/foundation/EScenes.h"
#include "game/foundation/GenericDontDestroyOnLoad.h"

namespace engine {
class Canvas;
}

namespace game {

class CategorySystemInfo;

class CategorySystemRetainer : public GenericDontDestroyOnLoad<CategorySystemRetainer> {
public:
    engine::Ref<engine::Canvas> Canvas;
    EScenes ActivateInScene = EScenes::Game;
    engine::Ref<CategorySystemInfo> Catalogue;

    void OnCreate() override;
    void OnLevelLoaded(engine::Scene& scene) override;
};

}  // namespace game
