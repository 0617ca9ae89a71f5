#pragma once
// The runner: runs forward along +z at the current speed in one of three lanes across x, and
// switches lanes, jumps and slides when told. It is a kinematic character capsule moved by a
// displacement once per physics step, then probed against the obstacle layers with spheres: a
// probe hit makes it stumble (it survives, but a second hit while stumbling kills) or kills it.
// It speeds up in steps when the level asks for more difficulty and reports the run distance to
// the run manager. Everything it does is announced on CharacterEvent.
//
// It reads no input and schedules nothing itself: its per-step operations are called by a
// driver (the swipe input, or the tutorial) in this order each physics step:
//   CalculateYMotion() (CalculateScooterYMotion() during a scooter flight),
//   at most one of SwitchLane / Jump / Slide,
//   CalculateXMotion(),
//   ApplyMotion().
// A dead runner keeps being driven: gravity and an unfinished lane switch still move it, but it
// does not move forward, probe or report distance. A frozen runner does nothing at all.
//
// Physics layers: the runner's capsule sits on layer 0 and obstacles on layer 11; ignoring
// collisions (death, shield, head start) switches that pair off, so the capsule passes through
// obstacles. Obstacles that can be slid under carry trigger volumes at the height a slide
// avoids: probes see trigger volumes except while sliding.
//
// Power-ups and consumables act on the runner through the power-up manager's channels, while
// the runner is enabled: the magnet and the scooter widen the coin pick-up, the shield and the
// head start switch collisions off (and back on only once no obstacle is near, so neither ends
// inside one), the scooter flies above the track and lands under heavy gravity, the head start
// runs at three times the top speed, and an extra life or a granted revive brings a dead runner
// back at the speed it died at. Collisions come back when the last of the shield and the head
// start has ended. A death stops every pending effect routine.
//
// The per-step path does not allocate: probe results go to a buffer reserved at start.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TriggerMode.h"
#include "engine/routine/Routine.h"
#include "engine/util/Math.h"
#include "game/progression/EConsumables.h"
#include "game/progression/EPowerUpType.h"
#include "game/progression/TutorialRunner.h"
#include "game/world/CharacterEvents.h"
#include "game/world/RunnerBody.h"

#include <vector>

namespace engine {
class CharacterCapsule;
class Collider;
}  // namespace engine

namespace game {

class CoinCollector;

class MainCharacterController : public RunnerBody, public TutorialRunner {
public:
    // The flight of the scooter power-up.
    struct Scooter {
        bool IsActive = false;
        bool IsReachedSky = false;
        float SkyHeight = 0;   // flying height (world y)
        float MoveSpeedY = 0;  // climbing speed, units/s
    };

    static constexpr int kRunnerLayer = 0;
    static constexpr int kObstacleLayer = 11;
    static constexpr float kGroundCheckRadius = 0.35f;
    // A lower-probe hit this soon after a jump clipped the obstacle on take-off: a stumble, not a
    // death.
    static constexpr double kTakeOffWindow = 0.5;
    static constexpr float kLaneArrivalDistance = 0.1f;
    // Hitting an obstacle on the side it is switching to this close to the target lane's centre,
    // as a share of the lane size, kills; farther away the runner bounces back and stumbles.
    static constexpr float kLaneCommitShare = 0.4f;
    // The scooter's fall: this many times the top-speed gravity.
    static constexpr float kFreeFallGravityFactor = 3.5f;
    // The head start runs at this many times the top speed.
    static constexpr float kHeadStartSpeedFactor = 3.0f;
    // From the head start's end to the first look for obstacles nearby.
    static constexpr float kHeadStartEndDelay = 1.0f;
    // The shield and the head start end only once no obstacle lies within this many collision
    // check radii of the runner's feet.
    static constexpr float kEffectEndClearance = 2.0f;
    // An extra life waits this long before the revive starts (the revive offer does not); the
    // runner runs again this long after it started.
    static constexpr float kExtraLifeReviveDelay = 1.25f;
    static constexpr float kReviveDuration = 2.0f;

    // The one set of the runner's channels, CharacterEvent, is RunnerBody's.

    // --- Editor values: set by the scene builder before the runner's first frame ------------
    engine::LayerMask _groundLayer;    // layers that count as ground
    engine::LayerMask _obstacleLayer;  // layers of obstacles
    // The object whose position node is the centre of the ground probe, at the runner's feet.
    engine::Ref<engine::SceneObject> _groundCheck;
    engine::Ref<CoinCollector> _coinCollector;  // switched by power-ups
    float _collisionCheckRadius = 0.5f;
    float _laneSize = 2.2f;
    float _laneSwitchSpeed = 20.0f;  // x velocity = gain x remaining distance
    float _gravity = -20.0f;
    float _gravityAtMaxSpeed = -80.0f;
    float _moveSpeed = 10.0f;
    float _maxMoveSpeed = 25.0f;
    float _jumpHeight = 0.0f;
    float _slideDuration = 2.0f;
    float _stumbleDuration = 5.0f;
    float _stumbleRecoverDuration = 0.2f;
    Scooter _scooterDetails;

    // --- Read-only properties --------------------------------------------------------------
    bool IsScooterActive() const { return _scooterDetails.IsActive; }
    bool IsReachedMaxSpeed() const override { return _currentMoveSpeed == _maxMoveSpeed; }
    int CurrentLane() const { return _currentLaneIndex; }
    float CurrentGravity() const { return _currentGravity; }
    float CurrentMoveSpeed() const override { return _currentMoveSpeed; }
    float LaneSize() const { return _laneSize; }
    float JumpHeight() const { return _jumpHeight; }
    float StumbleDuration() const { return _stumbleDuration; }

    // The runner's condition and counters, for observers that must not change them.
    bool IsDead() const { return _isDead; }
    bool IsJumping() const { return _isJumping; }
    bool IsSliding() const { return _isSliding; }
    bool IsStumbling() const { return _isStumbling; }
    bool IsSwitchingLane() const { return _isSwitchingLane; }
    bool IsGrounded() const { return _isGrounded; }
    bool IsFrozen() const { return _isFreeze; }
    bool IsIgnoringCollision() const { return _isIgnoreCollision; }
    // From the shield's start until its collisions are back (or a death).
    bool IsShieldActive() const { return _isShieldActive; }
    // From the head start's start until its collisions are back (or a death).
    bool IsHeadStartActive() const { return _isHeadStartActive; }
    int TargetLane() const { return _targetLaneIndex; }
    int StumbleCount() const { return _stumbleCount; }
    int SlideCount() const { return _slideCount; }
    int RunDistance() const { return _runDistance; }
    engine::Vec3 Velocity() const { return _velocity; }
    engine::TriggerMode TriggerInteraction() const { return _eTriggerInteration; }
    float LanePositionX(int lane) const { return _lanePositionX[lane]; }

    // --- Per-step operations, in the driver's order ----------------------------------------
    void CalculateYMotion() override;
    void CalculateScooterYMotion();
    bool SwitchLane(int direction) override;
    bool Jump() override;
    bool Slide() override;
    void CalculateXMotion() override;
    void ApplyMotion() override;

    // --- Other operations -------------------------------------------------------------------
    // The run begins: the starting speed, and OnRun.
    void StartMoving() override;
    void Stumble(int direction);
    void Die(int direction);
    void EnableCollision(bool isEnabled);
    void Freeze(bool isStart) override;
    engine::Vec3 ProbeOrigin() const override { return Position(); }
    // One speed step of 0.5 up to the maximum; gravity follows the speed on the line from
    // (_moveSpeed, _gravity) to (_maxMoveSpeed, _gravityAtMaxSpeed), so a jump keeps its height.
    void IncreaseDifficulty();
    // The scooter's landing, started by the level when the flight is about to end: once the
    // runner has passed `lastSkyCoin` (at once without one) gravity turns 3.5 times the
    // top-speed gravity and the flight ends; at the first grounded physics step the gravity of
    // before returns. The routine is the runner's, so a death stops it (and gives the gravity of
    // before back at once). A landing started again replaces the one under way.
    void StopScooterPowerUpProcess(engine::SceneObject* lastSkyCoin) override;
    void StopScooterPowerUp(engine::SceneObject* lastSkyCoin) { StopScooterPowerUpProcess(lastSkyCoin); }
    // --- Power-up and consumable effects (the power-up manager's channels) ------------------
    // A power-up starts (the duration is the power-up manager's business): the magnet widens
    // the coin pick-up, the shield switches collisions off, the scooter starts its flight in the
    // middle lane with the scooter's pick-up (unless the magnet's is on); double coins change
    // nothing here.
    void ActivatePowerUp(EPowerUpType type, float duration);
    // The magnet or the shield ends. The magnet's pick-up gives way to the scooter's during a
    // flight; the shield's collisions come back once no obstacle is near.
    void DeactivatePowerUp(EPowerUpType type);
    // The head start (no collisions, three times the top speed) or a revive (ExtraLife).
    void ConsumableEffect(EConsumables type);
    // The head start is over: the starting speed at once, collisions back after 1 s and once no
    // obstacle is near.
    void EndHeadStart();
    // The end of a revive: collisions on, alive, at the speed of the death, OnRun.
    void ResumeMoving();

    // The straight line through (startValue, convertedStartValue) and (endValue,
    // convertedEndValue), at currentValue; not clamped.
    static float GetLinearInterpolationValue(float startValue, float endValue, float convertedStartValue,
                                             float convertedEndValue, float currentValue);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void StartSlide();
    void StopSlide();
    bool IsSideCollision(int direction);
    void CheckObstacleCollision();
    engine::Vec3 Position() const;
    engine::Routine SlideProcess();
    engine::Routine StumbleProcess(int direction);
    engine::Routine ScooterLandingProcess(engine::Ref<engine::SceneObject> lastSkyCoin);
    engine::Routine StopShieldPowerUpProcess();
    engine::Routine StopHeadStartProcess();
    engine::Routine ReviveProcess();
    // Any obstacle collider, trigger volumes included, within the effects' clearance of the feet.
    bool IsObstacleNearby() const;
    // The scooter's fall under heavy gravity is over (landed, died, or flying again).
    void EndFreeFall();

    engine::CharacterCapsule* _characterController = nullptr;

    bool _isGrounded = false;
    bool _isSwitchingLane = false;
    bool _isStumbling = false;
    bool _isJumping = false;
    bool _isSliding = false;
    bool _isDead = false;
    bool _isIgnoreCollision = false;
    bool _isFreeze = false;
    bool _isShieldActive = false;
    bool _isHeadStartActive = false;
    bool _isFreeFalling = false;  // the scooter's landing holds the heavy gravity
    engine::TriggerMode _eTriggerInteration = engine::TriggerMode::Collide;
    int _initZPos = 0;
    int _currentLaneIndex = 1;
    int _targetLaneIndex = -1;
    int _previousDirection = 0;
    float _currentMoveSpeed = 0;
    float _prevMoveSpeed = 0;
    float _currentGravity = 0;
    float _prevGravity = 0;
    // Game times, in seconds; doubles so that a long session keeps millisecond precision.
    double _nextCollisionCheckTime = 0;
    double _jumpAtTime = 0;
    engine::Vec3 _velocity{};
    engine::Vec3 _collisionCheckPosition{0, 0.5f, 0};
    float _lanePositionX[3] = {};
    int _stumbleCount = 0;
    int _slideCount = 0;
    int _runDistance = 0;

    engine::RoutineHandle _slideProcess;
    engine::RoutineHandle _stumbleProcess;
    engine::RoutineHandle _stopShieldPowerUpProcess;
    engine::RoutineHandle _stopHeadStartProcess;
    engine::RoutineHandle _scooterLandingProcess;
    std::vector<engine::Collider*> _overlaps;
};

}  // namespace game
