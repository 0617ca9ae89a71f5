#pragma once
// The main menu over the track at the game scene's start: the coin balance, the sound switch,
// play, the ways to the missions screen and the free-coins offer, and the games service's
// leaderboard and achievements screens (the service signs the player in first when needed). A
// replay (GameManager::IsReloadGame, set by the game-over screen) skips it: the menu hides and
// the run starts 0.1 s later with the in-game music. Otherwise the greeting plays 0.1 s in and
// the menu music 1.8 s after it.
//
// A player record that has not yet seen the welcome screen gets it instead of the menu's
// entrance: its claim adds the welcome reward (500 coins), unlocks the "Welcome" achievement and
// starts the first run at once, without the consumable offer. The flag is set in the record in
// memory and stored with the reward, so a player who quits before claiming sees the welcome
// again.
//
// The menu's own enable and disable steps replace the panel's: it listens to no back key and no
// presses outside it.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/ui/framework/UIPanel.h"

#include <cstdint>

namespace engine {
class Button;
class TextLabel;
class Toggle;
}  // namespace engine

namespace game {

struct PlayerData;

class MainMenuUI : public UIPanel {
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kGreetingDelay = 0.1f;
    static constexpr float kMenuMusicDelay = 1.8f;
    static constexpr int64_t kWelcomeGoldReward = 500;

    // Editor values.
    int64_t _welcomeGoldReward = kWelcomeGoldReward;
    engine::Ref<engine::TextLabel> _coinText;
    engine::Ref<engine::Toggle> _soundToggle;
    engine::Ref<UIPanel> _welcomeUIPanel;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _claimWelcomeButton;
    engine::Ref<engine::Button> _missionsButton;
    // The missions screen and the free-coins offer its buttons open (none: the button hides).
    engine::Ref<UIPanel> _missionsPanel;
    engine::Ref<engine::Button> _freeCoinsButton;
    engine::Ref<UIPanel> _earnGoldPanel;
    engine::Ref<engine::Button> _leaderboardButton;
    engine::Ref<engine::Button> _achievementsButton;

    void OnClickStartGame();
    void OnClickSoundToggle(bool isOn);
    void OnClickClaimWelcomeReward();
    void OnClickMissions();
    void OnClickFreeCoins();
    void OnClickShowLeaderboard();
    void OnCLickShowAchievements();
    void UpdatePlayerCoins(int64_t coins);
    void PlayerDataLoaded(PlayerData& playerData);
    void Animate();
    void StartFTUE();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Opening();
    // Starts the run as the play button does; see the .cpp for the consumable offer.
    static void CheckStartGame();

    bool _isStarting = false;
};

}  // namespace game
