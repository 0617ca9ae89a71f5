/*
 * Supplies the shared parts of a figure: mesh lookup by name prefix, a body material and a blob
 * shadow. An empty lookup result tells the caller that the meshes are not registered yet.
 * AddBlobShadow makes the shadow object, draws it with the one material from BlobShadowMaterial
 * and wires it to a follow component on the owner.
 */
#include "scenes/FigureBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/run/PlayerShadowFollow.h"

#include <utility>

namespace scenes {

using engine::Color;

std::optional<FigureMeshes> RegisteredFigureMeshes(std::string_view name) {
    const std::string prefix = std::string(name) + "/";
    // Only the torso is tested, so whoever registers a figure has to register all seven parts
    // under the prefix.
    if (!engine::MeshLibrary::Contains(prefix + "Torso")) return std::nullopt;
    FigureMeshes m;
    m.pelvis = engine::MeshLibrary::Get(prefix + "Pelvis");
    m.torso = engine::MeshLibrary::Get(prefix + "Torso");
    m.head = engine::MeshLibrary::Get(prefix + "Head");
    m.upperArm = engine::MeshLibrary::Get(prefix + "UpperArm");
    m.lowerArm = engine::MeshLibrary::Get(prefix + "LowerArm");
    m.thigh = engine::MeshLibrary::Get(prefix + "Thigh");
    m.shin = engine::MeshLibrary::Get(prefix + "Shin");
    return m;
}

std::shared_ptr<engine::Material> FigureBodyMaterial(std::string name, float smoothness) {
    auto m = engine::Material::Create(std::move(name), Color::White());
    m->SetFloat(engine::MaterialProperty::kSmoothness, smoothness);
    return m;
}

const std::shared_ptr<engine::Material>& BlobShadowMaterial() {
    // Made on the first call and then reused, so a change to it reaches every shadow that draws
    // with it.
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Blob Shadow", Color::Hex(0x10121c));
        // Both glow colours are white and differ only in alpha, so the texture shapes the opacity
        // while the material's colour gives the dark tint.
        m->SetTexture(engine::MaterialProperty::kBaseMap,
                      engine::TextureFactory::RadialGlow(64, Color::White(), Color::White().WithAlpha(0), 1.6f));
        m->SetBlend(engine::BlendMode::Alpha);
        m->SetLit(false);
        return m;
    }();
    return material;
}

game::PlayerShadowFollow& AddBlobShadow(engine::SceneObject& owner, engine::SceneObject& groundCheck, std::string name,
                                        engine::Vec3 scale, float groundedAlpha) {
    engine::SceneObject& shadow = engine::SceneObject::Create(std::move(name), &owner);
    shadow.Node().SetLocalScale(scale);
    auto& renderer = shadow.AddComponent<engine::MeshRenderer>("Plane", BlobShadowMaterial());
    auto& follow = owner.AddComponent<game::PlayerShadowFollow>();
    follow.GroundCheck = &groundCheck;
    follow.PlayerShadow = &shadow;
    follow._shadowRenderer = &renderer;
    follow._playerGroundedShadowAlphaValue = groundedAlpha;
    follow._playerJumpedShadowAlphaValue = 0.15f;
    // Lifted slightly so that the flat plane does not flicker against the ground it lies on.
    follow._shadowPositionOffset = {0, 0.02f, 0};
    return follow;
}

}  // namespace scenes
