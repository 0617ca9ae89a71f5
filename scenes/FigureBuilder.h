#pragma once
// What the runner and the chaser build their figures with, beside the skeleton and its poses
// (CharacterFigure): their meshes kept in the mesh library from one scene load to the next, a
// body material for vertex-coloured meshes, and the blob shadow that follows the ground under
// them. Each figure brings its own meshes, clips and graph; this holds what they share.

#include "engine/util/Math.h"
#include "scenes/CharacterFigure.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Material;
class SceneObject;
}  // namespace engine
namespace game {
class PlayerShadowFollow;
}

namespace scenes {

// The figure meshes a first build registered under "<name>/Pelvis", "<name>/Torso" and so on,
// or nothing before that build.
std::optional<FigureMeshes> RegisteredFigureMeshes(std::string_view name);

// A body material for a figure's meshes: white (the meshes carry the colours), lit, with the
// given smoothness.
std::shared_ptr<engine::Material> FigureBodyMaterial(std::string name, float smoothness);

// The blob shadow's material (a soft dark spot, blended), shared by every figure.
const std::shared_ptr<engine::Material>& BlobShadowMaterial();

// A blob shadow: an object `name` of `scale` under `owner`, and on `owner` the component that
// keeps it on the ground under `groundCheck`, at `groundedAlpha` when grounded and 0.15 in the
// air.
game::PlayerShadowFollow& AddBlobShadow(engine::SceneObject& owner, engine::SceneObject& groundCheck, std::string name,
                                        engine::Vec3 scale, float groundedAlpha);

}  // namespace scenes
