#pragma once
// The run manager: a persistent manager that owns the player's saved record and the state of
// the current run. When the game scene loads it resets the run, reads the player record and the
// level data and announces both, and switches on either the swipe input or the tutorial. It
// starts a run, keeps its distance and coins, decides at a death whether the run goes on (an
// extra life, the revive offer, once per run) or ends, and at the end books the coins, reports
// the score and puts the record into the local data store. It never drives the runner: the rest
// of the run listens to its channels or calls its operations.
//
// Run states, as the two flags show them: menu (neither), running (IsGameStarted, also while
// dead and waiting for a revive), over (IsGameOver). A new run is the game scene loaded again;
// the manager itself survives scene loads.
//
// The record reaches the store (SavePlayerData) at game over, on coin spending and rewards, at
// tutorial completion, when the app loses focus or quits, when the manager is disabled and when
// the screens ask before a reload; the store writes its file at game over and on its own
// schedule (pause, shut-down). Sums of stored counts saturate: a balance near the 64-bit limit
// stays the largest balance. A stored record that does not read is played as a new one; the
// store keeps the rejected text beside it ("PlayerData.rejected"), so storing the new one loses
// nothing.

#include "engine/core/Channel.h"
#include "engine/routine/Routine.h"
#include "game/foundation/GenericManager.h"
#include "game/foundation/RunHost.h"
#include "game/progression/PlayerData.h"
#include "game/run/GameSaveData.h"
#include "game/world/LevelData.h"

#include <cstdint>
#include <vector>

namespace engine {
class World;
}

namespace game {

class CharacterInput;
class TutorialManager;
class WorldBendController;

class GameManager : public GenericManager<GameManager>, public RunHost {
public:
    // The manager's own lookup (RunHost's finds this one).
    using GenericManager<GameManager>::Instance;
    using GenericManager<GameManager>::HasInstance;

    static constexpr int kGameSceneIndex = 1;
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kRewardedVideoTimeOut = 5.0f;
    // The reward count-up runs for about this many seconds.
    static constexpr float kCoinCountUpSeconds = 3.0f;

    // Set by the screens before reloading for a replay; read and cleared by the main menu.
    bool IsReloadGame = false;
    bool IsGameStarted = false;
    bool IsGameOver = false;
    // A rewarded video can be shown now (the offers' watch-advert buttons): asked of the ads
    // manager at the moment, since a video shown or expired since start-up is gone.
    bool IsRewardedVideoAvailable() const;

    static inline engine::Channel<PlayerData&>& OnPlayerDataLoaded = game::OnPlayerDataLoaded;
    static inline engine::Channel<int64_t> OnUpdatePlayerCoins;
    // Tutorial run (the tutorial is not complete), the level's patterns.
    static inline engine::Channel<bool, const LevelData&>& OnLevelDataLoaded = game::OnLevelDataLoaded;
    static inline engine::Channel<> OnGameStart;
    static inline engine::Channel<>& OnStartAnimationComplete = RunHost::OnStartAnimationComplete;
    static inline engine::Channel<> OnIncreaseDifficulty;
    static inline engine::Channel<int> OnUpdateRunDistance;
    static inline engine::Channel<int> OnCoinCollected;
    static inline engine::Channel<> OnShowTapToContinue;
    // Distance, coins, score multiplier.
    static inline engine::Channel<int, int, int> OnGameOver;

    bool IsRunStarted() const override { return IsGameStarted; }
    bool IsRunOver() const override { return IsGameOver; }
    bool IsFTUEComplete() const { return _playerData.IsFTUEComplete; }
    // This run is guided by the tutorial: it is not complete and the settings do not skip it.
    bool IsTutorialRun() const;
    // A record that says the tutorial is done though no run has ever ended on it.
    static bool IsStandInTutorialRecord(const PlayerData& data);
    PlayerData& GetPlayerData() { return _playerData; }
    GameSaveData::PlayerProfile& GetPlayerProfile() { return _playerProfile; }
    const LevelData& GetLevelData() const { return _levelData; }
    int RunDistance() const { return _runDistance; }
    int CoinsCollected() const { return _coinsCollected; }

    // Starts the run, unless the player owns consumables: then the consumable offer starts it.
    void CheckStartGame();
    void StartGame() override;
    // The camera's start animation has ended: input on, the runner moves; a chosen head start
    // begins.
    void CameraStartAnimationComplete();
    void IncreaseDifficulty() override;
    // The runner's distance, once per physics step.
    void UpdateRunDistance(int distance);
    // A coin was picked up: 2 for a double coin, else 1.
    void CoinCollected(int multiplyer) override;
    // The chaser has caught the dead runner: spend the run's extra life, or offer the revive once,
    // or end the run.
    void CheckGameOver();
    // Ends the run: books the coins, posts the score, announces OnGameOver, stores the record.
    // Once per run: a later call changes nothing.
    void ShowGameOver();
    // Takes `amount` coins when the player has them.
    bool RequestCoinUsage(int amount) override;
    // Adds the coins at once and counts the shown balance up to them over about 3 s; a new
    // reward restarts the count from the balance already raised.
    void RewardCoinsEarned(int64_t reward) override;
    void TutorialCompleted() override;
    void SavePlayerData() override;
    void SetDistanceMultiplyer(int multiplyer) { _distanceMultiplyer = multiplyer; }

    void OnCreate() override;
    void OnDisable() override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
    void OnLevelLoaded(int levelIndex) override;

private:
    void ResetWorldCurve(engine::World& world);
    engine::Routine CoinCountUp(int64_t from, int64_t to);

    bool _isTapToContinueShown = false;
    int _runDistance = 0;
    int _coinsCollected = 0;
    int _distanceMultiplyer = 1;
    double _runStartTime = 0;
    PlayerData _playerData;
    bool _hasPlayerData = false;  // a record was read (or made) at a game scene load
    LevelData _levelData;
    // The game scene's world-bending controllers; their pivot is the runner.
    std::vector<WorldBendController*> _curvedWorldControllerList;
    GameSaveData::PlayerProfile _playerProfile;
    engine::Ref<CharacterInput> _characterInput;
    engine::Ref<TutorialManager> _tutorialManager;
};

}  // namespace game
