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

    float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    void SetNearClip(float distance) { _near = distance; }
    float FarClip() const { return _far; }
    void SetFarClip(float distance) { _far = distance; }

    CameraClear ClearMode() const { return _clear; }
    void SetClearMode(CameraClear mode) { _clear = mode; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    // Bit i set: objects on layer i are drawn.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    // Part of the screen drawn into, in 0..1 of its width and height from the top-left.
    Rect Viewport() const { return _viewport; }
    void SetViewport(const Rect& normalized) { _viewport = normalized; }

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
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    CameraClear _clear = CameraClear::Sky;
    Color _background = Color::Hex(0x1b2030);
    int _depth = 0;
    uint32_t _cullingMask = 0xffffffffu;
    Rect _viewport{0, 0, 1, 1};
};

}  // namespace engine
