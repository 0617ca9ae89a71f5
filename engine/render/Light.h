#pragma once
// A light: the sun, shining along its object's forward direction, or a point light at its object's
// position whose light falls off to nothing at its range (a face lit up close, a lamp). The
// renderer uses one of each: the first directional light enabled (with none, a default sun from
// above and behind the camera) and the first point light enabled that shines (intensity above 0;
// with none, no point light). Ambient light is part of RenderSettings.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

namespace engine {

enum class LightType { Directional, Point };

class Light final : public Component {
public:
    ~Light() override;

    // The lights the renderer uses, or null.
    static Light* Sun();
    static Light* ShiningPoint();

    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    // How far a point light reaches, in units.
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // Unit vector from the scene towards the light.
    Vec3 ToLight() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::Hex(0xfff1dc);
    float _intensity = 0.85f;
    LightType _type = LightType::Directional;
    float _range = 3.0f;
};

}  // namespace engine
