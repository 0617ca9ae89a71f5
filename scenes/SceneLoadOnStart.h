#pragma once
// Scene content that moves the app on to another scene: once its object has started, it waits
// `_delay` seconds of game time and then loads the scene with build index `_buildIndex`
// asynchronously, replacing the loaded scenes. The first scene uses it to open the game scene.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace scenes {

class SceneLoadOnStart : public engine::Component {
public:
    int _buildIndex = 1;
    float _delay = 1.5f;

    void OnStart() override;

private:
    engine::Routine Load();
};

}  // namespace scenes
