/*
 * Makes the runner's materials on first use and keeps them in function-local statics, so later
 * calls return the same object. The shield look is derived from the body material, so asking for
 * the shield first builds the body as well.
 */
#include "scenes/runner/RunnerMaterials.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "scenes/FigureBuilder.h"
#include "scenes/runner/RunnerLook.h"

namespace scenes {

using engine::Color;

const std::shared_ptr<engine::Material>& RunnerBodyMaterial() {
    static const std::shared_ptr<engine::Material> material = FigureBodyMaterial("Runner Body", 0.25f);
    return material;
}

const std::shared_ptr<engine::Material>& RunnerShieldMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        // The body material is shared, so the shield's colours go on a clone; set on the body
        // itself, they would tint the unshielded runner too.
        auto m = RunnerBodyMaterial()->Clone();
        m->SetColor(engine::MaterialProperty::kBaseColor, Color::Hex(0xc8f4ff));
        m->SetColor(engine::MaterialProperty::kEmissionColor, Color::Hex(0x1f5f8f));
        m->SetFloat(engine::MaterialProperty::kSmoothness, 0.8f);
        return m;
    }();
    return material;
}

namespace runner {

const std::shared_ptr<engine::Material>& ScooterGlowMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Runner Scooter Glow", Look::JetGlow);
        m->SetLit(false);
        return m;
    }();
    return material;
}

}  // namespace runner

}  // namespace scenes
