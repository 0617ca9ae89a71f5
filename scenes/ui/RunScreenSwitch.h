#pragma once
// Which of the game scene's screens are up: the run HUD from the start of a run (it stays after
// the run ends, with the last figures, until the scene is loaded again), the menu's buttons until
// then. Fades each group in and out on the real clock; a hidden group takes no input.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class OpacityGroup;
}

namespace scenes {

class RunScreenSwitch : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    engine::Ref<engine::OpacityGroup> _hud;
    engine::Ref<engine::OpacityGroup> _menu;

    static bool RunIsUnderWay();

    void OnStart() override;
    void OnUpdate() override;

private:
    static void Fade(engine::OpacityGroup* group, bool shown, float step);
};

}  // namespace scenes
