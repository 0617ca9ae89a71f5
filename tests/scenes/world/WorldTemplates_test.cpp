// The world's content: every segment template in every section with one shared length, ground
// where the game looks for it, obstacles that share their type's colliders and avoid what they
// must, a tutorial that asks for its four swipes in turn, and level data with a way through
// everywhere.

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/BrandingHolders.h"
#include "game/world/LevelDataLoader.h"
#include "game/world/MovingObstacle.h"
#include "game/world/Obstacle.h"
#include "game/world/PatternChecker.h"
#include "game/world/PlatformSegment.h"
#include "game/world/PlatformVisibleTrigger.h"
#include "scenes/world/LevelCheckSetup.h"
#include "scenes/world/ObstacleCatalogue.h"
#include "scenes/world/SegmentCatalogue.h"
#include "scenes/world/WorldTemplates.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace scenes_world_tests {
namespace {

using engine::SceneObject;
using engine::Vec3;
using game::EObstacleTypes;
using game::EPlatformSections;
using game::EPlatformTypes;

class WorldContent : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
        scenes::RegisterWorldTemplates();
    }
};

TEST_F(WorldContent, EveryTypeHasEverySectionAndEverySegmentTheSameLength) {
    std::set<std::pair<EPlatformTypes, EPlatformSections>> covered;
    for (const std::string& name : scenes::SegmentTemplateNames()) {
        SceneObject* root = engine::Templates::Instantiate(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_FALSE(root->ActiveSelf()) << name << ": pool instances start free";
        auto* segment = root->GetComponent<game::PlatformSegment>();
        ASSERT_NE(segment, nullptr) << name;
        covered.insert({segment->EType, segment->ESection});
        segment->Initialize(scenes::kGroundMask);
        EXPECT_FLOAT_EQ(segment->Size(), scenes::kSegmentLength) << name;
        // The end point is level with the root, so the next segment continues at the same height;
        // the start point is on the running surface, the reference for the tiles.
        EXPECT_FLOAT_EQ(segment->EndPoint->Node().LocalPosition().y, 0.0f) << name;
        EXPECT_FLOAT_EQ(segment->StartPoint->Node().Position().y, scenes::kGroundHeight) << name;
        // The ground two levels below the root, where the coin spawner looks for the segment.
        const engine::PositionNode* ground = root->Node().FindChild("Track/Ground");
        ASSERT_NE(ground, nullptr) << name;
        EXPECT_EQ(ground->Owner().Layer(), scenes::kGroundLayer);
        EXPECT_NE(ground->Owner().GetComponent<engine::BoxCollider>(), nullptr);
        const engine::PositionNode* trigger = root->Node().FindChild("VisibleTrigger");
        ASSERT_NE(trigger, nullptr) << name;
        EXPECT_EQ(trigger->Owner().GetComponent<game::PlatformVisibleTrigger>()->_platformSegment.Get(), segment);
        // Segments that carry patterns keep their lanes clear; those that do not are their own course.
        EXPECT_EQ(segment->DontSpawnObstacles, !segment->_attachedObstacles.empty()) << name;
        for (const auto& o : segment->_attachedObstacles) {
            EXPECT_EQ(o->Layer(), scenes::kObstacleLayer) << name;
            const bool moving = o->GetComponent<game::MovingObstacle>() != nullptr;
            EXPECT_EQ(o->CompareTag("MovingObstacle"), moving) << name;
        }
    }
    EXPECT_EQ(covered.size(), 5u * 3u);
    // Every type dresses some segment with brand artwork, and stations offer every kind of holder.
    std::set<EPlatformTypes> branded;
    std::set<game::EBrandingType> stationKinds;
    for (const std::string& name : scenes::SegmentTemplateNames()) {
        SceneObject* root = engine::Templates::Instantiate(name);
        const auto* segment = root->GetComponent<game::PlatformSegment>();
        const auto* holders = root->GetComponent<game::BrandingHolders>();
        if (!holders) continue;
        branded.insert(segment->EType);
        for (const game::BrandingObject& b : holders->BrandingObjectList) {
            EXPECT_TRUE(b.Transform) << name;
            if (segment->EType == EPlatformTypes::Station) stationKinds.insert(b.EType);
        }
    }
    EXPECT_EQ(branded.size(), 5u);
    EXPECT_EQ(stationKinds.size(), 4u);
}

TEST_F(WorldContent, ObstacleVariantsShareTheirTypesCollidersAndAvoidWhatTheyMust) {
    for (const scenes::ObstacleVariant& v : scenes::ObstacleVariants()) {
        SceneObject* root = engine::Templates::Instantiate(scenes::ObstacleTemplateName(v));
        ASSERT_NE(root, nullptr);
        const auto* obstacle = root->GetComponent<game::Obstacle>();
        ASSERT_NE(obstacle, nullptr);
        EXPECT_EQ(obstacle->EType(), v.Type);
        EXPECT_EQ(root->Layer(), scenes::kObstacleLayer);
        std::vector<engine::BoxCollider*> boxes;
        root->GetComponents(boxes);
        const std::vector<game::CheckBox>& shape = scenes::ObstacleColliders(v.Type);
        ASSERT_EQ(boxes.size(), shape.size()) << v.Name;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->Size(), shape[i].Max - shape[i].Min) << v.Name;
            EXPECT_EQ(boxes[i]->Center(), (shape[i].Min + shape[i].Max) * 0.5f) << v.Name;
            EXPECT_EQ(boxes[i]->IsTrigger(), shape[i].IsTrigger) << v.Name;
        }
    }
    // Every type can stand on every segment type and lane, except the two-lane bench on the right
    // lane, where it becomes the default hurdle.
    for (EObstacleTypes type : game::kAllObstacleTypes) {
        for (EPlatformTypes platform : game::kAllPlatformTypes) {
            for (int lane = 0; lane < 3; ++lane) {
                const bool fits = std::any_of(scenes::ObstacleVariants().begin(), scenes::ObstacleVariants().end(),
                                              [&](const scenes::ObstacleVariant& v) {
                                                  return v.Type == type && game::ObstacleShape{{}, v.Type, v.LanesToAvoid,
                                                                                               v.AvoidPlatformTypes, {}}
                                                                               .CanSpawnAt(platform, lane);
                                              });
                EXPECT_EQ(fits, !(type == EObstacleTypes::Jump1x2 && lane == 2))
                    << game::ToString(type) << " on " << game::ToString(platform) << " lane " << lane;
            }
        }
    }
}

TEST_F(WorldContent, ObstaclesAreSizedForTheRunnersProbes) {
    // Jumped: low and not too long; passed by a lane change: beyond a jump's reach; slid under:
    // a trigger volume down to the ground and beyond a jump's reach, or (slide or jump) up to 1.
    for (EObstacleTypes type : game::kAllObstacleTypes) {
        for (const game::CheckBox& b : scenes::ObstacleColliders(type)) {
            const float height = b.Max.y - b.Min.y;
            switch (type) {
                case EObstacleTypes::Block1Tile: EXPECT_GE(height, 2.5f); EXPECT_FALSE(b.IsTrigger); break;
                case EObstacleTypes::Jump1x1:
                case EObstacleTypes::Jump1x2:
                case EObstacleTypes::Jump2x1:
                    EXPECT_LE(height, 1.0f);
                    EXPECT_LE(b.Max.z - b.Min.z, 4.0f);
                    EXPECT_FALSE(b.IsTrigger);
                    break;
                case EObstacleTypes::SlideJump: EXPECT_TRUE(b.IsTrigger); EXPECT_LE(b.Max.y, 1.0f); break;
                case EObstacleTypes::SlideOnly: EXPECT_TRUE(b.IsTrigger); EXPECT_GE(b.Max.y, 2.5f + 1.0f); break;
            }
            if (type == EObstacleTypes::SlideJump || type == EObstacleTypes::SlideOnly) {
                EXPECT_LE(b.Min.y, 0.8f);
            }
        }
    }
}

TEST_F(WorldContent, TheTutorialAsksForLeftRightUpAndDownInTurn) {
    const scenes::SegmentPlan& plan = scenes::TutorialSegmentPlan();
    std::vector<scenes::AttachedSpec> obstacles = plan.Attached;
    ASSERT_EQ(obstacles.size(), 4u);
    std::sort(obstacles.begin(), obstacles.end(), [](const auto& a, const auto& b) { return a.Z < b.Z; });
    std::set<std::string_view> names;
    for (const auto& o : obstacles) names.insert(o.Name);
    EXPECT_EQ(names.size(), 4u) << "consecutive obstacles need different names to raise a prompt each";
    // The runner starts in the middle lane: a block there asks for left; then a block in the left
    // lane asks for right; then a hurdle in the middle asks for up and a gantry for down.
    EXPECT_EQ(obstacles[0].Lane, 1);
    EXPECT_EQ(obstacles[0].Kind, scenes::AttachedKind::TutorialBlock);
    EXPECT_EQ(obstacles[1].Lane, 0);
    EXPECT_EQ(obstacles[1].Kind, scenes::AttachedKind::TutorialBlock);
    EXPECT_EQ(obstacles[2].Lane, 1);
    EXPECT_EQ(obstacles[2].Kind, scenes::AttachedKind::TutorialJump);
    EXPECT_EQ(obstacles[3].Lane, 1);
    EXPECT_EQ(obstacles[3].Kind, scenes::AttachedKind::TutorialSlide);
    for (size_t i = 1; i < 4; ++i) EXPECT_GE(obstacles[i].Z - obstacles[i - 1].Z, 10.0f);
    SceneObject& root = scenes::BuildSegment(plan, nullptr);
    auto* segment = root.GetComponent<game::PlatformSegment>();
    EXPECT_TRUE(segment->DontSpawnObstacles);
    EXPECT_EQ(segment->_attachedObstacles.size(), 4u);
}

TEST_F(WorldContent, TheShippedLevelDataHasAWayThroughOnEverySegmentAtEverySpeed) {
    std::string problem;
    const std::optional<game::LevelData> data = game::LevelDataLoader::Parse(game::ShippedLevelDataText(), &problem);
    ASSERT_TRUE(data) << problem;
    EXPECT_GE(data->Levels.size(), 40u);
    const game::PatternChecker checker(scenes::MakePatternCheckSetup());
    for (const game::PatternProblem& p : checker.CheckSegments()) ADD_FAILURE() << p.Describe();
    for (const game::PatternProblem& p : checker.CheckAll(*data)) ADD_FAILURE() << p.Describe();
}

}  // namespace
}  // namespace scenes_world_tests
