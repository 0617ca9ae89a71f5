#pragma once
// Which of the game scene's screens are up: the menu's buttons until a run is under way (they go
// as it starts, so the consumable offer has the screen to itself), the run HUD from the start of
// a run once they have gone (it stays after the run ends, with the last figures, until the scene
// is loaded again). Fades each group in and out on the real clock; a hidden group takes no input.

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
    bool MenuIsUp();
    static void Fade(engine::OpacityGroup* group, bool shown, float step);
};

}  // namespace scenes
