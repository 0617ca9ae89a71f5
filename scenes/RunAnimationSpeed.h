#pragma once
// Paces a character's animator to the runner: the run cycle quickens as the run speeds up, and
// the jump lasts as long as the jump in the air (a jump is shorter under the stronger gravity of
// higher speeds). Other states play at their own pace. While the runner is frozen it leaves the
// animator alone, so the freeze's stop holds. Used by the runner's figure and by the chaser,
// which runs at the runner's pace and jumps with its gravity.
//
// It sets the animator's speed once per frame, before the animator's late update; it changes
// nothing else.

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"

namespace game {
class MainCharacterController;
}

namespace scenes {

class RunAnimationSpeed : public engine::Component {
public:
    // The run speed and gravity at which the clips play at their own pace.
    static constexpr float kBaseRunSpeed = 10.0f;
    static constexpr float kBaseGravity = -20.0f;
    // The cycle quickens less than the speed grows: the strides lengthen too. At the top speed
    // of 25 the cycle runs 1.9 times as fast.
    static constexpr float kCadenceExponent = 0.7f;

    engine::Ref<engine::AnimationController> Animator;
    engine::Ref<game::MainCharacterController> Runner;

    // The animator speed for a state: the run cycle's at `runSpeed`, the jump's at `gravity`.
    static float RunPace(float runSpeed);
    static float JumpPace(float gravity);

    void OnUpdate() override;

private:
    int _runState = -1;  // the graph's state indices, looked up when the graph changes
    int _jumpState = -1;
    const engine::AnimationGraph* _graph = nullptr;
};

}  // namespace scenes
