/*
 * Keeps enabled lights in RenderRegistry and picks the sun and the shining point light from it.
 */
#include "engine/render/Light.h"

#include "engine/core/PositionNode.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Without this, a light destroyed while still registered would leave a dangling pointer.
Light::~Light() { RenderRegistry::Remove(this); }

Light* Light::Sun() {
    for (Light* light : RenderRegistry::All<Light>()) {
        if (light->Type() == LightType::Directional) return light;
    }
    return nullptr;
}

// Skips zero ranges; the lit shader divides by uPointRange.
Light* Light::ShiningPoint() {
    for (Light* light : RenderRegistry::All<Light>()) {
        if (light->Type() == LightType::Point && light->Intensity() > 0 && light->Range() > 0) return light;
    }
    return nullptr;
}

Vec3 Light::ToLight() const { return (-Node().Forward()).Normalized(); }

void Light::OnEnable() { RenderRegistry::Add(this); }
void Light::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
