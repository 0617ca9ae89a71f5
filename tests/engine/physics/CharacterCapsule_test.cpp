// The character capsule: landing, sliding, what blocks it and what it passes through.

#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace physics_test {
namespace {

// A capsule of height 2 standing on the ground (top at y = 0) rests a skin width (0.02) above it.
constexpr float kRest = 1.02f;
constexpr int kGroundLayer = 8;
// The tests that switch collisions off pair this with layer 0, the layer of a capsule made without
// naming one.
constexpr int kObstacleLayer = 11;

class Capsules : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // A centre at y = -0.5 and a height of 1 put the top at y = 0, the level kRest is measured
        // from.
        MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 100}, kGroundLayer);  // z in [-50, 50]
    }
};

// Checks each axis separately, with a small tolerance because the positions come out of float
// arithmetic.
void ExpectAt(const CharacterCapsule& c, Vec3 expected) {
    const Vec3 p = c.Node().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

TEST_F(Capsules, AFallingCapsuleLandsReportsGroundAndStops) {
    CharacterCapsule& capsule = MakeCapsule("Runner", {0, 3, 0});
    int landedAt = -1;
    // Keeps moving down after the landing, so the checks after the loop also show that pressing on
    // the floor neither sinks the capsule nor loses the Below flag.
    for (int i = 0; i < 20; ++i) {
        capsule.Move({0, -0.3f, 0});
        if (capsule.IsGrounded() && landedAt < 0) landedAt = i;
    }
    // 1.98 to fall, 0.3 per move: the seventh move lands.
    EXPECT_EQ(landedAt, 6);
    EXPECT_TRUE(capsule.IsGrounded());
    EXPECT_EQ(capsule.Flags(), CollisionFlags::Below);
    ExpectAt(capsule, {0, kRest, 0});

    // Moving along the ground neither sinks nor reports the ground it only stands on.
    EXPECT_EQ(capsule.Move({0, 0, 3}), CollisionFlags::None);
    // IsGrounded speaks of the last move alone. A level move does not press on the floor, so a
    // character that should stay grounded needs some downward motion in each move, as in the next
    // test.
    EXPECT_FALSE(capsule.IsGrounded());
    ExpectAt(capsule, {0, kRest, 3});
}

TEST_F(Capsules, RunsOverTheSeamBetweenTwoGroundBoxes) {
    MakeBox("Next", {0, -0.5f, 100}, {20, 1, 100}, kGroundLayer);  // meets the ground at z = 50
    CharacterCapsule& capsule = MakeCapsule("Runner", {0, kRest, 48});
    // Ten steps of 0.5 go from z = 48 to 53 and cross the seam at 50. Catching on the second box's
    // edge would leave z short of 53.
    for (int i = 0; i < 10; ++i) {
        capsule.Move({0, -0.004f, 0.5f});  // a step of gravity and a step of running
        EXPECT_TRUE(capsule.IsGrounded());
    }
    ExpectAt(capsule, {0, kRest, 53});
}

struct SlideCase {
    const char* name;
    Vec3 move;
    Vec3 end;
    CollisionFlags flags;
};

TEST_F(Capsules, ACapsuleBlockedByAWallSlidesAlongIt) {
    MakeBox("Wall", {3, 1, 0}, {1, 4, 40}, kObstacleLayer);  // face at x = 2.5
    CharacterCapsule& capsule = MakeCapsule("Runner", {0, kRest, 0});
    // Wall face less the capsule's radius (0.5) and skin width (0.02): 1.98.
    const float stop = 2.5f - 0.5f - 0.02f;
    // Just the part of a move that goes into a surface is lost: {5, 0, 5} stops at x = 1.98 but
    // keeps its full 5 along z. Touching the wall and the floor in one move reports both flags.
    const SlideCase cases[] = {
        {"straight into it", {5, 0, 0}, {stop, kRest, 0}, CollisionFlags::Sides},
        {"along it", {5, 0, 5}, {stop, kRest, 5}, CollisionFlags::Sides},
        {"along it and the floor", {5, -1, 5}, {stop, kRest, 5}, CollisionFlags::Sides | CollisionFlags::Below},
        {"away from it", {-5, 0, 2}, {-5, kRest, 2}, CollisionFlags::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one capsule, so it goes back to the start before each move.
        capsule.Node().SetPosition({0, kRest, 0});
        EXPECT_EQ(capsule.Move(c.move), c.flags);
        ExpectAt(capsule, c.end);
    }
}

TEST_F(Capsules, ACornerStopsItOnBothWalls) {
    MakeBox("Right", {3, 1, 0}, {1, 4, 40}, kObstacleLayer);  // face at x = 2.5
    MakeBox("Ahead", {0, 1, 3}, {40, 4, 1}, kObstacleLayer);  // face at z = 2.5
    CharacterCapsule& capsule = MakeCapsule("Runner", {0, kRest, 0});
    // The slide along the right wall runs into the one ahead, so x and z both end at 2.5 - 0.52 =
    // 1.98. Two walls still give the single flag Sides.
    capsule.Move({5, 0, 4});
    EXPECT_EQ(capsule.Flags(), CollisionFlags::Sides);
    ExpectAt(capsule, {1.98f, kRest, 1.98f});
}

TEST_F(Capsules, GroundIsASurfaceNoSteeperThanTheSlopeLimit) {
    struct Slope {
        float degrees;
        CollisionFlags flags;
    };
    // 44 and 46 degrees close in on the limit from both sides. Beyond it the same downward hit
    // counts as Sides, so the capsule is not grounded.
    const Slope slopes[] = {{0, CollisionFlags::Below},
                            {30, CollisionFlags::Below},
                            {44, CollisionFlags::Below},
                            {46, CollisionFlags::Sides},
                            {60, CollisionFlags::Sides}};
    for (const auto& s : slopes) {
        SCOPED_TRACE(s.degrees);
        // The ground box ends at x = 10, so at x = 100 the ramp is the only thing to land on.
        BoxCollider& ramp = MakeBox("Ramp", {100, 0, 0}, {10, 1, 10}, kObstacleLayer,
                                    Quat::AngleAxis(s.degrees, Vec3::Forward()));
        CharacterCapsule& capsule = MakeCapsule("Runner", {100, 5, 0});
        EXPECT_EQ(capsule.Move({0, -5, 0}), s.flags);
        // Each ramp is removed before the next is made; one left behind would overlap it at the
        // same spot and change the slope being hit.
        DestroyImmediate(&ramp.Owner());
        DestroyImmediate(&capsule.Owner());
    }
}

// The three flags before blocks each take away one condition for blocking; the first case sets
// none of them.
struct BlockCase {
    const char* name;
    bool trigger;
    bool ignorePair;
    bool ownChild;
    bool blocks;
};

TEST_F(Capsules, OnlySolidCollidersOfCollidingLayersBlockIt) {
    const BlockCase cases[] = {
        {"a solid collider", false, false, false, true},
        {"a trigger", true, false, false, false},
        {"its layer pair switched off", false, true, false, false},
        {"a collider of its own child", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterCapsule& capsule = MakeCapsule("Runner", {0, kRest, 0});
        SceneObject& block = MakeObject("Block", {0, 1, 3}, kObstacleLayer);
        // A collider below the capsule's own object must not stop it, or a character would be held
        // by its own parts.
        if (c.ownChild) block.SetParent(&capsule.Owner());
        block.AddComponent<BoxCollider>(Vec3{4, 2, 1}).SetTrigger(c.trigger);  // face at z = 2.5
        // Called in each case, with false where the pair should collide.
        Physics::IgnoreLayerCollision(0, kObstacleLayer, c.ignorePair);

        capsule.Move({0, 0, 5});
        // Blocked, it stops at 2.5 - 0.52 = 1.98; otherwise it covers the full 5.
        EXPECT_NEAR(capsule.Node().Position().z, c.blocks ? 1.98f : 5.0f, 1e-4f);

        // The setting belongs to Physics and not to these objects, so it would carry over into the
        // next case.
        Physics::IgnoreLayerCollision(0, kObstacleLayer, false);
        DestroyImmediate(&capsule.Owner());
        // A child block is destroyed together with the capsule's object, so destroying it again
        // would use a dead reference.
        if (!c.ownChild) DestroyImmediate(&block);
    }
}

TEST_F(Capsules, SwitchingTheLayerPairOffLetsItPassAtOnceAndOnAgainBlocks) {
    MakeBox("Obstacle", {3, 1, 0}, {1, 4, 4}, kObstacleLayer);  // x in [2.5, 3.5]
    CharacterCapsule& capsule = MakeCapsule("Runner", {0, kRest, 0});

    Physics::IgnoreLayerCollision(0, kObstacleLayer, true);
    // Goes from x = 0 to 6, right through the box, with nothing run between the switch and the
    // move.
    capsule.Move({6, 0, 0});
    ExpectAt(capsule, {6, kRest, 0});

    Physics::IgnoreLayerCollision(0, kObstacleLayer, false);
    // Comes back from the far side, so the stop is measured from the other face: 3.5 + 0.5 + 0.02
    // = 4.02.
    EXPECT_EQ(capsule.Move({-6, 0, 0}), CollisionFlags::Sides);
    ExpectAt(capsule, {3.5f + 0.52f, kRest, 0});
}

TEST_F(Capsules, ACapsuleAlreadyOverlappingCanBackOutButNotPushIn) {
    MakeBox("Obstacle", {3, 1, 0}, {1, 4, 4}, kObstacleLayer);  // x in [2.5, 3.5]
    CharacterCapsule& capsule = MakeCapsule("Runner", {2.2f, kRest, 0});  // 0.2 into it
    // The push inwards is refused whole. The overlap is not resolved either: x stays at 2.2 and is
    // not set back to 1.98.
    EXPECT_EQ(capsule.Move({0.5f, 0, 0}), CollisionFlags::Sides);
    ExpectAt(capsule, {2.2f, kRest, 0});
    // Allowed in full despite the overlap, because it goes no deeper.
    capsule.Move({0, 0, 1});  // along its face
    ExpectAt(capsule, {2.2f, kRest, 1});
    capsule.Move({-1, 0, 0});
    ExpectAt(capsule, {1.2f, kRest, 1});

    // With its core inside, there is no telling the way out: the obstacle does not hold it.
    capsule.Node().SetPosition({3, kRest, 0});
    capsule.Move({0, 0, 1});
    ExpectAt(capsule, {3, kRest, 1});
}

TEST_F(Capsules, ACapsuleOutOfTheWorldDoesNotMoveAndSaysSoOnce) {
    CharacterCapsule& capsule = MakeCapsule("Runner", {0, kRest, 0});
    capsule.SetEnabled(false);
    EXPECT_EQ(capsule.Move({1, 0, 0}), CollisionFlags::None);
    // A second try, so that the count of 1 below shows the message is not repeated with each move.
    capsule.Move({1, 0, 0});
    ExpectAt(capsule, {0, kRest, 0});
    EXPECT_EQ(Logs().Count("CharacterCapsule on 'Runner' moved while not in a physics world"), 1);
}

TEST_F(Capsules, OtherQueriesSeeTheCapsuleWhereItsLastMoveLeftIt) {
    CharacterCapsule& capsule = MakeCapsule("Runner", {0, kRest, 0}, 3);
    capsule.Move({0, 0, 10});
    // The sphere starts at z = 10.5, right where the capsule's surface ends (10 + 0.5), so a query
    // shape lagging behind the move would be missed.
    EXPECT_TRUE(Physics::CheckSphere({0, kRest, 10.6f}, 0.1f, LayerMask::Of(3)));
    // Around the old place even a wider sphere finds nothing; the mask leaves the ground out of
    // both checks.
    EXPECT_FALSE(Physics::CheckSphere({0, kRest, 0}, 0.6f, LayerMask::Of(3)));
}

}  // namespace
}  // namespace physics_test
