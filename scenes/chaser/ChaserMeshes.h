#pragma once
// The chaser's meshes and body material: a station guard in a dark navy uniform and peaked cap
// with gold badges and heavy black boots, on the character figure. Built once and kept in the
// mesh library under "Chaser/...".

#include "scenes/CharacterFigure.h"

#include <memory>

namespace engine {
class Material;
}

namespace scenes::chaser {

FigureMeshes ChaserMeshes();
const std::shared_ptr<engine::Material>& ChaserBodyMaterial();

}  // namespace scenes::chaser
