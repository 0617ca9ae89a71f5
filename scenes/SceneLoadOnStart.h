#pragma once
// Scene content that moves the app on to another scene: once its object has started, it waits
// until the start-up's work (StartupProgress) is done and then loads the scene with build index
// `_buildIndex` asynchronously, replacing the loaded scenes. The first scene uses it to open the
// game scene as soon as the sound bank is made; there is no fixed wait.
//
// On a fixed clock it waits for the work in its first frame instead of polling, so the game
// scene opens on the same frame whatever the machine's speed.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace scenes {

class SceneLoadOnStart : public engine::Component {
public:
    int _buildIndex = 1;

    void OnStart() override;

private:
    engine::Routine Load();
};

}  // namespace scenes
