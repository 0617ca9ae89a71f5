#pragma once
// The runner's clips, keyed pose by pose on the character figure: idle on the menu, getting
// ready, jump, landing, slide, lane switches, stumbles, the four deaths, the revive, the fall
// after the scooter, and the scooter's board moves with its rider's stance. The run cycle is the
// figure's own (RunCycleClip) at the lean and length below.

#include "engine/anim/AnimationClip.h"
#include "engine/util/Math.h"
#include "scenes/CharacterFigure.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace scenes::runner {

constexpr float kRunLean = 14.0f;
constexpr float kRunCycleSeconds = 0.62f;

std::shared_ptr<engine::AnimationClip> MenuIdleClip();
std::shared_ptr<engine::AnimationClip> ReadyClip();
std::shared_ptr<engine::AnimationClip> JumpClip();
std::shared_ptr<engine::AnimationClip> LandClip();
std::shared_ptr<engine::AnimationClip> SlideClip();
std::shared_ptr<engine::AnimationClip> LaneClip(bool right);
std::shared_ptr<engine::AnimationClip> StumbleClip();
std::shared_ptr<engine::AnimationClip> StumbleFrontClip();
std::shared_ptr<engine::AnimationClip> HitClip();
std::shared_ptr<engine::AnimationClip> SideHitClip(bool fromLeft);
std::shared_ptr<engine::AnimationClip> HitMovingClip();
std::shared_ptr<engine::AnimationClip> ReviveClip();
std::shared_ptr<engine::AnimationClip> FreeFallClip();

// The rider's stance on the scooter's deck, hands on the bar.
Pose RiderPose();
// A clip of the scooter's "Board": (time, (position, rotation)) keys.
std::shared_ptr<engine::AnimationClip> BoardClip(std::string name, float length, bool looping,
                                                 std::initializer_list<std::pair<float, std::pair<engine::Vec3, engine::Vec3>>> keys);

}  // namespace scenes::runner
