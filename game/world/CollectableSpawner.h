#pragma once
// Lays coins and power-up pickups ahead of the runner and frees what falls behind.
//
// Ground batches start where the coin spawn point (a node travelling ahead of the runner) passes
// the due point: an arc over a low obstacle found ahead, or else a straight line of 4 or 6 steps
// that side-steps obstacles by changing lane with a half-way coin. Now and then a batch offers a
// pickup instead, at the path's last point. While the scooter flies, sky batches lay a weaving
// lane of coins high above the track. Each batch moves the due point on and switches lane.
//
// Arc points are the children of the arc template, in order (offsets: y up, z forward), with
// `_spawnTileSize`.z x j x 0.1 added to point j's z; point j of an arc starting at s lies at
// s.z + its z + j x `_padding`, so the arc widens as difficulty grows the padding.
//
// Coins are pooled: 10 are made at initialization and more only when every coin is in use, so the
// pool grows to the most coins on the track at once. A coin stays on the list of laid coins until
// the clean-up line passes it, collected or not, and is not handed out again before: the list
// never holds a coin twice and stays as long as the stretch between the line and the spawn point.
// Each power-up type has one pickup instance, so at most one pickup of a type is on the track.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/util/Math.h"
#include "game/progression/EPowerUpType.h"
#include "game/world/PowerUpDetails.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class Coin;
class PowerUpType;

class CollectableSpawner : public engine::Component {
public:
    static constexpr int kInitialCoins = 10;
    static constexpr float kRotateDelayStep = 0.2f;   // seconds between the coins of a batch
    static constexpr float kForwardProbeLength = 10.0f;
    static constexpr float kScooterPickupMaxHeight = -0.6f;
    static constexpr int kStartSkyBatchSteps = 12;
    static constexpr int kSkyBatchSteps = 6;

    // --- Scene values --------------------------------------------------------------------------
    engine::LayerMask _groundLayer;
    engine::LayerMask _obstacleLayer;
    float _groundOffset = 1;
    float _skySpawnPosY = 50.5f;
    float _skyCoinSpacing = 1;
    float _batchSpacingMultiplyer = 1;
    engine::Vec3 _hitBoxSize{0.5f, 0.5f, 0.5f};
    engine::Vec3 _spawnTileSize{2, 0.5f, 1};
    engine::Ref<engine::SceneObject> _coinSpawnPoint;
    std::string _coinTemplate;
    engine::Ref<engine::SceneObject> _curveTemplate;
    float _powerUpSpawnProbability = 0.5f;
    std::vector<PowerUpDetails> _powerUpDetails;

    // Builds the arc, the container, the first coins and the pickups with their draw list.
    void Initialize();
    // Makes enough coins for the stretch from the clean-up line at `deletePositionZ` to the coin
    // spawn point, laid at the closest spacing coins ever have (half a sky spacing), plus a
    // batch: coins are freed only behind that line, so more are never in use at once.
    void Prewarm(float deletePositionZ);
    bool IsGenerate() const;
    void GenerateCollectablesBatch();
    // The first sky batch: 12 steps in the middle lane from `moveSpeed` x spacing ahead of
    // `startPosZ`.
    void GenerateStartSkyCoinBatch(float startPosZ, float moveSpeed);
    void GenerateSkyCoinBatch();
    void DeleteCollectablesCheck(float deletePositionZ);
    void SetLastCoinPosition(engine::Vec3 position) { _lastCoinSpawnPosZ = position.z; }
    void IncreaseSpacing(float spacing);

    // The last coin of the latest sky batch; the scooter lands after passing it.
    engine::SceneObject* LastSkyCoin() const { return _lastSkyCoin.Get(); }

    // --- State, for the level driver and for observers -------------------------------------
    int CurrentLane() const { return _currentLane; }
    void SetCurrentLane(int lane) { _currentLane = lane; }
    float LastCoinSpawnPosZ() const { return _lastCoinSpawnPosZ; }
    float Padding() const { return _padding; }
    float SkyCoinSpacing() const { return _skyCoinSpacing; }
    bool IsSpawnDoubleCoin() const { return _isSpawnDoubleCoin; }
    const std::vector<engine::Vec3>& CurvePoints() const { return _curvePoints; }
    const std::vector<engine::Ref<Coin>>& CoinPool() const { return _coinPool; }
    const std::vector<engine::Ref<Coin>>& ActiveCoins() const { return _activeCoins; }
    const std::vector<engine::Ref<PowerUpType>>& PowerUpList() const { return _powerUpList; }
    const std::vector<EPowerUpType>& PowerUpProbablityList() const { return _powerUpProbablityList; }
    engine::SceneObject* CollectablesContainer() const { return _collectablesContainer.Get(); }

    // --- The path a ground batch would take, laying nothing --------------------------------
    // From `start`: an arc, else a straight line; may change the lane, as a batch does.
    void GetSpawnPath(engine::Vec3 start, std::vector<engine::Vec3>& path);
    // A straight line from `p` (empty when it would start in front of an obstacle).
    void GetStraightPositions(engine::Vec3 p, std::vector<engine::Vec3>& path) const;
    // (x, ground height + offset, z), or (x, 10, z) where there is no ground below.
    engine::Vec3 GetGroundRelativePosition(float x, float y, float z) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float GetLanePositionX(int lane) const;
    engine::Vec3 GetCurveStartPosition(engine::Vec3 p) const;
    void GetCurvePositions(engine::Vec3 s, std::vector<engine::Vec3>& path) const;
    bool CheckPositionsFree(engine::Vec3 position, int count) const;
    bool IsObstacleBelow(engine::Vec3 position) const;
    EPowerUpType GetPowerSpawnType() const;
    bool CanSpawnScooter() const;
    int GetDifferentLane() const;
    void PowerUpActivated(EPowerUpType type, float duration);
    void PowerUpDeactivated(EPowerUpType type);
    void TrySpawningCollectables(engine::Vec3 start);
    void SpawnSkyBatch(int steps, int lane, engine::Vec3 position);
    void LayCoins(const std::vector<engine::Vec3>& points);
    Coin* SpawnCoin();
    Coin* GetFreeCoin();
    PowerUpType* PickupOf(EPowerUpType type) const;
    int LaneOfX(float x) const;

    bool _isSpawnDoubleCoin = false;
    int _currentLane = 0;
    float _lastCoinSpawnPosZ = 25;
    float _padding = 0;
    std::vector<engine::Vec3> _curvePoints;
    engine::Ref<engine::SceneObject> _collectablesContainer;
    std::vector<engine::Ref<Coin>> _coinPool;
    std::vector<engine::Ref<PowerUpType>> _powerUpList;
    std::vector<engine::Ref<Coin>> _activeCoins;
    std::vector<EPowerUpType> _powerUpProbablityList;
    engine::Ref<engine::SceneObject> _lastSkyCoin;
    std::vector<engine::Vec3> _path;  // reused by every batch
};

}  // namespace game
