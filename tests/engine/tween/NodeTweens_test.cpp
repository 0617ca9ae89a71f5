/*
 * Plays tweens on scene nodes through the engine's own frames and checks where the nodes end up
 * and what stops the tweens. A table of helper cases runs one shared test: each case starts its
 * tween, the test hooks the completion and steps past the end, and the case then judges the final
 * pose. The remaining tests cut tweens short by destroying the object, stopping game time or
 * killing everything, and then keep stepping to show that nothing more happens where nothing
 * should.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Ease;
using engine::PositionNode;
using engine::Quat;
using engine::SceneObject;
using engine::TweenHandle;
using engine::Vec3;
namespace Tweens = engine::Tweens;

// Tweens played by the engine's own frame, on real scene objects.
using NodeTweenTest = testing_support::EngineFixture;

// Compares by distance, so rounding left by the frame steps and the parent's transform does not
// fail a case.
bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).Length() < eps; }

// The start function may first put the node in a pose of its own. It returns the handle so that
// the test can attach the completion callback, and the arrival check picks the space, world or
// local, that the helper promises.
struct HelperCase {
    const char* name;
    std::function<TweenHandle(PositionNode&)> start;
    std::function<bool(PositionNode&)> arrived;
};

class NodeHelper : public NodeTweenTest, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(NodeHelper, ArrivesInTheRightSpace) {
    // A parent offset and turned, so that world and local values differ.
    SceneObject& parent = SceneObject::Create("Parent");
    parent.Node().SetPosition({0, 0, 5});
    parent.Node().SetRotation(Quat::Euler(0, 90, 0));
    SceneObject& child = SceneObject::Create("Child", &parent);
    bool completed = false;
    GetParam().start(child.Node()).OnComplete([&] { completed = true; });
    // The longest tween in the table lasts 0.5 s, which leaves 0.1 s to spare. A longer case would
    // need this raised.
    StepSeconds(0.6);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(GetParam().arrived(child.Node()));
}

// Rotations are judged by the direction they turn a vector to, not by quaternion components, as a
// quaternion and its negation are the same rotation. LocalRotateBy goes 450 degrees, a full turn
// plus 90, so it ends where a 90 degree turn does.
INSTANTIATE_TEST_SUITE_P(
    Helpers, NodeHelper,
    ::testing::Values(
        HelperCase{"Move", [](PositionNode& n) { return Tweens::Move(n, {1, 2, 3}, 0.5f); },
                   [](PositionNode& n) { return Near(n.Position(), {1, 2, 3}); }},
        HelperCase{"MoveZ",
                   [](PositionNode& n) {
                       // A world x other than zero shows that only z is tweened.
                       n.SetPosition({4, 0, 0});
                       return Tweens::MoveZ(n, -7, 0.5f);
                   },
                   [](PositionNode& n) { return Near(n.Position(), {4, 0, -7}); }},
        HelperCase{"LocalMove", [](PositionNode& n) { return Tweens::LocalMove(n, {1, 2, 3}, 0.5f); },
                   [](PositionNode& n) { return Near(n.LocalPosition(), {1, 2, 3}); }},
        HelperCase{"Rotate", [](PositionNode& n) { return Tweens::Rotate(n, Quat::Euler(0, 0, 90), 0.5f); },
                   [](PositionNode& n) { return Near(n.Rotation() * Vec3::Right(), Vec3::Up()); }},
        HelperCase{"LocalRotate",
                   [](PositionNode& n) { return Tweens::LocalRotate(n, Quat::Euler(0, 0, 90), 0.5f); },
                   [](PositionNode& n) { return Near(n.LocalRotation() * Vec3::Right(), Vec3::Up()); }},
        HelperCase{"LocalRotateBy",
                   [](PositionNode& n) { return Tweens::LocalRotateBy(n, {0, 0, 450}, 0.5f); },
                   [](PositionNode& n) { return Near(n.LocalRotation() * Vec3::Right(), Vec3::Up()); }},
        HelperCase{"Scale", [](PositionNode& n) { return Tweens::Scale(n, 2.0f, 0.5f); },
                   [](PositionNode& n) { return Near(n.LocalScale(), {2, 2, 2}); }},
        HelperCase{"ShakeRotation",
                   [](PositionNode& n) {
                       // A rest pose other than identity tells a shake that returns to where it
                       // began from one that resets the rotation.
                       n.SetLocalRotation(Quat::Euler(5, 0, 0));
                       return Tweens::ShakeRotation(n, 0.4f, 7, 30, 90, true);
                   },
                   [](PositionNode& n) {
                       return Near(n.LocalRotation() * Vec3::Forward(), Quat::Euler(5, 0, 0) * Vec3::Forward());
                   }},
        HelperCase{"ShakePosition",
                   [](PositionNode& n) {
                       n.SetLocalPosition({1, 1, 1});
                       return Tweens::ShakePosition(n, 0.3f, Vec3{0.2f, 0.2f, 0});
                   },
                   [](PositionNode& n) { return Near(n.LocalPosition(), {1, 1, 1}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTweenTest, DestroyedObjectKillsItsTweenSilently) {
    SceneObject& runner = SceneObject::Create("Vehicle");
    bool completed = false;
    const TweenHandle drive = Tweens::MoveZ(runner.Node(), -50, 2.0f).OnComplete([&] { completed = true; });
    const TweenHandle shake = Tweens::ShakeRotation(runner.Node(), 2.0f, 5);
    StepSeconds(0.5);
    engine::Destroy(&runner);
    StepFrames(3);
    EXPECT_FALSE(drive.IsActive());
    EXPECT_FALSE(shake.IsActive());
    // Asks a dead handle to complete its tween. This has to do nothing: the callback must not run
    // for an object that is gone.
    drive.Kill(true);
    StepSeconds(2.0);
    EXPECT_FALSE(completed);
}

TEST_F(NodeTweenTest, AtTimeScaleZeroGameTweensStopAndRealTimeTweensGoOn) {
    SceneObject& track = SceneObject::Create("Track");
    SceneObject& panel = SceneObject::Create("Panel");
    Tweens::MoveX(track.Node(), 10, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(panel.Node(), 10, 1.0f).SetEase(Ease::Linear).SetRealTime();
    StepFrames(6);
    const float trackX = track.Node().Position().x;
    const float panelX = panel.Node().Position().x;
    // Shows that the game tween was moving (about 1 unit after 0.1 s); otherwise standing still
    // below would prove nothing.
    EXPECT_GT(trackX, 0.5f);
    engine::Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_FLOAT_EQ(track.Node().Position().x, trackX);
    // 30 frames are 0.5 s, and 10 units in one second, linear, gives 5 more.
    EXPECT_NEAR(panel.Node().Position().x, panelX + 5.0f, 0.01f);
    engine::Time::SetTimeScale(1);
    // The tween had about 0.9 s left when time stopped, so one second brings it to its end.
    StepFrames(60);
    EXPECT_FLOAT_EQ(track.Node().Position().x, 10.0f);
}

TEST_F(NodeTweenTest, KillingEveryTweenOnReloadStopsThemWhereTheyStand) {
    SceneObject& a = SceneObject::Create("A");
    int completions = 0;
    Tweens::LocalMove(a.Node(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // The callback is due at 0.2 s, after the kill at 0.1 s, so it counts only if the sequence
    // survives.
    Tweens::Sequence().AppendInterval(0.2f).AppendCallback([&] { ++completions; });
    StepFrames(6);  // 0.1 s
    Tweens::KillAll();
    const Vec3 where = a.Node().LocalPosition();
    StepSeconds(2);
    EXPECT_EQ(a.Node().LocalPosition(), where);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Eng().Tweens().ActiveCount(), 0);
}

}  // namespace
