#pragma once
// The OpenGL 3.3 core backend. It draws into the window's context: instanced lit meshes with
// the world bend, fog and sky in the shaders; camera-facing particles; the 2D batch. GPU copies
// of meshes and textures are made on first use and refreshed when their version changes; those
// whose CPU object was destroyed are freed at the start of the next frame.
//
// GL stays out of this header.

#include "engine/render/RenderBackend.h"

#include <memory>

namespace engine {

class Window;

class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(Window& window);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // False when the shaders did not build (logged); the renderer then falls back to null.
    bool IsReady() const;

    bool IsNull() const override { return false; }
    Vec2 DrawableSize() const override;
    void BeginFrame() override;
    void BeginPass(const CameraPass& pass, const SceneLighting& lighting) override;
    void DrawSky() override;
    void UploadInstances(const Mat4* models, int count) override;
    void DrawMesh(const Mesh& mesh, const Material& material, int firstInstance, int instanceCount) override;
    void DrawShadows(const Mesh& mesh, int firstInstance, int instanceCount) override;
    void DrawParticles(const ParticleInstance* particles, int count, const Texture* texture, BlendMode blend) override;
    void Draw2D(const Batch2D& batch) override;
    bool ReadPixels(Image& out) override;
    void Present() override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
