/*
 * Holds the table of obstacle variants and turns its rows into scene objects for play and into
 * plain shapes for the level check. A row names its type, the places it avoids and a function that
 * draws its look; the colliders are looked up by type instead. Both BuildObstacle and
 * ObstacleShapes read the same table and the same colliders, which keeps the check in step with
 * what is built. Looks do not affect collision, so resizing one means comparing it with its type's
 * box by hand.
 */
#include "scenes/world/ObstacleCatalogue.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Obstacle.h"
#include "scenes/world/Palette.h"
#include "scenes/world/PropMesh.h"
#include "scenes/world/WorldTuning.h"

#include <map>

namespace scenes {

using engine::Vec3;
using game::EObstacleTypes;
using game::EPlatformTypes;
namespace P = Palette;

namespace {

// These are lists of platforms to avoid, so each holds the opposite of its name: the stations-only
// list names the road types. A new platform type is allowed for every variant until it is added to
// the right list.
const std::vector<EPlatformTypes> kStationsOnly = {EPlatformTypes::Road, EPlatformTypes::Crossing,
                                                   EPlatformTypes::Highway};
const std::vector<EPlatformTypes> kRoadsOnly = {EPlatformTypes::Station, EPlatformTypes::StationRoofless};

// Solid and Volume differ only in the trigger flag, which BuildObstacle passes on to the collider.
game::CheckBox Solid(Vec3 min, Vec3 max) { return {min, max, false}; }
game::CheckBox Volume(Vec3 min, Vec3 max) { return {min, max, true}; }

// --- Looks ------------------------------------------------------------------------------------

void Kiosk(PropMesh& m) {
    // Looks are drawn around the ground point under the tile centre, with details on the -z side.
    // Here the body front is at z = -0.9 and the glass at -0.91, a small gap that keeps the two
    // surfaces from flickering. The sign tops out at 3.2, the height of the Block1Tile box.
    m.BevelBox({0, 1.3f, 0}, {1.8f, 2.6f, 1.8f}, P::Cream, 0.1f);
    m.Box({0, 2.72f, 0}, {2.0f, 0.24f, 2.0f}, P::Brick);
    m.Quad({0, 1.65f, -0.91f}, {1.3f, 0.8f}, P::Glass);
    m.Box({0, 1.15f, -1.0f}, {1.5f, 0.08f, 0.3f}, P::Wood);
    m.Box({0, 3.0f, -0.2f}, {1.7f, 0.4f, 0.1f}, P::SafetyOrange);
}

void VendingPair(PropMesh& m) {
    for (int side = -1; side <= 1; side += 2) {
        // Each machine is 0.88 wide and centred 0.47 from the middle, so they span 0.03 to 0.91 on
        // either side and leave a gap of 0.06.
        const float x = 0.47f * static_cast<float>(side);
        m.BevelBox({x, 1.15f, 0}, {0.88f, 2.3f, 0.95f}, side < 0 ? P::CarRed : P::CarBlue, 0.06f);
        m.Quad({x, 1.45f, -0.48f}, {0.6f, 1.1f}, P::Glass);
        m.Box({x, 0.45f, -0.49f}, {0.5f, 0.18f, 0.04f}, P::Dark);
    }
    m.Box({0, 2.4f, 0}, {1.9f, 0.1f, 1.0f}, P::SteelDark);
}

void RoadworksSkip(PropMesh& m) {
    m.BevelBox({0, 0.75f, 0}, {1.9f, 1.5f, 1.9f}, P::Taxi, 0.1f);
    m.Box({0, 1.45f, 0}, {1.6f, 0.1f, 1.6f}, P::Gravel);
    m.Box({-0.7f, 2.0f, -0.6f}, {0.08f, 1.2f, 0.08f}, P::Steel);
    m.Box({0.7f, 2.0f, -0.6f}, {0.08f, 1.2f, 0.08f}, P::Steel);
    m.Box({0, 2.45f, -0.62f}, {1.7f, 0.9f, 0.06f}, P::SafetyOrange);
    m.Box({0, 2.45f, -0.66f}, {1.0f, 0.18f, 0.02f}, P::BarrierWhite, {0, 0, 30});
}

void CrateStack(PropMesh& m) {
    m.Box({0, 0.5f, 0}, {1.8f, 1.0f, 1.8f}, P::Wood);
    // The crates rest on one another at heights 1.0 and 2.0. Turned by 12 degrees and shifted by
    // 0.05, this one reaches about 0.91 from the centre, still inside the 0.95 of the collider.
    m.Box({0.05f, 1.5f, 0.05f}, {1.45f, 1.0f, 1.45f}, P::Wood, {0, 12, 0});
    m.Box({-0.05f, 2.45f, 0}, {1.05f, 0.9f, 1.05f}, P::Terracotta, {0, -8, 0});
    m.Box({0, 1.0f, -0.91f}, {1.7f, 0.08f, 0.02f}, P::Trunk);
}

void LuggageTrolley(PropMesh& m) {
    m.Box({0, 0.22f, 0}, {1.6f, 0.1f, 1.1f}, P::Steel);
    for (int i = 0; i < 4; ++i) {
        // i < 2 picks the side and i % 2 the end, so the four values give the four corners: i = 1
        // is x -0.65, z 0.45. The 90 degree turn about z lays the axles across the track.
        m.Cylinder({i < 2 ? -0.65f : 0.65f, 0.1f, i % 2 ? 0.45f : -0.45f}, 0.1f, 0.08f, P::Tyre, {0, 0, 90});
    }
    m.BevelBox({-0.4f, 0.5f, 0}, {0.7f, 0.45f, 1.0f}, P::CarBlue, 0.06f);
    m.BevelBox({0.38f, 0.46f, 0.05f}, {0.62f, 0.36f, 0.85f}, P::BarrierRed, 0.06f);
    m.Box({0.8f, 0.5f, 0}, {0.06f, 0.4f, 1.0f}, P::SteelDark);
}

void LowBarrier(PropMesh& m) {
    for (int i = 0; i < 6; ++i) {
        // Six pieces of 0.3 centred from -0.75 to 0.75 cover -0.9 to 0.9, exactly the collider's
        // width.
        m.Box({-0.75f + 0.3f * static_cast<float>(i), 0.5f, 0}, {0.3f, 0.28f, 0.18f}, i % 2 ? P::BarrierWhite : P::BarrierRed);
    }
    m.Box({-0.82f, 0.3f, 0}, {0.1f, 0.6f, 0.9f}, P::SteelDark);
    m.Box({0.82f, 0.3f, 0}, {0.1f, 0.6f, 0.9f}, P::SteelDark);
    m.Sphere({-0.82f, 0.68f, 0}, 0.07f, P::SafetyOrange);
}

void Planter(PropMesh& m) {
    m.BevelBox({0, 0.28f, 0}, {1.7f, 0.56f, 1.1f}, P::ConcreteDark, 0.06f);
    m.Box({0, 0.57f, 0}, {1.5f, 0.04f, 0.9f}, P::Trunk);
    m.Sphere({-0.5f, 0.62f, 0.05f}, 0.22f, P::Foliage);
    m.Sphere({0.1f, 0.6f, -0.1f}, 0.2f, P::GrassDark);
    m.Sphere({0.55f, 0.62f, 0.1f}, 0.2f, P::Foliage);
}

void BenchRow(PropMesh& m) {
    // Centred at x = 1.1 to reach over the lane on the right, from -0.85 to 3.05. The second lane
    // is written into the numbers here, while the Jump1x2 collider uses kLaneSize, so a change of
    // lane width has to be carried into this look and PipeStack by hand.
    m.Box({1.1f, 0.45f, 0}, {3.9f, 0.1f, 0.7f}, P::Wood);
    m.Box({1.1f, 0.62f, 0.3f}, {3.9f, 0.14f, 0.08f}, P::Wood);
    for (float x : {-0.7f, 1.1f, 2.9f}) m.Box({x, 0.22f, 0}, {0.1f, 0.44f, 0.6f}, P::SteelDark);
}

void PipeStack(PropMesh& m) {
    m.Cylinder({1.1f, 0.34f, -0.3f}, 0.33f, 3.9f, P::SafetyOrange, {0, 0, 90});
    m.Cylinder({1.1f, 0.34f, 0.32f}, 0.33f, 3.9f, P::Steel, {0, 0, 90});
    m.Box({-0.7f, 0.15f, 0}, {0.2f, 0.3f, 1.2f}, P::Wood);
    m.Box({2.9f, 0.15f, 0}, {0.2f, 0.3f, 1.2f}, P::Wood);
}

void BaggageCart(PropMesh& m) {
    // The bed is shifted to z = 1.05 to fill two rows: it runs from -0.9 to 3.0, just inside the
    // Jump2x1 box of -0.95 to 3.05.
    m.Box({0, 0.3f, 1.05f}, {1.7f, 0.12f, 3.9f}, P::SteelDark);
    for (float z : {-0.6f, 2.7f}) {
        m.Cylinder({-0.7f, 0.14f, z}, 0.14f, 0.1f, P::Tyre, {0, 0, 90});
        m.Cylinder({0.7f, 0.14f, z}, 0.14f, 0.1f, P::Tyre, {0, 0, 90});
    }
    m.BevelBox({0, 0.52f, 0.1f}, {1.4f, 0.32f, 1.3f}, P::Wood, 0.05f);
    m.BevelBox({-0.3f, 0.5f, 1.7f}, {0.8f, 0.28f, 1.0f}, P::CarGreen, 0.05f);
    m.BevelBox({0.4f, 0.48f, 2.6f}, {0.7f, 0.24f, 0.6f}, P::Terracotta, 0.05f);
    m.Box({0, 0.45f, -0.95f}, {1.7f, 0.3f, 0.06f}, P::SafetyOrange);
}

void RoadDivider(PropMesh& m) {
    m.BevelBox({0, 0.3f, 1.05f}, {1.7f, 0.6f, 3.9f}, P::ConcreteDark, 0.08f);
    for (int i = 0; i < 4; ++i) {
        // The stripes stand at z = -0.92, in front of the block's face at -0.9, so they are not
        // buried in it.
        m.Quad({-0.6f + 0.4f * static_cast<float>(i), 0.3f, -0.92f}, {0.28f, 0.4f}, P::SafetyOrange, {0, 0, 35.0f});
    }
    m.Box({0, 0.61f, 1.05f}, {0.3f, 0.02f, 3.6f}, P::Taxi);
}

void TurnstileBar(PropMesh& m) {
    m.Box({-0.92f, 0.5f, 0}, {0.14f, 1.0f, 0.3f}, P::SteelDark);
    m.Box({0.92f, 0.5f, 0}, {0.14f, 1.0f, 0.3f}, P::SteelDark);
    for (int i = 0; i < 6; ++i) {
        // The bar spans heights 0.83 to 0.97, just under the 1.0 top of the SlideJump volume, so
        // what the player sees matches the height to be jumped.
        m.Box({-0.75f + 0.3f * static_cast<float>(i), 0.9f, 0}, {0.3f, 0.14f, 0.12f}, i % 2 ? P::Dark : P::PlatformEdge);
    }
    m.Sphere({-0.92f, 1.05f, 0}, 0.08f, P::SignalRed);
}

void BarrierArm(PropMesh& m) {
    m.Box({-0.95f, 0.55f, 0}, {0.26f, 1.1f, 0.26f}, P::BarrierWhite);
    m.Box({-1.1f, 0.9f, 0}, {0.3f, 0.3f, 0.3f}, P::Dark);
    for (int i = 0; i < 6; ++i) {
        // Each piece is a 0.3 long cylinder laid along x; together they run from -0.85 to 0.95,
        // from the post to the rest on the far side.
        m.Cylinder({-0.7f + 0.3f * static_cast<float>(i), 0.9f, 0}, 0.07f, 0.3f, i % 2 ? P::BarrierWhite : P::BarrierRed,
                   {0, 0, 90});
    }
    m.Box({0.95f, 0.35f, 0}, {0.1f, 0.7f, 0.1f}, P::Steel);
}

void SignGantry(PropMesh& m) {
    m.Box({-0.95f, 1.6f, 0}, {0.12f, 3.2f, 0.12f}, P::Steel);
    m.Box({0.95f, 1.6f, 0}, {0.12f, 3.2f, 0.12f}, P::Steel);
    m.Box({0, 3.15f, 0}, {2.05f, 0.14f, 0.14f}, P::SteelDark);
    // The board's lower edge is at 2.35 - 0.55 = 1.8, but the SlideOnly volume starts at the
    // ground. The visible opening therefore lets nobody through by itself; a slide passes because
    // it ignores triggers.
    m.BevelBox({0, 2.35f, 0}, {1.8f, 1.1f, 0.16f}, P::RoofTrim, 0.04f);
    m.Quad({0, 2.45f, -0.09f}, {1.5f, 0.32f}, P::Lamp);
    m.Quad({0, 2.05f, -0.09f}, {1.1f, 0.22f}, P::PlatformEdge);
}

void HeightBarrier(PropMesh& m) {
    m.Box({-0.95f, 1.4f, 0}, {0.16f, 2.8f, 0.16f}, P::SteelDark);
    m.Box({0.95f, 1.4f, 0}, {0.16f, 2.8f, 0.16f}, P::SteelDark);
    for (int i = 0; i < 7; ++i) {
        // Seven pieces centred from -0.9 to 0.9 reach 1.05 on each side, covering both posts.
        // Their lower edge is at 1.37.
        m.Box({-0.9f + 0.3f * static_cast<float>(i), 1.55f, 0}, {0.3f, 0.36f, 0.3f}, i % 2 ? P::BarrierWhite : P::BarrierRed);
    }
    m.Box({0, 2.55f, 0}, {1.4f, 0.5f, 0.08f}, P::Taxi);
    m.Box({0, 2.55f, -0.05f}, {0.9f, 0.12f, 0.02f}, P::Dark);
}

}  // namespace

// Each row gives name, type, lanes to avoid, platforms to avoid and look; an empty list avoids
// nothing. Names must be unique because they key the template name and the mesh. Apart from
// Block1Tile and Jump1x1, a type has just one variant for stations and one for roads, so removing
// a row leaves that type without a variant there.
const std::vector<ObstacleVariant>& ObstacleVariants() {
    static const std::vector<ObstacleVariant> variants = {
        {"Kiosk", EObstacleTypes::Block1Tile, {}, kStationsOnly, Kiosk},
        {"VendingPair", EObstacleTypes::Block1Tile, {}, kStationsOnly, VendingPair},
        {"RoadworksSkip", EObstacleTypes::Block1Tile, {}, kRoadsOnly, RoadworksSkip},
        {"CrateStack", EObstacleTypes::Block1Tile, {}, {}, CrateStack},
        {"LuggageTrolley", EObstacleTypes::Jump1x1, {}, kStationsOnly, LuggageTrolley},
        {"LowBarrier", EObstacleTypes::Jump1x1, {}, kRoadsOnly, LowBarrier},
        {"Planter", EObstacleTypes::Jump1x1, {}, {}, Planter},
        {"BenchRow", EObstacleTypes::Jump1x2, {3}, kStationsOnly, BenchRow},
        {"PipeStack", EObstacleTypes::Jump1x2, {3}, kRoadsOnly, PipeStack},
        {"BaggageCart", EObstacleTypes::Jump2x1, {}, kStationsOnly, BaggageCart},
        {"RoadDivider", EObstacleTypes::Jump2x1, {}, kRoadsOnly, RoadDivider},
        {"TurnstileBar", EObstacleTypes::SlideJump, {}, kStationsOnly, TurnstileBar},
        {"BarrierArm", EObstacleTypes::SlideJump, {}, kRoadsOnly, BarrierArm},
        {"SignGantry", EObstacleTypes::SlideOnly, {}, kStationsOnly, SignGantry},
        {"HeightBarrier", EObstacleTypes::SlideOnly, {}, kRoadsOnly, HeightBarrier},
    };
    return variants;
}

// Boxes are given as min and max corners relative to the obstacle's root. Jump1x2 widens the basic
// box by one lane to the right, and Jump2x1 deepens it by a row of 2.1, to z = 3.05. A type
// without an entry gets a shared empty list, so the returned reference stays valid for the whole
// process.
const std::vector<game::CheckBox>& ObstacleColliders(EObstacleTypes type) {
    static const std::map<EObstacleTypes, std::vector<game::CheckBox>> colliders = {
        {EObstacleTypes::Block1Tile, {Solid({-0.95f, 0, -0.95f}, {0.95f, 3.2f, 0.95f})}},
        {EObstacleTypes::Jump1x1, {Solid({-0.9f, 0, -0.6f}, {0.9f, 0.7f, 0.6f})}},
        {EObstacleTypes::Jump1x2, {Solid({-0.9f, 0, -0.6f}, {kLaneSize + 0.9f, 0.7f, 0.6f})}},
        {EObstacleTypes::Jump2x1, {Solid({-0.9f, 0, -0.95f}, {0.9f, 0.7f, 2.1f + 0.95f})}},
        {EObstacleTypes::SlideJump, {Volume({-0.95f, 0, -0.3f}, {0.95f, 1.0f, 0.3f})}},
        {EObstacleTypes::SlideOnly, {Volume({-0.95f, 0, -0.3f}, {0.95f, 5.0f, 0.3f})}},
    };
    static const std::vector<game::CheckBox> none;
    const auto it = colliders.find(type);
    return it == colliders.end() ? none : it->second;
}

const std::string& ObstacleTemplateName(const ObstacleVariant& variant) {
    // Every obstacle built finds its mesh by this name, many times per scene load: the name is
    // made the first time and kept, so a build allocates none.
    static std::map<std::string, std::string, std::less<>> names;
    // std::less<> lets the map be searched with the string_view directly, without building a
    // string. Map entries do not move when others are added, so references handed out earlier
    // remain good.
    auto it = names.find(variant.Name);
    if (it == names.end()) it = names.emplace(variant.Name, "World/Obstacle/" + std::string(variant.Name)).first;
    return it->second;
}

// Copies the variant's rules onto the Obstacle component and adds one box collider per box of its
// type, all on the root itself.
engine::SceneObject& BuildObstacle(const ObstacleVariant& variant, engine::SceneObject* parent) {
    engine::SceneObject& root = engine::SceneObject::Create(std::string(variant.Name), parent);
    root.SetLayer(kObstacleLayer);
    game::Obstacle& obstacle = root.AddComponent<game::Obstacle>();
    obstacle._eType = variant.Type;
    obstacle._lanesToAvoid.assign(variant.LanesToAvoid.begin(), variant.LanesToAvoid.end());
    obstacle._avoidPlatformTypes.assign(variant.AvoidPlatformTypes.begin(), variant.AvoidPlatformTypes.end());
    for (const game::CheckBox& box : ObstacleColliders(variant.Type)) {
        // The collider takes a size and a centre, so the corners are converted: Jump2x1 becomes
        // size 1.8 x 0.7 x 4.0 centred at (0, 0.35, 1.05).
        auto& collider = root.AddComponent<engine::BoxCollider>(box.Max - box.Min, (box.Min + box.Max) * 0.5f);
        collider.SetTrigger(box.IsTrigger);
    }
    // The look is drawn by the root itself: one object per obstacle keeps switching them cheap.
    engine::Mesh& look = CachedMesh(ObstacleTemplateName(variant), [&](PropMesh& m) { variant.BuildLook(m); });
    root.AddComponent<engine::MeshRenderer>(&look, WorldMaterial());
    FadeWhenPassed(root);
    root.SetActive(false);
    return root;
}

// Returns fresh copies in table order, so the caller may alter them without touching the
// catalogue.
std::vector<game::ObstacleShape> ObstacleShapes() {
    std::vector<game::ObstacleShape> shapes;
    for (const ObstacleVariant& v : ObstacleVariants()) {
        shapes.push_back({std::string(v.Name), v.Type, v.LanesToAvoid, v.AvoidPlatformTypes, ObstacleColliders(v.Type)});
    }
    return shapes;
}

}  // namespace scenes
