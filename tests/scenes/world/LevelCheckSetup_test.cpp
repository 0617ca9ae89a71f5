// The level check against the real thing: the ways through that the checker finds, swiped by the
// real runner over real segments with patterns laid by the real obstacle generator, get through
// without a single stumble. This ties the checker's model of the runner to the runner.

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/run/CharacterInput.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/world/LevelDataLoader.h"
#include "game/world/MovingObstacle.h"
#include "game/world/ObstacleGenerator.h"
#include "game/world/PatternChecker.h"
#include "game/world/PlatformSegment.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/world/LevelCheckSetup.h"
#include "scenes/world/SegmentCatalogue.h"
#include "scenes/world/WorldTemplates.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace scenes_world_tests {
namespace {

using engine::SceneObject;
using engine::Vec3;
using game::MainCharacterController;
using game::WaySwipe;

// Drives the runner as the swipe input does, with the swipes of a way at their steps.
class WayDriver : public engine::Component {
public:
    engine::Ref<MainCharacterController> character;
    std::vector<WaySwipe> way;
    int step = -1;  // -1 until the runner starts moving
    size_t next = 0;

    void OnPhysicsStep() override {
        MainCharacterController* c = character.Get();
        if (!c || step < 0) return;
        c->CalculateYMotion();
        if (next < way.size() && way[next].Step == step) {
            switch (way[next].Swipe) {
                case WaySwipe::Kind::Left: c->SwitchLane(-1); break;
                case WaySwipe::Kind::Right: c->SwitchLane(1); break;
                case WaySwipe::Kind::Up: c->Jump(); break;
                case WaySwipe::Kind::Down: c->Slide(); break;
            }
            ++next;
        }
        c->CalculateXMotion();
        c->ApplyMotion();
        ++step;
    }
};

class WayReplay : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
        scenes::RegisterWorldTemplates();
        game::GameManager::Instance();
        std::string problem;
        _data = *game::LevelDataLoader::Parse(game::ShippedLevelDataText(), &problem);
        _obstacles = &SceneObject::Create("ObstacleGenerator").AddComponent<game::ObstacleGenerator>();
        _obstacles->_groundLayerMask = scenes::kGroundMask;
        _obstacles->_obstacleTemplateList = scenes::ObstacleTemplateNames();
        _obstacles->Initialize();
    }

    const scenes::SegmentPlan& Plan(std::string_view name) const {
        for (const scenes::SegmentPlan& s : scenes::SegmentPlans()) {
            if (s.Name == name) return s;
        }
        return scenes::SegmentPlans().front();
    }

    // Lays `plan` at z = 0 behind a plain segment (the run-up), with `pattern` on it, and plays
    // the checker's way at `speed` from `lane`. The runner starts in the middle lane 20 steps
    // before the segment and changes to `lane` on the run-up, so that it enters the segment on a
    // step's boundary, settled in its lane. Returns the hits the runner took.
    // A `forced` way is played instead of the checker's.
    int Replay(const scenes::SegmentPlan& plan, const game::ObstacleData* pattern, float speed, int lane = 1,
               const std::vector<WaySwipe>* forced = nullptr) {
        const game::PatternChecker checker(scenes::MakePatternCheckSetup());
        const game::SegmentShape shape = scenes::SegmentShapeOf(plan);
        std::vector<game::CheckBox> laid;
        if (pattern) checker.Lay(*pattern, shape, laid);
        const std::optional<std::vector<WaySwipe>> found =
            forced ? std::optional<std::vector<WaySwipe>>(*forced) : checker.FindWay(laid, shape, speed, lane);
        if (!found) {
            ADD_FAILURE() << plan.Name << ": the checker finds no way at " << speed << " from lane " << lane;
            return -1;
        }
        constexpr int kRunUpSteps = 20;
        std::vector<WaySwipe> way;
        if (lane != 1) way.push_back({0, lane == 0 ? WaySwipe::Kind::Left : WaySwipe::Kind::Right});
        for (WaySwipe w : *found) way.push_back({w.Step + kRunUpSteps, w.Swipe});
        const float startZ = -static_cast<float>(kRunUpSteps) * speed * engine::Time::FixedDeltaTime();

        SceneObject& runUp = scenes::BuildSegment(Plan("StationLoop"), nullptr);
        runUp.Node().SetPosition({0, 0, -scenes::kSegmentLength});
        SceneObject& course = scenes::BuildSegment(plan, nullptr);
        auto* segment = course.GetComponent<game::PlatformSegment>();
        for (SceneObject* s : {&runUp, &course}) {
            s->GetComponent<game::PlatformSegment>()->Initialize(scenes::kGroundMask);
            s->GetComponent<game::PlatformSegment>()->Enable(true);
        }
        StepFrames(2);
        if (pattern) _obstacles->CreateObstacles(pattern->Data, *segment);

        SceneObject& runner = scenes::BuildRunner(nullptr, {0, scenes::kGroundHeight, startZ});
        runner.GetComponent<game::CharacterInput>()->SetEnabled(false);
        auto& character = *runner.GetComponent<MainCharacterController>();
        const game::RunnerMotion& motion = checker.Setup().Runner;
        character._moveSpeed = speed;
        character._gravity = motion.GravityAt(speed);
        auto& driver = runner.AddComponent<WayDriver>();
        driver.character = &character;
        driver.way = way;
        int hits = 0;
        const auto stumble = MainCharacterController::CharacterEvent.OnStumble.Subscribe([&hits](bool started, int) {
            hits += started;
        });
        const auto die = MainCharacterController::CharacterEvent.OnDie.Subscribe([&hits](int) { ++hits; });
        StepFrames(3);  // standing on the ground
        character.StartMoving();
        driver.step = 0;
        const float end = scenes::kSegmentLength + 1;
        for (int frame = 0; frame < 900 && character.Node().Position().z < end && hits == 0; ++frame) StepFrames(1);
        MainCharacterController::CharacterEvent.OnStumble.Unsubscribe(stumble);
        MainCharacterController::CharacterEvent.OnDie.Unsubscribe(die);
        if (hits == 0) {
            EXPECT_GE(character.Node().Position().z, end) << plan.Name;
        }
        // The segment's vehicles set off when the runner came in.
        for (const auto& m : segment->MovingObstacles()) {
            EXPECT_LT(m->Node().Position().z, m->StartPosition() - 5) << plan.Name;
        }
        _obstacles->DeleteObstacleCheck(1e6f);
        for (SceneObject* o : {&runUp, &course, &runner}) engine::DestroyImmediate(o);
        StepFrames(1);
        return hits;
    }

    game::LevelData _data;
    game::ObstacleGenerator* _obstacles = nullptr;
};

TEST_F(WayReplay, ARunnerThatDoesNotSwipeRunsIntoThePattern) {
    const std::vector<WaySwipe> nothing;
    for (const game::ObstacleData& pattern : _data.Levels) {
        if (pattern.Name == "Hurdle Line" || pattern.Name == "Sign Gantries" || pattern.Name == "Kiosk Ahead") {
            EXPECT_EQ(Replay(Plan("StationLoop"), &pattern, 10, 1, &nothing), 1) << pattern.Name;
        }
    }
    const std::vector<WaySwipe> stayInLane;
    EXPECT_EQ(Replay(Plan("RoadLoopTraffic"), nullptr, 10, 1, &stayInLane), 1) << "the taxi in the middle lane";
}

TEST_F(WayReplay, EveryShippedPatternsWayGetsTheRealRunnerThroughUntouched) {
    for (float speed : {10.0f, 17.5f, 25.0f}) {
        for (const char* segment : {"StationLoop", "RoadLoop"}) {
            for (size_t i = 0; i < _data.Levels.size(); ++i) {
                const int lane = static_cast<int>(i % 3);
                EXPECT_EQ(Replay(Plan(segment), &_data.Levels[i], speed, lane), 0)
                    << "Levels[" << i << "] \"" << _data.Levels[i].Name << "\" on " << segment << " at " << speed
                    << " from lane " << lane;
            }
        }
    }
}

TEST_F(WayReplay, TheSegmentsWithTrafficLetTheRealRunnerThrough) {
    for (float speed : {10.0f, 13.0f, 17.5f, 21.5f, 25.0f}) {
        for (const scenes::SegmentPlan& plan : scenes::SegmentPlans()) {
            if (!plan.DontSpawnObstacles) continue;
            for (int lane = 0; lane < 3; ++lane) {
                EXPECT_EQ(Replay(plan, nullptr, speed, lane), 0) << plan.Name << " at " << speed << " from lane " << lane;
            }
        }
    }
}

}  // namespace
}  // namespace scenes_world_tests
