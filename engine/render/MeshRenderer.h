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

    Mesh* GetMesh() const { return _mesh; }
    void SetMesh(Mesh* mesh) { _mesh = mesh; }
    void SetMesh(std::string_view name);

    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one the first time it is asked for.
    Material* GetMaterial();
    bool HasOwnMaterial() const { return _ownsMaterial; }

    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    bool CastsShadow() const { return _castShadow; }
    void SetCastShadow(bool on) { _castShadow = on; }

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

    Mesh* _mesh = nullptr;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    bool _visible = true;
    bool _castShadow = false;

    uint32_t _boundsNodeVersion = 0;
    uint32_t _boundsMeshId = 0;
    uint32_t _boundsMeshVersion = 0;
    Vec3 _center{};
    float _radius = 0;
    float _detailSize = 0;
};

}  // namespace engine
