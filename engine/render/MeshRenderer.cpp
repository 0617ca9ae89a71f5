/*
 * Ties a mesh and a material to an object, and is listed in the render registry while enabled. The
 * three size and position queries first go through RefreshBounds, which recomputes the cached
 * bounds only when the node or the mesh has changed. The material stays shared until GetMaterial
 * swaps in a private clone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

MeshRenderer::MeshRenderer(Mesh* mesh, std::shared_ptr<Material> material) : _mesh(mesh), _material(std::move(material)) {}

MeshRenderer::MeshRenderer(std::string_view meshName, std::shared_ptr<Material> material)
    : _mesh(MeshLibrary::Get(meshName)), _material(std::move(material)) {}

MeshRenderer::~MeshRenderer() { RenderRegistry::Remove(this); }

void MeshRenderer::SetMesh(std::string_view name) { _mesh = MeshLibrary::Get(name); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // The new material may be in use elsewhere, so the next GetMaterial has to clone again; a flag
    // left on would hand out the shared one for editing.
    _ownsMaterial = false;
}

Material* MeshRenderer::GetMaterial() {
    if (!_material) return nullptr;
    if (!_ownsMaterial) {
        _material = _material->Clone();
        _ownsMaterial = true;
    }
    return _material.get();
}

Vec3 MeshRenderer::WorldCenter() {
    RefreshBounds();
    return _center;
}

float MeshRenderer::WorldRadius() {
    RefreshBounds();
    return _radius;
}

float MeshRenderer::DetailSize() {
    RefreshBounds();
    return _detailSize;
}

void MeshRenderer::RefreshBounds() {
    const PositionNode& node = Node();
    const uint32_t version = node.Version();
    const uint32_t meshId = _mesh ? _mesh->Id() : 0;
    const uint32_t meshVersion = _mesh ? _mesh->Version() : 0;
    // The id catches a switch to another mesh, the version new geometry in the same one. Having no
    // mesh counts as id 0, version 0.
    if (version == _boundsNodeVersion && meshId == _boundsMeshId && meshVersion == _boundsMeshVersion) return;
    _boundsNodeVersion = version;
    _boundsMeshId = meshId;
    _boundsMeshVersion = meshVersion;
    const Mat4& m = node.LocalToWorld();
    if (!_mesh) {
        _center = m.TransformPoint({});
        _radius = 0;
        _detailSize = 0;
        return;
    }
    _center = m.TransformPoint(_mesh->LocalBounds().Center());
    // The length of a matrix column is the world scale along that local axis, whatever the
    // rotation.
    auto axis = [&m](int c) { return std::sqrt(m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c)); };
    const Vec3 scale{axis(0), axis(1), axis(2)};
    // Uneven scaling stretches the sphere by its largest axis: radius 1 under scale (1, 3, 2)
    // becomes 3.
    _radius = _mesh->BoundingRadius() * std::max({scale.x, scale.y, scale.z});
    const Vec3 half = Scale(_mesh->LocalBounds().Extents(), scale);
    _detailSize = DetailSizeOf(half);
}

float MeshRenderer::DetailSizeOf(Vec3 half) {
    // Picks the median without sorting: for (4, 0.1, 0.2) it is max(0.1, min(4, 0.2)) = 0.2.
    return std::max(std::min(half.x, half.y), std::min(std::max(half.x, half.y), half.z));
}

void MeshRenderer::OnEnable() { RenderRegistry::Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
