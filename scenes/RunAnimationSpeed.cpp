/*
 * Each update with an unfrozen runner picks a pace from the animator's current state and the
 * runner's speed or gravity, and hands it to the animator.
 */
#include "scenes/RunAnimationSpeed.h"

#include "game/run/MainCharacterController.h"

#include <cmath>

namespace scenes {

float RunAnimationSpeed::RunPace(float runSpeed) {
    if (runSpeed <= 0) return 1.0f;
    // At speed 20 the ratio is 2 and the pace about 1.62; at 10 it is 1.
    return std::pow(runSpeed / kBaseRunSpeed, kCadenceExponent);
}

float RunAnimationSpeed::JumpPace(float gravity) {
    // The time in the air goes with 1 / sqrt(|g|) for a jump of fixed height.
    if (gravity >= 0) return 1.0f;
    // Both values are negative, so the ratio is positive: -45 against -20 gives 2.25, a pace of
    // 1.5.
    return std::sqrt(gravity / kBaseGravity);
}

void RunAnimationSpeed::OnUpdate() {
    engine::AnimationController* animator = Animator.Get();
    const game::MainCharacterController* runner = Runner.Get();
    if (!animator || !runner || runner->IsFrozen()) return;
    const engine::AnimationGraph* graph = animator->Graph().get();
    if (!graph) return;
    if (graph != _graph) {
        _graph = graph;
        _runState = graph->FindState("Run");
        _jumpState = graph->FindState("Jump");
    }
    const int state = animator->CurrentState();
    // Starting from 1 keeps a quickened run from carrying over into other states.
    float pace = 1.0f;
    if (state == _runState) {
        pace = RunPace(runner->CurrentMoveSpeed());
    } else if (state == _jumpState) {
        pace = JumpPace(runner->CurrentGravity());
    }
    animator->SetSpeed(pace);
}

}  // namespace scenes
