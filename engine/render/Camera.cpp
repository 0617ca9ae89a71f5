/*
 * Derives view and projection matrices from the camera's node and the current screen size, and
 * projects world points with them. Nothing is cached, so a moved node or resized window takes
 * effect at the next call. Enabling and disabling keep the render registry in step, and `Main`
 * searches that registry.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
Vec2 ScreenSize() {
    const InputState& input = InputState::Current();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}
}  // namespace

// Also unregisters on destruction, so the registry keeps no pointer to a dead camera.
Camera::~Camera() { RenderRegistry::Remove(this); }

Camera* Camera::Main() {
    for (Camera* c : RenderRegistry::All<Camera>()) {
        if (c->Owner().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

float Camera::Aspect() const {
    const Vec2 screen = ScreenSize();
    const float w = screen.x * _viewport.width;
    const float h = screen.y * _viewport.height;
    // A viewport without height, as with a zero-sized screen, gives 1 instead of a division by
    // zero.
    return h > 0 ? w / h : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const PositionNode& node = Node();
    return Mat4::LookTo(node.Position(), node.Forward(), node.Up());
}

Mat4 Camera::ProjectionMatrix() const { return Mat4::Perspective(_fieldOfView, Aspect(), _near, _far); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Renderer* renderer = Renderer::Current();
    const Vec3 drawn = renderer ? renderer->Bend().Apply(world) : world;
    const Mat4 view = ViewMatrix();
    const Vec3 eye = view.TransformPoint(drawn);
    const Mat4 proj = ProjectionMatrix();
    // Clip w is the view depth (the projection looks along +z).
    const float w = eye.z;
    const float x = proj.At(0, 0) * eye.x + proj.At(0, 2) * eye.z;
    const float y = proj.At(1, 1) * eye.y + proj.At(1, 2) * eye.z;
    // Dividing by depth gives -1..1 across the view, which is mapped to 0..1: a point straight
    // ahead lands at 0.5.
    const float sx = (w != 0 ? x / w : 0) * 0.5f + 0.5f;
    const float sy = (w != 0 ? y / w : 0) * 0.5f + 0.5f;
    return {sx, sy, eye.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec2 screen = ScreenSize();
    // The viewport is given from the top-left; screen points count from the bottom-left.
    const float left = _viewport.x * screen.x;
    // A viewport with y = 0 and height 0.5 is the upper half, so on a 1080-pixel screen its bottom
    // lies at 540.
    const float bottom = (1.0f - _viewport.y - _viewport.height) * screen.y;
    return {left + v.x * _viewport.width * screen.x, bottom + v.y * _viewport.height * screen.y, v.z};
}

void Camera::OnEnable() { RenderRegistry::Add(this); }
void Camera::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
