/*
 * Turns the run's announcements into a follow state, and that state into capsule motion once per
 * physics step. The channel handlers only set flags and state and start timers, routines and
 * tweens; OnPhysicsStep reads the result in a fixed order: gravity, jump, lane, then forward
 * speed. The helpers share _velocity, each writing its own part of it, and the last one hands the
 * whole vector to the capsule. OnStart has to find the capsule first, because without it the step
 * does nothing.
 */
#include "game/run/TamrikController.h"

#include "engine/anim/AnimationName.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Log.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

using engine::AnimationName;
using engine::Vec3;

// Start, Run, Reverse and End are fired as triggers; IsJump is a bool that stays set from take-off
// to landing.
const int kStart = AnimationName::Id("Start");
const int kRun = AnimationName::Id("Run");
const int kReverse = AnimationName::Id("Reverse");
const int kEnd = AnimationName::Id("End");
const int kIsJump = AnimationName::Id("IsJump");

// With the probe radius of 0.3 the swept sphere covers heights from 0.2 to 0.8 above the node, so
// it passes over anything lower.
constexpr Vec3 kJumpProbeOffset{0, 0.5f, 0};
// With the clear radius of 0.5 the probe reaches from the chaser's own z to 1 unit ahead of it.
constexpr float kLaneProbeAhead = 0.5f;

}  // namespace

void TamrikController::OnEnable() {
    GameManager::OnGameStart.Subscribe(this, &TamrikController::PlayStartAnimation);
    GameManager::OnStartAnimationComplete.Subscribe(this, &TamrikController::StartRun);
    auto& events = MainCharacterController::CharacterEvent;
    events.OnLaneSwitch.Subscribe(this, &TamrikController::SwitchLane);
    events.OnStumble.Subscribe(this, &TamrikController::FollowHero);
    events.OnDie.Subscribe(this, &TamrikController::PlayEndAnimation);
    events.OnRevive.Subscribe(this, &TamrikController::OnPlayerRevive);
    events.OnFreeze.Subscribe(this, &TamrikController::Freeze);
}

// Mirrors OnEnable pair by pair; a handler subscribed there needs its line here, or the channel
// would keep it while the component is disabled.
void TamrikController::OnDisable() {
    GameManager::OnGameStart.Unsubscribe(this, &TamrikController::PlayStartAnimation);
    GameManager::OnStartAnimationComplete.Unsubscribe(this, &TamrikController::StartRun);
    auto& events = MainCharacterController::CharacterEvent;
    events.OnLaneSwitch.Unsubscribe(this, &TamrikController::SwitchLane);
    events.OnStumble.Unsubscribe(this, &TamrikController::FollowHero);
    events.OnDie.Unsubscribe(this, &TamrikController::PlayEndAnimation);
    events.OnRevive.Unsubscribe(this, &TamrikController::OnPlayerRevive);
    events.OnFreeze.Unsubscribe(this, &TamrikController::Freeze);
}

void TamrikController::OnStart() {
    _eRunState = ERunState::Idle;
    _capsule = Owner().GetComponent<engine::CharacterCapsule>();
    if (!_capsule) engine::Log::Error("TamrikController on '{}' has no character capsule", Owner().Name());
    // The chaser's own x at the start becomes the middle lane, so it has to be placed there: x = 0
    // with a lane size of 2 gives -2, 0 and 2. Without a runner all three lanes coincide.
    const float x = Node().Position().x;
    const MainCharacterController* runner = _mainCharacter.Get();
    const float lane = runner ? runner->LaneSize() : 0.0f;
    _lanePositionX[0] = x - lane;
    _lanePositionX[1] = x;
    _lanePositionX[2] = x + lane;
    SetObstacleCollision(true);
}

void TamrikController::SetObstacleCollision(bool collide) {
    engine::Physics::IgnoreLayerCollision(MainCharacterController::kObstacleLayer, kChaserLayer, !collide);
}

float TamrikController::CameraZ() const {
    // Without a camera nothing is ever behind it.
    if (const engine::SceneObject* camera = _cameraTransform.Get()) return camera->Node().Position().z;
    // Minus infinity makes each "behind the camera" comparison false. ReviveProcess has to test
    // for it before using it as a position.
    return -std::numeric_limits<float>::infinity();
}

// --- Per physics step --------------------------------------------------------------------------

void TamrikController::OnPhysicsStep() {
    // A freeze leaves _velocity untouched, so a jump goes on from the same speed afterwards.
    if (_eRunState == ERunState::Idle || _isFreeze || !_capsule) return;
    const MainCharacterController* runner = _mainCharacter.Get();
    if (!runner) return;
    const float dt = engine::Time::DeltaTime();

    // Gravity comes before the jump check: it clears _isJumping on landing, so the next jump can
    // start in the same step, and run later it would zero a take-off speed just set on the ground.
    ApplyGravity(*runner, dt);
    if (!_isJumping && !_isPlayerDead) CheckJump(*runner);
    if (_isSwitchLane) FollowLane(*runner);

    const float runnerSpeed = runner->CurrentMoveSpeed();
    const float runnerZ = runner->Node().Position().z;
    switch (_eRunState) {
        case ERunState::StartFollow:
            Move(runnerSpeed * kStartFollowSpeedFactor, dt);
            if (Node().Position().z >= runnerZ - _distanceFromPlayer) {
                _eRunState = ERunState::Follow;
                return;
            }
            break;
        // Both states share this branch because a catch begins in Follow and CatchMotion itself
        // moves on to End.
        case ERunState::Follow:
        case ERunState::End:
            if (_isPlayerDead) {
                CatchMotion(*runner, dt);
            } else {
                // Catching up at twice the runner's speed, but not past the following distance: at
                // a head start's speed one step would otherwise carry it half-way to the runner.
                const float excess = runnerZ - Node().Position().z - _distanceFromPlayer;
                // The speed that closes the gap in exactly one step, kept between one and two
                // times the runner's. At a runner speed of 10 and a step of 0.02 s, an excess of
                // 0.3 gives 15, while an excess of 1 asks for 50 and gets 20.
                const float speed =
                    excess > 0 ? std::clamp(excess / dt, runnerSpeed, runnerSpeed * kCatchUpSpeedFactor) : runnerSpeed;
                Move(speed, dt);
            }
            break;
        case ERunState::StopFollow:
            Move(runnerSpeed * kStopFollowSpeedFactor, dt);
            if (Node().Position().z < CameraZ() - kBehindCameraDistance) {
                _eRunState = ERunState::Idle;
                HideTamrik();
            }
            // Leaves before the check below, which would put the chaser back in view just as it
            // drops out.
            return;
        case ERunState::Idle:
            return;
    }

    // Out of view behind the camera while it should be near the runner: bring it back just in
    // front of the camera.
    const float cameraZ = CameraZ();
    // This also brings the chaser back after a stumble, when it may have been left far behind. It
    // takes the runner's x and y too, and lands 1 unit inside the limit, so it is not moved again
    // at once.
    if (Node().Position().z < cameraZ - kBehindCameraDistance) {
        const Vec3 r = runner->Node().Position();
        Node().SetPosition({r.x, r.y, cameraZ});
    }
}

void TamrikController::ApplyGravity(const MainCharacterController& runner, float dt) {
    const engine::SceneObject* groundCheck = _groundCheck.Get();
    const Vec3 probe = groundCheck ? groundCheck->Node().Position() : Node().Position();
    // Either test is enough: the probe sphere may touch ground the capsule does not report, and
    // the other way round.
    _isGrounded = engine::Physics::CheckSphere(probe, kGroundCheckRadius, _groundLayer) || _capsule->IsGrounded();
    if (!_isGrounded) {
        _velocity.y += runner.CurrentGravity() * dt;
        return;
    }
    _velocity.y = 0;
    if (_isJumping) {
        _isJumping = false;
        if (auto* a = _animator.Get()) a->SetBool(kIsJump, false);
    }
}

void TamrikController::CheckJump(const MainCharacterController& runner) {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(Node().Position() + kJumpProbeOffset, kJumpProbeRadius, Vec3::Forward(),
                                     _distanceFromPlayer, hit, _obstacleLayer)) {
        return;
    }
    if (auto* a = _animator.Get()) a->SetBool(kIsJump, true);
    _isJumping = true;
    // Take-off speed that reaches the jump height: height 2 at gravity -25 gives sqrt(100) = 10.
    // Gravity has to be negative, or the root has no real value.
    _velocity.y = std::sqrt(runner.JumpHeight() * -2.0f * runner.CurrentGravity());
}

void TamrikController::FollowLane(const MainCharacterController& runner) {
    // Read anew at each step, so a runner that switches again redirects a move already under way.
    // The range check protects the lane array.
    const int lane = runner.CurrentLane();
    if (lane < 0 || lane > 2) return;
    const float targetX = _lanePositionX[lane];
    const Vec3 p = Node().Position();
    // Something stands where it would switch to: it waits for the lane to clear.
    if (engine::Physics::CheckSphere({targetX, p.y, p.z + kLaneProbeAhead}, kLaneClearRadius, _obstacleLayer)) return;
    // Speed proportional to the gap, so the move eases out: 20 units per second at 2 units away, 1
    // at 0.1.
    _velocity.x = (targetX - p.x) * kLaneFollowGain;
    if (std::fabs(targetX - p.x) < kLaneArrivalDistance) {
        // Move keeps applying _velocity.x after the switch has ended, so it must be zeroed or the
        // chaser would slide on sideways.
        _velocity.x = 0;
        _isSwitchLane = false;
    }
}

// Replaces only z; x and y are what FollowLane and ApplyGravity left, so those have to run first.
void TamrikController::Move(float forwardSpeed, float dt) {
    _velocity.z = forwardSpeed;
    _capsule->Move(_velocity * dt);
}

void TamrikController::CatchMotion(const MainCharacterController& runner, float dt) {
    const Vec3 target = runner.Node().Position() - Vec3{0, 0, kCatchDistanceShare * _distanceFromPlayer};
    const Vec3 position = Node().Position();
    Vec3 horizontal{};
    // In End the horizontal speed stays zero, but the capsule is still moved so that gravity can
    // bring it to the ground.
    if (_eRunState != ERunState::End) {
        const Vec3 toward = (target - position).Normalized();
        horizontal = Vec3{toward.x, 0, toward.z} * kCatchSpeed;
    }
    _velocity.x = horizontal.x;
    _velocity.z = horizontal.z;
    _capsule->Move(_velocity * dt);
    // Keeps the end trigger, the light and the game-over check to one time per catch.
    if (_eRunState == ERunState::End) return;
    // Arrival is judged along z: with the runner at 100 and a distance of 5 the target is 97,
    // reached from 96.8 on. The second test ends the catch when the target lies almost straight
    // above or below and no horizontal speed is left.
    if (Node().Position().z + kCatchArrival >= target.z || horizontal.Length() < kCatchArrival) {
        _eRunState = ERunState::End;
        if (auto* a = _animator.Get()) a->SetTrigger(kEnd);
        FadeFaceLight(kFaceLightCaughtIntensity, kFaceLightFadeSeconds, kFaceLightDelaySeconds);
        GameManager::Instance().CheckGameOver();
    }
}

// --- Channel handlers --------------------------------------------------------------------------

void TamrikController::PlayStartAnimation() {
    InvokeAfter(*this, [this] {
        if (auto* a = _animator.Get()) a->SetTrigger(kStart);
    }, kStartAnimationDelay);
}

void TamrikController::StartRun() {
    FadeFaceLight(0.0f, kFaceLightStartFadeSeconds, 0.0f);
    if (auto* a = _animator.Get()) a->SetTrigger(kRun);
    _eRunState = ERunState::StartFollow;
    // The handle is kept so that a stumble can cancel this timer, which would otherwise send the
    // chaser away in the middle of a new chase.
    _stopStartFollowDelayed = InvokeAfter(*this, [this] {
        SetObstacleCollision(false);
        if (!_isPlayerDead) _eRunState = ERunState::StopFollow;
    }, _startFollowDuration);
}

// Each switch only raises the same flag after the delay, so switches in quick succession need no
// queue.
void TamrikController::SwitchLane(int /*direction*/) {
    // The target is the runner's lane at each step, whatever the direction was.
    InvokeAfter(*this, [this] { _isSwitchLane = true; }, _delay);
}

void TamrikController::FollowHero(bool isStart, int /*stumbleDirection*/) {
    engine::Log::Info("Follow:{}", isStart ? "True" : "False");
    if (isStart) {
        StopRoutine(_stopStartFollowDelayed);
        ShowTamrik();
        _eRunState = ERunState::StartFollow;
        StartRoutine(CollideOnceClear());
    } else {
        SetObstacleCollision(false);
        // A dead runner keeps the state as it is, since the catch runs only in Follow and End.
        if (!_isPlayerDead) _eRunState = ERunState::StopFollow;
    }
}

// Waits until no obstacle is within 0.5 of the chaser, because switching collision on inside one
// would leave the capsule overlapping it.
engine::Routine TamrikController::CollideOnceClear() {
    co_await engine::WaitWhile(
        [this] { return engine::Physics::CheckSphere(Node().Position(), kLaneClearRadius, _obstacleLayer); });
    SetObstacleCollision(true);
}

void TamrikController::PlayEndAnimation(int direction) {
    // Comes first, so that no pending timer or routine can change the state, the lane flag or the
    // obstacle collision set below.
    StopAllRoutines();
    _isPlayerDead = true;
    _isSwitchLane = false;
    if (direction == kMovingObstacleDeath) {
        HideTamrik();
    } else {
        ActivateTamrik();
    }
    SetObstacleCollision(false);
    // Needed even from Idle, where the physics step returns early and would never reach the catch.
    _eRunState = ERunState::Follow;
}

void TamrikController::OnPlayerRevive() {
    _isPlayerDead = false;
    // Idle stops the physics step, which leaves ReviveProcess alone in moving the node.
    _eRunState = ERunState::Idle;
    SetObstacleCollision(false);
    StartRoutine(ReviveProcess());
}

engine::Routine TamrikController::ReviveProcess() {
    if (auto* a = _animator.Get()) a->SetTrigger(kReverse);
    co_await engine::WaitForSeconds(kReviveReverseSeconds);
    const Vec3 from = Node().Position();
    const Vec3 to{from.x, from.y, CameraZ()};
    if (std::isfinite(to.z)) {
        float t = 0;
        // At rate 2 the return takes about half a second. With frames of 0.03 s, t grows by 0.06
        // and the 17th step gives 1.02, which is cut to 1 so the chaser ends exactly at the
        // camera.
        while (t < 1) {
            t += kReviveReturnRate * engine::Time::DeltaTime();
            Node().SetPosition(engine::Lerp(from, to, t < 1 ? t : 1));
            co_await engine::NextFrame();
        }
    }
    FadeFaceLight(0.0f, kFaceLightFadeSeconds, kFaceLightDelaySeconds);
    HideTamrik();
}

void TamrikController::Freeze(bool isFreeze) {
    _isFreeze = isFreeze;
    if (auto* a = _animator.Get()) a->SetSpeed(isFreeze ? 0.0f : 1.0f);
}

// --- Showing and hiding ----------------------------------------------------------------------

void TamrikController::ShowTamrik() {
    // The model is activated before the delayed Run trigger. PlayEndAnimation activates it
    // directly instead, so that a death fires no Run.
    ActivateTamrik();
    InvokeAfter(*this, [this] {
        if (auto* a = _animator.Get()) a->SetTrigger(kRun);
    }, kShowRunDelay);
}

void TamrikController::ActivateTamrik() {
    if (engine::SceneObject* visual = _visualObject.Get()) visual->SetActive(true);
}

// Switches off only the model; the physics step and routines go on, so a hidden chaser can still
// finish its catch.
void TamrikController::HideTamrik() {
    if (engine::SceneObject* visual = _visualObject.Get()) visual->SetActive(false);
}

void TamrikController::FadeFaceLight(float intensity, float duration, float delay) {
    engine::Light* light = _startFaceLight.Get();
    if (!light) return;
    engine::Tweens::To([light] { return light->Intensity(); }, [light](float v) { light->SetIntensity(v); }, intensity,
                       duration)
        .SetDelay(delay)
        .SetTarget(light);
}

}  // namespace game
