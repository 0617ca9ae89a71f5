/*
 * Turns the pause button, the back event and loss of focus into calls on the pause screen. All
 * three pause through Pause(), so CanPause is the one gate.
 */
#include "game/ui/screens/PauseTrigger.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/run/GameManager.h"
#include "game/run/HardwareInputManager.h"
#include "game/ui/screens/PauseUIPanel.h"

namespace game {

bool PauseTrigger::CanPause() const {
    const PauseUIPanel* panel = _pausePanel.Get();
    if (!panel || panel->IsPaused() || !GameManager::HasInstance()) return false;
    const GameManager& manager = GameManager::Instance();
    // The time scale test also refuses while something else has stopped time, since closing the
    // pause screen sets the scale to 1 and would end that freeze.
    return manager.IsGameStarted && !manager.IsGameOver && engine::Time::TimeScale() > 0;
}

void PauseTrigger::OnEnable() { HardwareInputManager::OnBack.Subscribe(this, &PauseTrigger::BackPressed); }

void PauseTrigger::OnDisable() { HardwareInputManager::OnBack.Unsubscribe(this, &PauseTrigger::BackPressed); }

void PauseTrigger::Pause() {
    if (CanPause()) _pausePanel->OnClickPauseGame();
}

void PauseTrigger::BackPressed() { Pause(); }

void PauseTrigger::OnUpdate() {
    if (!engine::Input::GetButtonDown("Pause")) return;
    PauseUIPanel* panel = _pausePanel.Get();
    if (panel && panel->IsPaused()) {
        // IsPaused stays true during the fade-out, so a press there is used up without resuming
        // twice.
        if (panel->IsPanelActive) panel->OnClickResumeGame();
        return;
    }
    Pause();
}

void PauseTrigger::OnAppFocus(bool focused) {
    if (!focused) Pause();
}

}  // namespace game
