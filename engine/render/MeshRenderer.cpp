#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

MeshRenderer::MeshRenderer(Mesh* mesh, std::shared_ptr<Material> material) : mesh_(mesh), material_(std::move(material)) {}

MeshRenderer::MeshRenderer(std::string_view meshName, std::shared_ptr<Material> material)
    : mesh_(MeshLibrary::Get(meshName)), material_(std::move(material)) {}

MeshRenderer::~MeshRenderer() { RenderRegistry::Remove(this); }

void MeshRenderer::SetMesh(std::string_view name) { mesh_ = MeshLibrary::Get(name); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material* MeshRenderer::GetMaterial() {
    if (!material_) return nullptr;
    if (!ownsMaterial_) {
        material_ = material_->Clone();
        ownsMaterial_ = true;
    }
    return material_.get();
}

Vec3 MeshRenderer::WorldCenter() {
    RefreshBounds();
    return center_;
}

float MeshRenderer::WorldRadius() {
    RefreshBounds();
    return radius_;
}

float MeshRenderer::DetailSize() {
    RefreshBounds();
    return detailSize_;
}

void MeshRenderer::RefreshBounds() {
    const PositionNode& node = Node();
    const uint32_t version = node.Version();
    const uint32_t meshId = mesh_ ? mesh_->Id() : 0;
    const uint32_t meshVersion = mesh_ ? mesh_->Version() : 0;
    if (version == boundsNodeVersion_ && meshId == boundsMeshId_ && meshVersion == boundsMeshVersion_) return;
    boundsNodeVersion_ = version;
    boundsMeshId_ = meshId;
    boundsMeshVersion_ = meshVersion;
    const Mat4& m = node.LocalToWorld();
    if (!mesh_) {
        center_ = m.TransformPoint({});
        radius_ = 0;
        detailSize_ = 0;
        return;
    }
    center_ = m.TransformPoint(mesh_->LocalBounds().Center());
    auto axis = [&m](int c) { return std::sqrt(m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c)); };
    const Vec3 scale{axis(0), axis(1), axis(2)};
    radius_ = mesh_->BoundingRadius() * std::max({scale.x, scale.y, scale.z});
    const Vec3 half = Scale(mesh_->LocalBounds().Extents(), scale);
    detailSize_ = DetailSizeOf(half);
}

float MeshRenderer::DetailSizeOf(Vec3 half) {
    return std::max(std::min(half.x, half.y), std::min(std::max(half.x, half.y), half.z));
}

void MeshRenderer::OnEnable() { RenderRegistry::Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
