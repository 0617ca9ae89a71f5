/*
 * Turns the registered scene components into backend calls, one camera at a time. DrawFrame
 * gathers the lighting once, sorts a copy of the camera list and runs DrawCamera for each, then
 * replays the overlays into one 2D batch. DrawCamera filters mesh renderers into item lists, sorts
 * them, and has AddBatches turn them into runs that index one shared matrix array, which must be
 * uploaded before the draws that refer to it. The work lists are members overwritten by each
 * camera, so nothing in them outlives a pass. The backend pointer is set from construction on,
 * with a null backend standing in when OpenGL is absent.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Renderer* g_renderer = nullptr;

// A point p is on the inner side when Dot(n, p) + d is zero or more. With n of unit length that
// value is the distance in metres, which is what lets SphereVisible compare it with a radius.
struct Plane {
    Vec3 n;
    float d;
};

// The six planes of a view-projection (OpenGL clip space), pointing inwards.
void FrustumPlanes(const Mat4& m, Plane (&planes)[6]) {
    // Clip space keeps a point when -w <= x <= w, and likewise for y and z. Each inequality is the
    // last matrix row plus or minus another row, so the six planes come straight out of the matrix
    // in world space.
    auto row = [&m](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vec4 raw[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
    };
    for (int i = 0; i < 6; ++i) {
        const Vec3 n{raw[i].x, raw[i].y, raw[i].z};
        const float len = n.Length();
        // A plane without a direction becomes one that reports distance 1 everywhere, so it
        // rejects nothing, and the division by zero is avoided.
        planes[i] = len > 0 ? Plane{n / len, raw[i].w / len} : Plane{{0, 0, 0}, 1};
    }
}

// Rejects only a sphere lying wholly behind one plane. One that is outside near a corner, yet
// behind no single plane by its full radius, still counts as visible; that costs a draw but never
// loses an object.
bool SphereVisible(const Plane (&planes)[6], Vec3 c, float r) {
    for (const Plane& p : planes) {
        if (Dot(p.n, c) + p.d < -r) return false;
    }
    return true;
}

// Material in the high half, mesh in the low half: material 2 with mesh 5 gives
// 0x0000000200000005. Sorting by it also puts groups of the same material side by side. Mesh ids
// have to fit in 32 bits or they would spill into the material's half.
uint64_t BatchKey(const Material& material, const Mesh& mesh) {
    return (static_cast<uint64_t>(material.Id()) << 32) | mesh.Id();
}

// The soft dot particles use when their effect has no texture.
const std::shared_ptr<Texture>& DefaultParticleTexture() {
    static const std::shared_ptr<Texture> dot =
        TextureFactory::RadialGlow(64, Color::White(), Color::White().WithAlpha(0), 1.6f);
    return dot;
}

}  // namespace

Renderer::Renderer(Window* window) : _window(window) {
    if (g_renderer) Log::Warning("A second renderer replaces the running one");
    g_renderer = this;
    if (window && window->IsOpen()) {
        auto gl = std::make_unique<GlRenderBackend>(*window);
        if (gl->IsReady()) {
            _backend = std::move(gl);
        } else {
            Log::Error("The OpenGL renderer could not start; drawing nothing");
        }
    }
    // Covers no window, a closed window and a failed OpenGL start alike, so the other methods can
    // use the backend without a null check.
    if (!_backend) _backend = std::make_unique<NullRenderBackend>();
    _opaque.reserve(2048);
    _casters.reserve(512);
    _transparent.reserve(256);
    _models.reserve(4096);
    _batches.reserve(256);
    _cameras.reserve(8);
    _overlays.reserve(16);
}

Renderer::~Renderer() {
    OnShutdown();
    // A later renderer may have taken over the global pointer; it must not be cleared from under
    // that one.
    if (g_renderer == this) g_renderer = nullptr;
}

void Renderer::OnShutdown() {
    // GPU objects go while the window's context still exists.
    _backend = std::make_unique<NullRenderBackend>();
}

Renderer* Renderer::Current() { return g_renderer; }

bool Renderer::IsHeadless() const { return _backend->IsNull(); }

Vec2 Renderer::ScreenSize() const { return _backend->DrawableSize(); }

void Renderer::SetBend(Vec3 pivot, float horizontalSize, float verticalSize) {
    _bend.pivot = pivot;
    SetBendSizes(horizontalSize, verticalSize);
}

void Renderer::SetBendSizes(float horizontalSize, float verticalSize) {
    _bend.horizontalSize = horizontalSize;
    _bend.verticalSize = verticalSize;
}

// upper_bound finds the first overlay with a greater order, so a new one lands behind its equals:
// adding order 10 to 0, 10, 20 puts it third. Ids start at 1. Callbacks must not add or remove
// overlays, because DrawFrame is walking the list while it calls them.
int Renderer::AddOverlay(int order, OverlayCallback draw) {
    const int id = ++_nextOverlayId;
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const Overlay& overlay) { return o < overlay.order; });
    _overlays.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void Renderer::RemoveOverlay(int id) {
    _overlays.erase(std::remove_if(_overlays.begin(), _overlays.end(), [id](const Overlay& o) { return o.id == id; }),
                    _overlays.end());
}

void Renderer::OnDraw() {
    if (_backend->IsNull()) return;
    DrawFrame();
    _backend->Present();
}

void Renderer::DrawFrame() {
    // The counters add up over all cameras of the frame, so a mesh renderer seen by two cameras
    // counts as two instances.
    _stats = {};
    _backend->BeginFrame();
    const Vec2 screen = _backend->DrawableSize();

    SceneLighting lighting;
    lighting.settings = _settings;
    lighting.bend = _bend;
    lighting.time = static_cast<float>(Time::GameTime());
    if (const Light* sun = Light::Sun()) {
        lighting.toSun = sun->ToLight();
        lighting.sunColor = sun->GetColor() * sun->Intensity();
    } else {
        lighting.toSun = lighting.toSun.Normalized();
    }
    if (const Light* point = Light::ShiningPoint()) {
        // The light is moved by the same bend as the objects, so that it stays beside the things
        // it lights.
        lighting.pointPosition = _bend.Apply(point->Node().Position());
        lighting.pointColor = point->GetColor() * point->Intensity();
        lighting.pointRange = point->Range();
    }

    // Sorted in a copy, since the registry's own list has to stay in enable order.
    _cameras.assign(RenderRegistry::All<Camera>().begin(), RenderRegistry::All<Camera>().end());
    // Insertion sort by depth: few cameras, and it keeps enable order among equal depths.
    for (size_t i = 1; i < _cameras.size(); ++i) {
        for (size_t j = i; j > 0 && _cameras[j - 1]->Depth() > _cameras[j]->Depth(); --j) std::swap(_cameras[j - 1], _cameras[j]);
    }
    for (Camera* camera : _cameras) DrawCamera(*camera, screen, lighting);

    _batch.Begin(screen);
    for (Overlay& overlay : _overlays) overlay.draw(_batch);
    _backend->Draw2D(_batch);
    _stats.drawCalls += static_cast<int>(_batch.Commands().size());
    _stats.quads2D = _batch.QuadCount();
}

void Renderer::DrawCamera(Camera& camera, Vec2 screen, const SceneLighting& lighting) {
    CameraPass pass;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.position = camera.Node().Position();
    const Rect vp = camera.Viewport();
    // The camera's viewport is in fractions of the screen: {0.5, 0, 0.5, 1} on 1920 x 1080 becomes
    // {960, 0, 960, 1080}.
    pass.viewport = {vp.x * screen.x, vp.y * screen.y, vp.width * screen.x, vp.height * screen.y};
    pass.clearToSky = camera.ClearMode() == CameraClear::Sky;
    pass.clearColor = camera.ClearMode() != CameraClear::DepthOnly;
    pass.background = camera.BackgroundColor();
    const Vec3 forward = camera.Node().Forward();
    const uint32_t mask = camera.CullingMask();
    // Pixels per metre at one metre's depth, for the on-screen size of objects.
    const float pixelScale = pass.viewport.height / (2.0f * std::tan(camera.FieldOfView() * kDegToRad * 0.5f));
    const float lowDetailRadius = _settings.lowDetailPixelRadius;
    // (Both size tests compare size x pixelScale with pixels x depth, avoiding a division.)

    Plane planes[6];
    FrustumPlanes(pass.viewProjection, planes);

    _opaque.clear();
    _casters.clear();
    _transparent.clear();
    uint32_t order = 0;
    for (MeshRenderer* r : RenderRegistry::All<MeshRenderer>()) {
        const Mesh* mesh = r->GetMesh();
        const Material* material = r->SharedMaterial().get();
        if (!r->IsVisible() || !mesh || !material) continue;
        // Masking with 31 keeps the shift within the 32 bits of the mask, so layer 33 shares the
        // bit of layer 1.
        if (!(mask & (1u << (r->Owner().Layer() & 31)))) continue;
        const Vec3 center = r->WorldCenter();
        const float radius = r->WorldRadius();
        const Vec3 drawn = _bend.Apply(center);
        // Tested where the bend puts the centre, with the radius widened by the bend's spread;
        // testing the unbent sphere could drop objects that the bend brings into view.
        if (!SphereVisible(planes, drawn, radius + _bend.Spread(center, radius))) {
            ++_stats.culled;
            continue;
        }
        const float depth = Dot(drawn - pass.position, forward);
        // With a scale of 540 and a limit of 0.75, a radius of 0.1 m gives 54 and is dropped
        // beyond 72 m. A centre behind the camera has negative depth and passes, which keeps large
        // objects that reach into view.
        if (radius * pixelScale < _settings.minPixelRadius * depth) {
            ++_stats.culled;
            continue;
        }
        // Step down the chain of stand-ins while the object's detail, at its nearest point, is
        // smaller than the switch size; each further step at a third of the size.
        const Mesh* shown = mesh;
        const float detail = r->DetailSize() * pixelScale;
        // Held at the near clip distance at least, as the nearest point of an object around the
        // camera would otherwise have a zero or negative distance.
        const float nearest = std::max(depth - radius, camera.NearClip());
        for (float limit = lowDetailRadius; shown->LowDetail() && detail < limit * nearest; limit /= 3.0f) {
            shown = shown->LowDetail();
        }
        if (shown != mesh) ++_stats.lowDetail;
        const Mesh* low = mesh->LowDetail();
        const Item item{BatchKey(*material, *shown), depth, order++, r, shown};
        if (material->IsTransparent()) {
            _transparent.push_back(item);
        } else {
            _opaque.push_back(item);
            if (r->CastsShadow()) {
                const Mesh* flat = low ? low : mesh;
                _casters.push_back({flat->Id(), depth, item.order, r, flat});
            }
        }
    }
    // Opaque: grouped by mesh and material, near to far inside a group, so the depth test
    // rejects hidden pixels before they are shaded.
    std::sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    std::sort(_casters.begin(), _casters.end(),
              [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });

    _models.clear();
    _batches.clear();
    // Opaque batches are added and sorted before the others are appended, so the sort cannot mix
    // them with shadows or transparent surfaces. Reordering batches is harmless to the matrices,
    // because each batch carries its own start index.
    const size_t opaqueEnd = static_cast<size_t>(AddBatches(_opaque, false));
    // Groups whose nearest object is nearest go first.
    std::sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.first < b.first;
    });
    const size_t shadowEnd = opaqueEnd + static_cast<size_t>(AddBatches(_casters, true));
    AddBatches(_transparent, false);

    _backend->BeginPass(pass, lighting);
    // One upload serves the whole pass. A shadow caster has its matrix in the array twice, once in
    // its opaque run and once in its shadow run.
    _backend->UploadInstances(_models.data(), static_cast<int>(_models.size()));
    auto draw = [this](const Batch& b) {
        _backend->DrawMesh(*b.mesh, *b.material, b.first, b.count);
        ++_stats.meshBatches;
        ++_stats.drawCalls;
        _stats.instances += b.count;
        _stats.triangles += b.mesh->TriangleCount() * b.count;
    };
    size_t i = 0;
    for (; i < opaqueEnd; ++i) draw(_batches[i]);
    for (; i < shadowEnd; ++i) {
        const Batch& b = _batches[i];
        _backend->DrawShadows(*b.mesh, b.first, b.count);
        ++_stats.drawCalls;
        _stats.triangles += b.mesh->TriangleCount() * b.count;
    }
    // The sky waits until the opaque meshes and shadows are down, but has to precede particles and
    // transparent surfaces, which blend with what is already behind them.
    if (pass.clearColor && pass.clearToSky) {
        _backend->DrawSky();
        ++_stats.drawCalls;
    }
    DrawParticleEffects(mask);
    for (; i < _batches.size(); ++i) draw(_batches[i]);
}

// Merges only neighbours with equal keys, so the caller's sort decides the result: keys A A B give
// runs of 2 and 1, while transparent items A B A stay three batches to preserve their depth order.
// The check against `before` makes the first item open a new batch instead of extending one from
// the previous list.
int Renderer::AddBatches(const std::vector<Item>& items, bool byMeshOnly) {
    const size_t before = _batches.size();
    uint64_t lastKey = ~0ull;
    for (const Item& item : items) {
        MeshRenderer* r = item.renderer;
        _models.push_back(r->Node().LocalToWorld());
        const int index = static_cast<int>(_models.size()) - 1;
        if (_batches.size() > before && item.key == lastKey) {
            ++_batches.back().count;
        } else {
            // The first item's depth stands for the whole batch; that is the nearest one only for
            // the opaque list, the only one whose batches are sorted by it.
            _batches.push_back({item.mesh, byMeshOnly ? nullptr : r->SharedMaterial().get(), index, 1, item.depth});
            lastKey = item.key;
        }
    }
    return static_cast<int>(_batches.size() - before);
}

// One draw per effect with live instances, in enable order. Effects are filtered by layer only,
// not against the view planes.
void Renderer::DrawParticleEffects(uint32_t cullingMask) {
    for (ParticleEffect* effect : RenderRegistry::All<ParticleEffect>()) {
        const auto& instances = effect->Instances();
        if (instances.empty() || !(cullingMask & (1u << (effect->Owner().Layer() & 31)))) continue;
        const ParticleSettings& s = effect->Settings();
        const Texture* texture = s.texture ? s.texture.get() : DefaultParticleTexture().get();
        _backend->DrawParticles(instances.data(), static_cast<int>(instances.size()), texture, s.blend);
        ++_stats.drawCalls;
        _stats.particles += static_cast<int>(instances.size());
    }
}

bool Renderer::CaptureFrame(Image& out) {
    if (_backend->IsNull()) {
        Log::Error("Cannot capture the frame: nothing is drawn in a headless run");
        return false;
    }
    // Draws anew without presenting, which also replaces the statistics of the last frame.
    DrawFrame();
    return _backend->ReadPixels(out);
}

bool Renderer::CaptureFrame(const std::string& path) {
    Image image;
    if (!CaptureFrame(image)) return false;
    if (!image.WritePng(path)) return false;
    Log::Info("Saved the frame to {}", path);
    return true;
}

}  // namespace engine
