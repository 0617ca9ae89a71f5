#pragma once
// The runner's materials: its body (vertex-coloured meshes on white), its shielded look, and the
// scooter's unlit jet glow. Built once and shared.

#include <memory>

namespace engine {
class Material;
}

namespace scenes {

const std::shared_ptr<engine::Material>& RunnerBodyMaterial();
const std::shared_ptr<engine::Material>& RunnerShieldMaterial();

namespace runner {
const std::shared_ptr<engine::Material>& ScooterGlowMaterial();
}  // namespace runner

}  // namespace scenes
