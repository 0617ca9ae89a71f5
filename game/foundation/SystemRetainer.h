#pragma once
// A system object that survives scene loads (once per name, see GenericDontDestroyOnLoad.h) but
// is active only in the scenes it lists. After every scene load it points its canvas, if it has
// one, at the main camera; then it is activated when one of `ActivateInScenes` names the loaded
// scene, raising OnActivated and then OnActivatedEvent, and deactivated otherwise (an empty list
// deactivates it everywhere).

#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "game/foundation/EScenes.h"
#include "game/foundation/GenericDontDestroyOnLoad.h"

#include <vector>

namespace engine {
class Canvas;
}

namespace game {

class SystemRetainer : public GenericDontDestroyOnLoad<SystemRetainer> {
public:
    engine::Channel<> OnActivated;
    engine::Channel<> OnActivatedEvent;  // the listeners set up with the scene
    std::vector<EScenes> ActivateInScenes;

    void OnLevelLoaded(engine::Scene& scene) override;

private:
    engine::Ref<engine::Canvas> _canvas;  // the canvas on the same object, if any
};

}  // namespace game
