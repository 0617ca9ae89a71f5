#pragma once
// The sun: a directional light shining along its object's forward direction. The scene has one;
// when several are enabled the first one enabled is used, and with none the renderer uses a
// default sun from above and behind the camera. Ambient light is part of RenderSettings.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

namespace engine {

class Light final : public Component {
public:
    ~Light() override;

    // The light the renderer uses, or null.
    static Light* Sun();

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // Unit vector from the scene towards the light.
    Vec3 ToLight() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::Hex(0xfff1dc);
    float intensity_ = 0.85f;
};

}  // namespace engine
