/*
 * Reacts to announcements and to the frame update, with two flags carrying state between them.
 * LevelDataLoaded sets up the generators and then raises _isLevelDataLoaded, which RunStart waits
 * for and OnUpdate tests before it streams. The scooter's start and approaching end switch
 * _spawnSkyCoins, which decides the kind of segment and coin batch OnUpdate asks for. Death and
 * revive act on what already stands on the track. The scene references are tested before use, so a
 * scene without one of the generators does without that part.
 */
#include "game/world/LevelManager.h"

#include "engine/core/SceneObject.h"
#include "engine/util/Random.h"
#include "game/foundation/RunHost.h"
#include "game/progression/PowerUpManager.h"
#include "game/services/AudioManager.h"
#include "game/world/BrandingHolders.h"
#include "game/world/CollectableSpawner.h"
#include "game/world/InGameBrandingGenerator.h"
#include "game/world/ObstacleGenerator.h"
#include "game/world/PlatformGenerator.h"
#include "game/world/PlatformSegment.h"
#include "game/world/RunnerBody.h"

namespace game {

void LevelManager::OnEnable() {
    OnLevelDataLoaded.Subscribe(this, &LevelManager::LevelDataLoaded);
    PowerUpManager::OnActivatePowerUp.Subscribe(this, &LevelManager::PowerUpActivated);
    PowerUpManager::OnScooterPreDeactivate.Subscribe(this, &LevelManager::StopSkyCoinSpawning);
    PowerUpManager::OnDeactivatePowerUp.Subscribe(this, &LevelManager::PowerUpDeactivated);
    RunnerBody::CharacterEvent.OnDie.Subscribe(this, &LevelManager::OnPlayerDie);
    RunnerBody::CharacterEvent.OnRevive.Subscribe(this, &LevelManager::OnPlayerRevive);
}

// Mirrors OnEnable channel by channel. The power-up and runner channels are static and can outlive
// this component, so a subscription added there needs its counterpart here.
void LevelManager::OnDisable() {
    OnLevelDataLoaded.Unsubscribe(this, &LevelManager::LevelDataLoaded);
    PowerUpManager::OnActivatePowerUp.Unsubscribe(this, &LevelManager::PowerUpActivated);
    PowerUpManager::OnScooterPreDeactivate.Unsubscribe(this, &LevelManager::StopSkyCoinSpawning);
    PowerUpManager::OnDeactivatePowerUp.Unsubscribe(this, &LevelManager::PowerUpDeactivated);
    RunnerBody::CharacterEvent.OnDie.Unsubscribe(this, &LevelManager::OnPlayerDie);
    RunnerBody::CharacterEvent.OnRevive.Unsubscribe(this, &LevelManager::OnPlayerRevive);
}

void LevelManager::LevelDataLoaded(bool isFUTE, const LevelData& levelData) {
    _isFTUE = isFUTE;
    _levelData = levelData;
    // Segments, and the obstacles on them, stand on the track from the clean-up line to the
    // look-ahead point: the look-ahead segments, the one under the runner and the one behind it,
    // and for a moment one more, since a frame lays the next segment before it frees the one
    // that fell behind. A run of one kind can fill the whole track (a scooter flight of any
    // length lays nothing but roofless Loops), so every kind gets that many.
    const int segmentsOnTrack = _platformGenerator ? _platformGenerator->_minPlatformsInScreen + 3 : 0;
    // With _minPlatformsInScreen at 5, room is made for 8 segments of each kind. The platform
    // generator is set up first, because the obstacles' row count and the coins' clean-up line are
    // asked of it further down.
    if (PlatformGenerator* platforms = _platformGenerator.Get()) {
        platforms->Initialize(isFUTE, _levelGenerationData.PlatformGenerationDataList);
        platforms->Prewarm(segmentsOnTrack);
    }
    if (ObstacleGenerator* obstacles = _obstacleGenerator.Get()) {
        obstacles->Initialize();
        const int tileRows = _platformGenerator ? _platformGenerator->MostTileRows() : 0;
        obstacles->Prewarm(_levelData, segmentsOnTrack, tileRows);
    }
    if (CollectableSpawner* collectables = _collectableGenerator.Get()) {
        collectables->Initialize();
        if (const PlatformGenerator* platforms = _platformGenerator.Get()) collectables->Prewarm(platforms->DeletePointZ());
    }
    // Raised last: RunStart and OnUpdate take it to mean that the generators are set up.
    _isLevelDataLoaded = true;
}

void LevelManager::OnStart() { StartRoutine(RunStart()); }

engine::Routine LevelManager::RunStart() {
    co_await engine::EndOfFrame();
    // The level data arrives with the scene; a driver set up without it waits for it.
    co_await engine::WaitUntil([this] { return _isLevelDataLoaded; });
    // Looked up after the waits, not before them, since the scene may have changed meanwhile.
    PlatformGenerator* platforms = _platformGenerator.Get();
    if (!platforms) co_return;
    if (_isFTUE) {
        // The tutorial segment gets brand artwork but no pattern. Its end point goes to the coin
        // spawner as the last coin position; a segment without an end point leaves that position
        // as it was.
        if (PlatformSegment* tutorial = platforms->GetFTUEPlatform()) {
            ShowBranding(*tutorial);
            if (CollectableSpawner* collectables = _collectableGenerator.Get(); collectables && tutorial->EndPoint) {
                collectables->SetLastCoinPosition(tutorial->EndPoint->Node().Position());
            }
        }
        co_return;
    }
    const std::vector<PlatformSegment*>& starting = platforms->GenerateStartingPlatforms();
    for (size_t i = 0; i < starting.size(); ++i) {
        if (i > 0) LayPattern(*starting[i], PickPattern());
        ShowBranding(*starting[i]);
    }
}

// Gives -1 when there are no patterns, which LayPattern takes as nothing to lay. The size is
// passed as the upper bound, so the result is a valid index only because Range leaves that bound
// out.
int LevelManager::PickPattern() const {
    if (_levelData.Levels.empty()) return -1;
    return engine::Random::Range(0, static_cast<int>(_levelData.Levels.size()));
}

void LevelManager::LayPattern(PlatformSegment& segment, int patternIndex) {
    ObstacleGenerator* obstacles = _obstacleGenerator.Get();
    // The sign is tested before the cast below, which would turn -1 into a huge index. A segment
    // marked DontSpawnObstacles stays bare whichever pattern was drawn.
    if (!obstacles || patternIndex < 0 || segment.DontSpawnObstacles) return;
    obstacles->CreateObstacles(_levelData.Levels[static_cast<size_t>(patternIndex)].Data, segment);
}

void LevelManager::ShowBranding(PlatformSegment& segment) {
    InGameBrandingGenerator* branding = _brandingGenerator.Get();
    const BrandingHolders* holders = segment.GetBrandingHolders();
    if (!branding || !holders) return;
    for (const BrandingObject& holder : holders->BrandingObjectList) branding->ShowBranding(holder);
}

void LevelManager::OnUpdate() {
    if (!RunHost::HasInstance()) return;
    const RunHost& run = RunHost::Instance();
    if (!run.IsRunStarted() || run.IsRunOver()) return;
    PlatformGenerator* platforms = _platformGenerator.Get();
    CollectableSpawner* collectables = _collectableGenerator.Get();
    // Coins stop too when there is no platform generator, because their clean-up needs its
    // DeletePointZ.
    if (!platforms || !_isLevelDataLoaded) return;

    if (platforms->IsGenerate()) {
        // Drawn before the mode is looked at, so a roofless segment uses up a draw as well and its
        // result is dropped.
        const int pattern = PickPattern();
        PlatformSegment* segment = _spawnSkyCoins ? platforms->GenerateRooflessPlatform() : platforms->GeneratePlatform();
        if (segment) {
            if (!_spawnSkyCoins) LayPattern(*segment, pattern);
            ShowBranding(*segment);
        }
        // Clean-up of segments and obstacles happens only in a frame that was due a new segment.
        // Pattern obstacles come from their own pool, so they are freed by position in a separate
        // call.
        platforms->DeletePlatformCheck();
        if (ObstacleGenerator* obstacles = _obstacleGenerator.Get()) obstacles->DeleteObstacleCheck(platforms->DeletePointZ());
        // With a value of 10 the step comes at 10, 20, 30 segments. Zero turns the steps off and
        // must be tested first, or the remainder would divide by zero. The test sits inside the
        // IsGenerate branch; outside it, a count resting at 20 would raise the difficulty in every
        // frame.
        if (_difficultyIncreaseAt > 0 && platforms->PlatformCount() % _difficultyIncreaseAt == 0) {
            RunHost::Instance().IncreaseDifficulty();
            const RunnerBody* runner = _character.Get();
            if (collectables && runner && !runner->IsReachedMaxSpeed()) collectables->IncreaseSpacing(kSpacingStep);
        }
    }
    // Coins have their own due check, so a batch can come in a frame without a new segment. When
    // both fall in one frame, the segment and its obstacles are laid first.
    if (collectables && collectables->IsGenerate()) {
        if (_spawnSkyCoins) {
            collectables->GenerateSkyCoinBatch();
        } else {
            collectables->GenerateCollectablesBatch();
        }
        collectables->DeleteCollectablesCheck(platforms->DeletePointZ());
    }
}

void LevelManager::PowerUpActivated(EPowerUpType type, float /*duration*/) {
    if (type != EPowerUpType::Scooter) return;
    const RunnerBody* runner = _character.Get();
    if (CollectableSpawner* collectables = _collectableGenerator.Get(); collectables && runner) {
        // The first batch is laid at once from the runner's position, for a speed 5 percent above
        // the current one: 20 becomes 21. Later batches come from OnUpdate once the flag is up.
        collectables->GenerateStartSkyCoinBatch(runner->Node().Position().z, runner->CurrentMoveSpeed() * kSkyCoinSpeedFactor);
    }
    _spawnSkyCoins = true;
}

// Hands the runner the last sky coin laid, then clears the flag, so the next segment is an
// ordinary one with a pattern. Without a runner or a coin spawner the flag is still cleared.
void LevelManager::StopSkyCoinSpawning() {
    RunnerBody* runner = _character.Get();
    const CollectableSpawner* collectables = _collectableGenerator.Get();
    if (runner && collectables) runner->StopScooterPowerUpProcess(collectables->LastSkyCoin());
    _spawnSkyCoins = false;
}

// Nothing in the world waits for a power-up's end: the scooter's is announced earlier
// (StopSkyCoinSpawning), and double coins are the coin spawner's own business.
void LevelManager::PowerUpDeactivated(EPowerUpType /*type*/) {}

void LevelManager::OnPlayerDie(int /*direction*/) {
    if (PlatformGenerator* platforms = _platformGenerator.Get()) platforms->StopAllMovingObstacles();
    AudioManager& audio = AudioManager::Instance();
    audio.StopAudio("Bus");
    audio.StopAudio("Taxi");
}

void LevelManager::OnPlayerRevive() { StartRoutine(ReviveSequence()); }

engine::Routine LevelManager::ReviveSequence() {
    co_await engine::WaitForSeconds(kReviveRewindDelay);
    if (PlatformGenerator* platforms = _platformGenerator.Get()) platforms->Rewind();
    co_await engine::WaitForSeconds(kReviveClearDelay);
    if (const RunnerBody* runner = _character.Get()) {
        // Read after the second wait, so the clearing is centred on where the runner stands by
        // then.
        const engine::Vec3 at = runner->Node().Position();
        if (PlatformGenerator* platforms = _platformGenerator.Get()) platforms->DeleteObstaclesInPlatform(at);
        if (ObstacleGenerator* obstacles = _obstacleGenerator.Get()) obstacles->DeleteObstacleAround(at, kReviveClearRadius);
    }
    co_await engine::WaitForSeconds(kReviveResumeDelay);
    if (PlatformGenerator* platforms = _platformGenerator.Get()) platforms->Resume();
}

}  // namespace game
