#pragma once
// What the renderer asks of a graphics backend. The renderer decides what to draw (culling,
// batching, sorting, the 2D lists); a backend only turns that into API calls. The OpenGL
// backend draws through the window's context; the null backend accepts everything and draws
// nothing, for headless runs and tests.
//
// Resources (meshes, textures) are passed as the CPU objects; a backend keeps its GPU copies
// keyed by their ids and refreshes them when their version changes.

#include "engine/render/Material.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBend.h"
#include "engine/util/Math.h"

#include <cstdint>

namespace engine {

class Batch2D;
class Mesh;
class Texture;
struct Image;

// One camera's view for a pass.
struct CameraPass {
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 position;
    Rect viewport;           // in pixels, origin top-left
    bool clearToSky = true;  // else clear to `background`
    bool clearColor = true;  // false: keep what earlier cameras drew, clear depth only
    Color background = Color::Black();
};

// Light, fog, sky and bending shared by every draw of a pass.
struct SceneLighting {
    Vec3 toSun{0.3f, 0.8f, -0.5f};  // unit vector towards the sun
    Color sunColor = Color::White();  // colour x intensity
    // The point light, drawn bent as the scene is; black: none.
    Vec3 pointPosition{};
    Color pointColor = Color::Black();  // colour x intensity
    float pointRange = 1;
    RenderSettings settings;
    WorldBend bend;
    float time = 0;  // seconds, for animated material effects
};

// A particle as drawn: a camera-facing square.
struct ParticleInstance {
    Vec3 position;
    float size = 1;
    uint32_t color = 0xffffffffu;  // RGBA8
    float rotation = 0;             // radians
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual bool IsNull() const = 0;
    // Size of the area drawn into, in pixels.
    virtual Vec2 DrawableSize() const = 0;

    virtual void BeginFrame() = 0;
    // Sets the pass up and clears; the sky (for passes that clear to it) comes with DrawSky,
    // after the opaque surfaces, so only the pixels they left uncovered pay for it.
    virtual void BeginPass(const CameraPass& pass, const SceneLighting& lighting) = 0;
    virtual void DrawSky() = 0;
    // Model matrices for the pass's instanced draws; DrawMesh ranges index into them.
    virtual void UploadInstances(const Mat4* models, int count) = 0;
    virtual void DrawMesh(const Mesh& mesh, const Material& material, int firstInstance, int instanceCount) = 0;
    // The same instances flattened onto the shadow plane, each pixel darkened once.
    virtual void DrawShadows(const Mesh& mesh, int firstInstance, int instanceCount) = 0;
    virtual void DrawParticles(const ParticleInstance* particles, int count, const Texture* texture, BlendMode blend) = 0;
    virtual void Draw2D(const Batch2D& batch) = 0;
    // Reads what has been drawn this frame (before Present).
    virtual bool ReadPixels(Image& out) = 0;
    virtual void Present() = 0;
};

}  // namespace engine
