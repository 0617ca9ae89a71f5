#pragma once
// The world tests' fixture: the headless engine fixture with a physics world, and small templates
// built like the game's (segments with their points, ground two levels below the root and a visible
// trigger; box obstacles; a coin; pickups; a train) so that these game-layer tests link no scene
// code. The layers are the scene's (header-only tuning).

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/BrandingHolders.h"
#include "game/world/Coin.h"
#include "game/world/MovingObstacle.h"
#include "game/world/Obstacle.h"
#include "game/world/PlatformGenerator.h"
#include "game/world/PlatformSegment.h"
#include "game/world/PlatformVisibleTrigger.h"
#include "game/world/PowerUpType.h"
#include "game/world/Train.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/ChannelLog.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace world_tests {

using engine::SceneObject;
using engine::Vec3;
using game::EObstacleTypes;
using game::EPlatformSections;
using game::EPlatformTypes;

using testing_support::ChannelLog;

// An attached obstacle of a test segment: a box standing at (lane, z) of the segment.
struct TestAttached {
    int lane = 1;
    float z = 10;
    Vec3 size{1.8f, 1.5f, 4.0f};
    bool moving = false;
    float driveSeconds = 4;
};

class WorldFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kLength = 30.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
    }

    static std::string SegmentName(EPlatformTypes type, EPlatformSections section, const std::string& suffix = "") {
        return "Test/Segment/" + std::string(game::ToString(type)) + std::string(game::ToString(section)) + suffix;
    }

    // A segment template: root at the near end, ground on the ground layer at height 0 under
    // "Track/Ground", a visible trigger at the near end, attached obstacles as given.
    static void RegisterSegment(EPlatformTypes type, EPlatformSections section, std::vector<TestAttached> attached = {},
                                const std::string& suffix = "", float length = kLength, bool dontSpawn = false) {
        engine::Templates::Register(SegmentName(type, section, suffix), [=](SceneObject* parent) -> SceneObject& {
            return BuildSegment(type, section, attached, length, dontSpawn, parent);
        });
    }

    static SceneObject& BuildSegment(EPlatformTypes type, EPlatformSections section, const std::vector<TestAttached>& attached,
                                     float length, bool dontSpawn, SceneObject* parent) {
        SceneObject& root = SceneObject::Create("Segment", parent);
        auto& segment = root.AddComponent<game::PlatformSegment>();
        segment.EType = type;
        segment.ESection = section;
        segment.DontSpawnObstacles = dontSpawn;
        SceneObject& start = SceneObject::Create("StartPoint", &root);
        SceneObject& end = SceneObject::Create("EndPoint", &root);
        end.Node().SetLocalPosition({0, 0, length});
        segment.StartPoint = &start;
        segment.EndPoint = &end;
        SceneObject& track = SceneObject::Create("Track", &root);
        SceneObject& ground = SceneObject::Create("Ground", &track);
        ground.SetLayer(scenes::kGroundLayer);
        ground.AddComponent<engine::BoxCollider>(Vec3{6.8f, 1, length}, Vec3{0, -0.5f, length * 0.5f});
        SceneObject& trigger = SceneObject::Create("VisibleTrigger", &root);
        trigger.SetLayer(scenes::kTrackTriggerLayer);
        trigger.AddComponent<engine::BoxCollider>(Vec3{6.8f, 3, 1}, Vec3{0, 1.5f, 0.6f}).SetTrigger(true);
        trigger.AddComponent<game::PlatformVisibleTrigger>()._platformSegment = &segment;
        // One brand holder beside the track.
        SceneObject& hoarding = SceneObject::Create("Hoarding", &root);
        hoarding.Node().SetLocalPosition({-5, 2, length * 0.5f});
        root.AddComponent<game::BrandingHolders>().BrandingObjectList.push_back({game::EBrandingType::Hoarding, &hoarding});
        for (const TestAttached& a : attached) {
            SceneObject& o = SceneObject::Create(a.moving ? "Vehicle" : "Parked", &root);
            o.SetLayer(scenes::kObstacleLayer);
            o.Node().SetLocalPosition({scenes::kLaneSize * static_cast<float>(a.lane - 1), 0, a.z});
            o.AddComponent<engine::BoxCollider>(a.size, Vec3{0, a.size.y * 0.5f, 0});
            if (a.moving) {
                o.SetTag("MovingObstacle");
                o.AddComponent<game::MovingObstacle>()._moveCompleteTime = a.driveSeconds;
            }
            segment._attachedObstacles.emplace_back(&o);
        }
        root.SetActive(false);
        return root;
    }

    // Start, Loop and Exit templates of every type.
    static std::vector<std::string> RegisterAllSegments() {
        std::vector<std::string> names;
        for (EPlatformTypes type : game::kAllPlatformTypes) {
            for (EPlatformSections section : {EPlatformSections::Start, EPlatformSections::Loop, EPlatformSections::Exit}) {
                RegisterSegment(type, section);
                names.push_back(SegmentName(type, section));
            }
        }
        return names;
    }

    // An obstacle template: a box on the obstacle layer standing on its ground point.
    static std::string RegisterObstacle(const std::string& name, EObstacleTypes type, Vec3 size, bool trigger = false,
                                        std::vector<int> lanesToAvoid = {}, std::vector<EPlatformTypes> avoid = {},
                                        Vec3 offset = {}) {
        const std::string templateName = "Test/Obstacle/" + name;
        engine::Templates::Register(templateName, [=](SceneObject* parent) -> SceneObject& {
            SceneObject& root = SceneObject::Create(name, parent);
            root.SetLayer(scenes::kObstacleLayer);
            auto& obstacle = root.AddComponent<game::Obstacle>();
            obstacle._eType = type;
            obstacle._lanesToAvoid.assign(lanesToAvoid.begin(), lanesToAvoid.end());
            obstacle._avoidPlatformTypes.assign(avoid.begin(), avoid.end());
            root.AddComponent<engine::BoxCollider>(size, offset + Vec3{0, size.y * 0.5f, 0}).SetTrigger(trigger);
            root.SetActive(false);
            return root;
        });
        return templateName;
    }

    // The coin: a trigger sphere tagged "Coin" with a single look and a two-half double look.
    static std::string RegisterCoin() {
        engine::Templates::Register("Test/Coin", [](SceneObject* parent) -> SceneObject& {
            SceneObject& root = SceneObject::Create("Coin", parent);
            root.SetTag("Coin");
            root.SetLayer(scenes::kCollectableLayer);
            root.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
            auto& coin = root.AddComponent<game::Coin>();
            coin._singleCoin = &SceneObject::Create("Single", &root);
            SceneObject& pair = SceneObject::Create("Double", &root);
            SceneObject::Create("Half 0", &pair);
            SceneObject::Create("Half 1", &pair);
            coin._doubleCoinContainer = &pair;
            root.SetActive(false);
            return root;
        });
        return "Test/Coin";
    }

    static std::string RegisterPickup(game::EPowerUpType type) {
        const std::string name = "Test/Pickup/" + std::string(game::ToString(type));
        engine::Templates::Register(name, [type](SceneObject* parent) -> SceneObject& {
            SceneObject& root = SceneObject::Create(std::string(game::ToString(type)), parent);
            root.SetTag("PowerUp");
            root.SetLayer(scenes::kCollectableLayer);
            root.AddComponent<engine::SphereCollider>(0.8f).SetTrigger(true);
            root.AddComponent<game::PowerUpType>().Type = type;
            root.SetActive(false);
            return root;
        });
        return name;
    }

    // The train: its root at its front, its end point 24 behind, a sound trigger object.
    static game::Train& MakeTrain() {
        SceneObject& root = SceneObject::Create("Train");
        root.SetLayer(scenes::kObstacleLayer);
        root.AddComponent<engine::BoxCollider>(Vec3{2.8f, 3.9f, 24}, Vec3{0, 1.95f, 12});
        auto& train = root.AddComponent<game::Train>();
        SceneObject& end = SceneObject::Create("EndPoint", &root);
        end.Node().SetLocalPosition({0, 0, 24});
        train._endPoint = &end;
        train._audioTrigger = &SceneObject::Create("TrainSound", &root);
        root.SetActive(false);
        return train;
    }

    // A body named like the runner that the trigger volumes react to.
    static engine::CharacterCapsule& MakeRunnerBody(Vec3 feet) {
        SceneObject& runner = SceneObject::Create("Zarvo");
        runner.SetLayer(scenes::kRunnerLayer);
        runner.Node().SetPosition(feet);
        return runner.AddComponent<engine::CharacterCapsule>(0.4f, 1.8f, Vec3{0, 0.9f, 0});
    }

    // A generator over the given templates, with its two points, the train and the ranges.
    game::PlatformGenerator& MakeGenerator(std::vector<std::string> templates, float from, float to,
                                           bool withTrain = true) {
        SceneObject& host = SceneObject::Create("PlatformGenerator");
        auto& generator = host.AddComponent<game::PlatformGenerator>();
        generator._groundLayerMask = scenes::kGroundMask;
        _generatePoint = &SceneObject::Create("GeneratePoint");
        _deletePoint = &SceneObject::Create("DeletePoint");
        generator._platformGeneratePoint = _generatePoint;
        generator._platformDeletePoint = _deletePoint;
        if (withTrain) {
            _madeTrain = &MakeTrain();
            generator._train = _madeTrain;
        }
        generator._platformTemplates = std::move(templates);
        std::vector<game::PlatformGenerationData> ranges;
        for (EPlatformTypes type : game::kAllPlatformTypes) ranges.push_back({type, {from, to}});
        generator.Initialize(false, ranges);
        return generator;
    }

    // Moves both travelling points forward as if the runner ran `distance`.
    void Advance(float distance) {
        _generatePoint->Node().Translate({0, 0, distance});
        _deletePoint->Node().Translate({0, 0, distance});
    }

    SceneObject* _generatePoint = nullptr;
    SceneObject* _deletePoint = nullptr;
    game::Train* _madeTrain = nullptr;
};

}  // namespace world_tests
