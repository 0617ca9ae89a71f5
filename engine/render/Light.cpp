#include "engine/render/Light.h"

#include "engine/core/PositionNode.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Light::~Light() { RenderRegistry::Remove(this); }

Light* Light::Sun() {
    const auto& lights = RenderRegistry::All<Light>();
    return lights.empty() ? nullptr : lights.front();
}

Vec3 Light::ToLight() const { return (-Node().Forward()).Normalized(); }

void Light::OnEnable() { RenderRegistry::Add(this); }
void Light::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
