#pragma once
// The chaser's clips on the character figure: idle watching, the start, its jump, the catch at
// the end and the step back for a revive. The run cycle is the figure's own (RunCycleClip) at the
// lean and length below.

#include "engine/anim/AnimationClip.h"

#include <memory>

namespace scenes::chaser {

constexpr float kRunLean = 18.0f;
constexpr float kRunCycleSeconds = 0.68f;

std::shared_ptr<engine::AnimationClip> IdleClip();
std::shared_ptr<engine::AnimationClip> StartClip();
std::shared_ptr<engine::AnimationClip> JumpClip();
std::shared_ptr<engine::AnimationClip> EndClip();
std::shared_ptr<engine::AnimationClip> ReverseClip();

}  // namespace scenes::chaser
