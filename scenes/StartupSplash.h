#pragma once
// The splash of the first scene: the game's name over a plain background and a progress bar
// that follows the start-up's work (StartupProgress). It is drawn from the first frame, while
// the work runs, and goes with its scene when the game scene replaces it.
//
// Built with the engine's interface widgets on a canvas of its own; while it lives it has the
// renderer draw the canvases. It shows the work's progress and nothing else: it does not decide
// when the start-up is over (the loading screen, game::UILoadingScreen, does).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UiImage;
}

namespace scenes {

class StartupSplash : public engine::Component {
public:
    float ShownFraction() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::UiImage> _barFill;
    int _overlay = -1;
};

}  // namespace scenes
