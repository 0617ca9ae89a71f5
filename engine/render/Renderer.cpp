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

struct Plane {
    Vec3 n;
    float d;
};

// The six planes of a view-projection (OpenGL clip space), pointing inwards.
void FrustumPlanes(const Mat4& m, Plane (&planes)[6]) {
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
        planes[i] = len > 0 ? Plane{n / len, raw[i].w / len} : Plane{{0, 0, 0}, 1};
    }
}

bool SphereVisible(const Plane (&planes)[6], Vec3 c, float r) {
    for (const Plane& p : planes) {
        if (Dot(p.n, c) + p.d < -r) return false;
    }
    return true;
}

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

Renderer::Renderer(Window* window) : window_(window) {
    if (g_renderer) Log::Warning("A second renderer replaces the running one");
    g_renderer = this;
    if (window && window->IsOpen()) {
        auto gl = std::make_unique<GlRenderBackend>(*window);
        if (gl->IsReady()) {
            backend_ = std::move(gl);
        } else {
            Log::Error("The OpenGL renderer could not start; drawing nothing");
        }
    }
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    opaque_.reserve(2048);
    casters_.reserve(512);
    transparent_.reserve(256);
    models_.reserve(4096);
    batches_.reserve(256);
    cameras_.reserve(8);
    overlays_.reserve(16);
}

Renderer::~Renderer() {
    OnShutdown();
    if (g_renderer == this) g_renderer = nullptr;
}

void Renderer::OnShutdown() {
    // GPU objects go while the window's context still exists.
    backend_ = std::make_unique<NullRenderBackend>();
}

Renderer* Renderer::Current() { return g_renderer; }

bool Renderer::IsHeadless() const { return backend_->IsNull(); }

Vec2 Renderer::ScreenSize() const { return backend_->DrawableSize(); }

void Renderer::SetBend(Vec3 pivot, float horizontalSize, float verticalSize) {
    bend_.pivot = pivot;
    SetBendSizes(horizontalSize, verticalSize);
}

void Renderer::SetBendSizes(float horizontalSize, float verticalSize) {
    bend_.horizontalSize = horizontalSize;
    bend_.verticalSize = verticalSize;
}

int Renderer::AddOverlay(int order, OverlayCallback draw) {
    const int id = ++nextOverlayId_;
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& overlay) { return o < overlay.order; });
    overlays_.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void Renderer::RemoveOverlay(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                    overlays_.end());
}

void Renderer::OnDraw() {
    if (backend_->IsNull()) return;
    DrawFrame();
    backend_->Present();
}

void Renderer::DrawFrame() {
    stats_ = {};
    backend_->BeginFrame();
    const Vec2 screen = backend_->DrawableSize();

    SceneLighting lighting;
    lighting.settings = settings_;
    lighting.bend = bend_;
    lighting.time = static_cast<float>(Time::GameTime());
    if (const Light* sun = Light::Sun()) {
        lighting.toSun = sun->ToLight();
        lighting.sunColor = sun->GetColor() * sun->Intensity();
    } else {
        lighting.toSun = lighting.toSun.Normalized();
    }
    if (const Light* point = Light::ShiningPoint()) {
        lighting.pointPosition = bend_.Apply(point->Node().Position());
        lighting.pointColor = point->GetColor() * point->Intensity();
        lighting.pointRange = point->Range();
    }

    cameras_.assign(RenderRegistry::All<Camera>().begin(), RenderRegistry::All<Camera>().end());
    // Insertion sort by depth: few cameras, and it keeps enable order among equal depths.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        for (size_t j = i; j > 0 && cameras_[j - 1]->Depth() > cameras_[j]->Depth(); --j) std::swap(cameras_[j - 1], cameras_[j]);
    }
    for (Camera* camera : cameras_) DrawCamera(*camera, screen, lighting);

    batch_.Begin(screen);
    for (Overlay& overlay : overlays_) overlay.draw(batch_);
    backend_->Draw2D(batch_);
    stats_.drawCalls += static_cast<int>(batch_.Commands().size());
    stats_.quads2D = batch_.QuadCount();
}

void Renderer::DrawCamera(Camera& camera, Vec2 screen, const SceneLighting& lighting) {
    CameraPass pass;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.position = camera.Node().Position();
    const Rect vp = camera.Viewport();
    pass.viewport = {vp.x * screen.x, vp.y * screen.y, vp.width * screen.x, vp.height * screen.y};
    pass.clearToSky = camera.ClearMode() == CameraClear::Sky;
    pass.clearColor = camera.ClearMode() != CameraClear::DepthOnly;
    pass.background = camera.BackgroundColor();
    const Vec3 forward = camera.Node().Forward();
    const uint32_t mask = camera.CullingMask();
    // Pixels per metre at one metre's depth, for the on-screen size of objects.
    const float pixelScale = pass.viewport.height / (2.0f * std::tan(camera.FieldOfView() * kDegToRad * 0.5f));
    const float lowDetailRadius = settings_.lowDetailPixelRadius;
    // (Both size tests compare size x pixelScale with pixels x depth, avoiding a division.)

    Plane planes[6];
    FrustumPlanes(pass.viewProjection, planes);

    opaque_.clear();
    casters_.clear();
    transparent_.clear();
    uint32_t order = 0;
    for (MeshRenderer* r : RenderRegistry::All<MeshRenderer>()) {
        const Mesh* mesh = r->GetMesh();
        const Material* material = r->SharedMaterial().get();
        if (!r->IsVisible() || !mesh || !material) continue;
        if (!(mask & (1u << (r->Owner().Layer() & 31)))) continue;
        const Vec3 center = r->WorldCenter();
        const float radius = r->WorldRadius();
        const Vec3 drawn = bend_.Apply(center);
        if (!SphereVisible(planes, drawn, radius + bend_.Spread(center, radius))) {
            ++stats_.culled;
            continue;
        }
        const float depth = Dot(drawn - pass.position, forward);
        if (radius * pixelScale < settings_.minPixelRadius * depth) {
            ++stats_.culled;
            continue;
        }
        // Step down the chain of stand-ins while the object's detail, at its nearest point, is
        // smaller than the switch size; each further step at a third of the size.
        const Mesh* shown = mesh;
        const float detail = r->DetailSize() * pixelScale;
        const float nearest = std::max(depth - radius, camera.NearClip());
        for (float limit = lowDetailRadius; shown->LowDetail() && detail < limit * nearest; limit /= 3.0f) {
            shown = shown->LowDetail();
        }
        if (shown != mesh) ++stats_.lowDetail;
        const Mesh* low = mesh->LowDetail();
        const Item item{BatchKey(*material, *shown), depth, order++, r, shown};
        if (material->IsTransparent()) {
            transparent_.push_back(item);
        } else {
            opaque_.push_back(item);
            if (r->CastsShadow()) {
                const Mesh* flat = low ? low : mesh;
                casters_.push_back({flat->Id(), depth, item.order, r, flat});
            }
        }
    }
    // Opaque: grouped by mesh and material, near to far inside a group, so the depth test
    // rejects hidden pixels before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    std::sort(casters_.begin(), casters_.end(),
              [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });

    models_.clear();
    batches_.clear();
    const size_t opaqueEnd = static_cast<size_t>(AddBatches(opaque_, false));
    // Groups whose nearest object is nearest go first.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.first < b.first;
    });
    const size_t shadowEnd = opaqueEnd + static_cast<size_t>(AddBatches(casters_, true));
    AddBatches(transparent_, false);

    backend_->BeginPass(pass, lighting);
    backend_->UploadInstances(models_.data(), static_cast<int>(models_.size()));
    auto draw = [this](const Batch& b) {
        backend_->DrawMesh(*b.mesh, *b.material, b.first, b.count);
        ++stats_.meshBatches;
        ++stats_.drawCalls;
        stats_.instances += b.count;
        stats_.triangles += b.mesh->TriangleCount() * b.count;
    };
    size_t i = 0;
    for (; i < opaqueEnd; ++i) draw(batches_[i]);
    for (; i < shadowEnd; ++i) {
        const Batch& b = batches_[i];
        backend_->DrawShadows(*b.mesh, b.first, b.count);
        ++stats_.drawCalls;
        stats_.triangles += b.mesh->TriangleCount() * b.count;
    }
    if (pass.clearColor && pass.clearToSky) {
        backend_->DrawSky();
        ++stats_.drawCalls;
    }
    DrawParticleEffects(mask);
    for (; i < batches_.size(); ++i) draw(batches_[i]);
}

int Renderer::AddBatches(const std::vector<Item>& items, bool byMeshOnly) {
    const size_t before = batches_.size();
    uint64_t lastKey = ~0ull;
    for (const Item& item : items) {
        MeshRenderer* r = item.renderer;
        models_.push_back(r->Node().LocalToWorld());
        const int index = static_cast<int>(models_.size()) - 1;
        if (batches_.size() > before && item.key == lastKey) {
            ++batches_.back().count;
        } else {
            batches_.push_back({item.mesh, byMeshOnly ? nullptr : r->SharedMaterial().get(), index, 1, item.depth});
            lastKey = item.key;
        }
    }
    return static_cast<int>(batches_.size() - before);
}

void Renderer::DrawParticleEffects(uint32_t cullingMask) {
    for (ParticleEffect* effect : RenderRegistry::All<ParticleEffect>()) {
        const auto& instances = effect->Instances();
        if (instances.empty() || !(cullingMask & (1u << (effect->Owner().Layer() & 31)))) continue;
        const ParticleSettings& s = effect->Settings();
        const Texture* texture = s.texture ? s.texture.get() : DefaultParticleTexture().get();
        backend_->DrawParticles(instances.data(), static_cast<int>(instances.size()), texture, s.blend);
        ++stats_.drawCalls;
        stats_.particles += static_cast<int>(instances.size());
    }
}

bool Renderer::CaptureFrame(Image& out) {
    if (backend_->IsNull()) {
        Log::Error("Cannot capture the frame: nothing is drawn in a headless run");
        return false;
    }
    DrawFrame();
    return backend_->ReadPixels(out);
}

bool Renderer::CaptureFrame(const std::string& path) {
    Image image;
    if (!CaptureFrame(image)) return false;
    if (!image.WritePng(path)) return false;
    Log::Info("Saved the frame to {}", path);
    return true;
}

}  // namespace engine
