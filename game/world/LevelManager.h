#pragma once
// The level driver. Once the level data is loaded it sets up the platform generator, the obstacle
// generator and the coin spawner; one frame after the scene starts it lays out the first segments
// (the tutorial segment, or the starting segments with patterns on all but the first); and once
// per frame during a run it keeps the track streaming: at most one new segment with a pattern and
// brand artwork, one segment freed, the obstacles behind the clean-up line freed, a difficulty
// step every `_difficultyIncreaseAt` segments, and the coin batches that are due.
//
// While the scooter flies it switches the world to roofless sky-coin mode: roofless segments
// without patterns and a lane of sky coins. At the runner's death it freezes the vehicles; at a
// revive it rewinds the train and the vehicles, clears the obstacles around the runner and lets
// them go on.
//
// Pattern choice is independent of everything: each segment draws uniformly from all patterns.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/progression/EPowerUpType.h"
#include "game/world/LevelData.h"
#include "game/world/LevelGenerationData.h"

namespace game {

class CollectableSpawner;
class InGameBrandingGenerator;
class RunnerBody;
class ObstacleGenerator;
class PlatformGenerator;
class PlatformSegment;

class LevelManager : public engine::Component {
public:
    static constexpr float kSpacingStep = 0.02f;
    static constexpr float kSkyCoinSpeedFactor = 1.05f;
    static constexpr float kReviveClearRadius = 10.0f;
    static constexpr float kReviveRewindDelay = 0.5f;
    static constexpr float kReviveClearDelay = 0.5f;
    static constexpr float kReviveResumeDelay = 1.05f;

    // --- Scene values --------------------------------------------------------------------------
    engine::Ref<RunnerBody> _character;
    LevelGenerationData _levelGenerationData;
    engine::Ref<PlatformGenerator> _platformGenerator;
    engine::Ref<ObstacleGenerator> _obstacleGenerator;
    engine::Ref<CollectableSpawner> _collectableGenerator;
    engine::Ref<InGameBrandingGenerator> _brandingGenerator;
    int _difficultyIncreaseAt = 10;

    bool IsFTUE() const { return _isFTUE; }
    bool IsSpawningSkyCoins() const { return _spawnSkyCoins; }
    bool IsLevelDataLoaded() const { return _isLevelDataLoaded; }
    const LevelData& GetLevelData() const { return _levelData; }

    // The handlers of the channels listened to while active.
    void LevelDataLoaded(bool isFUTE, const LevelData& levelData);
    void PowerUpActivated(EPowerUpType type, float duration);
    void StopSkyCoinSpawning();
    void PowerUpDeactivated(EPowerUpType type);
    void OnPlayerDie(int direction);
    void OnPlayerRevive();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine RunStart();
    engine::Routine ReviveSequence();
    void LayPattern(PlatformSegment& segment, int patternIndex);
    void ShowBranding(PlatformSegment& segment);
    int PickPattern() const;

    bool _isFTUE = false;
    bool _spawnSkyCoins = false;
    bool _isLevelDataLoaded = false;
    LevelData _levelData;
};

}  // namespace game
