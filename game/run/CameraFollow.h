#pragma once
// The run camera's rig. When a run starts it plays the camera's start animation (its own
// animation controller, trigger "StartGame"); the animation's end event tells it, and through it
// the run manager, that the run may begin. From then on it follows the runner once per physics
// step, keeping the offset it had at that moment (sideways: the offset to the lane the runner
// started the animation in, so a lane change during the animation is followed), with smoothing (a lag that grows with the
// runner's speed), and shakes the camera's rotation at stumbles, deaths and the landing after a
// scooter flight. It never changes the game state beyond announcing the end of the start
// animation.
//
// The rig moves; the camera below it is what shakes, so a shake never fights the follow. The
// start animation animates the rig itself and is switched off once it has ended, so the follow
// owns the rig's position from then on.
//
// The follow gain `_smoothSpeed` multiplies the smoothed frame time into a per-step blend
// factor (clamped to 1): at 60 frames per second a gain of 20 blends a third of the way each
// step, which keeps a runner at 25 units/s about one unit further ahead than at the start.

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenHandle.h"
#include "engine/util/Math.h"

#include <optional>

namespace game {

class CameraFollow : public engine::Component {
public:
    static constexpr float kStumbleShakeDuration = 0.2f;
    static constexpr float kStumbleShakeStrength = 3.0f;
    static constexpr int kStumbleShakeVibrato = 20;
    static constexpr float kImpactShakeDuration = 0.4f;
    static constexpr float kImpactShakeStrength = 7.0f;
    static constexpr int kImpactShakeVibrato = 30;
    static constexpr float kShakeRandomness = 90.0f;
    // A death direction: a moving obstacle hit the runner.
    static constexpr int kMovingObstacleDeath = 3;

    // --- Editor values ---------------------------------------------------------------------
    engine::Ref<engine::SceneObject> _target;  // the runner
    float _smoothSpeed = 0.25f;                // follow gain per second
    engine::Ref<engine::Camera> _camera;       // the camera that is shaken
    // The rig's own controller, with the triggers "StartGame" and "EndGame"; its start
    // animation raises the event "StartAnimationComplete" at its end.
    engine::Ref<engine::AnimationController> _animator;

    bool IsFollowTarget() const { return _isFollowTarget; }
    engine::Vec3 InitialTargetOffset() const { return _initialTargetOffset; }
    engine::Vec3 TargetPosition() const { return _targetPosition; }

    // Channel handlers.
    void StartAnimation();
    void Stumble(bool isStart, int direction);
    void Death(int direction);
    void ShakeCamera();
    // The end of the start animation.
    void StartAnimationComplete();
    // Plays the camera's end-of-game animation; nothing in the game calls it.
    void StartGameEndAnimation();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    void ListenToAnimator(bool listen);
    void OnAnimationEvent(const engine::AnimationEvent& e);
    void Shake(float duration, float strength, int vibrato);

    engine::Vec3 _initialTargetOffset{};
    bool _isFollowTarget = false;
    engine::Vec3 _targetPosition{};

    // The runner's sideways position when the start animation began (none before a start).
    std::optional<float> _startAnimationTargetX;

    engine::TweenHandle _shake;
    float _smoothDeltaTime = -1;  // < 0 until the first frame
    bool _started = false;
    // The controller whose events this rig receives, so that it leaves the same one.
    engine::Ref<engine::AnimationController> _listenedAnimator;
};

}  // namespace game
