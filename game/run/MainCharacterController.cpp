/*
 * Moves the runner along three lanes and decides whether touching an obstacle means a stumble or
 * death. The motion steps share _velocity: the vertical and sideways steps set their parts, then
 * ApplyMotion adds the forward speed, moves the capsule, probes for obstacles and reports the
 * distance. Jump, Slide and SwitchLane set the flags, speeds and targets those steps act on. Timed
 * effects run as routines; Die stops them, so it must itself reset state they would have cleared.
 * Difficulty, power-ups and consumables arrive over channels.
 */
#include "game/run/MainCharacterController.h"

#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/services/FirebaseSystem.h"
#include "game/services/GPlayManager.h"
#include "game/world/CoinCollector.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

using engine::Physics;
using engine::Time;
using engine::TriggerMode;
using engine::Vec3;

namespace {

// Room for every obstacle collider a probe can touch at once; more only grows the buffer.
constexpr size_t kOverlapCapacity = 32;

}  // namespace

float MainCharacterController::GetLinearInterpolationValue(float startValue, float endValue, float convertedStartValue,
                                                           float convertedEndValue, float currentValue) {
    const float slope = (convertedEndValue - convertedStartValue) / (endValue - startValue);
    return convertedStartValue + (currentValue - startValue) * slope;
}

// Each subscription has its match in OnDisable. The channels are static and outlive this
// component, so one left behind would still refer to a runner that is gone.
void MainCharacterController::OnEnable() {
    GameManager::OnIncreaseDifficulty.Subscribe(this, &MainCharacterController::IncreaseDifficulty);
    PowerUpManager::OnActivatePowerUp.Subscribe(this, &MainCharacterController::ActivatePowerUp);
    PowerUpManager::OnDeactivatePowerUp.Subscribe(this, &MainCharacterController::DeactivatePowerUp);
    PowerUpManager::OnStartConsumableEffect.Subscribe(this, &MainCharacterController::ConsumableEffect);
    PowerUpManager::OnEndHeadStartEffect.Subscribe(this, &MainCharacterController::EndHeadStart);
}

void MainCharacterController::OnDisable() {
    GameManager::OnIncreaseDifficulty.Unsubscribe(this, &MainCharacterController::IncreaseDifficulty);
    PowerUpManager::OnActivatePowerUp.Unsubscribe(this, &MainCharacterController::ActivatePowerUp);
    PowerUpManager::OnDeactivatePowerUp.Unsubscribe(this, &MainCharacterController::DeactivatePowerUp);
    PowerUpManager::OnStartConsumableEffect.Unsubscribe(this, &MainCharacterController::ConsumableEffect);
    PowerUpManager::OnEndHeadStartEffect.Unsubscribe(this, &MainCharacterController::EndHeadStart);
}

void MainCharacterController::OnStart() {
    _isIgnoreCollision = false;
    // The setting belongs to the pair of layers, not to this runner, so a run that ended with
    // collision off would otherwise pass it on to the next.
    Physics::IgnoreLayerCollision(kRunnerLayer, kObstacleLayer, false);
    _characterController = Owner().GetComponent<engine::CharacterCapsule>();
    if (!_characterController) engine::Log::Error("MainCharacterController on '{}' has no CharacterCapsule", Owner().Name());
    _overlaps.reserve(kOverlapCapacity);

    _isGrounded = _isSwitchingLane = _isStumbling = _isJumping = _isSliding = _isDead = _isFreeze = false;
    _eTriggerInteration = TriggerMode::Collide;
    // Lanes are indices 0 to 2, with the start position as lane 1. A target of -1 means none,
    // which CalculateXMotion checks before it indexes the lane table.
    _currentLaneIndex = 1;
    _targetLaneIndex = -1;
    _currentMoveSpeed = 0;
    const Vec3 start = Position();
    // The fraction is cut off: a start at z 3.7 counts from 3, so at z 13.7 the distance is 10.7 *
    // 0.5, cut to 5.
    _initZPos = static_cast<int>(std::trunc(start.z));
    _currentGravity = _gravity;
    _nextCollisionCheckTime = 0;
    _velocity = {};
    _lanePositionX[0] = start.x - _laneSize;
    _lanePositionX[1] = start.x;
    _lanePositionX[2] = start.x + _laneSize;
    _collisionCheckPosition = {0, 0.5f, 0};
}

Vec3 MainCharacterController::Position() const { return Node().Position(); }

void MainCharacterController::CalculateYMotion() {
    if (_isFreeze) return;
    const engine::SceneObject* groundCheck = _groundCheck.Get();
    const Vec3 probe = groundCheck ? groundCheck->Node().Position() : Position();
    // Either test is enough: the sphere at the ground marker (or at the runner when there is no
    // marker) or the capsule's own contact.
    _isGrounded = Physics::CheckSphere(probe, kGroundCheckRadius, _groundLayer) ||
                  (_characterController && _characterController->IsGrounded());
    if (!_isGrounded) {
        _velocity.y += _currentGravity * Time::FixedDeltaTime();
        return;
    }
    _velocity.y = 0;
    if (_isJumping) {
        engine::Log::Info("Landed");
        SafeInvoke(CharacterEvent.OnLand);
        _isJumping = false;
        // A slide asked for in the air starts now.
        if (_isSliding) StartSlide();
    }
}

// The flight's vertical step: it climbs at a constant speed without gravity, then holds. The last
// climbing step can overshoot, so the first step at or above SkyHeight sets the exact height.
// IsReachedSky makes that happen once per flight; ActivatePowerUp clears it for the next.
void MainCharacterController::CalculateScooterYMotion() {
    if (_isFreeze) return;
    const Vec3 position = Position();
    if (position.y < _scooterDetails.SkyHeight) {
        _velocity.y = _scooterDetails.MoveSpeedY;
        return;
    }
    _velocity.y = 0;
    if (!_scooterDetails.IsReachedSky) {
        _scooterDetails.IsReachedSky = true;
        SafeInvoke(CharacterEvent.OnReachedSkyLimit);
        Node().SetPosition({position.x, _scooterDetails.SkyHeight, position.z});
    }
}

// Refused while dead or already jumping. Gravity must be negative for the square root to work: a
// height of 2 under gravity -16 gives sqrt(2 * 32) = 8 as the take-off speed.
bool MainCharacterController::Jump() {
    if (_isDead || _isJumping) return false;
    if (_isSliding) {
        // The routine is stopped first: left running, its wait would later call StopSlide and cut
        // short a slide begun after this jump.
        StopRoutine(_slideProcess);
        StopSlide();
    }
    // CheckObstacleCollision reads this time: a low obstacle hit straight ahead within
    // kTakeOffWindow of it is a stumble, not a death.
    _jumpAtTime = Time::GameTime();
    _isGrounded = false;
    _isJumping = true;
    SafeInvoke(CharacterEvent.OnJump);
    // The take-off speed that reaches _jumpHeight under the current gravity.
    _velocity.y = std::sqrt(_jumpHeight * -2.0f * _currentGravity);
    return true;
}

bool MainCharacterController::Slide() {
    if (_isDead) return false;
    if (_isJumping) {
        // In the air: drop fast and slide on landing.
        _isSliding = true;
        // The speed is replaced, not added to: under gravity -20 the runner falls at 15 units per
        // second at once, even while still rising. CalculateYMotion starts the slide proper on
        // landing.
        _velocity.y = _currentGravity * 0.75f;
    } else {
        StartSlide();
        ++_slideCount;
    }
    return true;
}

// A slide asked for during a slide begins again at full length, since the old wait is stopped
// before it can end the new one. Ignore makes the side and obstacle probes pass over trigger
// volumes until StopSlide.
void MainCharacterController::StartSlide() {
    _isSliding = true;
    _eTriggerInteration = TriggerMode::Ignore;
    StopRoutine(_slideProcess);
    _slideProcess = StartRoutine(SlideProcess());
}

// Leaves the routine alone, because SlideProcess itself ends through here; a caller that ends a
// slide early must stop the routine first.
void MainCharacterController::StopSlide() {
    _eTriggerInteration = TriggerMode::Collide;
    SafeInvoke(CharacterEvent.OnSlide, false);
    _isSliding = false;
}

engine::Routine MainCharacterController::SlideProcess() {
    SafeInvoke(CharacterEvent.OnSlide, true);
    co_await engine::WaitForSeconds(_slideDuration);
    StopSlide();
}

// The direction is -1 or 1, added to the lane index. On the way from lane 1 to lane 2, a swipe of
// -1 counts 2 as current and makes 1 the target, so the runner turns back. Repeating the direction
// of the switch under way is refused.
bool MainCharacterController::SwitchLane(int direction) {
    if (_isDead) return false;
    if (_isSwitchingLane) {
        // The lane it is heading to counts as current: an opposite swipe turns it back.
        _currentLaneIndex = _targetLaneIndex;
        if (direction == _previousDirection) return false;
    }
    _previousDirection = direction;
    const int newLane = _currentLaneIndex + direction;
    // Beyond the outer lanes nothing happens; a switch under way (a bounce back to this outer
    // lane) goes on to the lane's centre rather than stopping between two lanes.
    if (newLane < 0 || newLane > 2) return false;
    _isSwitchingLane = true;
    if (IsSideCollision(direction)) {
        Stumble(direction);
        // The switch flag stays set with the current lane as target, so CalculateXMotion still
        // brings the runner to that lane's centre.
        _targetLaneIndex = _currentLaneIndex;
    } else {
        _targetLaneIndex = newLane;
        SafeInvoke(CharacterEvent.OnLaneSwitch, direction);
    }
    return _isSwitchingLane;
}

// Probes the neighbouring lane before the runner enters it. The sphere is placed from the lane
// centre, not the runner's own x, and moved ahead by its radius so that it begins at the runner's
// z. With a check radius of 1, lanes 3 apart and the current lane at x 0, direction 1 tests a
// sphere of 0.5 at x 3. During stumble recovery or with collision off, nothing blocks the switch.
bool MainCharacterController::IsSideCollision(int direction) {
    if (Time::GameTime() < _nextCollisionCheckTime || _isIgnoreCollision) return false;
    const Vec3 position = Position();
    const float radius = _collisionCheckRadius * 0.5f;
    const Vec3 center{_lanePositionX[_currentLaneIndex] + _laneSize * static_cast<float>(direction), position.y,
                      position.z + radius};
    return Physics::CheckSphere(center, radius, _obstacleLayer, _eTriggerInteration);
}

void MainCharacterController::CalculateXMotion() {
    if (_isFreeze || !_isSwitchingLane || _targetLaneIndex < 0) return;
    const Vec3 position = Position();
    const float targetX = _lanePositionX[_targetLaneIndex];
    const float remaining = targetX - position.x;
    // The speed follows the distance left, so the move starts fast and eases in: at a switch speed
    // of 10, 3 units left give 30 and 1 unit gives 10. It would only creep toward the centre at
    // the end, hence the snap below.
    _velocity.x = _laneSwitchSpeed * remaining;
    if (std::fabs(remaining) < kLaneArrivalDistance) {
        Node().SetPosition({targetX, position.y, position.z});
        _velocity.x = 0;
        _isSwitchingLane = false;
        // The lane becomes current only on arrival. Until then _currentLaneIndex names the lane a
        // blocked switch bounces back to.
        _currentLaneIndex = _targetLaneIndex;
    }
}

void MainCharacterController::ApplyMotion() {
    if (_isFreeze) return;
    // A dead runner stops going forward but keeps its vertical and sideways speed, so a fall or
    // lane switch can finish.
    _velocity.z = _isDead ? 0.0f : _currentMoveSpeed;
    if (_characterController) _characterController->Move(_velocity * Time::FixedDeltaTime());
    // Leaving here keeps the reported distance as it was at death and stops a dead runner from
    // being hit again.
    if (_isDead) return;
    if (!_isIgnoreCollision) CheckObstacleCollision();
    // One unit of distance is two units of track.
    _runDistance = static_cast<int>((Position().z - static_cast<float>(_initZPos)) * 0.5f);
    GameManager::Instance().UpdateRunDistance(_runDistance);
}

// Runs after the move, on living steps with collision on. During a lane switch, the side of the
// obstacle decides between stumble and death. Otherwise a hit on the upper probe kills, and a low
// hit kills unless the runner is recovering or has just taken off.
void MainCharacterController::CheckObstacleCollision() {
    const Vec3 probe = Position() + _collisionCheckPosition;
    // Trigger volumes count unless sliding.
    if (!Physics::CheckSphere(probe, _collisionCheckRadius, _obstacleLayer, _eTriggerInteration)) return;
    const double now = Time::GameTime();

    if (_isSwitchingLane) {
        if (now < _nextCollisionCheckTime) return;
        if (Physics::OverlapSphere(probe, 0.5f, _overlaps, _obstacleLayer, _eTriggerInteration) == 0) return;
        const int switchDirection = _targetLaneIndex > _currentLaneIndex ? 1 : -1;
        const float x = Position().x;
        // Judged by the first collider found: with the runner at x 1 and the collider at x 3 the
        // side is 1, the side a switch in direction 1 is moving toward.
        const int obstacleSide = x > _overlaps[0]->Node().Position().x ? -1 : 1;
        if (obstacleSide == switchDirection) {
            // Hit on the side it is moving to: committed to the lane, or still able to bounce back.
            if (std::fabs(_lanePositionX[_targetLaneIndex] - x) < kLaneCommitShare * _laneSize) {
                Die(0);
            } else {
                // X motion follows the target alone, so naming the old lane is enough to carry the
                // runner back.
                _targetLaneIndex = _currentLaneIndex;
                Stumble(switchDirection);
            }
        } else {
            // Clipped on the side it is leaving: the switch goes on.
            Stumble(switchDirection);
        }
        return;
    }

    // The upper probe reaching something is a full-height obstacle straight ahead.
    if (Physics::OverlapSphere(probe + Vec3{0, 1, 0}, 0.5f, _overlaps, _obstacleLayer, TriggerMode::Global) > 0) {
        // Recovery from a stumble gives no protection here, as the time check comes only after
        // this.
        Die(0);
        return;
    }
    if (now < _nextCollisionCheckTime) return;
    if (now - _jumpAtTime < kTakeOffWindow) {
        Stumble(0);
    } else {
        Die(0);
    }
}

// A stumble during a stumble is death. Hits that could cause one are ignored until
// _nextCollisionCheckTime, so the second can come only after recovery ends while the stumble still
// lasts: with a recovery of 0.5 s and a stumble of 2 s, that is from 0.5 to 2 s after the first.
void MainCharacterController::Stumble(int direction) {
    if (_isStumbling) {
        Die(direction);
    } else {
        _isStumbling = true;
        ++_stumbleCount;
        _stumbleProcess = StartRoutine(StumbleProcess(direction));
    }
    _nextCollisionCheckTime = Time::GameTime() + _stumbleRecoverDuration;
}

engine::Routine MainCharacterController::StumbleProcess(int direction) {
    SafeInvoke(CharacterEvent.OnStumble, true, direction);
    co_await engine::WaitForSeconds(_stumbleDuration);
    // If Die stops this routine during the wait, neither this line nor the closing event is
    // reached; Die clears the flag itself.
    _isStumbling = false;
    SafeInvoke(CharacterEvent.OnStumble, false, direction);
}

// The first call wins; later ones change nothing until ResumeMoving clears _isDead. The order
// matters: routines stop before their state is reset, the speed is saved before it is zeroed, and
// the death event is chosen before the flags it reads are cleared.
void MainCharacterController::Die(int direction) {
    if (_isDead) return;
    _isDead = true;
    StopAllRoutines();
    // The effects whose ends were pending are over with their routines.
    _isShieldActive = false;
    _isHeadStartActive = false;
    // The stopped landing routine can no longer give back the normal gravity, so it is restored
    // here.
    EndFreeFall();
    EnableCollision(false);
    _prevMoveSpeed = _currentMoveSpeed;
    _currentMoveSpeed = 0;

    const Vec3 probe = Position() + _collisionCheckPosition;
    bool byMovingObstacle = false;
    if (Physics::OverlapSphere(probe, 1.0f, _overlaps, _obstacleLayer) > 0) {
        const engine::SceneObject& obstacle = _overlaps[0]->Owner();
        byMovingObstacle = obstacle.CompareTag("MovingObstacle");
        engine::Log::Info("Death by:{} Obstacle. Name:{}", byMovingObstacle ? "Moving" : "Stationary", obstacle.Name());
    } else {
        engine::Log::Info("Death by:Stationary Obstacle. Name:");
    }
    // The value 3 marks a moving obstacle, apart from the side values -1, 0 and 1, and replaces
    // the side of the hit.
    SafeInvoke(CharacterEvent.OnDie, byMovingObstacle ? 3 : direction);

    // The first match wins: a slide asked for in the air has both the sliding and jumping flags
    // set and is logged as sliding.
    const char* deathEvent = _isSliding         ? "Death_While_Sliding"
                             : _isJumping       ? "Death_While_Jumping"
                             : _isSwitchingLane ? "Death_While_SwitchingLane"
                                                : "Death_While_Running";
    // The slide ends without an event; the lane switch goes on.
    _isSliding = false;
    _eTriggerInteration = TriggerMode::Collide;
    _isStumbling = false;
    _isJumping = false;

    FirebaseSystem& analytics = FirebaseSystem::Instance();
    analytics.LogEvent(deathEvent);
    analytics.LogEvent("Stumble_Count", {{"Count", int64_t{_stumbleCount}}});
    GPlayManager::Instance().CheckAchievementComplete("Slide", _slideCount);
}

void MainCharacterController::StopScooterPowerUpProcess(engine::SceneObject* lastSkyCoin) {
    StopRoutine(_scooterLandingProcess);
    _scooterLandingProcess = StartRoutine(ScooterLandingProcess(lastSkyCoin));
}

// Ends a flight in stages: it waits until the runner has passed the last sky coin, lets it fall
// under heavy gravity, and restores the saved gravity on landing. A null coin ends the first wait
// at once.
engine::Routine MainCharacterController::ScooterLandingProcess(engine::Ref<engine::SceneObject> lastSkyCoin) {
    co_await engine::WaitWhile([this, lastSkyCoin] {
        const engine::SceneObject* coin = lastSkyCoin.Get();
        return coin && Position().z < coin->Node().Position().z;
    });
    // A fall already under way (a landing started again) keeps the gravity it saved.
    if (!_isFreeFalling) _prevGravity = _currentGravity;
    _isFreeFalling = true;
    // Taken from the gravity at top speed rather than the current one, so the fall is equally
    // heavy at every difficulty.
    _currentGravity = _gravityAtMaxSpeed * kFreeFallGravityFactor;
    SafeInvoke(CharacterEvent.OnActivatePowerUp, false, EPowerUpType::Scooter);
    // A magnet that outlasts the flight keeps its wide pick-up.
    if (CoinCollector* collector = _coinCollector.Get()) {
        if (PowerUpManager::Instance().IsPowerUpActive(EPowerUpType::Magnet)) {
            collector->ActivateMagnetPowerUp(true);
        } else {
            collector->ActivateScooterPowerUp(false);
        }
    }
    _scooterDetails.IsActive = false;
    // Checked after every physics step, so the heavy gravity ends at the first grounded step
    // however many steps a frame holds.
    do {
        co_await engine::NextPhysicsStep();
    } while (!_isGrounded);
    SafeInvoke(CharacterEvent.OnFreeFallLand);
    EndFreeFall();
}

// Does nothing unless a fall is under way. Die and a new flight can therefore call it freely
// without bringing back an old _prevGravity.
void MainCharacterController::EndFreeFall() {
    if (!_isFreeFalling) return;
    _isFreeFalling = false;
    _currentGravity = _prevGravity;
}

// --- Power-up and consumable effects --------------------------------------------------------

void MainCharacterController::ActivatePowerUp(EPowerUpType type, float /*duration*/) {
    SafeInvoke(CharacterEvent.OnActivatePowerUp, true, type);
    CoinCollector* collector = _coinCollector.Get();
    const char* achievement = nullptr;
    switch (type) {
        case EPowerUpType::Magnet:
            if (collector) collector->ActivateMagnetPowerUp(true);
            achievement = "UseMagnet";
            break;
        case EPowerUpType::CoinDouble:
            // Doubled coins are marked on the coins themselves.
            achievement = "UseDoubleCoin";
            break;
        case EPowerUpType::Shield:
            // A new shield while the last one waits to end is not ended by that wait.
            StopRoutine(_stopShieldPowerUpProcess);
            _isShieldActive = true;
            // The shield works by switching obstacle collision off altogether;
            // StopShieldPowerUpProcess lets it back on.
            EnableCollision(false);
            achievement = "UseShield";
            break;
        case EPowerUpType::Scooter:
            // A new flight replaces a landing under way, and its heavy gravity.
            StopRoutine(_scooterLandingProcess);
            EndFreeFall();
            _scooterDetails.IsReachedSky = false;
            _scooterDetails.IsActive = true;
            _isGrounded = false;
            // Steers the flight to the middle lane by setting up the switch directly, without
            // SwitchLane's side probe or its event.
            _isSwitchingLane = true;
            _targetLaneIndex = 1;
            // Magnet and scooter share one collector, and the magnet's setting wins. If the magnet
            // ends first, DeactivatePowerUp hands the collector over to the scooter.
            if (collector && !PowerUpManager::Instance().IsPowerUpActive(EPowerUpType::Magnet)) {
                collector->ActivateScooterPowerUp(true);
            }
            achievement = "UseScooter";
            break;
        case EPowerUpType::None:
            return;
    }
    if (achievement) GPlayManager::Instance().CheckAchievementComplete(achievement, 1);
}

void MainCharacterController::DeactivatePowerUp(EPowerUpType type) {
    switch (type) {
        case EPowerUpType::Magnet:
            if (CoinCollector* collector = _coinCollector.Get()) {
                if (IsScooterActive()) {
                    collector->ActivateScooterPowerUp(true);
                } else {
                    collector->ActivateMagnetPowerUp(false);
                }
            }
            SafeInvoke(CharacterEvent.OnActivatePowerUp, false, EPowerUpType::Magnet);
            break;
        case EPowerUpType::Shield:
            // Only begins the end of the shield, which holds until the routine finds the track
            // clear.
            StopRoutine(_stopShieldPowerUpProcess);
            _stopShieldPowerUpProcess = StartRoutine(StopShieldPowerUpProcess());
            break;
        case EPowerUpType::CoinDouble:
        // The scooter's landing is started by StopScooterPowerUpProcess, which needs the last sky
        // coin to wait for.
        case EPowerUpType::Scooter:
        case EPowerUpType::None:
            break;
    }
}

// Uses Collide rather than the current trigger mode, so trigger volumes hold an effect open even
// during a slide.
bool MainCharacterController::IsObstacleNearby() const {
    return Physics::CheckSphere(Position(), kEffectEndClearance * _collisionCheckRadius, _obstacleLayer,
                                TriggerMode::Collide);
}

engine::Routine MainCharacterController::StopShieldPowerUpProcess() {
    // If collision came back while the runner was inside an obstacle, the next motion step would
    // count it as a hit.
    co_await engine::WaitWhile([this] { return IsObstacleNearby(); });
    _isShieldActive = false;
    // Shield and head start share one collision switch, and the last to end turns it on. If the
    // shield ends first, StopHeadStartProcess finds _isShieldActive false and does it.
    if (!_isHeadStartActive) EnableCollision(true);
    SafeInvoke(CharacterEvent.OnActivatePowerUp, false, EPowerUpType::Shield);
}

void MainCharacterController::ConsumableEffect(EConsumables type) {
    switch (type) {
        case EConsumables::HeadStart:
            StopRoutine(_stopHeadStartProcess);
            _isHeadStartActive = true;
            EnableCollision(false);
            _currentMoveSpeed = _maxMoveSpeed * kHeadStartSpeedFactor;
            SafeInvoke(CharacterEvent.OnActivateHeadStart, true);
            break;
        case EConsumables::ExtraLife:
            StartRoutine(ReviveProcess());
            break;
        case EConsumables::ScoreDouble:
        case EConsumables::None:
            // The score is doubled at the end of the run.
            break;
    }
}

void MainCharacterController::EndHeadStart() {
    StopRoutine(_stopHeadStartProcess);
    _stopHeadStartProcess = StartRoutine(StopHeadStartProcess());
}

engine::Routine MainCharacterController::StopHeadStartProcess() {
    // The starting speed, whatever the speed was before the head start.
    _currentMoveSpeed = _moveSpeed;
    // Collision stays off through this delay and for as long as an obstacle is near, so the runner
    // is back at its starting speed before hits count again.
    co_await engine::WaitForSeconds(kHeadStartEndDelay);
    co_await engine::WaitWhile([this] { return IsObstacleNearby(); });
    _isHeadStartActive = false;
    if (!_isShieldActive) EnableCollision(true);
    SafeInvoke(CharacterEvent.OnActivateHeadStart, false);
}

engine::Routine MainCharacterController::ReviveProcess() {
    if (!PowerUpManager::Instance().IsReviveFromMenu) co_await engine::WaitForSeconds(kExtraLifeReviveDelay);
    SafeInvoke(CharacterEvent.OnRevive);
    // _isDead stays set through this wait, so jumps, slides and lane switches are refused and the
    // runner does not move forward until ResumeMoving.
    co_await engine::WaitForSeconds(kReviveDuration);
    ResumeMoving();
}

// Reverses Die after a revive. It restores the speed saved there, not the starting speed, so the
// run goes on at the pace it had reached.
void MainCharacterController::ResumeMoving() {
    EnableCollision(true);
    _isDead = false;
    _currentMoveSpeed = _prevMoveSpeed;
    SafeInvoke(CharacterEvent.OnRun);
}

// The two settings must change together: the flag gates this class's own sphere probes, the layer
// setting the physical contact between runner and obstacles. With only one changed, the runner
// could be blocked without a hit or hit without being blocked.
void MainCharacterController::EnableCollision(bool isEnabled) {
    _isIgnoreCollision = !isEnabled;
    Physics::IgnoreLayerCollision(kRunnerLayer, kObstacleLayer, !isEnabled);
}

// The motion steps return at once while this is set and keep _velocity, so a jump goes on from the
// same speed afterwards. Routines are not stopped.
void MainCharacterController::Freeze(bool isStart) {
    _isFreeze = isStart;
    SafeInvoke(CharacterEvent.OnFreeze, isStart);
}

void MainCharacterController::StartMoving() {
    _currentMoveSpeed = _moveSpeed;
    SafeInvoke(CharacterEvent.OnRun);
}

// Adds 0.5 to the speed and strengthens gravity in step: with speeds 10 to 20 and gravities -20 to
// -40, a speed of 15 gives -30. Jump works out its take-off speed from this gravity, so jumps keep
// their height but take less time.
void MainCharacterController::IncreaseDifficulty() {
    if (_currentMoveSpeed >= _maxMoveSpeed) return;
    _currentMoveSpeed += 0.5f;
    const float gravity =
        GetLinearInterpolationValue(_moveSpeed, _maxMoveSpeed, _gravity, _gravityAtMaxSpeed, _currentMoveSpeed);
    // The last increase can pass the top speed: in the same ranges 19.8 becomes 20.3, which maps
    // to -40.6 and is held at -40. The gravity at top speed is the lower bound because it is the
    // more negative one.
    _currentGravity = std::clamp(gravity, _gravityAtMaxSpeed, _gravity);
}

}  // namespace game
