#pragma once
// The chaser: a second character that runs behind the runner on the runner's lanes, as its own
// kinematic character capsule with the runner's gravity and jump strength. It stands behind
// the runner before the run, follows it for a while once the run starts, drops back out of view
// behind the camera, comes back whenever the runner stumbles, and after the runner's death runs
// up to it and catches it, which is what lets the run manager decide about game over. It jumps
// over obstacles ahead of it by itself and follows the runner's lane switches a moment later.
//
// Follow states: Idle (no motion) -> StartFollow (catching up at 1.3 x the runner's speed) ->
// Follow (the runner's speed, twice that when too far behind) -> StopFollow (half the speed,
// until it is behind the camera, then hidden and Idle). After a death the catch motion runs in
// Follow (even while hidden) until the chaser is 0.6 x the following distance behind the runner
// (3 units with the defaults); there it enters End and asks for the game-over check, once.
//
// Physics layers: the chaser's capsule sits on layer 13 and obstacles on layer 11; switching
// that pair off lets it pass through obstacles, which it does whenever it must reach the runner
// whatever stands in between.

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/routine/Routine.h"
#include "engine/util/Math.h"

namespace engine {
class CharacterCapsule;
}

namespace game {

class MainCharacterController;

class TamrikController : public engine::Component {
public:
    enum class ERunState { Idle = 0, StartFollow = 1, Follow = 2, StopFollow = 3, End = 4 };

    static constexpr int kChaserLayer = 13;
    static constexpr float kGroundCheckRadius = 0.3f;
    static constexpr float kJumpProbeRadius = 0.3f;
    static constexpr float kLaneFollowGain = 10.0f;
    static constexpr float kLaneArrivalDistance = 0.01f;
    // An obstacle this close to where the chaser would switch to holds the switch back.
    static constexpr float kLaneClearRadius = 0.5f;
    static constexpr float kStartFollowSpeedFactor = 1.3f;
    static constexpr float kCatchUpSpeedFactor = 2.0f;
    static constexpr float kStopFollowSpeedFactor = 0.5f;
    // How far behind the camera the chaser counts as out of view.
    static constexpr float kBehindCameraDistance = 1.0f;
    // The catch ends this share of the following distance behind the runner.
    static constexpr float kCatchDistanceShare = 0.6f;
    static constexpr float kCatchSpeed = 10.0f;
    static constexpr float kCatchArrival = 0.2f;
    static constexpr float kFaceLightCaughtIntensity = 1.63f;
    static constexpr float kFaceLightFadeSeconds = 0.25f;
    static constexpr float kFaceLightDelaySeconds = 1.2f;
    static constexpr float kFaceLightStartFadeSeconds = 0.5f;
    static constexpr float kStartAnimationDelay = 0.5f;
    static constexpr float kShowRunDelay = 0.1f;
    static constexpr float kReviveReverseSeconds = 0.8f;
    // The return to the camera after a revive advances by this times the frame time per frame.
    static constexpr float kReviveReturnRate = 2.0f;
    static constexpr int kMovingObstacleDeath = 3;

    // --- Editor values ---------------------------------------------------------------------
    engine::LayerMask _groundLayer;
    engine::LayerMask _obstacleLayer;
    engine::Ref<engine::AnimationController> _animator;
    engine::Ref<MainCharacterController> _mainCharacter;
    engine::Ref<engine::SceneObject> _cameraTransform;  // the run camera
    engine::Ref<engine::SceneObject> _groundCheck;      // centre of the ground probe
    float _startFollowDuration = 0;                     // seconds it follows after the run starts
    float _delay = 0.3f;                                // from a runner lane switch to its own
    float _distanceFromPlayer = 5.0f;                   // following distance along z
    engine::Ref<engine::Light> _startFaceLight;         // faded by tweens; optional
    engine::Ref<engine::SceneObject> _visualObject;     // the visible model

    ERunState RunState() const { return _eRunState; }
    bool IsGrounded() const { return _isGrounded; }
    bool IsSwitchLane() const { return _isSwitchLane; }
    bool IsJumping() const { return _isJumping; }
    bool IsPlayerDead() const { return _isPlayerDead; }
    bool IsFrozen() const { return _isFreeze; }
    engine::Vec3 Velocity() const { return _velocity; }
    float LanePositionX(int lane) const { return _lanePositionX[lane]; }

    // Channel handlers.
    void PlayStartAnimation();
    void StartRun();
    void SwitchLane(int direction);
    void FollowHero(bool isStart, int stumbleDirection);
    void PlayEndAnimation(int direction);
    void OnPlayerRevive();
    void Freeze(bool isFreeze);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void ApplyGravity(const MainCharacterController& runner, float dt);
    void CheckJump(const MainCharacterController& runner);
    void FollowLane(const MainCharacterController& runner);
    void CatchMotion(const MainCharacterController& runner, float dt);
    void Move(float forwardSpeed, float dt);
    float CameraZ() const;
    void ShowTamrik();
    void ActivateTamrik();
    void HideTamrik();
    void FadeFaceLight(float intensity, float duration, float delay);
    static void SetObstacleCollision(bool collide);
    engine::Routine CollideOnceClear();
    engine::Routine ReviveProcess();

    engine::CharacterCapsule* _capsule = nullptr;
    bool _isGrounded = false;
    bool _isSwitchLane = false;
    bool _isJumping = false;
    bool _isPlayerDead = false;
    bool _isFreeze = false;
    ERunState _eRunState = ERunState::Idle;
    engine::Vec3 _velocity{};
    float _lanePositionX[3] = {};
    engine::RoutineHandle _stopStartFollowDelayed;
};

}  // namespace game
