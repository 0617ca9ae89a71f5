#pragma once
// The backend of headless runs: it draws nothing. Its size is the input state's screen size,
// the same one cameras and canvases use. The renderer counts its draw calls the same way for
// any backend, so tests measure batching through this one.

#include "engine/input/InputState.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    Vec2 DrawableSize() const override {
        const InputState& input = InputState::Current();
        return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
    }

    void BeginFrame() override {}
    void BeginPass(const CameraPass&, const SceneLighting&) override {}
    void DrawSky() override {}
    void UploadInstances(const Mat4*, int) override {}
    void DrawMesh(const Mesh&, const Material&, int, int) override {}
    void DrawShadows(const Mesh&, int, int) override {}
    void DrawParticles(const ParticleInstance*, int, const Texture*, BlendMode) override {}
    void Draw2D(const Batch2D&) override {}
    bool ReadPixels(Image&) override { return false; }
    void Present() override {}
};

}  // namespace engine
