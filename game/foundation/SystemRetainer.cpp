/*
 * Matches the loaded scene's name against the listed scenes and switches the owner on or off to
 * suit.
 */
#include "game/foundation/SystemRetainer.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/DelegatesExtensions.h"

#include <algorithm>

namespace game {

void SystemRetainer::OnLevelLoaded(engine::Scene& scene) {
    _canvas = Owner().GetComponent<engine::Canvas>();
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetCamera(engine::Camera::Main());
    const bool wanted = std::any_of(ActivateInScenes.begin(), ActivateInScenes.end(),
                                    [&](EScenes s) { return Description(s) == scene.Name(); });
    if (!wanted) {
        Owner().SetActive(false);
        return;
    }
    // Comes before the two channels, so listeners run after the activation; both are raised on
    // each load of a listed scene.
    Owner().SetActive(true);
    SafeInvoke(OnActivated);
    SafeInvoke(OnActivatedEvent);
}

}  // namespace game
