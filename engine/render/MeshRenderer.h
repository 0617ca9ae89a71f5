#pragma once
// Draws a mesh with a material at its object's position node.
//
// The mesh comes from the mesh library (by pointer or by name); the material is shared: every
// renderer with the same mesh and material is drawn in one instanced call. `GetMaterial()`
// gives the renderer its own copy on first use, so fading one coin does not fade them all (and
// that renderer then batches only with itself); `SharedMaterial()` never copies.
//
// A renderer is drawn while it is enabled, its object is active in the hierarchy and its
// visible flag is on. Casting a shadow draws the mesh flattened onto the ground plane along the
// sun's direction (see RenderSettings::shadowPlaneHeight) — meant for opaque props standing on
// the ground; transparent surfaces cast none, and characters that jump use a blob shadow.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Material;
class Mesh;

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(Mesh* mesh, std::shared_ptr<Material> material);
    // A mesh of the library by name (a missing name logs a warning and draws nothing).
    MeshRenderer(std::string_view meshName, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    Mesh* GetMesh() const { return mesh_; }
    void SetMesh(Mesh* mesh) { mesh_ = mesh; }
    void SetMesh(std::string_view name);

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one the first time it is asked for.
    Material* GetMaterial();
    bool HasOwnMaterial() const { return ownsMaterial_; }

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool CastsShadow() const { return castShadow_; }
    void SetCastShadow(bool on) { castShadow_ = on; }

    // World-space bounding sphere (unbent), refreshed when the node or the mesh changed.
    Vec3 WorldCenter();
    float WorldRadius();
    // The middle one of the three half sizes of the scaled bounds: how big the object's detail
    // looks (a long kerb is as detailed as its cross-section, a coin as its face).
    float DetailSize();
    // The same measure of any half sizes.
    static float DetailSizeOf(Vec3 halfSize);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshBounds();

    Mesh* mesh_ = nullptr;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool visible_ = true;
    bool castShadow_ = false;

    uint32_t boundsNodeVersion_ = 0;
    uint32_t boundsMeshId_ = 0;
    uint32_t boundsMeshVersion_ = 0;
    Vec3 center_{};
    float radius_ = 0;
    float detailSize_ = 0;
};

}  // namespace engine
