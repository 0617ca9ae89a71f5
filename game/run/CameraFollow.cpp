#include "game/run/CameraFollow.h"

#include "engine/anim/AnimationName.h"
#include "engine/time/Time.h"
#include "engine/tween/NodeTweens.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"

namespace game {

namespace {

const int kStartGame = engine::AnimationName::Id("StartGame");
const int kEndGame = engine::AnimationName::Id("EndGame");
const int kStartAnimationComplete = engine::AnimationName::Id("StartAnimationComplete");

// How much of the change of frame time the smoothed frame time takes on each frame.
constexpr float kFrameTimeSmoothing = 0.2f;

}  // namespace

void CameraFollow::OnEnable() {
    GameManager::OnGameStart.Subscribe(this, &CameraFollow::StartAnimation);
    auto& events = MainCharacterController::CharacterEvent;
    events.OnStumble.Subscribe(this, &CameraFollow::Stumble);
    events.OnDie.Subscribe(this, &CameraFollow::Death);
    events.OnFreeFallLand.Subscribe(this, &CameraFollow::ShakeCamera);
    // Before the first frame the editor values may not be in yet: OnStart listens then.
    if (_started) ListenToAnimator(true);
}

void CameraFollow::OnDisable() {
    GameManager::OnGameStart.Unsubscribe(this, &CameraFollow::StartAnimation);
    auto& events = MainCharacterController::CharacterEvent;
    events.OnStumble.Unsubscribe(this, &CameraFollow::Stumble);
    events.OnDie.Unsubscribe(this, &CameraFollow::Death);
    events.OnFreeFallLand.Unsubscribe(this, &CameraFollow::ShakeCamera);
    ListenToAnimator(false);
}

void CameraFollow::OnStart() {
    _started = true;
    ListenToAnimator(true);
}

void CameraFollow::ListenToAnimator(bool listen) {
    if (engine::AnimationController* old = _listenedAnimator.Get()) {
        old->OnEvent().Unsubscribe(this, &CameraFollow::OnAnimationEvent);
    }
    _listenedAnimator.Reset();
    if (!listen) return;
    if (engine::AnimationController* animator = _animator.Get()) {
        animator->OnEvent().Subscribe(this, &CameraFollow::OnAnimationEvent);
        _listenedAnimator = animator;
    }
}

void CameraFollow::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.id == kStartAnimationComplete) StartAnimationComplete();
}

void CameraFollow::StartAnimation() {
    if (engine::SceneObject* target = _target.Get()) _startAnimationTargetX = target->Node().Position().x;
    if (engine::AnimationController* animator = _animator.Get()) animator->SetTrigger(kStartGame);
}

void CameraFollow::StartAnimationComplete() {
    _isFollowTarget = true;
    GameManager::Instance().CameraStartAnimationComplete();
    if (engine::SceneObject* target = _target.Get()) {
        _initialTargetOffset = target->Node().Position() - Node().Position();
        // The animation framed the lane the runner stood in when it began; a lane change made
        // while it played is the runner's to make, not part of the framing.
        if (_startAnimationTargetX) _initialTargetOffset.x = *_startAnimationTargetX - Node().Position().x;
    }
    if (engine::AnimationController* animator = _animator.Get()) animator->SetEnabled(false);
}

void CameraFollow::StartGameEndAnimation() {
    if (engine::AnimationController* animator = _animator.Get()) animator->SetTrigger(kEndGame);
}

void CameraFollow::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    _smoothDeltaTime = _smoothDeltaTime < 0 ? dt : _smoothDeltaTime + (dt - _smoothDeltaTime) * kFrameTimeSmoothing;
}

void CameraFollow::OnPhysicsStep() {
    if (!_isFollowTarget) return;
    engine::SceneObject* target = _target.Get();
    if (!target) return;
    _targetPosition = target->Node().Position() - _initialTargetOffset;
    const float blend = engine::Clamp01(_smoothSpeed * (_smoothDeltaTime > 0 ? _smoothDeltaTime : 0));
    Node().SetPosition(engine::Lerp(Node().Position(), _targetPosition, blend));
}

void CameraFollow::Shake(float duration, float strength, int vibrato) {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    // A shake starting while one runs would take the shaken rotation as its rest: the running one
    // is finished first, which puts the camera back where it rests.
    _shake.Kill(true);
    _shake = engine::Tweens::ShakeRotation(camera->Node(), duration, strength, vibrato, kShakeRandomness, true);
}

void CameraFollow::Stumble(bool isStart, int /*direction*/) {
    if (isStart) Shake(kStumbleShakeDuration, kStumbleShakeStrength, kStumbleShakeVibrato);
}

void CameraFollow::ShakeCamera() { Shake(kImpactShakeDuration, kImpactShakeStrength, kImpactShakeVibrato); }

void CameraFollow::Death(int direction) {
    ShakeCamera();
    if (direction == kMovingObstacleDeath) Node().SetPosition(_targetPosition - _initialTargetOffset);
}

}  // namespace game
