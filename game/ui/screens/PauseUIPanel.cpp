/*
 * Holds the game at time scale 0 from the pause click until OnPanelDeactivated, and offers two
 * ways out to scene 0. _paused spans that whole time, fades included, and PauseTrigger reads it.
 * _leaving is set by restart or home and is not cleared here, so the first of them wins.
 */
#include "game/ui/screens/PauseUIPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "game/run/GameManager.h"
#include "game/services/AudioManager.h"

namespace game {

void PauseUIPanel::OnStart() {
    if (engine::Toggle* toggle = _soundToggle.Get()) {
        // The switch means sound on, the inverse of mute. Setting it without notifying keeps
        // OnToggleMusic from writing the value back.
        toggle->SetIsOnWithoutNotify(!AudioManager::Instance().IsMute());
    }
}

void PauseUIPanel::OnEnable() {
    UIPanel::OnEnable();
    // The flag keeps one subscription however often enable runs, so one flip of the switch gives
    // one call.
    if (engine::Toggle* toggle = _soundToggle.Get(); toggle && !_listensToToggle) {
        toggle->OnValueChanged().Subscribe(this, &PauseUIPanel::OnToggleMusic);
        _listensToToggle = true;
    }
}

void PauseUIPanel::OnDisable() {
    UIPanel::OnDisable();
    if (engine::Toggle* toggle = _soundToggle.Get(); toggle && _listensToToggle) {
        toggle->OnValueChanged().Unsubscribe(this, &PauseUIPanel::OnToggleMusic);
    }
    _listensToToggle = false;
}

void PauseUIPanel::ActivatePanel(bool ignoreUnityTimeScale) {
    // The switch shows the sound as it is now, however it was changed since.
    if (engine::Toggle* toggle = _soundToggle.Get(); toggle && AudioManager::HasInstance()) {
        toggle->SetIsOnWithoutNotify(!AudioManager::Instance().IsMute());
    }
    UIPanel::ActivatePanel(ignoreUnityTimeScale);
}

void PauseUIPanel::OnToggleMusic(bool isOn) { AudioManager::Instance().MuteAudio(!isOn); }

void PauseUIPanel::OnClickPauseGame() {
    _paused = true;
    engine::Time::SetTimeScale(0);
    // True because the scale is now 0, and a fade in game time would not advance.
    ActivatePanel(true);
}

void PauseUIPanel::OnClickResumeGame() { DeactivatePanel(true); }

void PauseUIPanel::OnPanelDeactivated() {
    // A fade that ends during the load must not clear _paused, or PauseTrigger could pause again.
    if (_leaving) return;
    _paused = false;
    engine::Time::SetTimeScale(1);
}

void PauseUIPanel::LeaveForSceneZero() {
    engine::Time::SetTimeScale(1);
    // Tween callbacks can hold pointers to objects of the scene being left, so they stop before
    // the load.
    engine::Tweens::KillAll();
    engine::SceneManager::Current().LoadSceneAsync(kReloadSceneIndex);
}

void PauseUIPanel::ReloadGame() {
    if (_leaving) return;
    _leaving = true;
    GameManager::Instance().IsReloadGame = true;
    LeaveForSceneZero();
}

void PauseUIPanel::OnHomeButtonClicked() {
    if (_leaving) return;
    _leaving = true;
    engine::Time::SetTimeScale(1);
    engine::Tweens::KillAll();
    AudioManager::Instance().StopAudio(kInGameAudioLayer);
    // The record is saved before the load is requested, while this scene's manager is still in
    // use.
    GameManager::Instance().SavePlayerData();
    engine::SceneManager::Current().LoadSceneAsync(kReloadSceneIndex);
}

}  // namespace game
