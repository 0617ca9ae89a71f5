#pragma once
// A view into the scene: a perspective projection from its object's position node (looking
// along the node's forward, +z), what it clears to, and which layers it sees.
//
// Every enabled camera draws, in ascending `Depth()`; the first one normally clears to the sky
// and later ones draw on top. `Camera::Main()` is the first enabled camera tagged "MainCamera".
// The aspect ratio follows the screen (the input state's screen size, which the window keeps
// equal to its drawable size). Projection helpers account for the world bend the renderer
// applies, so a point maps to where it is actually drawn.

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/util/Math.h"

#include <cstdint>

namespace engine {

enum class CameraClear { Sky, SolidColor, DepthOnly };

class Camera final : public Component {
public:
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClip() const { return near_; }
    void SetNearClip(float distance) { near_ = distance; }
    float FarClip() const { return far_; }
    void SetFarClip(float distance) { far_ = distance; }

    CameraClear ClearMode() const { return clear_; }
    void SetClearMode(CameraClear mode) { clear_ = mode; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    // Bit i set: objects on layer i are drawn.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    // Part of the screen drawn into, in 0..1 of its width and height from the top-left.
    Rect Viewport() const { return viewport_; }
    void SetViewport(const Rect& normalized) { viewport_ = normalized; }

    // Width / height of the camera's part of the screen.
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // Screen pixels of a world point as drawn (bent), origin bottom-left like touch positions;
    // z is the distance in front of the camera (negative: behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Position in 0..1 of the viewport (origin bottom-left) and distance in front.
    Vec3 WorldToViewportPoint(Vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    CameraClear clear_ = CameraClear::Sky;
    Color background_ = Color::Hex(0x1b2030);
    int depth_ = 0;
    uint32_t cullingMask_ = 0xffffffffu;
    Rect viewport_{0, 0, 1, 1};
};

}  // namespace engine
