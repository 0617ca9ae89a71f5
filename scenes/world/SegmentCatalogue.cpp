/*
 * Turns short segment plans into pieces of track: scenery, ground, triggers, brand holders and
 * fixed or driving obstacles. BuildSegment asks SceneryOf for the plan's meshes, which are
 * modelled on the first request and shared by later segments of the same name, then creates the
 * objects that are each segment's own. SegmentShapeOf describes the same plan as plain boxes
 * without creating objects. Both read AttachedColliders, LaneX, LengthOf and DriveSeconds, so the
 * built track and its description agree as long as changes are made there. In a segment's space z
 * runs from 0 to its length, x is 0 in the middle lane and G is the height of the running surface.
 */
#include "scenes/world/SegmentCatalogue.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/BrandingHolders.h"
#include "game/world/FadeOnCameraNear.h"
#include "game/world/MovingObstacle.h"
#include "game/world/PlatformSegment.h"
#include "game/world/PlatformVisibleTrigger.h"
#include "scenes/world/ObstacleCatalogue.h"
#include "scenes/world/Palette.h"
#include "scenes/world/PropMesh.h"
#include "scenes/world/SoundTrigger.h"
#include "scenes/world/WorldTuning.h"

#include <cmath>
#include <map>

namespace scenes {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using game::EBrandingType;
using game::EPlatformSections;
using game::EPlatformTypes;
namespace P = Palette;

namespace {

// Heights below are written as G plus or minus an offset, so the whole scenery follows the ground
// height.
constexpr float G = kGroundHeight;
constexpr float kTrainTrackStation = 5.0f;
constexpr float kTrainTrackOther = 5.5f;

// Position is the centre of the board in the segment's space, also for a board on an overhead
// structure. BuildSegment turns it into the structure's space later.
struct Holder {
    EBrandingType type;
    Vec3 position;
    Vec2 size;
    Vec3 euler;  // the quad faces -z before turning
    int overhead = -1;  // the overhead structure it hangs on, if any
};

// A structure across the track above the runner (a name board, a footbridge, a sign gantry): an
// object of its own at `z`, with its pieces in its own space, that fades out as the camera comes
// up to it, so it never fills the top of the screen as the camera passes under it.
struct Overhead {
    float z = 0;
    PropMesh mesh;
};

// What a scenery builder fills: the lit mesh, the glowing mesh, the overhead structures and the
// brand holders.
struct Scenery {
    PropMesh solid;
    PropMesh glow;
    std::vector<Overhead> overhead;
    std::vector<Holder> holders;

    // Starts an overhead structure at `z`; its pieces are given in the segment's space.
    int BeginOverhead(float z) {
        // The caller gets an index and not a reference, because a later push_back may move the
        // structures. Holders keep the same index to name the structure they hang on.
        overhead.push_back({z, {}});
        return static_cast<int>(overhead.size()) - 1;
    }
    void OverheadBox(int index, Vec3 centre, Vec3 size, Color color) {
        // Only z is shifted, since the structure's object stands at x 0 and y 0. The footbridge at
        // z 5 with a pane at z 4 stores that pane at z -1.
        overhead[static_cast<size_t>(index)].mesh.Box(centre - Vec3{0, 0, overhead[static_cast<size_t>(index)].z}, size, color);
    }
};

// A length of zero or less means the shared length, so read lengths through this function and not
// from the plan.
float LengthOf(const SegmentPlan& plan) { return plan.Length > 0 ? plan.Length : kSegmentLength; }
// Lanes are 0, 1 and 2: lane 0 lies one lane width towards -x, lane 1 at x 0, lane 2 one width
// towards +x.
float LaneX(int lane) { return kLaneSize * static_cast<float>(lane - 1); }

// Facing the track from its left side (+x) and from its right side (-x).
constexpr Vec3 kFaceRight{0, -90, 0};
// A quad faces -z unturned. Pieces on the -x side use kFaceRight to look towards the track, and
// pieces on the +x side use kFaceLeft.
constexpr Vec3 kFaceLeft{0, 90, 0};

// --- Pieces shared by several sceneries -----------------------------------------------------

void RailCorridor(Scenery& s, float length, float trackX) {
    // The layers overlap slightly so that no gap shows. The gravel's top is at G - 0.6, the
    // sleepers reach from G - 0.61 to G - 0.53, and the rails start at G - 0.54.
    s.solid.Box({trackX, G - 0.95f, length * 0.5f}, {4.2f, 0.7f, length}, P::Gravel);
    // Sleepers start half a step in, so the spacing carries on over a joint when the length is a
    // multiple of 2: with length 30 the last is at 29 and the next segment's first at 31.
    for (float z = 1.0f; z < length; z += 2.0f) s.solid.Box({trackX, G - 0.57f, z}, {2.4f, 0.08f, 0.45f}, P::Sleeper);
    for (float side : {-0.72f, 0.72f}) s.solid.Box({trackX + side, G - 0.48f, length * 0.5f}, {0.1f, 0.12f, length}, P::Rail);
}

void LampPost(Scenery& s, Vec3 base, float reach) {
    s.solid.Cylinder(base + Vec3{0, 2.4f, 0}, 0.08f, 4.8f, P::SteelDark);
    // The sign of reach picks the side the arm points to. A box needs a positive size, hence the
    // fabs, while the centre keeps the sign.
    s.solid.Box(base + Vec3{reach * 0.5f, 4.8f, 0}, {std::fabs(reach), 0.08f, 0.08f}, P::SteelDark);
    // The lamp goes to the glow mesh, which is drawn with the unlit material; post and arm stay in
    // the lit one.
    s.glow.Box(base + Vec3{reach, 4.7f, 0}, {0.5f, 0.12f, 0.3f}, P::Lamp);
}

void Tree(Scenery& s, Vec3 base, float size) {
    // The trunk ends at 1.8 times the size and the crown starts at 1.2 times the size, so the
    // trunk runs up into the leaves.
    s.solid.Cylinder(base + Vec3{0, 0.9f * size, 0}, 0.16f * size, 1.8f * size, P::Trunk);
    s.solid.Sphere(base + Vec3{0, 2.3f * size, 0}, 1.1f * size, P::Foliage);
    s.solid.Sphere(base + Vec3{0.5f * size, 2.9f * size, 0.3f}, 0.7f * size, P::GrassDark);
}

void Bench(Scenery& s, Vec3 base) {
    s.solid.Box(base + Vec3{0, 0.45f, 0}, {0.55f, 0.08f, 2.0f}, P::Wood);
    // The backrest is on the -x side, so a bench suits the left of the track and faces it.
    s.solid.Box(base + Vec3{-0.24f, 0.75f, 0}, {0.06f, 0.5f, 2.0f}, P::Wood);
    for (float dz : {-0.8f, 0.8f}) s.solid.Box(base + Vec3{0, 0.22f, dz}, {0.5f, 0.44f, 0.08f}, P::SteelDark);
}

// A building front along the track: storeys of windows, a shop front at street level.
void Building(Scenery& s, float faceX, float side, float z0, float z1, float height, Color wall, bool shop) {
    const float depth = 6.0f;
    // Side is -1 or 1 and points away from the track, so the block grows outwards from its front.
    // With faceX -6.4 and side -1 the centre is at -9.4 and the building covers -12.4 to -6.4.
    const float cx = faceX + side * depth * 0.5f;
    const float len = z1 - z0;
    s.solid.Box({cx, G + height * 0.5f, (z0 + z1) * 0.5f}, {depth, height, len}, wall);
    s.solid.Box({cx, G + height + 0.15f, (z0 + z1) * 0.5f}, {depth + 0.3f, 0.3f, len + 0.3f}, P::RoofTrim);
    // Windows sit 0.02 in front of the wall. In the same plane the two surfaces would flicker
    // against each other.
    const float faceOut = faceX - side * 0.02f;
    // The first row is centred 4 above the ground, clear of the shop front, and rows stop 0.8
    // below the top. A height of 9 gives rows at 4.0 and 6.6; a height of 12 adds one at 9.2.
    for (float y = 4.0f; y < height - 0.8f; y += 2.6f) {
        // Windows are 1.3 wide, so ending 0.9 before the corner leaves at least 0.25 of wall. A
        // front from 0 to 14.5 gets six, at 1.5 to 13.5.
        for (float z = z0 + 1.5f; z < z1 - 0.9f; z += 2.4f) {
            s.solid.Quad({faceOut, G + y, z}, {1.3f, 1.5f}, P::GlassDark, side < 0 ? kFaceRight : kFaceLeft);
        }
    }
    if (shop) {
        s.solid.Box({faceX - side * 0.25f, G + 2.9f, (z0 + z1) * 0.5f}, {0.5f, 0.15f, len - 0.6f}, P::RoofTrim);
        // The shop front is a brand holder, not part of the mesh. It is 1.4 shorter than the
        // building, so a building with a shop must be longer than that.
        s.holders.push_back({EBrandingType::Shop, {faceOut - side * 0.01f, G + 1.45f, (z0 + z1) * 0.5f}, {len - 1.4f, 2.5f},
                             side < 0 ? kFaceRight : kFaceLeft});
    }
}

void Sidewalk(Scenery& s, float length, float side) {
    // Covers 3.4 to 6.4 from the middle, where the building fronts begin. Its top is at G + 0.16,
    // level with the kerb, so things standing on it need that height in their base.
    s.solid.Box({side * 4.9f, G - 0.42f, length * 0.5f}, {3.0f, 1.16f, length}, P::Sidewalk);
    s.solid.Box({side * 3.45f, G + 0.08f, length * 0.5f}, {0.12f, 0.16f, length}, P::Kerb);
}

// --- Sceneries --------------------------------------------------------------------------------

void StationFloor(Scenery& s, float length) {
    // This slab covers x -3.4 to 3.4 and the next one -5.2 to -3.4, so they meet without
    // overlapping. Both have their top at G, where the ground collider has its own.
    s.solid.Box({0, G - 0.5f, length * 0.5f}, {6.8f, 1.0f, length}, P::Concrete);
    s.solid.Box({-4.3f, G - 0.5f, length * 0.5f}, {1.8f, 1.0f, length}, P::Concrete);
    // Painted lines are thin boxes resting on the floor and rising 0.02 above it, which keeps them
    // from flickering against the slab.
    s.solid.Box({3.3f, G + 0.01f, length * 0.5f}, {0.3f, 0.02f, length}, P::PlatformEdge);
    s.solid.Box({-3.3f, G + 0.01f, length * 0.5f}, {0.3f, 0.02f, length}, P::Tactile);
    // The upright face of the platform edge, from G down to G - 1.5 on the side of the rails.
    s.solid.Box({3.5f, G - 0.75f, length * 0.5f}, {0.2f, 1.5f, length}, P::ConcreteDark);
}

void StationScenery(const SegmentPlan& plan, Scenery& s) {
    const float L = LengthOf(plan);
    StationFloor(s, L);
    RailCorridor(s, L, kTrainTrackStation);
    s.solid.Box({-5.4f, G + 3.0f, L * 0.5f}, {0.4f, 6.0f, L}, P::Cream);
    s.solid.Box({-5.18f, G + 0.4f, L * 0.5f}, {0.05f, 0.8f, L}, P::Brick);
    // The roof stands on pillars beside the track and covers the train track too.
    const float roofFrom = plan.Section == EPlatformSections::Start ? 6.0f : 0.0f;
    // The roof is shortened only at the outer ends of a station: Start leaves the first 6 open and
    // Exit ends at 22. A Loop is roofed from end to end, so neighbours join up.
    const float roofTo = plan.Section == EPlatformSections::Exit ? 22.0f : L;
    // Spans x -5.5 to 7.9, from the back wall to the far pillars. Its underside is at about G +
    // 6.13 and the pillars end at G + 6.2, so they reach into it.
    s.solid.Box({1.2f, G + 6.3f, (roofFrom + roofTo) * 0.5f}, {13.4f, 0.35f, roofTo - roofFrom}, P::Roof);
    // Seen from a scooter's flight the roof is a gravelled flat roof, not a pale band.
    s.solid.Box({1.2f, G + 6.49f, (roofFrom + roofTo) * 0.5f}, {13.0f, 0.04f, roofTo - roofFrom - 0.3f}, P::Gravel);
    for (float z : {roofFrom, roofTo}) s.solid.Box({1.2f, G + 6.1f, z}, {13.6f, 0.35f, 0.3f}, P::RoofTrim);
    int pillar = 0;
    // Half a step at the start keeps pillars evenly spaced over joints. A Loop of length 30 has
    // them at 3.75, 11.25, 18.75 and 26.25, and the next segment goes on at 33.75. Start begins at
    // 6, so its first is at 9.75.
    for (float z = roofFrom + 3.75f; z < roofTo; z += 7.5f, ++pillar) {
        s.solid.Box({-4.4f, G + 3.1f, z}, {0.5f, 6.2f, 0.5f}, P::Pillar);
        s.solid.Box({7.9f, G + 3.1f, z}, {0.5f, 6.2f, 0.5f}, P::Pillar);
        s.glow.Box({1.2f, G + 5.95f, z}, {4.0f, 0.1f, 0.35f}, P::Lamp);
        // The pillar's face is at x -4.15, so the poster hangs 0.02 in front of it.
        s.holders.push_back({EBrandingType::Pillar, {-4.13f, G + 2.2f, z}, {0.45f, 2.2f}, kFaceRight});
        // Benches go halfway to the next pillar, after each second one: with the roof from 0 that
        // is 7.5 and 22.5.
        if (pillar % 2 == 0) Bench(s, {-4.55f, G, z + 3.75f});
    }
    for (float z : {7.5f, 22.5f}) {
        // Leaves out a hoarding that would pass the end of the roof. In an Exit the limit is 20,
        // so the one at 22.5 is dropped and the one at 7.5 stays.
        if (z > roofTo - 2) continue;
        s.solid.Box({-5.17f, G + 2.9f, z}, {0.06f, 2.8f, 5.4f}, P::SteelDark);
        s.holders.push_back({EBrandingType::Hoarding, {-5.13f, G + 2.9f, z}, {5.0f, 2.4f}, kFaceRight});
    }
    if (plan.Section == EPlatformSections::Start) {
        // The way in: stairs down at the side, the station's name board over the track.
        for (int i = 0; i < 6; ++i) {
            // Each step is 0.25 lower and 0.45 further on than the last, from G - 0.2 at z 1.0 to
            // G - 1.45 at z 3.25.
            s.solid.Box({-4.3f, G - 0.2f - 0.25f * static_cast<float>(i), 1.0f + 0.45f * static_cast<float>(i)},
                        {1.6f, 0.25f, 0.45f}, P::ConcreteDark);
        }
        // The structure's z is the front edge of the roof. Its pieces and its holder must use the
        // index returned here, or they would not fade together.
        const int board = s.BeginOverhead(roofFrom);
        s.OverheadBox(board, {0, G + 5.6f, roofFrom}, {0.1f, 1.1f, 0.1f}, P::Steel);
        // No turn, so the board faces the oncoming runner. It hangs 0.04 in front of the backing
        // box, whose front is at roofFrom - 0.06.
        s.holders.push_back({EBrandingType::BridgeBoard, {0, G + 4.8f, roofFrom - 0.1f}, {6.0f, 1.2f}, {}, board});
        s.OverheadBox(board, {0, G + 4.8f, roofFrom}, {6.3f, 1.45f, 0.12f}, P::RoofTrim);
    }
    if (plan.Section == EPlatformSections::Exit) {
        // The signal stands at z 26, past the roof that ends at 22 in this section.
        s.solid.Box({7.2f, G + 2.0f, 26.0f}, {0.2f, 4.0f, 0.2f}, P::SteelDark);
        s.solid.Box({7.2f, G + 4.2f, 26.0f}, {0.5f, 1.0f, 0.3f}, P::Dark);
        // The lamp's centre is 0.02 in front of the signal head, so half of the ball and a little
        // more shows.
        s.glow.Sphere({7.2f, G + 4.45f, 25.83f}, 0.14f, P::SignalGreen);
        Tree(s, {-7.0f, G, 26.0f}, 1.1f);
    }
    if (plan.Variant == 1) {
        // A shop in the station wall.
        s.solid.Box({-5.15f, G + 1.5f, 15.0f}, {0.1f, 3.0f, 5.2f}, P::Terracotta);
        // The shop lies between z 12.4 and 17.6, in the gap between the two hoardings, which end
        // at 10.2 and begin again at 19.8.
        s.holders.push_back({EBrandingType::Shop, {-5.08f, G + 1.4f, 15.0f}, {4.6f, 2.3f}, kFaceRight});
    }
}

void RooflessScenery(const SegmentPlan& plan, Scenery& s) {
    const float L = LengthOf(plan);
    StationFloor(s, L);
    RailCorridor(s, L, kTrainTrackStation);
    // An open platform: a railing at the back, lamps, benches, billboards and trees beyond.
    s.solid.Box({-5.2f, G + 0.55f, L * 0.5f}, {0.08f, 0.08f, L}, P::Steel);
    s.solid.Box({-5.2f, G + 1.05f, L * 0.5f}, {0.08f, 0.08f, L}, P::Steel);
    // Ten posts on a length of 30, from 1.5 to 28.5, with the same spacing of 3 over the joint to
    // the next segment.
    for (float z = 1.5f; z < L; z += 3.0f) s.solid.Box({-5.2f, G + 0.55f, z}, {0.08f, 1.1f, 0.08f}, P::Steel);
    for (float z = 3.75f; z < L; z += 7.5f) LampPost(s, {-4.4f, G, z}, 1.2f);
    for (float z = 7.5f; z < L; z += 15.0f) Bench(s, {-4.6f, G, z});
    s.solid.Box({-8.0f, G - 0.6f, L * 0.5f}, {5.0f, 1.0f, L}, P::Grass);
    // Start also gets the shelter at z 20 to 24, so its billboard moves forward to cover 7.2 to
    // 12.8. At 18 it would reach to 20.8, partly behind the shelter.
    const float billboardZ = plan.Section == EPlatformSections::Start ? 10.0f : 18.0f;
    for (float dz : {-0.9f, 0.9f}) s.solid.Box({-6.5f, G + 1.6f, billboardZ + dz * 2.5f}, {0.15f, 3.2f, 0.15f}, P::SteelDark);
    s.solid.Box({-6.5f, G + 3.6f, billboardZ}, {0.12f, 2.6f, 5.6f}, P::SteelDark);
    // The artwork is 0.02 in front of the panel and smaller than it, so the panel shows as a
    // frame.
    s.holders.push_back({EBrandingType::Hoarding, {-6.42f, G + 3.6f, billboardZ}, {5.2f, 2.3f}, kFaceRight});
    Tree(s, {-8.5f, G, 4.0f}, 1.2f);
    Tree(s, {-9.5f, G, 26.0f}, 0.9f);
    Tree(s, {10.0f, G - 0.6f, 14.0f}, 1.3f);
    // The shelter comes with variant 1 of any section, and with Start in any variant.
    if (plan.Variant == 1 || plan.Section == EPlatformSections::Start) {
        // A waiting shelter.
        s.solid.Box({-4.6f, G + 2.5f, 22.0f}, {1.5f, 0.12f, 4.0f}, P::Roof);
        s.solid.Box({-5.1f, G + 1.25f, 22.0f}, {0.08f, 2.5f, 4.0f}, P::Glass);
        Bench(s, {-4.7f, G, 22.0f});
    }
    if (plan.Section == EPlatformSections::Exit) {
        // The slab is 0.02 higher than the floor's and centred alike, so its top lies 0.01 above
        // and covers the last 2 of the platform.
        s.solid.Box({0, G - 0.5f, L - 1.0f}, {6.8f, 1.02f, 2.0f}, P::ConcreteDark);
        s.solid.Box({-4.3f, G + 0.6f, L - 1.5f}, {0.3f, 1.2f, 0.3f}, P::PlatformEdge);
    }
}

void RoadSurface(Scenery& s, float length, bool dashes) {
    s.solid.Box({0, G - 0.5f, length * 0.5f}, {6.8f, 1.0f, length}, P::Asphalt);
    for (float side : {-3.25f, 3.25f}) s.solid.Box({side, G + 0.01f, length * 0.5f}, {0.14f, 0.02f, length}, P::LaneMark);
    // The edge lines are drawn in either case; only the dashes between the lanes are optional.
    if (!dashes) return;
    for (float x : {-kLaneSize * 0.5f, kLaneSize * 0.5f}) {
        // Each dash begins at z and is 1.8 long: 1.0 to 2.8, then 5.0 to 6.8. The x values are the
        // borders of the middle lane, half a lane width to each side.
        for (float z = 1.0f; z < length; z += 4.0f) s.solid.Box({x, G + 0.01f, z + 0.9f}, {0.12f, 0.02f, 1.8f}, P::LaneMark);
    }
}

void RoadScenery(const SegmentPlan& plan, Scenery& s) {
    const float L = LengthOf(plan);
    RoadSurface(s, L, true);
    Sidewalk(s, L, -1);
    RailCorridor(s, L, kTrainTrackOther);
    s.solid.Box({3.55f, G + 0.45f, L * 0.5f}, {0.1f, 0.1f, L}, P::Steel);
    // The posts of the railing between the road and the rails; the bar above them runs the full
    // length.
    for (float z = 1.0f; z < L; z += 2.5f) s.solid.Box({3.55f, G + 0.25f, z}, {0.1f, 0.5f, 0.1f}, P::Steel);
    const Color walls[3] = {P::Brick, P::Cream, P::SlateBlue};
    // Variant and section together pick heights and colours, so segments of one type differ
    // without more code. The sum is used as an array index and must not be negative.
    const int v = plan.Variant + static_cast<int>(plan.Section);
    // Three successive indices modulo 3 give the three buildings different walls. With v = 1 they
    // are Cream at 11 high, SlateBlue at 10 and Brick at 8. Their z ranges are fixed numbers up to
    // 30 and do not follow L.
    Building(s, -6.4f, -1, 0.0f, 14.5f, 9.0f + 2.0f * static_cast<float>(v % 2), walls[v % 3], true);
    Building(s, -6.4f, -1, 15.5f, 30.0f, 12.0f - 2.0f * static_cast<float>(v % 2), walls[(v + 1) % 3], true);
    Building(s, 8.2f, 1, 2.0f, 28.0f, 7.0f + static_cast<float>(v % 3), walls[(v + 2) % 3], false);
    // The posts stand on the sidewalk, hence the 0.16 on top of G, and the arm reaches out towards
    // the road.
    for (float z = 5.0f; z < L; z += 10.0f) LampPost(s, {-3.9f, G + 0.16f, z}, 1.4f);
    s.solid.Box({-5.4f, G + 1.2f, 15.0f}, {0.1f, 2.4f, 0.1f}, P::SteelDark);
    s.solid.Box({-5.4f, G + 3.2f, 15.0f}, {0.12f, 1.8f, 3.8f}, P::SteelDark);
    s.holders.push_back({EBrandingType::Hoarding, {-5.33f, G + 3.2f, 15.0f}, {3.4f, 1.5f}, kFaceRight});
    if (plan.Section == EPlatformSections::Start) {
        // The road begins where the station ends: a ramp of kerbstones and a road sign.
        s.solid.Box({0, G + 0.02f, 0.4f}, {6.8f, 0.03f, 0.5f}, P::LaneMark);
        s.solid.Box({-3.9f, G + 1.3f, 3.0f}, {0.08f, 2.6f, 0.08f}, P::Steel);
        // Turned 90 degrees about x, the flat disc shows its round face to the runner.
        s.solid.Cylinder({-3.9f, G + 2.8f, 2.97f}, 0.4f, 0.05f, P::CarBlue, {90, 0, 0});
    }
    if (plan.Section == EPlatformSections::Exit) {
        for (float x : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f}) s.solid.Box({x, G + 0.01f, 27.0f}, {0.6f, 0.02f, 0.3f}, P::LaneMark);
    }
}

void CrossingScenery(const SegmentPlan& plan, Scenery& s) {
    const float L = LengthOf(plan);
    // The Loop has its zebra in the middle and goes without lane dashes; Start and Exit keep them.
    RoadSurface(s, L, plan.Section != EPlatformSections::Loop);
    Sidewalk(s, L, -1);
    RailCorridor(s, L, kTrainTrackOther);
    // The zebra crossing, the lights on both sides and the level crossing over the rails.
    const float zebra = plan.Section == EPlatformSections::Loop ? 15.0f : 25.0f;
    // Eight bars, from -2.8 to 2.8. The limit of 2.9 leaves room for the rounding that builds up
    // when 0.8 is added again and again, which could otherwise lose the last bar. At 0.012 the
    // bars lie just above the lane dashes at 0.01, so they cover them cleanly.
    for (float x = -2.8f; x <= 2.9f; x += 0.8f) s.solid.Box({x, G + 0.012f, zebra}, {0.45f, 0.02f, 3.2f}, P::LaneMark);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 3.75f;
        // The poles stand 2 before the zebra, and the lights face -z, the side the runner comes
        // from.
        s.solid.Cylinder({x, G + 1.6f, zebra - 2.0f}, 0.07f, 3.2f, P::SteelDark);
        s.solid.BevelBox({x, G + 3.4f, zebra - 2.0f}, {0.35f, 0.9f, 0.3f}, P::Dark, 0.05f);
        s.glow.Sphere({x, G + 3.65f, zebra - 2.17f}, 0.1f, P::SignalRed);
        s.glow.Sphere({x, G + 3.15f, zebra - 2.17f}, 0.1f, P::SignalGreen);
    }
    for (float z : {zebra - 2.5f, zebra + 2.5f}) {
        s.solid.Box({7.9f, G + 0.6f, z}, {0.25f, 1.2f, 0.25f}, P::BarrierWhite);
        // The turn of 75 degrees about z leaves the arm almost upright, as an open barrier.
        s.solid.Box({6.8f, G + 1.15f, z}, {2.2f, 0.1f, 0.1f}, P::BarrierRed, {0, 0, 75});
    }
    // The slab's top is at G - 0.45. That hides sleepers and gravel but lets the rails, which end
    // at G - 0.42, stand out by 0.03.
    s.solid.Box({kTrainTrackOther, G - 0.5f, zebra}, {4.2f, 0.1f, 4.0f}, P::AsphaltLight);
    // The two left buildings leave a gap of 3 on each side of the zebra: 12 to 18 in a Loop, 22 to
    // 28 otherwise.
    Building(s, -6.4f, -1, 0.0f, zebra - 3.0f, 10.0f, plan.Variant ? P::Cream : P::Terracotta, true);
    // With the zebra at 25 this building is only 2 long, too short for a window: the first would
    // be at 29.5, past the limit of 29.1. Exit leaves out its shop as well.
    Building(s, -6.4f, -1, zebra + 3.0f, 30.0f, 8.0f, P::SlateBlue, plan.Section != EPlatformSections::Exit);
    Tree(s, {9.5f, G, zebra}, 1.2f);
    if (plan.Section == EPlatformSections::Start) {
        // A footbridge over the road, with a board for brand artwork.
        for (float x : {-4.0f, 4.0f}) s.solid.Box({x, G + 3.0f, 5.0f}, {0.5f, 6.0f, 0.5f}, P::SteelDark);
        const int bridge = s.BeginOverhead(5.0f);
        s.OverheadBox(bridge, {0, G + 6.2f, 5.0f}, {9.0f, 0.5f, 2.2f}, P::Steel);
        s.OverheadBox(bridge, {0, G + 6.9f, 4.0f}, {9.0f, 0.9f, 0.1f}, P::Glass);
        // The board hangs below the deck, from G + 4.85 to G + 5.95, and 0.03 in front of the
        // deck's front edge at z 3.9.
        s.holders.push_back({EBrandingType::BridgeBoard, {0, G + 5.4f, 3.87f}, {6.0f, 1.1f}, {}, bridge});
    }
}

void HighwayScenery(const SegmentPlan& plan, Scenery& s) {
    const float L = LengthOf(plan);
    RoadSurface(s, L, true);
    RailCorridor(s, L, kTrainTrackOther);
    // Crash walls on both sides, an embankment beyond the left one, light poles on it.
    for (float side : {-1.0f, 1.0f}) {
        s.solid.BevelBox({side * 3.7f, G + 0.5f, L * 0.5f}, {0.5f, 1.0f, L}, P::ConcreteDark, 0.06f);
        // The stripe is 0.02 wider than the wall, so it shows by 0.01 on each face.
        s.solid.Box({side * 3.7f, G + 0.6f, L * 0.5f}, {0.52f, 0.1f, L}, P::SafetyOrange);
    }
    // The turn about z lifts the side away from the road. The trees beyond get higher bases the
    // further out they stand, to go with the slope.
    s.solid.Box({-7.5f, G - 0.2f, L * 0.5f}, {7.0f, 1.4f, L}, P::Grass, {0, 0, -8});
    for (float z = 7.5f; z < L; z += 15.0f) LampPost(s, {-4.2f, G + 1.0f, z}, 1.8f);
    Tree(s, {-9.0f, G + 0.4f, 5.0f}, 1.0f);
    Tree(s, {-10.5f, G + 0.6f, 19.0f}, 1.3f);
    Tree(s, {-8.2f, G + 0.3f, 27.0f}, 0.8f);
    // Leaves out the gantry only for a Loop with a variant other than 0, such as
    // HighwayLoopBarriers.
    if (plan.Section != EPlatformSections::Loop || plan.Variant == 0) {
        // A sign gantry across the road with a board for brand artwork.
        const float z = 15.0f;
        for (float x : {-4.3f, 4.3f}) s.solid.Box({x, G + 3.4f, z}, {0.35f, 6.8f, 0.35f}, P::Steel);
        const int gantry = s.BeginOverhead(z);
        s.OverheadBox(gantry, {0, G + 6.6f, z}, {9.0f, 0.45f, 0.45f}, P::Steel);
        s.OverheadBox(gantry, {0, G + 6.95f, z}, {9.0f, 0.2f, 0.2f}, P::SteelDark);
        s.OverheadBox(gantry, {0, G + 5.75f, z + 0.05f}, {6.4f, 1.5f, 0.1f}, P::CarGreen);
        // The green panel's front is exactly at z, so the artwork sits 0.02 before it. The
        // uprights are solid scenery and do not fade.
        s.holders.push_back({EBrandingType::BridgeBoard, {0, G + 5.75f, z - 0.02f}, {6.0f, 1.3f}, {}, gantry});
    }
    if (plan.Section == EPlatformSections::Start) {
        // Four slanted marks at 2.0, 4.5, 7.0 and 9.5, on the left part of the road.
        for (float z = 2.0f; z < 12.0f; z += 2.5f) s.solid.Box({-3.0f, G + 0.02f, z}, {0.5f, 0.03f, 1.0f}, P::Taxi, {0, 40, 0});
    }
    if (plan.Section == EPlatformSections::Exit) {
        s.solid.Box({-4.4f, G + 1.5f, 24.0f}, {0.1f, 3.0f, 0.1f}, P::Steel);
        s.solid.Box({-4.4f, G + 3.1f, 24.0f}, {0.1f, 1.0f, 2.2f}, P::CarBlue);
    }
}

void BuildScenery(const SegmentPlan& plan, Scenery& s) {
    // There is no default case: a new platform type needs its own line here, or its scenery stays
    // empty.
    switch (plan.Type) {
        case EPlatformTypes::Station: return StationScenery(plan, s);
        case EPlatformTypes::StationRoofless: return RooflessScenery(plan, s);
        case EPlatformTypes::Road: return RoadScenery(plan, s);
        case EPlatformTypes::Crossing: return CrossingScenery(plan, s);
        case EPlatformTypes::Highway: return HighwayScenery(plan, s);
    }
}

// --- Attached obstacles -------------------------------------------------------------------------

void CarLook(PropMesh& m, Color body, float length, bool taxi) {
    // The looks are modelled around the origin with the wheels on y 0 and the front towards -z,
    // facing the runner. Length stretches body, cabin and wheel positions together.
    m.BevelBox({0, 0.58f, 0}, {1.8f, 0.8f, length}, body, 0.14f);
    m.BevelBox({0, 1.18f, 0.25f}, {1.58f, 0.6f, length * 0.52f}, body, 0.12f);
    // The cabin is 0.52 of the length and centred at z 0.25, so its front is 0.26 of the length
    // before that. For length 4 that is -0.79, and the glass is at -0.80.
    m.Quad({0, 1.2f, 0.25f - length * 0.26f - 0.01f}, {1.4f, 0.48f}, P::GlassDark);
    m.Quad({0, 1.2f, 0.25f + length * 0.26f + 0.01f}, {1.4f, 0.48f}, P::GlassDark, {0, 180, 0});
    for (float side : {-0.91f, 0.91f}) {
        m.Quad({side, 1.2f, 0.25f}, {length * 0.45f, 0.45f}, P::GlassDark, side < 0 ? kFaceLeft : kFaceRight);
    }
    for (float x : {-0.82f, 0.82f}) {
        // Turned 90 degrees about z, the wheel's axis runs across the car. The centre's height
        // equals the radius, so the tyre just touches the ground.
        for (float z : {-length * 0.32f, length * 0.32f}) m.Cylinder({x, 0.34f, z}, 0.34f, 0.26f, P::Tyre, {0, 0, 90});
    }
    m.Box({0, 0.45f, -length * 0.5f - 0.02f}, {1.6f, 0.14f, 0.05f}, P::SteelDark);
    if (taxi) {
        m.Box({0, 1.58f, 0.25f}, {0.6f, 0.2f, 0.3f}, P::BarrierWhite);
        // The checks are on the +x side only. A length of 4.2 gives seven, from -1.47 to 1.53.
        for (float z = -length * 0.35f; z < length * 0.4f; z += 0.5f) m.Box({0.91f, 0.72f, z}, {0.02f, 0.12f, 0.25f}, P::Dark);
    }
}

void VanLook(PropMesh& m) {
    m.BevelBox({0, 1.25f, 0.3f}, {1.9f, 1.9f, 4.4f}, P::BarrierWhite, 0.15f);
    m.BevelBox({0, 0.85f, -2.1f}, {1.85f, 1.1f, 0.9f}, P::BarrierWhite, 0.15f);
    // The windscreen leans and starts just in front of the tall body, whose front is at z -1.9;
    // the bonnet box in front of it reaches to -2.55.
    m.Quad({0, 1.6f, -1.92f}, {1.6f, 0.6f}, P::GlassDark, {-20, 0, 0});
    m.Box({0.96f, 1.3f, 0.6f}, {0.02f, 0.5f, 3.0f}, P::CarBlue);
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.7f, 1.8f}) m.Cylinder({x, 0.36f, z}, 0.36f, 0.28f, P::Tyre, {0, 0, 90});
    }
}

void BusLook(PropMesh& m) {
    // The box is 2.0 wide and 9.0 long, the same footprint as the bus's collider. Change both
    // together.
    m.BevelBox({0, 1.6f, 0}, {2.0f, 2.7f, 9.0f}, P::Bus, 0.18f);
    m.Box({0, 3.0f, 0}, {1.8f, 0.12f, 8.6f}, P::BarrierWhite);
    m.Quad({0, 2.0f, -4.51f}, {1.8f, 1.1f}, P::GlassDark);
    for (float side : {-1.01f, 1.01f}) {
        m.Quad({side, 2.1f, 0.3f}, {7.6f, 0.9f}, P::GlassDark, side < 0 ? kFaceLeft : kFaceRight);
        m.Box({side, 1.0f, 0}, {0.02f, 0.3f, 8.8f}, P::Taxi);
    }
    for (float x : {-0.88f, 0.88f}) {
        for (float z : {-3.0f, 3.0f}) m.Cylinder({x, 0.48f, z}, 0.48f, 0.3f, P::Tyre, {0, 0, 90});
    }
    m.Box({0, 3.35f, -4.3f}, {1.5f, 0.35f, 0.1f}, P::Dark);
}

void BarrierLook(PropMesh& m) {
    m.BevelBox({0, 0.45f, 0}, {1.9f, 0.9f, 1.0f}, P::Concrete, 0.1f);
    for (int i = 0; i < 4; ++i) {
        // Four slanted stripes at x -0.6, -0.2, 0.2 and 0.6, on the front face only, which is the
        // one the runner sees coming.
        m.Quad({-0.6f + 0.4f * static_cast<float>(i), 0.5f, -0.51f}, {0.25f, 0.5f}, P::BarrierRed, {0, 0, 35});
    }
    m.Box({0, 0.91f, 0}, {1.7f, 0.04f, 0.3f}, P::Taxi);
}

void LightLook(PropMesh& glow, AttachedKind kind) {
    // These numbers follow the shapes above: the bus ends at z -4.5 and the van's nose at -2.55,
    // and their lights sit 0.02 further forward. Changing a look's length means changing its
    // number here.
    const float front = kind == AttachedKind::Bus ? -4.52f : (kind == AttachedKind::ParkedVan ? -2.57f : -2.07f);
    const float y = kind == AttachedKind::Bus ? 0.8f : 0.62f;
    for (float x : {-0.62f, 0.62f}) glow.Box({x, y, front}, {0.34f, 0.16f, 0.04f}, P::Lamp);
}

std::string_view SoundOf(AttachedKind kind) {
    // Any kind but the bus gets the taxi's sound, so ask only for kinds that IsVehicle accepts.
    return kind == AttachedKind::Bus ? std::string_view("Bus") : std::string_view("Taxi");
}

const ObstacleVariant& VariantNamed(std::string_view name) {
    for (const ObstacleVariant& v : ObstacleVariants()) {
        if (v.Name == name) return v;
    }
    // An unknown name gives the first variant instead of failing, so a misspelt name shows up as a
    // wrong look. The list must not be empty.
    return ObstacleVariants().front();
}

engine::SceneObject& BuildAttached(const AttachedSpec& a, engine::SceneObject& parent) {
    engine::SceneObject& o = engine::SceneObject::Create(std::string(a.Name), &parent);
    o.SetLayer(kObstacleLayer);
    // The object's origin is on the ground in the middle of its lane, so looks and colliders can
    // both be given from y 0 upwards.
    o.Node().SetLocalPosition({LaneX(a.Lane), G, a.Z});
    for (const game::CheckBox& box : AttachedColliders(a.Kind)) {
        // A box is stored by its corners, while the collider takes size and centre. The parked
        // car's corners become a size of 1.8, 1.5, 4.0 and a centre of 0, 0.75, 0.
        auto& collider = o.AddComponent<engine::BoxCollider>(box.Max - box.Min, (box.Min + box.Max) * 0.5f);
        collider.SetTrigger(box.IsTrigger);
    }
    // The mesh is named after the kind and not after the spec, so WaitingCar and ParkedCar share
    // one. A look must therefore depend on nothing but the kind.
    const std::string meshName = "World/Attached/" + std::to_string(static_cast<int>(a.Kind));
    engine::Mesh& look = CachedMesh(meshName, [&](PropMesh& m) {
        switch (a.Kind) {
            case AttachedKind::ParkedCar: CarLook(m, P::CarRed, 4.0f, false); break;
            case AttachedKind::ParkedVan: VanLook(m); break;
            case AttachedKind::Taxi: CarLook(m, P::Taxi, 4.2f, true); break;
            case AttachedKind::Bus: BusLook(m); break;
            case AttachedKind::ConcreteBarrier: BarrierLook(m); break;
            // The tutorial kinds borrow looks from the obstacle catalogue, and AttachedColliders
            // borrows their boxes by type. The two choices have to match, or the runner would hit
            // something other than what is drawn.
            case AttachedKind::TutorialBlock: VariantNamed("CrateStack").BuildLook(m); break;
            case AttachedKind::TutorialJump: VariantNamed("LuggageTrolley").BuildLook(m); break;
            case AttachedKind::TutorialSlide: VariantNamed("SignGantry").BuildLook(m); break;
        }
    });
    AddVisual(o, "Look", look, WorldMaterial());
    // Parked cars and vans have lights too, though IsVehicle is false for them, so they are named
    // here.
    if (a.Kind == AttachedKind::ParkedCar || a.Kind == AttachedKind::ParkedVan || IsVehicle(a.Kind)) {
        engine::Mesh& lights = CachedMesh(meshName + "/Lights", [&](PropMesh& m) { LightLook(m, a.Kind); });
        AddVisual(o, "Lights", lights, GlowMaterial());
    }
    FadeWhenPassed(o);
    if (IsVehicle(a.Kind)) {
        o.SetTag("MovingObstacle");
        auto& mover = o.AddComponent<game::MovingObstacle>();
        // SegmentShapeOf reports the same DriveSeconds, so the real drive and the described one
        // take equally long.
        mover._moveCompleteTime = DriveSeconds(a.Kind);
    }
    return o;
}

game::CheckBox Solid(Vec3 min, Vec3 max) { return {min, max, false}; }

// Gives the renderer its own material with the slots that branding and fading write ("_BaseMap"
// texture and colour) already there, so that dressing or fading it while the track is laid and
// passed allocates nothing.
void PrepareOwnSurface(engine::MeshRenderer& renderer) {
    engine::Material* material = renderer.GetMaterial();
    material->SetTexture(engine::MaterialProperty::kBaseMap, nullptr);
    // The map's colour starts out as the base colour, so adding the slot does not bring in a
    // colour of its own.
    material->SetColor(engine::MaterialProperty::kBaseMap, material->GetColor(engine::MaterialProperty::kBaseColor));
}

// A template's scenery, built once per process: its meshes in the mesh library and where its
// brand holders go.
struct BuiltScenery {
    // The pointers refer to meshes in the mesh library. Glow stays null for scenery without
    // lights, and BuildSegment checks for that.
    engine::Mesh* solid = nullptr;
    engine::Mesh* glow = nullptr;
    std::vector<std::pair<float, engine::Mesh*>> overhead;  // z and mesh of each structure
    std::vector<Holder> holders;
};

const BuiltScenery& SceneryOf(const SegmentPlan& plan) {
    // A map keeps its entries in place when others are added, so the references returned earlier
    // stay valid.
    static std::map<std::string, BuiltScenery, std::less<>> built;
    const std::string& name = SegmentTemplateName(plan);
    // The name is the only key. Two plans with the same name would share the scenery of whichever
    // was built first, so names must be unique.
    if (const auto it = built.find(name); it != built.end()) return it->second;
    Scenery scenery;
    BuildScenery(plan, scenery);
    BuiltScenery& b = built[name];
    b.solid = &scenery.solid.Register(name + "/Scenery");
    if (!scenery.glow.IsEmpty()) b.glow = &scenery.glow.Register(name + "/Lights");
    // The order is kept, because the holders refer to the structures by index.
    for (size_t i = 0; i < scenery.overhead.size(); ++i) {
        const Overhead& o = scenery.overhead[i];
        b.overhead.emplace_back(o.z, &o.mesh.Register(name + "/Overhead/" + std::to_string(i)));
    }
    b.holders = std::move(scenery.holders);
    return b;
}

}  // namespace

// The one source of obstacle boxes, in the obstacle's own space with y 0 at the ground.
// BuildAttached makes colliders of them and SegmentShapeOf moves them into the segment. The sizes
// follow the looks: a taxi drawn 4.2 long has a box from -2.1 to 2.1.
const std::vector<game::CheckBox>& AttachedColliders(AttachedKind kind) {
    static const std::map<AttachedKind, std::vector<game::CheckBox>> colliders = {
        {AttachedKind::ParkedCar, {Solid({-0.9f, 0, -2.0f}, {0.9f, 1.5f, 2.0f})}},
        {AttachedKind::ParkedVan, {Solid({-0.95f, 0, -2.5f}, {0.95f, 2.3f, 2.5f})}},
        {AttachedKind::Taxi, {Solid({-0.9f, 0, -2.1f}, {0.9f, 1.5f, 2.1f})}},
        {AttachedKind::Bus, {Solid({-1.0f, 0, -4.5f}, {1.0f, 3.0f, 4.5f})}},
        {AttachedKind::ConcreteBarrier, {Solid({-0.95f, 0, -0.5f}, {0.95f, 0.9f, 0.5f})}},
        {AttachedKind::TutorialBlock, ObstacleColliders(game::EObstacleTypes::Block1Tile)},
        {AttachedKind::TutorialJump, ObstacleColliders(game::EObstacleTypes::Jump1x1)},
        {AttachedKind::TutorialSlide, ObstacleColliders(game::EObstacleTypes::SlideOnly)},
    };
    // Throws std::out_of_range for a kind without an entry, so a new kind must be added to the
    // table above.
    return colliders.at(kind);
}

// True for the kinds that drive. This decides the tag, the mover and the sound in the built
// segment, and whether SegmentShapeOf lists the obstacle as a vehicle or as fixed.
bool IsVehicle(AttachedKind kind) { return kind == AttachedKind::Taxi || kind == AttachedKind::Bus; }

// Gives the taxi's time for any kind but the bus, so the answer means something only for vehicles.
float DriveSeconds(AttachedKind kind) { return kind == AttachedKind::Bus ? kBusDriveSeconds : kTaxiDriveSeconds; }

namespace {

// A segment plan; the length is the shared one unless given.
SegmentPlan Plan(std::string_view name, EPlatformTypes type, EPlatformSections section, bool dontSpawnObstacles = false,
                 std::vector<AttachedSpec> attached = {}, int variant = 0, float length = 0) {
    SegmentPlan plan;
    plan.Name = name;
    plan.Type = type;
    plan.Section = section;
    plan.DontSpawnObstacles = dontSpawnObstacles;
    plan.Attached = std::move(attached);
    plan.Variant = variant;
    // Zero is stored as it is and only becomes the shared length in LengthOf.
    plan.Length = length;
    return plan;
}

}  // namespace

const std::vector<SegmentPlan>& SegmentPlans() {
    using A = AttachedKind;
    using S = EPlatformSections;
    using T = EPlatformTypes;
    // Each plan with attached obstacles sets dontSpawnObstacles to true, so nothing else is put in
    // their way; the others leave it false. An attached entry is name, kind, lane and z: the taxi
    // in RoadLoopTraffic starts in the middle lane at z 24.
    static const std::vector<SegmentPlan> plans = {
        Plan("StationStart", T::Station, S::Start),
        Plan("StationLoop", T::Station, S::Loop),
        Plan("StationLoopShops", T::Station, S::Loop, false, {}, 1),
        Plan("StationExit", T::Station, S::Exit),
        Plan("RooflessStart", T::StationRoofless, S::Start),
        Plan("RooflessLoop", T::StationRoofless, S::Loop),
        Plan("RooflessLoopShelter", T::StationRoofless, S::Loop, false, {}, 1),
        Plan("RooflessExit", T::StationRoofless, S::Exit),
        Plan("RoadStart", T::Road, S::Start),
        Plan("RoadLoop", T::Road, S::Loop),
        Plan("RoadLoopTraffic", T::Road, S::Loop, true,
             {{"ParkedCar", A::ParkedCar, 0, 9.0f}, {"Taxi", A::Taxi, 1, 24.0f}, {"ParkedVan", A::ParkedVan, 2, 22.0f}}, 1),
        Plan("RoadLoopBus", T::Road, S::Loop, true, {{"Bus", A::Bus, 2, 24.0f}, {"ParkedCar", A::ParkedCar, 0, 14.0f}}, 2),
        Plan("RoadExit", T::Road, S::Exit),
        Plan("CrossingStart", T::Crossing, S::Start),
        Plan("CrossingLoop", T::Crossing, S::Loop),
        Plan("CrossingLoopTaxi", T::Crossing, S::Loop, true,
             {{"WaitingCar", A::ParkedCar, 2, 9.0f}, {"Taxi", A::Taxi, 0, 26.0f}}, 1),
        Plan("CrossingExit", T::Crossing, S::Exit),
        Plan("HighwayStart", T::Highway, S::Start),
        Plan("HighwayLoop", T::Highway, S::Loop),
        Plan("HighwayLoopBarriers", T::Highway, S::Loop, true,
             {{"BarrierLeft", A::ConcreteBarrier, 0, 8.0f},
              {"BarrierMiddle", A::ConcreteBarrier, 1, 14.0f},
              {"BarrierRight", A::ConcreteBarrier, 2, 8.0f},
              {"Taxi", A::Taxi, 2, 27.0f}},
             1),
        Plan("HighwayExit", T::Highway, S::Exit),
    };
    return plans;
}

const SegmentPlan& TutorialSegmentPlan() {
    using A = AttachedKind;
    // A roofed station of double length, kept out of SegmentPlans. The runner meets a block in
    // lane 1 at 22, one in lane 0 at 34, then a jump at 46 and a slide at 56, both in lane 1. The
    // last z must stay inside the doubled length.
    static const SegmentPlan plan = Plan("Tutorial", EPlatformTypes::Station, EPlatformSections::Loop, true,
                                         {{"TutorialCrateLeft", A::TutorialBlock, 1, 22.0f},
                                          {"TutorialCrateRight", A::TutorialBlock, 0, 34.0f},
                                          {"TutorialHurdle", A::TutorialJump, 1, 46.0f},
                                          {"TutorialGate", A::TutorialSlide, 1, 56.0f}},
                                         0, 2 * kSegmentLength);
    return plan;
}

const std::string& SegmentTemplateName(const SegmentPlan& plan) {
    // Every segment built looks its scenery up by this name: made the first time and kept, so a
    // build allocates none.
    static std::map<std::string, std::string, std::less<>> names;
    // The comparator std::less<> lets the lookup use the plan's name without making a string
    // first. RoadLoop is stored under its name and gives World/Segment/RoadLoop.
    auto it = names.find(plan.Name);
    if (it == names.end()) it = names.emplace(plan.Name, "World/Segment/" + std::string(plan.Name)).first;
    return it->second;
}

// Creates a complete segment under parent and returns it switched off. The meshes come from
// SceneryOf and are shared; objects, colliders and holder materials are made anew for each call.
engine::SceneObject& BuildSegment(const SegmentPlan& plan, engine::SceneObject* parent) {
    const float L = LengthOf(plan);
    engine::SceneObject& root = engine::SceneObject::Create("Segment " + std::string(plan.Name), parent);
    game::PlatformSegment& segment = root.AddComponent<game::PlatformSegment>();
    segment.EType = plan.Type;
    segment.ESection = plan.Section;
    segment.DontSpawnObstacles = plan.DontSpawnObstacles;

    engine::SceneObject& start = engine::SceneObject::Create("StartPoint", &root);
    start.Node().SetLocalPosition({0, G, 0});
    engine::SceneObject& end = engine::SceneObject::Create("EndPoint", &root);
    end.Node().SetLocalPosition({0, 0, L});
    segment.StartPoint = &start;
    segment.EndPoint = &end;

    engine::SceneObject& track = engine::SceneObject::Create("Track", &root);
    engine::SceneObject& ground = engine::SceneObject::Create("Ground", &track);
    ground.SetLayer(kGroundLayer);
    // The box is 1 high with its centre at G - 0.5, so its top is exactly at G, level with the
    // drawn floor.
    ground.AddComponent<engine::BoxCollider>(Vec3{2 * kTrackHalfWidth, 1.0f, L}, Vec3{0, G - 0.5f, L * 0.5f});

    engine::SceneObject& trigger = engine::SceneObject::Create("VisibleTrigger", &root);
    trigger.SetLayer(kTrackTriggerLayer);
    // Lies just inside the segment, from z 0.1 to 1.1, and reaches from the ground to 3 above it
    // across the full track width.
    trigger.AddComponent<engine::BoxCollider>(Vec3{2 * kTrackHalfWidth, 3.0f, 1.0f}, Vec3{0, G + 1.5f, 0.6f}).SetTrigger(true);
    // The trigger is a child object, so it needs this link to reach the segment component on the
    // root.
    trigger.AddComponent<game::PlatformVisibleTrigger>()._platformSegment = &segment;

    // The scenery is drawn by the root itself, which keeps laying and freeing a segment cheap.
    const BuiltScenery& scenery = SceneryOf(plan);
    root.AddComponent<engine::MeshRenderer>(scenery.solid, WorldMaterial());
    if (scenery.glow) root.AddComponent<engine::MeshRenderer>(scenery.glow, GlowMaterial());

    // One list, kept, for every segment built (they are built one at a time, on the main thread):
    // a scene load builds the pools' segments without a list each.
    static std::vector<engine::SceneObject*> overhead;
    // Drops the pointers of the segment built before but keeps the memory. The list then fills in
    // the order of scenery.overhead, so a holder's index fits both.
    overhead.clear();
    for (const auto& [z, mesh] : scenery.overhead) {
        engine::SceneObject& o = engine::SceneObject::Create("Overhead " + std::to_string(overhead.size() + 1), &root);
        // The structure's pieces were stored relative to this z, so the object has to stand there
        // for them to end up in place.
        o.Node().SetLocalPosition({0, 0, z});
        // Its own material from the start, with the fade's colour slot: fading it while the track
        // is laid and passed allocates nothing.
        auto& look = o.AddComponent<engine::MeshRenderer>(mesh, WorldMaterial());
        PrepareOwnSurface(look);
        o.AddComponent<game::FadeOnCameraNear>();
        overhead.push_back(&o);
    }

    if (!scenery.holders.empty()) {
        auto& holders = root.AddComponent<game::BrandingHolders>();
        // The number of holders is known, so the list is allocated once.
        holders.BrandingObjectList.reserve(scenery.holders.size());
        engine::SceneObject& branding = engine::SceneObject::Create("Branding", &root);
        int index = 0;
        for (const Holder& h : scenery.holders) {
            // A board on an overhead structure hangs on it, and fades with it.
            const bool hangs = h.overhead >= 0;
            engine::SceneObject& holder = engine::SceneObject::Create(
                "Brand " + std::to_string(++index), hangs ? overhead[static_cast<size_t>(h.overhead)] : &branding);
            const float z = hangs ? scenery.overhead[static_cast<size_t>(h.overhead)].first : 0.0f;
            // Undoes the parent's offset for a hanging board. The station's name board at z 5.9 on
            // a structure at z 6 gets a local z of -0.1; under Branding, z is 0 and nothing
            // changes.
            holder.Node().SetLocalPosition(h.position - Vec3{0, 0, z});
            holder.Node().SetLocalEulerAngles(h.euler);
            // The quad is one unit in size, so the scale is the board's width and height.
            holder.Node().SetLocalScale({h.size.x, h.size.y, 1});
            // Each holder gets a material of its own. With a shared one, dressing one board would
            // change the others too.
            auto& surface = holder.AddComponent<engine::MeshRenderer>("Quad", OwnMaterial("Brand Holder", P::HoardingBlank));
            PrepareOwnSurface(surface);
            // Only these two types get a sprite renderer as well; pillars and shops have just the
            // quad.
            if (h.type == EBrandingType::Hoarding || h.type == EBrandingType::BridgeBoard) {
                holder.AddComponent<engine::SpriteRenderer>();
            }
            holders.BrandingObjectList.push_back({h.type, &holder});
        }
    }

    if (!plan.Attached.empty()) {
        engine::SceneObject& attached = engine::SceneObject::Create("Attached", &root);
        // At most one sound trigger per segment. If a plan had several vehicles, the first in the
        // list would choose the sound.
        bool sound = false;
        for (const AttachedSpec& a : plan.Attached) {
            segment._attachedObstacles.emplace_back(&BuildAttached(a, attached));
            if (IsVehicle(a.Kind) && !sound) {
                // The vehicles' sound starts as the runner enters the segment and they set off.
                AddSoundTrigger(root, "VehicleSound", SoundOf(a.Kind), {0, G + 1.5f, 2.0f},
                                {2 * kTrackHalfWidth, 3.0f, 1.0f});
                sound = true;
            }
        }
    }
    // Switched off last, with all parts in place, so the caller has to activate the segment before
    // it shows or collides.
    root.SetActive(false);
    return root;
}

game::SegmentShape SegmentShapeOf(const SegmentPlan& plan) {
    game::SegmentShape shape;
    shape.Name = std::string(plan.Name);
    shape.Type = plan.Type;
    shape.DontSpawnObstacles = plan.DontSpawnObstacles;
    shape.Length = LengthOf(plan);
    for (const AttachedSpec& a : plan.Attached) {
        // Here y is 0, not G as in BuildAttached: the shape measures heights from the running
        // surface.
        const Vec3 at{LaneX(a.Lane), 0, a.Z};
        if (IsVehicle(a.Kind)) {
            game::VehicleShape v;
            // The boxes are given where the vehicle starts. A taxi in lane 1 at z 24 covers z 21.9
            // to 26.1.
            for (const game::CheckBox& b : AttachedColliders(a.Kind)) v.Boxes.push_back(b.Translated(at));
            v.StartZ = a.Z;
            // Negative, so the drive ends before the segment's own start: the vehicle crosses the
            // runner's path on its way towards -z.
            v.TargetZ = -game::MovingObstacle::kDriveEndBeforeSegment;
            v.DriveSeconds = DriveSeconds(a.Kind);
            shape.Vehicles.push_back(std::move(v));
        } else {
            // Obstacles that do not drive need no timing, so their boxes go into one flat list.
            for (const game::CheckBox& b : AttachedColliders(a.Kind)) shape.Fixed.push_back(b.Translated(at));
        }
    }
    return shape;
}

}  // namespace scenes
