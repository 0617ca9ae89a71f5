#pragma once
// The 3D renderer and the frame's 2D overlay, plugged into the engine as a subsystem (drawing in
// step 7 of the frame).
//
// Each frame, for every enabled camera in depth order: the mesh renderers its culling mask sees
// are culled against its view (with the world bend taken into account), grouped by mesh and
// material and drawn instanced — one draw call per group — opaque first, then the shadows of
// those that cast one, then particle effects and transparent surfaces back to front. Objects
// small on screen use their mesh's low-detail stand-in (shadows always do). Then the overlays
// (canvases, debug text) draw through the 2D batch in ascending order.
//
// With a window it draws through OpenGL; without one (headless) its backend is null: components
// still work as data, OnDraw skips the work, and DrawFrame() still runs the whole CPU side so
// tests can count draw calls. The renderer keeps its work lists from frame to frame, so a
// steady frame allocates nothing.

#include "engine/core/Subsystem.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBend.h"
#include "engine/util/InplaceFunction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Window;
struct Image;

struct RenderStats {
    int drawCalls = 0;       // every draw the backend was asked for (3D, shadows, particles, 2D)
    int meshBatches = 0;     // instanced mesh draws
    int instances = 0;       // mesh renderers drawn
    int lowDetail = 0;       // of which with a low-detail stand-in
    int culled = 0;          // mesh renderers outside the views or too small to see
    int triangles = 0;       // 3D triangles drawn (shadows included)
    int particles = 0;
    int quads2D = 0;
};

class Renderer final : public Subsystem {
public:
    using OverlayCallback = InplaceFunction<void(Batch2D&), 48>;

    // Draws into `window` when it is open; otherwise (or with null) uses the null backend.
    explicit Renderer(Window* window = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The live renderer, or null.
    static Renderer* Current();

    bool IsHeadless() const;
    Vec2 ScreenSize() const;

    // World bending: offset (horizontal, -vertical) x distance^2 from the pivot along z, see
    // WorldBend. The pivot usually follows the runner.
    void SetBend(Vec3 pivot, float horizontalSize, float verticalSize);
    void SetBendPivot(Vec3 pivot) { _bend.pivot = pivot; }
    void SetBendSizes(float horizontalSize, float verticalSize);
    const WorldBend& Bend() const { return _bend; }

    RenderSettings& Settings() { return _settings; }
    const RenderSettings& Settings() const { return _settings; }

    // Adds something drawn in screen space after the 3D scene, in ascending `order` (equal
    // orders in the order added). Returns an id for RemoveOverlay.
    int AddOverlay(int order, OverlayCallback draw);
    void RemoveOverlay(int id);

    // Renders the current state of the scene again and returns it; false when there is nothing
    // to read (headless). Usable at any point between frames.
    bool CaptureFrame(Image& out);
    // The same, written as a PNG file.
    bool CaptureFrame(const std::string& path);

    // Everything OnDraw does except presenting the frame.
    void DrawFrame();
    const RenderStats& Stats() const { return _stats; }

    void OnDraw() override;
    void OnShutdown() override;

private:
    struct Item {
        uint64_t key;          // groups equal mesh and material
        float depth;           // view distance, for transparent sorting
        uint32_t order;        // tie-breaker: stable, deterministic order
        MeshRenderer* renderer;
        const Mesh* mesh;      // the renderer's mesh or its low-detail stand-in
    };
    struct Overlay {
        int id;
        int order;
        OverlayCallback draw;
    };

    void DrawCamera(Camera& camera, Vec2 screen, const SceneLighting& lighting);
    // Appends the items' model matrices and their batches; returns the number of batches added.
    int AddBatches(const std::vector<Item>& items, bool byMeshOnly);
    void DrawParticleEffects(uint32_t cullingMask);

    std::unique_ptr<RenderBackend> _backend;
    Window* _window = nullptr;
    WorldBend _bend{};
    RenderSettings _settings{};
    RenderStats _stats{};
    Batch2D _batch;

    std::vector<Overlay> _overlays;
    int _nextOverlayId = 0;

    // Per-frame work lists, kept for their capacity.
    std::vector<Camera*> _cameras;
    std::vector<Item> _opaque;
    std::vector<Item> _casters;
    std::vector<Item> _transparent;
    std::vector<Mat4> _models;
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        int first;
        int count;
        float nearest;  // depth of the first (nearest) item
    };
    std::vector<Batch> _batches;
};

}  // namespace engine
