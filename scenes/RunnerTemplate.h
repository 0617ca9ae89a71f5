#pragma once
// The runner's template: the object "Zarvo" (trigger volumes along the track know the runner
// by that name) with its character capsule, its ground probe, the runner, the swipe input that
// drives it, and its model and presentation (RunnerModel). Its collectors and the chaser are
// added by their own builders.

#include "engine/util/Math.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace scenes {

inline constexpr std::string_view kRunnerName = "Zarvo";

// Builds the runner under `parent` (or as a root) with its feet at `position`.
engine::SceneObject& BuildRunner(engine::SceneObject* parent = nullptr, engine::Vec3 position = {});

// Registers the template under kRunnerName.
void RegisterRunnerTemplate();

}  // namespace scenes
