#pragma once
// What opens the pause screen during a run: P, the back key (Escape) and the gamepad's Start,
// and the window losing focus. P and Start close it again; the back key closes it through the
// screen itself. Outside a run (before it starts, after game over) it does nothing, and a
// paused game is not paused again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PauseUIPanel;

class PauseTrigger : public engine::Component {
public:
    engine::Ref<PauseUIPanel> _pausePanel;  // layout

    // A run is under way and not paused.
    bool CanPause() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnAppFocus(bool focused) override;

private:
    void BackPressed();
    void Pause();
};

}  // namespace game
