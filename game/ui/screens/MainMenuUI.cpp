#include "game/ui/screens/MainMenuUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/progression/PlayerData.h"
#include "game/services/AudioManager.h"
#include "game/services/GPlayManager.h"
#include "game/ui/framework/UIViewController.h"

#include <fmt/format.h>

namespace game {

void MainMenuUI::OnCreate() {
    // The panel's creation steps (its opacity group, its hidden start when asked), without
    // the back key and out-of-box presses its enable steps would add.
    UseHardwareBack = false;
    CloseOnOutClick = false;
    UIPanel::OnCreate();
}

void MainMenuUI::OnEnable() {
    GameManager::OnUpdatePlayerCoins.Subscribe(this, &MainMenuUI::UpdatePlayerCoins);
    GameManager::OnPlayerDataLoaded.Subscribe(this, &MainMenuUI::PlayerDataLoaded);
    if (engine::Button* b = _playButton.Get()) b->OnClick().Subscribe(this, &MainMenuUI::OnClickStartGame);
    if (engine::Button* b = _claimWelcomeButton.Get()) b->OnClick().Subscribe(this, &MainMenuUI::OnClickClaimWelcomeReward);
    if (engine::Button* b = _missionsButton.Get()) b->OnClick().Subscribe(this, &MainMenuUI::OnClickMissions);
    if (engine::Button* b = _freeCoinsButton.Get()) b->OnClick().Subscribe(this, &MainMenuUI::OnClickFreeCoins);
    if (engine::Button* b = _leaderboardButton.Get()) b->OnClick().Subscribe(this, &MainMenuUI::OnClickShowLeaderboard);
    if (engine::Button* b = _achievementsButton.Get()) b->OnClick().Subscribe(this, &MainMenuUI::OnCLickShowAchievements);
}

void MainMenuUI::OnDisable() {
    GameManager::OnUpdatePlayerCoins.Unsubscribe(this, &MainMenuUI::UpdatePlayerCoins);
    GameManager::OnPlayerDataLoaded.Unsubscribe(this, &MainMenuUI::PlayerDataLoaded);
    if (engine::Button* b = _playButton.Get()) b->OnClick().Unsubscribe(this, &MainMenuUI::OnClickStartGame);
    if (engine::Button* b = _claimWelcomeButton.Get()) b->OnClick().Unsubscribe(this, &MainMenuUI::OnClickClaimWelcomeReward);
    if (engine::Button* b = _missionsButton.Get()) b->OnClick().Unsubscribe(this, &MainMenuUI::OnClickMissions);
    if (engine::Button* b = _freeCoinsButton.Get()) b->OnClick().Unsubscribe(this, &MainMenuUI::OnClickFreeCoins);
    if (engine::Button* b = _leaderboardButton.Get()) b->OnClick().Unsubscribe(this, &MainMenuUI::OnClickShowLeaderboard);
    if (engine::Button* b = _achievementsButton.Get()) b->OnClick().Unsubscribe(this, &MainMenuUI::OnCLickShowAchievements);
    if (engine::Toggle* t = _soundToggle.Get()) t->OnValueChanged().Unsubscribe(this, &MainMenuUI::OnClickSoundToggle);
}

void MainMenuUI::OnStart() {
    if (engine::Button* b = _missionsButton.Get()) b->Owner().SetActive(static_cast<bool>(_missionsPanel));
    if (engine::Button* b = _freeCoinsButton.Get()) b->Owner().SetActive(static_cast<bool>(_earnGoldPanel));
    StartRoutine(Opening());
}

engine::Routine MainMenuUI::Opening() {
    GameManager& manager = GameManager::Instance();
    const bool replay = manager.IsReloadGame;
    if (replay) {
        manager.IsReloadGame = false;
        _isStarting = true;
        DeactivatePanel(true);
        InvokeAfter(*this, [] { CheckStartGame(); }, kStartDelay);
    }
    AudioManager& audio = AudioManager::Instance();
    if (engine::Toggle* t = _soundToggle.Get()) {
        t->SetIsOn(!audio.IsMute());  // before the menu listens: the layout's icons follow
        t->OnValueChanged().Subscribe(this, &MainMenuUI::OnClickSoundToggle);
    }
    if (replay) {
        audio.PlayAudio("InGame");
        co_return;
    }
    co_await engine::WaitForSeconds(kGreetingDelay);
    AudioManager::Instance().PlayAudio("AeyZarvo");
    co_await engine::WaitForSeconds(kMenuMusicDelay);
    AudioManager::Instance().PlayAudio("MainMenu");
}

void MainMenuUI::CheckStartGame() {
    GameManager& manager = GameManager::Instance();
    manager.CheckStartGame();
    // The run is left to the consumable offer when the player owns consumables; without an
    // offer on the screen (none listens), the run starts without a consumable, as the offer
    // does when its time runs out.
    if (!manager.IsGameStarted && !PowerUpManager::OnShowConsumableButtons.HasListeners()) manager.StartGame();
}

void MainMenuUI::PlayerDataLoaded(PlayerData& playerData) {
    if (playerData.IsWelcomeScreenShown) {
        Animate();
        return;
    }
    playerData.IsWelcomeScreenShown = true;
    if (UIPanel* welcome = _welcomeUIPanel.Get()) {
        welcome->Owner().SetActive(true);
        welcome->ActivatePanel(true);
    }
}

void MainMenuUI::Animate() {
    // The entrance: the menu fades in from where it stands.
    if (_isStarting || GameManager::Instance().IsReloadGame) return;
    ActivatePanel(true);
    // Enter, Space and a gamepad's A press the selected button: play.
    engine::EventSystem* events = engine::EventSystem::Current();
    if (engine::Button* play = _playButton.Get(); events && play) events->SetSelected(&play->Owner());
}

void MainMenuUI::OnClickStartGame() {
    if (_isStarting || GameManager::Instance().IsGameStarted) return;
    _isStarting = true;
    StopAllRoutines();  // the menu's greeting and music are over
    AdsManager::Instance().HideAdvertisement(AdsTypes::Banner);
    DeactivatePanel(true);
    CheckStartGame();
    AudioManager& audio = AudioManager::Instance();
    audio.StopAudio("MainMenu");
    audio.PlayAudio("InGame");
}

void MainMenuUI::OnClickSoundToggle(bool isOn) { AudioManager::Instance().MuteAudio(!isOn); }

void MainMenuUI::OnClickClaimWelcomeReward() {
    if (_isStarting) return;
    GameManager::Instance().RewardCoinsEarned(_welcomeGoldReward);
    if (UIPanel* welcome = _welcomeUIPanel.Get()) welcome->DeactivatePanel(true);
    Animate();
    // Sent only once the achievement progress has been loaded at a sign-in; before one, nothing.
    GPlayManager::Instance().UnlockAchievement("Welcome");
    StartFTUE();
}

void MainMenuUI::StartFTUE() {
    _isStarting = true;
    StopAllRoutines();  // the menu's greeting and music are over
    DeactivatePanel(true);
    InvokeAfter(*this, [] { GameManager::Instance().StartGame(); }, kStartDelay);
    AudioManager& audio = AudioManager::Instance();
    audio.StopAudio("MainMenu");
    audio.PlayAudio("InGame");
}

void MainMenuUI::OnClickMissions() {
    if (UIPanel* missions = _missionsPanel.Get()) missions->ViewController().ActivateWithStackView(*missions);
}

void MainMenuUI::OnClickFreeCoins() {
    if (UIPanel* offer = _earnGoldPanel.Get()) offer->ViewController().ActivateWithStackView(*offer);
}

// The service's own screens open over the menu; the run waits until the player plays.
void MainMenuUI::OnClickShowLeaderboard() {
    if (!_isStarting) GPlayManager::Instance().ShowLeaderboard();
}

void MainMenuUI::OnCLickShowAchievements() {
    if (!_isStarting) GPlayManager::Instance().ShowAchievements();
}

void MainMenuUI::UpdatePlayerCoins(int64_t coins) {
    if (engine::TextLabel* label = _coinText.Get()) label->SetText(fmt::format("{}", coins));
}

}  // namespace game
