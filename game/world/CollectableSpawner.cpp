/*
 * Chooses where the next coins or pickup go and lays them. Initialize has to run first, as it
 * builds the arc points and pickups that ground batches draw on; Prewarm then enlarges the pool it
 * started. A ground batch runs from GenerateCollectablesBatch through GetSpawnPath, which probes
 * the physics layers and fills the shared _path, to LayCoins or a pickup. Batches hand on their
 * state in _lastCoinSpawnPosZ, which IsGenerate compares with the spawn point, and in
 * _currentLane. DeleteCollectablesCheck releases passed coins, so that GetFreeCoin can find them
 * again.
 */
#include "game/world/CollectableSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/progression/PowerUpManager.h"
#include "game/world/Coin.h"
#include "game/world/PlatformSegment.h"
#include "game/world/PowerUpType.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Vec3;

namespace {

// Lane 1 goes to either side lane with equal chance.
int RandomSideLane() { return engine::Random::Value() < 0.5f ? 0 : 2; }

}  // namespace

// A disabled spawner does not hear of power-up changes, so _isSpawnDoubleCoin keeps its last value
// until an event arrives after enabling.
void CollectableSpawner::OnEnable() {
    PowerUpManager::OnActivatePowerUp.Subscribe(this, &CollectableSpawner::PowerUpActivated);
    PowerUpManager::OnDeactivatePowerUp.Subscribe(this, &CollectableSpawner::PowerUpDeactivated);
}

void CollectableSpawner::OnDisable() {
    PowerUpManager::OnActivatePowerUp.Unsubscribe(this, &CollectableSpawner::PowerUpActivated);
    PowerUpManager::OnDeactivatePowerUp.Unsubscribe(this, &CollectableSpawner::PowerUpDeactivated);
}

void CollectableSpawner::Initialize() {
    _activeCoins.clear();
    _curvePoints.clear();
    if (const engine::SceneObject* curve = _curveTemplate.Get()) {
        for (int j = 0; j < curve->Node().ChildCount(); ++j) {
            const Vec3 local = curve->Node().Child(j)->LocalPosition();
            // With the default tile length of 1, child 3 is moved 3 x 0.1 = 0.3 further forward.
            _curvePoints.push_back(local + Vec3{0, 0, _spawnTileSize.z * static_cast<float>(j) * 0.1f});
        }
    }
    _collectablesContainer = &engine::SceneObject::Create("Collectables Container");
    for (int i = 0; i < kInitialCoins; ++i) SpawnCoin();

    std::stable_sort(_powerUpDetails.begin(), _powerUpDetails.end(),
                     [](const PowerUpDetails& a, const PowerUpDetails& b) { return a.SpawnProbability < b.SpawnProbability; });
    _powerUpList.clear();
    _powerUpProbablityList.clear();
    for (const PowerUpDetails& details : _powerUpDetails) {
        engine::SceneObject* instance = engine::Templates::Instantiate(details.Template, _collectablesContainer.Get());
        PowerUpType* pickup = instance ? instance->GetComponent<PowerUpType>() : nullptr;
        if (!pickup) {
            engine::Log::Error("CollectableSpawner: pickup template \"{}\" has no PowerUpType", details.Template);
            // Skipping the whole entry keeps its type out of the draw list too, so the list holds
            // just types that have an instance.
            continue;
        }
        instance->SetActive(false);
        _powerUpList.emplace_back(pickup);
        // A type is drawn in proportion to its entries: 2 entries in a list of 8 give it a chance
        // of 1 in 4.
        const int entries = details.DrawListEntries();
        for (int k = 0; k < entries; ++k) _powerUpProbablityList.push_back(pickup->Type);
    }
    _activeCoins.reserve(128);
    _path.reserve(32);
}

// With the default spacings the closest distance is 0.5, so a stretch of 40 asks for 40 / 0.5 + 2
// x 12 = 104 coins.
void CollectableSpawner::Prewarm(float deletePositionZ) {
    const engine::SceneObject* point = _coinSpawnPoint.Get();
    if (!point) return;
    const float stretch = point->Node().Position().z - deletePositionZ;
    const float closest = std::min(_skyCoinSpacing, _spawnTileSize.z) * 0.5f;
    // Besides an empty stretch this rules out a zero spacing, which the next line would divide by.
    if (stretch <= 0 || closest <= 0) return;
    const auto wanted = static_cast<size_t>(stretch / closest) + 2 * kStartSkyBatchSteps;
    // SpawnCoin adds to _coinPool itself, which is what moves the loop on. Its null result for an
    // unusable template ends the loop, which would otherwise run for ever.
    while (_coinPool.size() < wanted && SpawnCoin()) {
    }
    // Each coin is switched on and off once now: what an object sets up the first time it is
    // active (its collider's place in the collision world) is then never set up during play.
    for (const auto& ref : _coinPool) {
        // Coins already active are left alone, because switching them off here would take them
        // from the track.
        if (Coin* c = ref.Get(); c && !c->Owner().ActiveSelf()) {
            c->Owner().SetActive(true);
            c->Owner().SetActive(false);
        }
    }
    _activeCoins.reserve(wanted);
}

Coin* CollectableSpawner::SpawnCoin() {
    engine::SceneObject* container = _collectablesContainer.Get();
    engine::SceneObject* instance = engine::Templates::Instantiate(_coinTemplate, container);
    Coin* coin = instance ? instance->GetComponent<Coin>() : nullptr;
    if (!coin) {
        engine::Log::Error("CollectableSpawner: coin template \"{}\" has no Coin", _coinTemplate);
        return nullptr;
    }
    instance->SetName("Coin " + std::to_string(container ? container->Node().ChildCount() : 0));
    // A new coin waits inactive and not laid, the two conditions GetFreeCoin looks for.
    instance->SetActive(false);
    _coinPool.emplace_back(coin);
    return coin;
}

// Being inactive is not enough to be free: a collected coin switches itself off but is still in
// _activeCoins, and reusing it would list it twice. The coin returned is not marked here, so the
// caller has to mark it as laid before asking for another.
Coin* CollectableSpawner::GetFreeCoin() {
    for (const auto& ref : _coinPool) {
        Coin* c = ref.Get();
        if (c && !c->Owner().ActiveSelf() && !c->IsLaid()) return c;
    }
    return SpawnCoin();
}

// With the initial value the first batch is due once the spawn point reaches z 25, unless
// SetLastCoinPosition has moved that mark.
bool CollectableSpawner::IsGenerate() const {
    const engine::SceneObject* point = _coinSpawnPoint.Get();
    return point && point->Node().Position().z >= _lastCoinSpawnPosZ;
}

// With the default tile width of 2 the lanes lie at x -2, 0 and 2; a lane number other than 0 or 2
// gives the middle.
float CollectableSpawner::GetLanePositionX(int lane) const {
    return lane == 0 ? -_spawnTileSize.x : (lane == 2 ? _spawnTileSize.x : 0.0f);
}

// The borders lie half-way between lanes: with a tile width of 2, x -1.5 is lane 0, while -1 and 1
// themselves still count as lane 1.
int CollectableSpawner::LaneOfX(float x) const {
    if (x < -_spawnTileSize.x * 0.5f) return 0;
    return x > _spawnTileSize.x * 0.5f ? 2 : 1;
}

// A side lane leads back to the middle, so the line of coins never jumps across two lanes at once.
int CollectableSpawner::GetDifferentLane() const { return _currentLane == 1 ? RandomSideLane() : 1; }

void CollectableSpawner::GenerateCollectablesBatch() {
    const engine::SceneObject* point = _coinSpawnPoint.Get();
    if (!point) return;
    TrySpawningCollectables({GetLanePositionX(_currentLane), 0, point->Node().Position().z});
}

void CollectableSpawner::TrySpawningCollectables(Vec3 start) {
    GetSpawnPath(start, _path);
    if (!_path.empty()) {
        EPowerUpType type = EPowerUpType::None;
        if (engine::Random::Value() <= _powerUpSpawnProbability) type = GetPowerSpawnType();
        if (type == EPowerUpType::None || PowerUpManager::Instance().IsPowerUpActive(type)) {
            // A path of three points or fewer lays no coins, yet the due point below still moves
            // past it.
            if (_path.size() > 3) LayCoins(_path);
        } else if (PowerUpType* pickup = PickupOf(type)) {
            const Vec3 last = _path.back();
            // The scooter needs a spot with no obstacle in its column and a height of at most
            // -0.6; other types are placed without these tests. A refused scooter leaves the batch
            // empty, with no coins in its place.
            if (type != EPowerUpType::Scooter || (!IsObstacleBelow(last) && last.y <= kScooterPickupMaxHeight)) {
                pickup->Node().SetPosition(last);
                pickup->Owner().SetActive(true);
            }
        }
        // A path ending at z 40 makes the next batch due at 41 with the default tile length and
        // multiplier. An empty path leaves the due point alone, so the spawner stays due.
        _lastCoinSpawnPosZ = _path.back().z + _spawnTileSize.z * _batchSpacingMultiplyer;
    }
    // This also happens after an empty path, so the next attempt starts from another lane.
    _currentLane = GetDifferentLane();
}

void CollectableSpawner::LayCoins(const std::vector<Vec3>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        Coin* coin = GetFreeCoin();
        if (!coin) return;
        coin->Activate(static_cast<float>(i) * kRotateDelayStep, points[i], _isSpawnDoubleCoin);
        // Marking the coin before the next GetFreeCoin call is what stops one coin from being used
        // for two points.
        coin->SetLaid(true);
        _activeCoins.emplace_back(coin);
    }
}

// Tries an arc in the lane picked by GetCurveStartPosition, then arcs in the lanes next to the
// current one, and last a straight line in the current lane. The result may still be empty when
// that line is blocked too.
void CollectableSpawner::GetSpawnPath(Vec3 start, std::vector<Vec3>& path) {
    path.clear();
    const Vec3 p = GetGroundRelativePosition(start.x, start.y, start.z);
    const Vec3 s = GetCurveStartPosition(p);
    GetCurvePositions(s, path);
    if (!path.empty()) return;
    const int before = _currentLane;
    const auto tryLane = [&](int lane) {
        // The lane is set before the attempt and kept if it succeeds, so the batch's closing lane
        // switch starts from the lane the arc is in.
        _currentLane = lane;
        GetCurvePositions({GetLanePositionX(lane), s.y, s.z}, path);
        return !path.empty();
    };
    if (before != 1) {
        if (tryLane(1)) return;
    } else {
        const int side = RandomSideLane();
        // Side lanes are 0 and 2, so 2 - side is the opposite one.
        if (tryLane(side) || tryLane(2 - side)) return;
    }
    // The failed attempts above have overwritten the lane; the straight line has to start from the
    // one the batch came with.
    _currentLane = before;
    GetStraightPositions(GetGroundRelativePosition(GetLanePositionX(before), s.y, s.z), path);
}

// Shuffles the lanes, so that no lane is favoured when several have an obstacle ahead, and takes
// the first whose forward probe hits. A hit at z 50 with a box size of 0.5 and no padding starts
// the arc at 49.5. Without a hit, the last shuffled lane is returned at the original z.
Vec3 CollectableSpawner::GetCurveStartPosition(Vec3 p) const {
    int lanes[3] = {0, 1, 2};
    for (int i = 2; i > 0; --i) std::swap(lanes[i], lanes[engine::Random::Range(0, i + 1)]);
    for (int lane : lanes) {
        engine::RaycastHit hit;
        const Vec3 from{GetLanePositionX(lane), p.y, p.z};
        if (engine::Physics::SphereCast(from, _hitBoxSize.y, {0, 0, 1}, kForwardProbeLength, hit, _obstacleLayer)) {
            return {from.x, p.y, hit.point.z - _hitBoxSize.z - _padding};
        }
    }
    return {GetLanePositionX(lanes[2]), p.y, p.z};
}

void CollectableSpawner::GetCurvePositions(Vec3 s, std::vector<Vec3>& path) const {
    path.clear();
    // An arc is meant to go over something: when the first three spots are free, the path stays
    // empty and the caller looks elsewhere.
    if (CheckPositionsFree(s, 3)) return;
    for (size_t j = 0; j < _curvePoints.size(); ++j) {
        const Vec3& c = _curvePoints[j];
        const Vec3 point{s.x + c.x, s.y + c.y, s.z + c.z + static_cast<float>(j) * _padding};
        if (engine::Physics::CheckBox(point, _hitBoxSize, engine::Quat::Identity(), _obstacleLayer)) {
            // An arc is used whole or not at all, so one blocked point discards those already
            // added.
            path.clear();
            return;
        }
        path.push_back(point);
    }
}

void CollectableSpawner::GetStraightPositions(Vec3 p, std::vector<Vec3>& path) const {
    path.clear();
    // Testing begins two tiles behind the start. With the default tile and no padding the five
    // spots run from z - 2 to z + 2, so a line does not begin right after an obstacle.
    if (!CheckPositionsFree(p - Vec3{0, 0, 2 * _spawnTileSize.z}, 5)) return;
    const float step = _spawnTileSize.z + _padding;
    const int steps = 2 * engine::Random::Range(2, 4);
    int lane = LaneOfX(p.x);
    float z = p.z;
    // A step that changes lane adds two points, so a line of 4 steps with one change has 5. Each
    // spot gets its own ground height, which lets the line follow slopes.
    for (int i = 0; i < steps; ++i) {
        const Vec3 here = GetGroundRelativePosition(GetLanePositionX(lane), p.y, z);
        if (CheckPositionsFree(here, 3)) {
            path.push_back(here);
            z += step;
            continue;
        }
        if (i == 0) {
            path.clear();
            return;
        }
        if (lane == 1) {
            int side = RandomSideLane();
            const auto free = [&](int l) { return CheckPositionsFree(GetGroundRelativePosition(GetLanePositionX(l), p.y, z), 3); };
            if (!free(side)) {
                side = 2 - side;
                // Both sides are blocked: the line ends here and keeps the points it already has,
                // unlike a block at the first step.
                if (!free(side)) return;
            }
            // The half-way coin lies between the lanes, at x 1 when moving from 0 to 2, so the
            // runner is led across gradually.
            path.push_back(GetGroundRelativePosition(GetLanePositionX(side) * 0.5f, p.y, z));
            z += _spawnTileSize.z;
            path.push_back(GetGroundRelativePosition(GetLanePositionX(side), p.y, z));
            z += step;
            lane = side;
        } else {
            // Going back to the middle asks for two free spots, where leaving it asks for three.
            if (!CheckPositionsFree(GetGroundRelativePosition(0, p.y, z), 2)) return;
            path.push_back(GetGroundRelativePosition(GetLanePositionX(lane) * 0.5f, p.y, z));
            z += step;
            path.push_back(GetGroundRelativePosition(0, p.y, z));
            z += step;
            lane = 1;
        }
    }
}

// The ray runs from y 10 down to y -20, so ground outside that span counts as none. The y argument
// has no effect.
Vec3 CollectableSpawner::GetGroundRelativePosition(float x, float /*y*/, float z) const {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast({x, 10, z}, {0, -1, 0}, 30, hit, _groundLayer)) {
        return {x, hit.point.y + _groundOffset, z};
    }
    return {x, 10, z};
}

// Tests `count` boxes going forward from `position`, one tile plus padding apart: a count of 3
// with the defaults tests z, z + 1 and z + 2.
bool CollectableSpawner::CheckPositionsFree(Vec3 position, int count) const {
    for (int k = 0; k < count; ++k) {
        const Vec3 centre = position + Vec3{0, 0, static_cast<float>(k) * (_spawnTileSize.z + _padding)};
        if (engine::Physics::CheckBox(centre, _hitBoxSize, engine::Quat::Identity(), _obstacleLayer)) return false;
    }
    return true;
}

// The cast starts at y 10 whatever the height of `position`, so an obstacle above the spot is
// found as well.
bool CollectableSpawner::IsObstacleBelow(Vec3 position) const {
    engine::RaycastHit hit;
    return engine::Physics::SphereCast({position.x, 10, position.z}, 0.5f, {0, -1, 0}, 30, hit, _obstacleLayer);
}

PowerUpType* CollectableSpawner::PickupOf(EPowerUpType type) const {
    for (const auto& ref : _powerUpList) {
        if (PowerUpType* p = ref.Get(); p && p->Type == type) return p;
    }
    return nullptr;
}

// Draws once and does not draw again when the type is refused. The None it then returns makes the
// caller lay coins, so pickups come up less often than _powerUpSpawnProbability alone suggests.
EPowerUpType CollectableSpawner::GetPowerSpawnType() const {
    if (_powerUpProbablityList.empty()) return EPowerUpType::None;
    const EPowerUpType type = _powerUpProbablityList[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(_powerUpProbablityList.size())))];
    const PowerUpType* pickup = PickupOf(type);
    // A type has a single instance, so offering it again while it is active would pull the pickup
    // off its present place on the track.
    if (pickup && pickup->Owner().ActiveSelf()) return EPowerUpType::None;
    PowerUpManager& manager = PowerUpManager::Instance();
    if (manager.IsPowerUpActive(type)) return EPowerUpType::None;
    if (type == EPowerUpType::Scooter && !CanSpawnScooter()) return EPowerUpType::None;
    if (manager.EActiveConsumable() == EConsumables::HeadStart) return EPowerUpType::None;
    return type;
}

bool CollectableSpawner::CanSpawnScooter() const {
    const engine::SceneObject* point = _coinSpawnPoint.Get();
    if (!point) return false;
    const Vec3 at = point->Node().Position();
    engine::RaycastHit hit;
    // A gap with no ground from y 2 down to -8 allows the scooter, whereas ground that cannot be
    // traced to a segment refuses it.
    if (!engine::Physics::Raycast({at.x, 2, at.z}, {0, -1, 0}, 10, hit, _groundLayer)) return true;
    // Ground colliders sit two levels below their segment's root.
    const engine::SceneObject* holder = hit.collider ? hit.collider->Owner().Parent() : nullptr;
    const engine::SceneObject* root = holder ? holder->Parent() : nullptr;
    const PlatformSegment* segment = root ? root->GetComponent<PlatformSegment>() : nullptr;
    if (!segment) return false;
    return segment->EType != EPlatformTypes::Station && segment->EType != EPlatformTypes::Highway;
}

void CollectableSpawner::GenerateStartSkyCoinBatch(float startPosZ, float moveSpeed) {
    SpawnSkyBatch(kStartSkyBatchSteps, 1, {0, _skySpawnPosY, startPosZ + _skyCoinSpacing * moveSpeed});
}

void CollectableSpawner::GenerateSkyCoinBatch() {
    const engine::SceneObject* point = _coinSpawnPoint.Get();
    if (!point) return;
    SpawnSkyBatch(kSkyBatchSteps, _currentLane, {GetLanePositionX(_currentLane), _skySpawnPosY, point->Node().Position().z});
}

// Steps cover one spacing in z, whether straight or changing lane. From lane 1 to 2 with the
// defaults, a change lays coins at x 0 and x 1, half a spacing apart, and the next step begins at
// x 2.
void CollectableSpawner::SpawnSkyBatch(int steps, int lane, Vec3 position) {
    _path.clear();
    int nextChange = 2;
    for (int i = 0; i < steps; ++i) {
        if (i == nextChange) {
            const int newLane = lane == 1 ? RandomSideLane() : 1;
            const float halfLane = (GetLanePositionX(newLane) - GetLanePositionX(lane)) * 0.5f;
            for (int k = 0; k < 2; ++k) {
                _path.push_back(position);
                position.x += halfLane;
                position.z += _skyCoinSpacing * 0.5f;
            }
            lane = newLane;
            // Changes come at step 2 and then 3 or 4 steps apart, so a batch of 6 steps has one or
            // two of them and 7 or 8 coins.
            nextChange = i + engine::Random::Range(3, 5);
        } else {
            _path.push_back(position);
            position.x = GetLanePositionX(lane);
            position.z += _skyCoinSpacing;
        }
    }
    const size_t first = _activeCoins.size();
    LayCoins(_path);
    _currentLane = lane;
    // Reading the last point needs at least one step; the callers pass 12 and 6.
    _lastCoinSpawnPosZ = _path.back().z + _skyCoinSpacing;
    // The size is compared because LayCoins may have laid nothing; the list's last coin would then
    // belong to an earlier batch, or not exist.
    if (_activeCoins.size() > first) _lastSkyCoin = &_activeCoins.back()->Owner();
}

// Packs the remaining coins to the front in their old order. `keep` never passes `i`, so no entry
// is overwritten before it has been read.
void CollectableSpawner::DeleteCollectablesCheck(float deletePositionZ) {
    size_t keep = 0;
    for (size_t i = 0; i < _activeCoins.size(); ++i) {
        Coin* coin = _activeCoins[i].Get();
        if (coin && coin->Node().Position().z > deletePositionZ) {
            _activeCoins[keep++] = _activeCoins[i];
            continue;
        }
        if (!coin) continue;
        // Clearing the mark goes with leaving the list: from here GetFreeCoin may hand the coin
        // out again.
        coin->SetLaid(false);
        if (coin->Owner().ActiveSelf()) coin->Owner().SetActive(false);
    }
    _activeCoins.resize(keep);
    for (const auto& ref : _powerUpList) {
        PowerUpType* pickup = ref.Get();
        if (pickup && pickup->Owner().ActiveSelf() && pickup->Node().Position().z <= deletePositionZ) {
            pickup->Owner().SetActive(false);
        }
    }
}

// Increases add up: two calls with 0.1 take the default padding from 0 to 0.2 and the sky spacing
// from 1 to 1.2. Prewarm counts with the spacing of its own moment, so a negative value could call
// for more coins than it made.
void CollectableSpawner::IncreaseSpacing(float spacing) {
    _padding += spacing;
    _skyCoinSpacing += spacing;
}

// The flag decides the look of coins laid later, and the loop changes those already waiting. A
// coin's worth is read at pick-up, so waiting coins count double from now on.
void CollectableSpawner::PowerUpActivated(EPowerUpType type, float /*duration*/) {
    if (type != EPowerUpType::CoinDouble) return;
    _isSpawnDoubleCoin = true;
    // Coins on their way to the runner were counted already and keep their look.
    for (const auto& ref : _activeCoins) {
        if (Coin* c = ref.Get(); c && c->Owner().ActiveSelf() && !c->IsCollected()) c->SetDoubleCoin(true);
    }
}

void CollectableSpawner::PowerUpDeactivated(EPowerUpType type) {
    if (type != EPowerUpType::CoinDouble) return;
    _isSpawnDoubleCoin = false;
    // Coins that are inactive here have reached the runner and are merely waiting for the
    // clean-up, so they need no change.
    for (const auto& ref : _activeCoins) {
        if (Coin* c = ref.Get(); c && c->Owner().ActiveSelf() && !c->IsCollected()) c->SetSingleCoin(true);
    }
}

}  // namespace game
