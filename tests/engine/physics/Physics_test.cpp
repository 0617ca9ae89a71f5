// Overlap, check and cast queries: exact contact distances, masks and trigger modes, result order
// and which colliders a query can see.

#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace physics_test {
namespace {

// Half the diagonal of a 2 x 2 square, which is how far its corners reach along an axis once it is
// turned by 45 degrees.
constexpr float kRoot2 = 1.41421356f;
// Box and ball stand in the world together and often overlap, so each has its own layer and a
// query's mask picks out the one it is meant to test.
constexpr int kShapeLayer = 1;
constexpr int kProbeLayer = 2;

using Queries = PhysicsFixture;

// One placement of box and sphere; touches is the answer expected from all four queries made on
// it.
struct SphereBoxCase {
    const char* name;
    Vec3 boxCentre;
    Quat boxRotation;
    Vec3 sphereCentre;
    float radius;
    bool touches;
};

// A 2 x 2 x 2 box against a sphere, asked both ways round: a sphere query against a box collider
// and a box query against a sphere collider must agree, to the millimetre.
TEST_F(Queries, SphereAgainstBoxTouchesAtItsRadiusAndNotAMillimetreFurther) {
    // The turn brings a vertical edge of the box to x = 1.414, so a sphere of radius 0.5 centred
    // at x = 1.914 just reaches it and one at 1.915 does not.
    const Quat yaw45 = Quat::AngleAxis(45, Vec3::Up());
    // Exact contact counts as touching. In the edge rows the sphere is moved by r / root 2 on both
    // x and y from the edge at (1, 1), so its distance is r: for 0.5 that is 0.354 on each axis.
    // In the rows at z = 2000 a float still resolves about 0.0001, which leaves a millimetre
    // distinguishable.
    const SphereBoxCase cases[] = {
        {"face at r", {0, 0, 0}, {}, {1.5f, 0, 0}, 0.5f, true},
        {"face at r + 0.001", {0, 0, 0}, {}, {1.501f, 0, 0}, 0.5f, false},
        {"top face at r", {0, 0, 0}, {}, {0, 1.25f, 0}, 0.25f, true},
        {"top face at r + 0.001", {0, 0, 0}, {}, {0, 1.251f, 0}, 0.25f, false},
        {"edge at r", {0, 0, 0}, {}, {1 + 0.5f / kRoot2, 1 + 0.5f / kRoot2, 0}, 0.5f, true},
        {"edge at r + 0.001", {0, 0, 0}, {}, {1 + 0.501f / kRoot2, 1 + 0.501f / kRoot2, 0}, 0.5f, false},
        {"sphere inside the box", {0, 0, 0}, {}, {0.2f, 0.1f, 0}, 0.1f, true},
        {"turned box, corner at r", {0, 0, 0}, yaw45, {kRoot2 + 0.5f, 0, 0}, 0.5f, true},
        {"turned box, corner at r + 0.001", {0, 0, 0}, yaw45, {kRoot2 + 0.501f, 0, 0}, 0.5f, false},
        {"two kilometres down the track at r", {0, 0, 2000}, {}, {0, 0, 2001.5f}, 0.5f, true},
        {"two kilometres down the track at r + 0.001", {0, 0, 2000}, {}, {0, 0, 2001.501f}, 0.5f, false},
    };
    std::vector<Collider*> hits;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& box = MakeBox("Box", c.boxCentre, {2, 2, 2}, kShapeLayer, c.boxRotation);
        SphereCollider& ball = MakeSphere("Ball", c.sphereCentre, c.radius, kProbeLayer);

        EXPECT_EQ(Physics::CheckSphere(c.sphereCentre, c.radius, LayerMask::Of(kShapeLayer)), c.touches);
        EXPECT_EQ(Physics::OverlapSphere(c.sphereCentre, c.radius, hits, LayerMask::Of(kShapeLayer)),
                  c.touches ? 1 : 0);
        // The query takes half extents, so {1, 1, 1} describes the same box as the collider's full
        // size of {2, 2, 2}.
        EXPECT_EQ(Physics::CheckBox(c.boxCentre, {1, 1, 1}, c.boxRotation, LayerMask::Of(kProbeLayer)), c.touches);
        EXPECT_EQ(Physics::OverlapBox(c.boxCentre, {1, 1, 1}, c.boxRotation, hits, LayerMask::Of(kProbeLayer)),
                  c.touches ? 1 : 0);

        // The cases share one world and the same two layers. A box left standing would be found by
        // the next case's queries, and no frame runs in between to carry out a delayed
        // destruction.
        DestroyImmediate(&box.Owner());
        DestroyImmediate(&ball.Owner());
    }
}

// One sphere query, used for both the ball table and the pole table.
struct RoundCase {
    const char* name;
    Vec3 queryCentre;
    float queryRadius;
    bool touches;
};

// A sphere of radius 1 and an upright capsule (radius 0.5, height 2, so its cap centres are at
// y = +-0.5), each on its own layer, against a sphere query.
TEST_F(Queries, SphereAgainstSphereAndCapsuleTouchesAtTheSumOfTheRadii) {
    MakeSphere("Ball", {0, 0, 0}, 1.0f, kShapeLayer);
    MakeObject("Pole", {10, 0, 0}, kProbeLayer).AddComponent<CapsuleCollider>(0.5f, 2.0f, CapsuleAxis::Y);
    // The ball has radius 1, so a query of radius 0.5 touches up to a distance of 1.5. The
    // diagonal row splits that into 1.061 on x and on z. A query of radius zero acts as a point
    // and still touches when it lies exactly on the surface.
    const RoundCase balls[] = {
        {"at r1 + r2", {1.5f, 0, 0}, 0.5f, true},
        {"at r1 + r2 + 0.001", {1.501f, 0, 0}, 0.5f, false},
        {"diagonally at r1 + r2", {1.5f / kRoot2, 0, 1.5f / kRoot2}, 0.5f, true},
        {"zero radius on the surface", {0, 1, 0}, 0, true},
    };
    for (const auto& c : balls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::CheckSphere(c.queryCentre, c.queryRadius, LayerMask::Of(kShapeLayer)), c.touches);
    }
    // At y = 0.3 the nearest point of the capsule's axis is level with the query, so the limit is
    // 0.5 + 0.5 = 1 sideways, at x = 11. Above the cap the distance is measured from the cap
    // centre at y = 0.5, which puts the limit at y = 1.5.
    const RoundCase poles[] = {
        {"beside the cylinder at r1 + r2", {11.0f, 0.3f, 0}, 0.5f, true},
        {"beside the cylinder at r1 + r2 + 0.001", {11.001f, 0.3f, 0}, 0.5f, false},
        {"above the cap at r1 + r2", {10, 1.5f, 0}, 0.5f, true},
        {"above the cap at r1 + r2 + 0.001", {10, 1.501f, 0}, 0.5f, false},
    };
    for (const auto& c : poles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::CheckSphere(c.queryCentre, c.queryRadius, LayerMask::Of(kProbeLayer)), c.touches);
    }
}

// Describes the query box by centre, half extents and rotation; the collider it meets is the same
// 2 x 2 x 2 block in every case.
struct BoxBoxCase {
    const char* name;
    Vec3 centre;
    Vec3 half;
    Quat rotation;
    bool touches;
};

TEST_F(Queries, BoxAgainstBoxTouchesFaceToFaceAndCornerToFace) {
    MakeBox("Block", {0, 0, 0}, {2, 2, 2}, kShapeLayer);
    // Rolled by 45 degrees about z, a box of half extent 0.5 reaches 0.707 along x, so it meets
    // the block's face at x = 1 when its centre is at x = 1.707.
    const Quat roll45 = Quat::AngleAxis(45, Vec3::Forward());
    // The row past the corner needs the turned box's own axes. On the world axes the two overlap,
    // since 1.6 - 0.707 = 0.893 is less than 1. Along the diagonal the turned box begins at 1.6 *
    // 1.414 - 0.5 = 1.763, beyond the block's corner at 1.414. The enclosing row has no crossing
    // surfaces and must still count as an overlap.
    const BoxBoxCase cases[] = {
        {"face to face", {1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, {}, true},
        {"face to face 0.001 apart", {1.501f, 0, 0}, {0.5f, 0.5f, 0.5f}, {}, false},
        {"turned, edge to face", {1 + 0.5f * kRoot2, 0, 0}, {0.5f, 0.5f, 0.5f}, roll45, true},
        {"turned, edge to face 0.001 apart", {1.001f + 0.5f * kRoot2, 0, 0}, {0.5f, 0.5f, 0.5f}, roll45, false},
        {"turned, past the corner", {1.6f, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, roll45, false},
        {"enclosing it", {0, 0, 0}, {5, 5, 5}, {}, true},
    };
    std::vector<Collider*> hits;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::CheckBox(c.centre, c.half, c.rotation, LayerMask::Of(kShapeLayer)), c.touches);
        EXPECT_EQ(Physics::OverlapBox(c.centre, c.half, c.rotation, hits, LayerMask::Of(kShapeLayer)),
                  c.touches ? 1 : 0);
    }
}

// The names in expected are in creation order, and an empty list also stands for a false check and
// a ray that misses.
struct FilterCase {
    const char* name;
    LayerMask mask;
    TriggerMode mode;
    bool globalHitsTriggers;
    std::vector<std::string> expected;
};

// Three equal boxes share one place and differ in layer and trigger flag, so the mask and the mode
// alone decide which of them a query returns.
TEST_F(Queries, MasksAndTriggerModesChooseWhatIsSeen) {
    MakeBox("Solid", {0, 0, 0}, {1, 1, 1}, 3);
    MakeBox("Volume", {0, 0, 0}, {1, 1, 1}, 4).SetTrigger(true);
    MakeBox("Other", {0, 0, 0}, {1, 1, 1}, 5);
    // The global setting counts under TriggerMode::Global. The two rows named as overriding it set
    // it to the opposite of their mode, so a query that still consulted it would give the wrong
    // list.
    const FilterCase cases[] = {
        {"one layer", LayerMask::Of(3), TriggerMode::Global, true, {"Solid"}},
        {"global setting on", LayerMask::Of(3, 4), TriggerMode::Global, true, {"Solid", "Volume"}},
        {"global setting off", LayerMask::Of(3, 4), TriggerMode::Global, false, {"Solid"}},
        {"collide overrides the setting", LayerMask::Of(3, 4), TriggerMode::Collide, false, {"Solid", "Volume"}},
        {"ignore overrides the setting", LayerMask::Of(3, 4), TriggerMode::Ignore, true, {"Solid"}},
        {"only triggers, ignored", LayerMask::Of(4), TriggerMode::Ignore, true, {}},
        {"everything", LayerMask::Everything(), TriggerMode::Collide, true, {"Solid", "Volume", "Other"}},
        {"all but one layer", ~LayerMask::Of(3), TriggerMode::Collide, true, {"Volume", "Other"}},
        {"nothing", LayerMask::Nothing(), TriggerMode::Collide, true, {}},
    };
    std::vector<Collider*> hits;
    RaycastHit rayHit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the setting stays as the previous case left it.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        Physics::OverlapSphere({0, 0, 0}, 0.2f, hits, c.mask, c.mode);
        EXPECT_EQ(Names(hits), c.expected);
        EXPECT_EQ(Physics::CheckSphere({0, 0, 0}, 0.2f, c.mask, c.mode), !c.expected.empty());
        Physics::OverlapBox({0, 0, 0}, {0.2f, 0.2f, 0.2f}, Quat::Identity(), hits, c.mask, c.mode);
        EXPECT_EQ(Names(hits), c.expected);
        // The ray starts outside the boxes, as a ray does not report a collider it starts in. All
        // three near faces lie at z = -0.5, so they tie at distance 4.5 and the collider created
        // first must win.
        const bool rayHits = Physics::Raycast({0, 0, -5}, Vec3::Forward(), 10, rayHit, c.mask, c.mode);
        // An assertion and not an expectation, since reading the front of an empty list below
        // would be undefined.
        ASSERT_EQ(rayHits, !c.expected.empty());
        if (rayHits) {
            EXPECT_EQ(rayHit.collider->Owner().Name(), c.expected.front());  // equally close: the earliest
        }
    }
}

// Results must follow creation order, whatever order the tree walks its leaves in. The names are
// out of alphabetical order so that sorting by name would fail as well.
TEST_F(Queries, OverlapsComeInCreationOrderWhateverTheirPlaceOrHistory) {
    const char* names[] = {"E", "B", "D", "A", "C"};
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 5; ++i) {
        // Steps of 2.4 radians scatter the boxes around the unit circle, so neighbours in creation
        // order are not neighbours in space: the second lies at about (-0.74, 0.68), the third at
        // (0.09, -1.0).
        const float angle = static_cast<float>(i) * 2.4f;
        boxes.push_back(&MakeBox(names[i], {std::cos(angle), 0, std::sin(angle)}, {0.5f, 0.5f, 0.5f}));
    }
    // Leaving and re-entering the world, and moving, re-inserts leaves into the tree.
    boxes[0]->SetEnabled(false);
    boxes[0]->SetEnabled(true);
    boxes[3]->Owner().SetActive(false);
    boxes[3]->Owner().SetActive(true);
    boxes[1]->Node().SetPosition({-0.8f, 0, -0.4f});
    // The moved box was already in the world, so its new position is taken up at the step.
    StepPhysics();

    std::vector<Collider*> hits;
    // Room for eight is more than the five results need, so a query that fills the caller's vector
    // has no reason to reallocate and the data pointer must stay the same.
    hits.reserve(8);
    const Collider* const* storage = hits.data();
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2, hits), 5);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"E", "B", "D", "A", "C"}));
    EXPECT_EQ(hits.data(), storage) << "the caller's buffer is reused";
    // A query that finds nothing must also clear the five results of the query before it.
    EXPECT_EQ(Physics::OverlapSphere({100, 0, 0}, 1, hits), 0);
    EXPECT_TRUE(hits.empty());
}

// When expected is "", the distance and normal are not looked at. The direction need not have unit
// length, and the hit point is worked out from the other fields instead of being listed.
struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    TriggerMode mode;
    const char* expected;  // "" for no hit
    float distance;
    Vec3 normal;
};

// A common scene for rays and sphere casts. Ground, wall and zone have a layer each, while ball
// and pole share layer 10 and are told apart by where the cast is aimed.
class Casts : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 100}, 8);      // top at y = 0
        MakeBox("Wall", {0, 1, 10}, {4, 2, 1}, 9);              // near face at z = 9.5, x in [-2, 2]
        MakeSphere("Ball", {4, 1, 0}, 1, 10);
        MakeObject("Pole", {-5, 1, 0}, 10).AddComponent<CapsuleCollider>(0.5f, 2.0f);  // y in [0, 2]
        MakeBox("Zone", {0, 1, 5}, {4, 2, 1}, 11).SetTrigger(true);  // near face at z = 4.5
    }
};

TEST_F(Casts, RaycastFindsTheClosestEntryAndItsNormal) {
    const Vec3 down{0, -1, 0};
    const Vec3 ahead = Vec3::Forward();
    const LayerMask ground = LayerMask::Of(8);
    const LayerMask wall = LayerMask::Of(9);
    const LayerMask round = LayerMask::Of(10);
    const LayerMask wallAndZone = LayerMask::Of(9, 11);
    const TriggerMode global = TriggerMode::Global;
    // The z part of a unit vector whose x and y are 0.3 and 0.4: the root of 1 - 0.09 - 0.16 =
    // 0.75. The off-centre ray therefore enters the unit ball at z = -0.866, a distance of 9.134
    // from z = -10, and that same vector is the normal there.
    const float c30 = 0.8660254f;
    // A collider that contains the origin is passed over, and the ray goes on to what lies behind.
    // From the ball's centre the way down leaves the ball at distance 1, exactly where the ground
    // begins, and the ground must be the one reported. In the last row the zone's face at z = 4.5
    // is 24.5 from the start, ahead of the wall at 29.5.
    const RayCase cases[] = {
        {"down onto the ground", {0, 10, 0}, down, 30, ground, global, "Ground", 10, {0, 1, 0}},
        {"stops just short", {0, 10, 0}, down, 9.99f, ground, global, "", 0, {}},
        {"a direction of any length", {0, 10, 0}, {0, -5, 0}, 30, ground, global, "Ground", 10, {0, 1, 0}},
        {"into the wall", {0, 1, 0}, ahead, 100, wall, global, "Wall", 9.5f, {0, 0, -1}},
        {"past the wall's side", {2.01f, 1, 0}, ahead, 100, wall, global, "", 0, {}},
        {"the trigger in front", {0, 1, 0}, ahead, 100, wallAndZone, TriggerMode::Collide, "Zone", 4.5f, {0, 0, -1}},
        {"the trigger ignored", {0, 1, 0}, ahead, 100, wallAndZone, TriggerMode::Ignore, "Wall", 9.5f, {0, 0, -1}},
        {"a sphere", {4, 1, -10}, ahead, 100, round, global, "Ball", 9, {0, 0, -1}},
        {"a sphere off-centre", {4.3f, 1.4f, -10}, ahead, 100, round, global, "Ball", 10 - c30, {0.3f, 0.4f, -c30}},
        {"a capsule's side", {-5, 1.2f, -10}, ahead, 100, round, global, "Pole", 9.5f, {0, 0, -1}},
        {"a capsule's cap", {-5, 10, 0}, down, 100, round, global, "Pole", 8, {0, 1, 0}},
        {"from inside the wall", {0, 1, 10}, ahead, 100, wall, global, "", 0, {}},
        {"from inside the ball, out and on", {4, 1, 0}, down, 100, ground | round, global, "Ground", 1, {0, 1, 0}},
        {"nearest of all", {0, 1, -20}, ahead, 100, LayerMask::Everything(), TriggerMode::Collide, "Zone", 24.5f,
         {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.mode);
        // Stops the test on a mismatch, so that the collider is not read from a hit that was never
        // filled in.
        ASSERT_EQ(found, c.expected[0] != '\0');
        if (!found) continue;
        EXPECT_EQ(hit.collider->Owner().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
        // Distances are in world units and not in multiples of the direction, so the direction is
        // normalised first; one case passes a vector of length 5.
        const Vec3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR(Distance(hit.point, expectedPoint), 0, 1e-4f);
    }
}

// The distance is how far the sphere's centre travels, while point is the contact on the
// collider's surface, so the two differ by the radius in a head-on hit.
struct SphereCastCase {
    const char* name;
    Vec3 origin;
    float radius;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    const char* expected;
    float distance;
    Vec3 point;
};

TEST_F(Casts, SphereCastStopsWhereTheSphereFirstTouches) {
    const Vec3 down{0, -1, 0};
    const Vec3 ahead = Vec3::Forward();
    const LayerMask ground = LayerMask::Of(8);
    const LayerMask wall = LayerMask::Of(9);
    const LayerMask round = LayerMask::Of(10);
    // Passing 0.499 from the wall's vertical edge, a sphere of radius 0.5 meets it this far short
    // of the face.
    const float edgeShort = std::sqrt(0.25f - 0.499f * 0.499f);
    // In a head-on hit the radius comes off the ray's distance: 9.5 - 0.5 = 9 for the wall, and 10
    // - 1 - 0.5 = 8.5 for the ball. A limit of 8.99 therefore misses the wall. The sphere at y =
    // 0.2 already reaches down to -0.3, and a collider overlapped at the start is not reported.
    const SphereCastCase cases[] = {
        {"into the wall", {0, 1, 0}, 0.5f, ahead, 100, wall, "Wall", 9, {0, 1, 9.5f}},
        {"just too short", {0, 1, 0}, 0.5f, ahead, 8.99f, wall, "", 0, {}},
        {"clipping the wall's edge by 0.001", {2.499f, 1, 0}, 0.5f, ahead, 100, wall, "Wall", 9.5f - edgeShort,
         {2, 1, 9.5f}},
        {"passing the wall's edge 0.001 clear", {2.501f, 1, 0}, 0.5f, ahead, 100, wall, "", 0, {}},
        {"down onto the ground", {0, 5, 0}, 0.5f, down, 30, ground, "Ground", 4.5f, {0, 0, 0}},
        {"onto a sphere", {4, 1, -10}, 0.5f, ahead, 100, round, "Ball", 8.5f, {4, 1, -1}},
        {"onto a capsule", {-5, 1, -10}, 0.5f, ahead, 100, round, "Pole", 9, {-5, 1, -0.5f}},
        {"starting in the ground", {0, 0.2f, 0}, 0.5f, down, 30, ground, "", 0, {}},
        {"zero radius is a ray", {0, 1, 0}, 0, ahead, 100, wall, "Wall", 9.5f, {0, 1, 9.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::SphereCast(c.origin, c.radius, c.direction, c.maxDistance, hit, c.mask);
        ASSERT_EQ(found, c.expected[0] != '\0');
        if (!found) continue;
        EXPECT_EQ(hit.collider->Owner().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(Distance(hit.point, c.point), 0, 1e-3f);
    }
}

// Every way of taking a collider out of the world, against every kind of question.
TEST_F(Queries, AnInactiveColliderIsInvisibleToEveryQuery) {
    // Hide and show are plain function pointers, so the lambdas below capture nothing and are
    // handed the box and its parent as arguments.
    struct Way {
        const char* name;
        void (*hide)(BoxCollider&, SceneObject& parent);
        void (*show)(BoxCollider&, SceneObject& parent);
    };
    const Way ways[] = {
        {"object deactivated", [](BoxCollider& b, SceneObject&) { b.Owner().SetActive(false); },
         [](BoxCollider& b, SceneObject&) { b.Owner().SetActive(true); }},
        {"parent deactivated", [](BoxCollider&, SceneObject& p) { p.SetActive(false); },
         [](BoxCollider&, SceneObject& p) { p.SetActive(true); }},
        {"collider disabled", [](BoxCollider& b, SceneObject&) { b.SetEnabled(false); },
         [](BoxCollider& b, SceneObject&) { b.SetEnabled(true); }},
    };
    // The parent stands unrotated at the origin, so the target's world and local positions agree
    // and it is at (0, 1, 5) under its parent too.
    SceneObject& parent = MakeObject("Parent", {0, 0, 0}, 0);
    SceneObject& target = MakeObject("Target", {0, 1, 5}, 6);
    target.SetParent(&parent);
    BoxCollider& box = target.AddComponent<BoxCollider>(Vec3{2, 2, 2});
    // On layer 0, outside the mask, because the ray and the sphere cast start inside this capsule
    // and must not be answered by it.
    CharacterCapsule& runner = MakeCapsule("Runner", {0, 1, 0}, 0);

    std::vector<Collider*> hits;
    RaycastHit hit;
    const LayerMask mask = LayerMask::Of(6);
    const Vec3 at{0, 1, 5};
    const Vec3 half{0.5f, 0.5f, 0.5f};
    // Each query is reduced to whether it notices the box, so one loop can ask them all.
    const std::pair<const char*, std::function<bool()>> queries[] = {
        {"CheckSphere", [&] { return Physics::CheckSphere(at, 0.5f, mask); }},
        {"OverlapSphere", [&] { return Physics::OverlapSphere(at, 0.5f, hits, mask) > 0; }},
        {"CheckBox", [&] { return Physics::CheckBox(at, half, {}, mask); }},
        {"OverlapBox", [&] { return Physics::OverlapBox(at, half, {}, hits, mask) > 0; }},
        {"Raycast", [&] { return Physics::Raycast({0, 1, 0}, Vec3::Forward(), 10, hit, mask); }},
        {"SphereCast", [&] { return Physics::SphereCast({0, 1, 0}, 0.3f, Vec3::Forward(), 10, hit, mask); }},
        {"capsule move", [&] {
             // Put back to the start each time, as the previous call left the runner elsewhere.
             // The box's near face is at z = 4, so a visible box holds the runner short of z = 5,
             // and a hidden one lets it travel on to z = 10.
             runner.Node().SetPosition({0, 1, 0});
             runner.Move({0, 0, 10});
             return runner.Node().Position().z < 5;  // held up by the box
         }},
    };
    const auto expectSeen = [&](bool seen) {
        for (const auto& [name, query] : queries) EXPECT_EQ(query(), seen) << name;
    };
    // No physics step runs in this loop, so hiding and showing must take effect at once. The check
    // at the top of each round also proves that the round before brought the box back.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        expectSeen(true);
        way.hide(box, parent);
        EXPECT_FALSE(box.InWorld());
        expectSeen(false);
        way.show(box, parent);
        EXPECT_TRUE(box.InWorld());
    }
}

TEST_F(Queries, AColliderSwitchedOnAndPlacedInOneFrameIsFoundWhereItWasPlaced) {
    // The pooling pattern: an idle instance waits inactive somewhere, then is activated and moved.
    BoxCollider& pooled = MakeBox("Pooled", {0, -50, 0}, {1, 1, 1}, 3);
    pooled.Owner().SetActive(false);
    StepPhysics();

    // Neither a step nor a sync follows the activation and the move, yet the queries must use the
    // new position and find nothing at the old one.
    pooled.Owner().SetActive(true);
    pooled.Node().SetPosition({2, 0, 30});
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 30}, 0.1f, LayerMask::Of(3)));
    EXPECT_FALSE(Physics::CheckSphere({0, -50, 0}, 0.1f, LayerMask::Of(3)));

    // A collider that was already in the world is read again at the step, or on request.
    pooled.Node().SetPosition({2, 0, 40});
    StepPhysics();
    pooled.Node().SetPosition({2, 0, 50});
    // The node is at z = 50, but the world still holds the position read at the last step.
    // SyncTransforms then brings it up to date without a step.
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 40}, 0.1f, LayerMask::Of(3)));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 50}, 0.1f, LayerMask::Of(3)));
    EXPECT_FALSE(Physics::CheckSphere({2, 0, 40}, 0.1f, LayerMask::Of(3)));
}

TEST_F(Queries, CollidersFollowTheirNodeCentreAndScale) {
    SceneObject& parent = MakeObject("Parent", {10, 0, 0}, 0);
    parent.Node().SetLocalScale({2, 2, 2});
    SceneObject& child = SceneObject::Create("Child", &parent);
    child.SetLayer(3);
    child.Node().SetLocalPosition({0, 0, 1});                // world (10, 0, 2)
    child.AddComponent<SphereCollider>(0.5f, Vec3{1, 0, 0});  // centre (12, 0, 2), radius 1
    // The parent's scale of 2 applies to the child's offset, the collider's centre and its radius.
    // The surface is thus at x = 12 + 1 = 13, and a query of radius 0.5 touches up to x = 13.5.
    EXPECT_TRUE(Physics::CheckSphere({13.5f, 0, 2}, 0.5f, LayerMask::Of(3)));
    EXPECT_FALSE(Physics::CheckSphere({13.501f, 0, 2}, 0.5f, LayerMask::Of(3)));

    // The parent alone is moved. The collider on the child must follow by the same 10 units, which
    // shifts the limit from 13.5 to 23.5.
    parent.Node().SetPosition({20, 0, 0});
    StepPhysics();
    EXPECT_TRUE(Physics::CheckSphere({23.5f, 0, 2}, 0.5f, LayerMask::Of(3)));
    EXPECT_FALSE(Physics::CheckSphere({13.5f, 0, 2}, 0.5f, LayerMask::Of(3)));
}

// Setting a pair in one order must be visible, and reversible, in the other order.
TEST_F(Queries, LayerMatrixIsSymmetricAndRejectsLayersOutOfRange) {
    Physics::IgnoreLayerCollision(0, 11, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 0));
    EXPECT_FALSE(Phys().LayersCollide(0, 11));
    EXPECT_TRUE(Phys().LayersCollide(0, 12));
    Physics::IgnoreLayerCollision(11, 0, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 11));

    // Layer 32 is refused with a logged message and changes nothing. Checking 3 against 31
    // afterwards shows that the bad number was not clamped to the highest layer.
    Physics::IgnoreLayerCollision(3, 32, true);
    EXPECT_TRUE(Logs().Contains("IgnoreLayerCollision: layers are 0 to 31, not 3 and 32"));
    EXPECT_TRUE(Phys().LayersCollide(3, 31));
}

}  // namespace
}  // namespace physics_test
