/*
 * Builds the inactive template objects for coins, pickups and the coin arc. Coins and pickups
 * follow one pattern: a tagged root on the collectable layer, a trigger sphere, the game
 * component, then visuals made from meshes that are cached by name. The arc has no collider or
 * look; it is a parent whose child positions hold the path. The arc's heights come from the
 * runner's jump height and its z values from the spawn tile size, so changing either constant
 * reshapes it.
 */
#include "scenes/world/CollectableTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "game/world/Coin.h"
#include "game/world/PowerUpType.h"
#include "game/world/Rotate.h"
#include "scenes/world/Palette.h"
#include "scenes/world/PropMesh.h"
#include "scenes/world/WorldTuning.h"

#include <cmath>

namespace scenes {

using engine::Vec3;
using game::EPowerUpType;
namespace P = Palette;

namespace {

constexpr float kCoinRadius = 0.5f;   // the collider
constexpr float kPickupRadius = 0.8f;
constexpr int kArcPoints = 9;
// Nine points make eight steps, so the arc covers 9.6 units, from z -0.5 to 9.1 once the spawner
// has added its share.
constexpr float kArcStep = 1.2f;      // along z between arc points
constexpr float kArcFirstZ = -0.5f;   // clear of the box test before the obstacle

// One material is shared by every coin visual, single and half alike, so changing a property on it
// changes them all.
std::shared_ptr<engine::Material> CoinMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Coin", engine::Color::White());
        m->SetColor(engine::MaterialProperty::kEmissionColor, engine::Color::Hex(0x4a3000));
        m->SetFloat(engine::MaterialProperty::kSmoothness, 0.8f);
        return m;
    }();
    return material;
}

// The 90 degree turn about x makes the discs stand upright and face along z. Thickness grows from
// 0.12 to 0.14 to 0.16, so each inner layer stands 0.01 proud on both sides and its surface never
// coincides with the one beneath it.
void CoinFace(PropMesh& m, float radius) {
    m.Cylinder({}, radius, 0.12f, P::Gold, {90, 0, 0});
    m.Cylinder({0, 0, 0}, radius * 0.72f, 0.14f, P::GoldDeep, {90, 0, 0});
    m.Box({0, 0, 0}, {radius * 0.25f, radius * 0.9f, 0.16f}, P::Gold);
}

void PickupLook(PropMesh& m, EPowerUpType type) {
    m.Cylinder({0, -0.7f, 0}, 0.55f, 0.06f, P::Lamp);
    switch (type) {
        case EPowerUpType::Magnet:
            m.Box({-0.3f, 0.05f, 0}, {0.22f, 0.8f, 0.3f}, P::BarrierRed);
            m.Box({0.3f, 0.05f, 0}, {0.22f, 0.8f, 0.3f}, P::BarrierRed);
            m.Box({0, -0.4f, 0}, {0.82f, 0.22f, 0.3f}, P::BarrierRed);
            m.Box({-0.3f, 0.5f, 0}, {0.22f, 0.18f, 0.3f}, P::Steel);
            m.Box({0.3f, 0.5f, 0}, {0.22f, 0.18f, 0.3f}, P::Steel);
            break;
        case EPowerUpType::CoinDouble:
            // The two discs meet at z = 0 without overlapping: the gold one fills 0 to 0.1, the
            // darker one -0.1 to 0. The cross spans -0.13 to -0.11, which keeps it just clear of
            // the darker disc's face.
            m.Cylinder({-0.18f, 0.05f, 0.05f}, 0.38f, 0.1f, P::Gold, {90, 0, 0});
            m.Cylinder({0.18f, 0.05f, -0.05f}, 0.38f, 0.1f, P::GoldDeep, {90, 0, 0});
            m.Box({0.18f, 0.05f, -0.12f}, {0.35f, 0.08f, 0.02f}, P::BarrierWhite, {0, 0, 45});
            m.Box({0.18f, 0.05f, -0.12f}, {0.35f, 0.08f, 0.02f}, P::BarrierWhite, {0, 0, -45});
            break;
        case EPowerUpType::Shield:
            m.Sphere({0, 0.05f, 0}, 0.45f, P::Glass);
            m.BevelBox({0, 0.05f, -0.1f}, {0.5f, 0.6f, 0.2f}, P::CarBlue, 0.08f);
            m.Box({0, 0.1f, -0.21f}, {0.08f, 0.35f, 0.02f}, P::BarrierWhite);
            break;
        case EPowerUpType::Scooter:
        // None shares the scooter's look, so the template has a body for that value too.
        case EPowerUpType::None:
            m.BevelBox({0, -0.25f, 0}, {0.4f, 0.12f, 1.0f}, P::SlateBlue, 0.05f);
            m.Box({0, 0.15f, -0.42f}, {0.08f, 0.8f, 0.08f}, P::SteelDark);
            m.Box({0, 0.55f, -0.42f}, {0.6f, 0.08f, 0.08f}, P::SteelDark);
            for (float z : {-0.4f, 0.4f}) m.Cylinder({0, -0.38f, z}, 0.14f, 0.1f, P::Lamp, {0, 0, 90});
            break;
    }
}

}  // namespace

// Serves as the mesh cache key in BuildPickup as well, so two types must never give the same text
// or they would share one look.
std::string PickupTemplateName(EPowerUpType type) { return "World/Pickup/" + std::string(game::ToString(type)); }

// The Coin component is added before the visuals because its _halfOffset places the two halves,
// and its pointers are then set to the finished children.
engine::SceneObject& BuildCoin(engine::SceneObject* parent) {
    engine::SceneObject& root = engine::SceneObject::Create("Coin", parent);
    root.SetTag("Coin");
    root.SetLayer(kCollectableLayer);
    root.AddComponent<engine::SphereCollider>(kCoinRadius).SetTrigger(true);
    auto& coin = root.AddComponent<game::Coin>();

    engine::Mesh& single = CachedMesh("World/Coin/Single", [](PropMesh& m) { CoinFace(m, 0.42f); });
    engine::Mesh& half = CachedMesh("World/Coin/Half", [](PropMesh& m) { CoinFace(m, 0.32f); });
    coin._singleCoin = &AddVisual(root, "Single", single, CoinMaterial());
    engine::SceneObject& pair = engine::SceneObject::Create("Double", &root);
    // The halves sit at equal distances on either side of the root, so the pair stays centred on
    // the collider.
    AddVisual(pair, "Half 0", half, CoinMaterial(), coin._halfOffset * -1.0f);
    AddVisual(pair, "Half 1", half, CoinMaterial(), coin._halfOffset);
    coin._doubleCoinContainer = &pair;
    FadeWhenPassed(root);
    // The single look stays active under the inactive root, so a coin that is switched on shows as
    // a single one until the pair is enabled.
    pair.SetActive(false);
    root.SetActive(false);
    return root;
}

// Uses a wider trigger than a coin, 0.8 against 0.5, and records the type on the component, since
// the tag is the same for all pickups.
engine::SceneObject& BuildPickup(EPowerUpType type, engine::SceneObject* parent) {
    engine::SceneObject& root = engine::SceneObject::Create(std::string(game::ToString(type)) + " Pickup", parent);
    root.SetTag("PowerUp");
    root.SetLayer(kCollectableLayer);
    root.AddComponent<engine::SphereCollider>(kPickupRadius).SetTrigger(true);
    root.AddComponent<game::PowerUpType>().Type = type;
    engine::Mesh& look = CachedMesh(PickupTemplateName(type), [type](PropMesh& m) { PickupLook(m, type); });
    // The look spins on the spot, so a pickup reads as something to take, not as a prop.
    AddVisual(root, "Look", look, WorldMaterial()).AddComponent<game::Rotate>();
    FadeWhenPassed(root);
    root.SetActive(false);
    return root;
}

engine::SceneObject& BuildCoinArc(engine::SceneObject* parent) {
    engine::SceneObject& arc = engine::SceneObject::Create("CoinArc", parent);
    const float tileZ = kCoinSpawnTileSize.z;
    for (int j = 0; j < kArcPoints; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(kArcPoints - 1);
        // 4u(1 - u) is a parabola that is 0 at both ends and 1 in the middle: j = 0 and 8 lie at
        // height 0, j = 2 at three quarters of the jump height, j = 4 at its full height.
        const float height = kRunnerJumpHeight * 4.0f * u * (1.0f - u);
        // The spawner adds tile z x j x 0.1 to each point; the authored z leaves that out.
        const float z = kArcFirstZ + kArcStep * static_cast<float>(j) - tileZ * static_cast<float>(j) * 0.1f;
        // Each z is corrected for its own j, so the children must keep this order; for j = 4 the
        // spawner's addition brings z back to -0.5 + 4.8 = 4.3.
        engine::SceneObject::Create("Point " + std::to_string(j), &arc).Node().SetLocalPosition({0, height, z});
    }
    arc.SetActive(false);
    return arc;
}

}  // namespace scenes
