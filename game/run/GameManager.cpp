#include "game/run/GameManager.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Math.h"
#include "engine/util/Saturating.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/TutorialManager.h"
#include "game/run/CharacterInput.h"
#include "game/run/MainCharacterController.h"
#include "game/services/FirebaseSystem.h"
#include "game/services/GPlayManager.h"
#include "game/world/LevelDataLoader.h"
#include "game/world/WorldBendController.h"

namespace game {

namespace {

constexpr const char* kPlayerDataKey = "PlayerData";
constexpr const char* kPlayerProfileKey = "PlayerProfile";
constexpr const char* kGuestName = "Guest";

// The code below the run finds the run manager through RunHost.
const bool g_runHostInstalled = [] {
    RunHost::Install({&GameManager::HasInstance, []() -> RunHost& { return GameManager::Instance(); }});
    return true;
}();

}  // namespace

void GameManager::OnCreate() {
    GenericManager::OnCreate();
    if (IsDestroyed()) return;  // a duplicate of the kept manager
    auto profile = LocalDataManager::Instance().GetData<GameSaveData::PlayerProfile>(kPlayerProfileKey);
    _playerProfile = profile ? std::move(*profile) : GameSaveData::PlayerProfile(kGuestName);
}

void GameManager::OnDisable() { SavePlayerData(); }

// The quit hooks run before any component is disabled: the record is in the store before the
// store's own disable writes it, whichever of the two is torn down first.
void GameManager::OnAppQuit() { SavePlayerData(); }

void GameManager::OnAppFocus(bool focused) {
    if (!focused) SavePlayerData();
}

void GameManager::OnLevelLoaded(int levelIndex) {
    IsGameStarted = false;
    IsGameOver = false;
    _isTapToContinueShown = false;
    _coinsCollected = 0;
    _distanceMultiplyer = 1;
    _runDistance = 0;

    if (levelIndex == kGameSceneIndex) {
        auto stored = LocalDataManager::Instance().GetData<PlayerData>(kPlayerDataKey);
        _playerData = stored ? std::move(*stored) : PlayerData{};
        _hasPlayerData = true;
        if (IsStandInTutorialRecord(_playerData)) {
            engine::Log::Info("The tutorial was marked done before any run was played: it runs once");
            _playerData.IsFTUEComplete = false;
        }
        SafeInvoke(OnPlayerDataLoaded, _playerData);
        SafeInvoke(OnUpdatePlayerCoins, _playerData.Coins);

        engine::World& world = engine::World::Current();
        _characterInput = world.FindObjectOfType<CharacterInput>(true);
        _tutorialManager = world.FindObjectOfType<TutorialManager>(true);
        const bool tutorialRun = IsTutorialRun();
        if (_characterInput && _tutorialManager) {
            _characterInput->SetEnabled(!tutorialRun);
            _tutorialManager->SetEnabled(tutorialRun);
        }

        _levelData = LevelDataLoader::Load();
        SafeInvoke(OnLevelDataLoaded, tutorialRun, _levelData);

        ResetWorldCurve(world);
    }

    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    AdsManager::Instance().RequestAdvertisement(AdsTypes::RewardedVideo, {}, {}, AdsPositions::Top,
                                                kRewardedVideoTimeOut);
}

bool GameManager::IsStandInTutorialRecord(const PlayerData& data) {
    // Before the guided run existed, the first run marked the tutorial done in its first frame,
    // so every record of that time says it is complete. A record that says so and otherwise is
    // still a new record (no coins, the starting stock, no upgrade, no welcome) has never seen
    // a run end: that player is shown the tutorial once. A record with anything earned keeps its
    // flag, so nobody who has played is sent back through it.
    if (!data.IsFTUEComplete) return false;
    PlayerData unplayed = data;
    unplayed.IsFTUEComplete = false;
    return unplayed == PlayerData{};
}

bool GameManager::IsTutorialRun() const {
    // The setting (and --skip-tutorial) plays the run with the swipe input but records nothing:
    // without it the tutorial is back.
    return !IsFTUEComplete() && !ZarvoSettings::Instance().SkipTutorial;
}

void GameManager::ResetWorldCurve(engine::World& world) {
    // The manager outlives the scene its bending controllers belong to, so the list is taken
    // from the scene just loaded rather than kept from an earlier one.
    _curvedWorldControllerList.clear();
    world.FindObjectsOfType(_curvedWorldControllerList, true);
    auto* runner = world.FindObjectOfType<MainCharacterController>(true);
    if (!runner) return;
    for (WorldBendController* controller : _curvedWorldControllerList) controller->SetPivot(&runner->Owner());
}

void GameManager::CheckStartGame() {
    if (PowerUpManager::Instance().HasConsumables()) return;  // the consumable offer starts the run
    StartGame();
}

void GameManager::StartGame() {
    SafeInvoke(OnGameStart);
    _coinsCollected = 0;
    IsGameStarted = true;
    IsGameOver = false;
    _runStartTime = engine::Time::GameTime();
    FirebaseSystem::Instance().LogEvent("Run_Started");
}

void GameManager::CameraStartAnimationComplete() {
    SafeInvoke(OnStartAnimationComplete);
    PowerUpManager& powerUps = PowerUpManager::Instance();
    if (powerUps.EActiveConsumable() == EConsumables::HeadStart) powerUps.UseConsumable();
}

void GameManager::IncreaseDifficulty() { SafeInvoke(OnIncreaseDifficulty); }

void GameManager::UpdateRunDistance(int distance) {
    _runDistance = distance * _distanceMultiplyer;
    SafeInvoke(OnUpdateRunDistance, _runDistance);
}

void GameManager::CoinCollected(int multiplyer) {
    _coinsCollected += multiplyer;
    SafeInvoke(OnCoinCollected, _coinsCollected);
}

void GameManager::CheckGameOver() {
    PowerUpManager& powerUps = PowerUpManager::Instance();
    if (powerUps.EActiveConsumable() == EConsumables::ExtraLife) {
        powerUps.UseConsumable();  // the runner revives
    } else if (_isTapToContinueShown) {
        ShowGameOver();
    } else {
        _isTapToContinueShown = true;
        SafeInvoke(OnShowTapToContinue);
    }
}

void GameManager::ShowGameOver() {
    // A run is booked once: a decline after a time-out, a no-ads message and a double press may
    // all ask, and only the first counts.
    if (IsGameOver) return;
    IsGameStarted = false;
    IsGameOver = true;
    _playerData.Coins = engine::SaturatingAdd<int64_t>(_playerData.Coins, _coinsCollected);
    // The doubling applies to the posted score only; the coins are booked once.
    const int multiplier = PowerUpManager::Instance().EActiveConsumable() == EConsumables::ScoreDouble ? 2 : 1;
    GPlayManager& gplay = GPlayManager::Instance();
    gplay.PostScoreToLeaderboard(multiplier * (_runDistance + _coinsCollected));
    gplay.CheckAchievementComplete("Distance", _runDistance);
    gplay.CheckAchievementComplete("CollectCoins", _coinsCollected);
    SafeInvoke(OnGameOver, _runDistance, _coinsCollected, multiplier);
    SavePlayerData();
    // The run's result goes to the disk now: a crash or a kill later in the session keeps it.
    LocalDataManager::Instance().Save();
    const float duration = static_cast<float>(engine::Time::GameTime() - _runStartTime);
    FirebaseSystem::Instance().LogEvent("Run_Ended", {{"Coins", int64_t{_coinsCollected}},
                                                      {"Distance", int64_t{_runDistance}},
                                                      {"Duration", double{duration}}});
}

bool GameManager::IsRewardedVideoAvailable() const {
    return AdsManager::Instance().IsAdsAvailable(AdsTypes::RewardedVideo);
}

bool GameManager::RequestCoinUsage(int amount) {
    if (_playerData.Coins < amount) return false;
    _playerData.Coins = engine::SaturatingSub<int64_t>(_playerData.Coins, amount);
    SafeInvoke(OnUpdatePlayerCoins, _playerData.Coins);
    SavePlayerData();
    return true;
}

void GameManager::RewardCoinsEarned(int64_t reward) {
    const int64_t from = _playerData.Coins;
    _playerData.Coins = engine::SaturatingAdd(_playerData.Coins, reward);
    SavePlayerData();
    StopAllRoutines();
    StartRoutine(CoinCountUp(from, _playerData.Coins));
}

engine::Routine GameManager::CoinCountUp(int64_t from, int64_t to) {
    for (float t = 0; t < 1;) {
        const float s = t * t * (3 - 2 * t);
        SafeInvoke(OnUpdatePlayerCoins, static_cast<int64_t>(engine::Lerp(static_cast<float>(from), static_cast<float>(to), s)));
        t += engine::Time::DeltaTime() / kCoinCountUpSeconds;
        co_await engine::NextFrame();
    }
    SafeInvoke(OnUpdatePlayerCoins, to);
}

void GameManager::TutorialCompleted() {
    if (CharacterInput* input = _characterInput.Get()) {
        input->SetEnabled(true);
        input->EnableInput();
    }
    _playerData.IsFTUEComplete = true;
    if (TutorialManager* tutorial = _tutorialManager.Get()) tutorial->SetEnabled(false);
    SavePlayerData();
}

void GameManager::SavePlayerData() {
    if (!_hasPlayerData) return;
    // At shut-down the store may already be gone; a new one must not be made just for this.
    if (!LocalDataManager::HasInstance()) return;
    LocalDataManager::Instance().SetData(kPlayerDataKey, _playerData);
}

}  // namespace game
