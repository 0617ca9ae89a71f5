/*
 * Ties the catalogue object's visibility to the scene loaded last.
 */
#include "game/catalogue/CategorySystemRetainer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/catalogue/CategorySystemInfo.h"

namespace game {

void CategorySystemRetainer::OnCreate() {
    GenericDontDestroyOnLoad<CategorySystemRetainer>::OnCreate();
    // A catalogue set in the editor takes precedence over one on this object.
    if (!Catalogue) Catalogue = Owner().GetComponent<CategorySystemInfo>();
}

void CategorySystemRetainer::OnLevelLoaded(engine::Scene& scene) {
    // The canvas outlives the scene its camera belonged to, so it needs the new one after each
    // load.
    if (engine::Canvas* canvas = Canvas.Get()) canvas->SetCamera(engine::Camera::Main());
    const bool active = scene.Name() == Description(ActivateInScene);
    Owner().SetActive(active);
    if (active) {
        if (CategorySystemInfo* catalogue = Catalogue.Get()) catalogue->RefreshCategorySystem();
    }
}

}  // namespace game
