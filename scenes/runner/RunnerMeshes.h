#pragma once
// The runner's meshes: the figure's segments (blue hoodie, red cap, orange backpack, jeans and
// trainers) and the scooter's board and jet glow. Built once and kept in the mesh library under
// "Runner/...".

#include "scenes/CharacterFigure.h"

namespace engine {
class Mesh;
}

namespace scenes::runner {

FigureMeshes RunnerMeshes();
engine::Mesh* ScooterMesh();
engine::Mesh* ScooterGlowMesh();

}  // namespace scenes::runner
