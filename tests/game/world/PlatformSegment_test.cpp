// A segment's tiles, its visible trigger and vehicles, the vehicles' drive, rewind and resume, and
// the train's trips.

#include "engine/time/Time.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

namespace world_tests {
namespace {

using game::MovingObstacle;
using game::PlatformSegment;

// Runs a track segment built in code by the fixture, with boxes standing on it as parked cars or
// as vehicles that drive. Vehicles start either when the runner's body moves into the segment's
// trigger volume or through a direct call to OnViewEnter; frames are then stepped and positions
// compared with worked-out values. One vehicle rewind and one train trip run at time scale 0 to
// show that they use real time, so the scale goes back to 1 before game time matters again. The
// train tests use no segment and take a train from spawning to removal.
class PlatformSegmentTest : public WorldFixture {
protected:
    // The builder leaves the root inactive, so the segment is placed first and then initialised
    // and enabled at its final z.
    PlatformSegment& Make(std::vector<TestAttached> attached, float z = 0) {
        SceneObject& root = BuildSegment(EPlatformTypes::Road, EPlatformSections::Loop, attached, kLength, false, nullptr);
        root.Node().SetPosition({0, 0, z});
        auto& segment = *root.GetComponent<PlatformSegment>();
        segment.Initialize(scenes::kGroundMask);
        segment.Enable(true);
        return segment;
    }
    // Takes the first vehicle, so the segment must have been made with at least one entry marked
    // as moving.
    MovingObstacle& Vehicle(PlatformSegment& s) { return *s.MovingObstacles().front().Get(); }
};

TEST_F(PlatformSegmentTest, TilesLieOnTheGridAndAreFreeUnlessSomethingStandsThere) {
    // A parked car over lane 0, rows 1 and 2.
    PlatformSegment& s = Make({{0, 9.6f, {1.8f, 1.5f, 4.0f}}}, 100);
    EXPECT_EQ(s.GetTilePosition(0, 0), (Vec3{-2.2f, 0, 106.44f}));
    EXPECT_EQ(s.GetTilePosition(2, 3), (Vec3{2.2f, 0, 106.44f + 3 * 2.1f}));
    EXPECT_FLOAT_EQ(s.Size(), kLength);
    EXPECT_FLOAT_EQ(s.TileSizeZ(), 2.1f);
    StepFrames(1);
    // The car covers z 107.6 to 111.6. Row 0 lies at 106.44 and row 3 at 112.74, both outside it,
    // while rows 1 and 2, at 108.54 and 110.64, fall inside.
    EXPECT_TRUE(s.IsTileFree(0, 0));
    EXPECT_FALSE(s.IsTileFree(0, 1));
    EXPECT_FALSE(s.IsTileFree(0, 2));
    EXPECT_TRUE(s.IsTileFree(0, 3));
    EXPECT_TRUE(s.IsTileFree(1, 1));  // the ground under every tile does not count
    s.DisableAttachedObstacles();
    // No frame is stepped after hiding the car, so the tile has to read as free at once.
    EXPECT_TRUE(s.IsTileFree(0, 1));
    // Hidden obstacles come back when the segment is laid out again.
    s.Enable(false);
    s.Enable(true);
    EXPECT_FALSE(s.IsTileFree(0, 1));
}

TEST_F(PlatformSegmentTest, TheRunnerStartsTheVehiclesOncePerUse) {
    PlatformSegment& s = Make({{1, 24, {1.8f, 1.5f, 4.2f}, true, 3.8f}});
    MovingObstacle& taxi = Vehicle(s);
    engine::CharacterCapsule& runner = MakeRunnerBody({0, 0, -3});
    StepFrames(2);
    EXPECT_FALSE(taxi.WasMoving());
    // The trigger box starts at z 0.1 and the capsule's radius is 0.4, so contact comes near z
    // -0.3, after about 14 moves of 0.2. The limit of 30 keeps a trigger that does not fire from
    // looping forever.
    for (int i = 0; i < 30 && !taxi.WasMoving(); ++i) {
        runner.Move({0, 0, 0.2f});
        StepFrames(1);
    }
    ASSERT_TRUE(taxi.WasMoving());
    EXPECT_FLOAT_EQ(taxi.TargetPosZ(), -15.0f);
    // Leaving the volume and entering it again starts nothing new.
    runner.Owner().Node().SetPosition({0, 0, -3});
    StepFrames(2);
    taxi.Stop();
    // All 30 moves are made this time, taking the body from z -3 to 3, in through the volume and
    // out at its far side.
    for (int i = 0; i < 30; ++i) {
        runner.Move({0, 0, 0.2f});
        StepFrames(1);
    }
    const float stoppedAt = taxi.Node().Position().z;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(taxi.Node().Position().z, stoppedAt);
    // The next use re-arms the trigger and parks the vehicle where it belongs.
    s.Enable(false);
    // The body goes back in front of the volume while the segment is off, so the walk below is a
    // fresh entry and the taxi can first be checked in its parked place.
    runner.Owner().Node().SetPosition({0, 0, -3});
    StepFrames(2);
    s.Enable(true);
    EXPECT_FALSE(taxi.WasMoving());
    EXPECT_FLOAT_EQ(taxi.Node().Position().z, 24.0f);
    for (int i = 0; i < 30 && !taxi.WasMoving(); ++i) {
        runner.Move({0, 0, 0.2f});
        StepFrames(1);
    }
    EXPECT_TRUE(taxi.WasMoving());
}

TEST_F(PlatformSegmentTest, ADriveEndsFifteenBeforeItsSegmentAndCannotBeRewoundThen) {
    PlatformSegment& s = Make({{1, 24, {1.8f, 1.5f, 4.2f}, true, 2.0f}}, 50);
    MovingObstacle& taxi = Vehicle(s);
    StepFrames(1);
    s.OnViewEnter();
    StepSeconds(1.0);
    // The start is 50 + 24 = 74 and the target 50 - 15 = 35, so half of the 2 s drive gives 54.5.
    // A frame covers about 0.33, within the tolerance.
    EXPECT_NEAR(taxi.Node().Position().z, 74.0f + (35.0f - 74.0f) * 0.5f, 0.5f);  // linear
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(taxi.Node().Position().z, 35.0f);
    EXPECT_FALSE(taxi.WasMoving());
    s.Rewind();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(taxi.Node().Position().z, 35.0f);
}

TEST_F(PlatformSegmentTest, AStoppedDriveRewindsInRealTimeAndResumesToItsTarget) {
    PlatformSegment& s = Make({{1, 24, {1.8f, 1.5f, 4.2f}, true, 4.0f}});
    MovingObstacle& taxi = Vehicle(s);
    StepFrames(1);
    s.OnViewEnter();
    StepSeconds(1.0);
    s.StopMovingObstacles();
    const float stopped = taxi.Node().Position().z;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(taxi.Node().Position().z, stopped);
    // The rewind runs in real time: a paused game does not hold it up. 0.75 x 4 s.
    engine::Time::SetTimeScale(0);
    s.Rewind();
    // Frames are counted directly: 180 make the 3 s, and two more let the last step land.
    Eng().RunFrames(static_cast<int>(3.0 * 60) + 2);
    EXPECT_FLOAT_EQ(taxi.Node().Position().z, 24.0f);
    // Without this the resumed drive, which runs in game time, would stand still.
    engine::Time::SetTimeScale(1);
    // The resume is in game time, over the whole drive time, to the same target.
    s.Resume();
    StepSeconds(2.0);
    EXPECT_LT(taxi.Node().Position().z, 24.0f);
    EXPECT_GT(taxi.Node().Position().z, -15.0f);
    StepSeconds(2.1);
    EXPECT_FLOAT_EQ(taxi.Node().Position().z, -15.0f);
    EXPECT_FALSE(taxi.WasMoving());
}

// The train's root is its front and its end point lies 24 further along z, so a rear end at 0
// means a root at -24.
class TrainTest : public WorldFixture {};

TEST_F(TrainTest, ARunningTripEndsWithTheRearEndAtTheTargetInRealTime) {
    game::Train& train = MakeTrain();
    train.SpawnAt(5, -0.5f, 120, 0, true);
    EXPECT_TRUE(train.Owner().ActiveSelf());
    EXPECT_TRUE(train._audioTrigger->ActiveSelf());
    EXPECT_EQ(train.Node().Position(), (Vec3{5, -0.5f, 120}));
    engine::Time::SetTimeScale(0);  // the trip ignores the game's time scale
    Eng().RunFrames(7 * 60);
    // Still short of the target after 7 s; the next 8 s must be enough to finish.
    EXPECT_GT(train.Node().Position().z, -24.0f);
    Eng().RunFrames(8 * 60);
    EXPECT_FLOAT_EQ(train.Node().Position().z, -24.0f);
    EXPECT_FLOAT_EQ(train._endPoint->Node().Position().z, 0.0f);
    engine::Time::SetTimeScale(1);
    // The rear end is at 0: a line at -1 has not reached it, while one exactly level with it
    // already frees the train.
    train.RemoveFromSceneCheck(-1);
    EXPECT_FALSE(train.IsFree());
    train.RemoveFromSceneCheck(0);
    EXPECT_TRUE(train.IsFree());
    EXPECT_FALSE(train.Owner().ActiveSelf());
}

TEST_F(TrainTest, ARunningTrainRewindsOverEightSecondsAndResumesOverSix) {
    game::Train& train = MakeTrain();
    train.SpawnAt(5, 0, 200, 0, true);
    StepSeconds(2);
    train.Rewind();
    // The rewind takes its full 8 s although only 2 s were driven, so 7.9 s falls just short and
    // 8.1 s is past the end.
    StepSeconds(7.9);
    EXPECT_LT(train.Node().Position().z, 200.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(train.Node().Position().z, 200.0f);
    train.Resume();
    StepSeconds(6.1);
    EXPECT_FLOAT_EQ(train.Node().Position().z, -24.0f);
}

TEST_F(TrainTest, AParkedTrainStaysSilentAndLeavesOnceTheLinePassesItsRearEnd) {
    game::Train& train = MakeTrain();
    train.SpawnAt(5.5f, -0.5f, 60, -30, false);
    EXPECT_FALSE(train.IsMoving());
    EXPECT_FALSE(train._audioTrigger->ActiveSelf());
    StepSeconds(3);
    EXPECT_FLOAT_EQ(train.Node().Position().z, 60.0f);
    // Neither call may set a parked train moving, even though it was given a target of -30.
    train.Rewind();
    train.Resume();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(train.Node().Position().z, 60.0f);
    // The rear end is at 60 + 24 = 84, so 83.9 is just short of it.
    train.RemoveFromSceneCheck(83.9f);
    EXPECT_FALSE(train.IsFree());
    train.RemoveFromSceneCheck(84.0f);
    EXPECT_TRUE(train.IsFree());
}

}  // namespace
}  // namespace world_tests
