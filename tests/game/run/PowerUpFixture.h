#pragma once
// The power-up tests' fixture: the run tests' fixture (physics world, floor, obstacle boxes, the
// tuned runner driven step by step) with the runner's coin pick-up, the scene's scooter values,
// a power-up manager with known tables, and a timeline that records channel raises with the
// game time they came at.

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/progression/PowerUpManager.h"
#include "game/world/CoinCollector.h"
#include "scenes/RunnerTuning.h"
#include "scenes/world/WorldTuning.h"
#include "tests/game/run/RunFixture.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace powerup_tests {

using engine::Vec3;
using game::EConsumables;
using game::EPowerUpType;
using game::MainCharacterController;
using game::PowerUpManager;

// --- Channel raises as text, with their time ---------------------------------------------------

inline std::string Describe(bool v) { return v ? "true" : "false"; }
inline std::string Describe(int v) { return std::to_string(v); }
inline std::string Describe(float v) { return fmt::format("{:g}", v); }
inline std::string Describe(EPowerUpType v) { return std::string(game::ToString(v)); }
inline std::string Describe(EConsumables v) { return std::string(game::ToString(v)); }
inline std::string Describe(const std::vector<EConsumables>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + Describe(list[i]);
    return text + "]";
}

class Timeline {
public:
    struct Entry {
        double time;
        std::string what;
    };

    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    ~Timeline() {
        for (auto& undo : _unsubscribe) undo();
    }

    // Records each raise of `channel` as "name(arg,arg)" (or "name" without arguments).
    template <typename... Args>
    void Watch(engine::Channel<Args...>& channel, std::string name) {
        const engine::SubscriptionId id = channel.Subscribe([this, name](Args... args) {
            std::string text = name;
            if constexpr (sizeof...(Args) > 0) {
                std::vector<std::string> parts{Describe(args)...};
                text += "(";
                for (size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
                text += ")";
            }
            entries.push_back({engine::Time::GameTime(), std::move(text)});
        });
        _unsubscribe.push_back([&channel, id] { channel.Unsubscribe(id); });
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& e : entries) names.push_back(e.what);
        return names;
    }
    // The time of the `nth` (from 0) raise recorded as `what`; -1 when there is none.
    double TimeOf(const std::string& what, int nth = 0) const {
        for (const Entry& e : entries) {
            if (e.what == what && nth-- == 0) return e.time;
        }
        return -1;
    }
    // Every entry with its time, one a line: the message of a failed expectation.
    std::string Text() const {
        std::string text;
        for (const Entry& e : entries) text += fmt::format("{:9.3f} {}\n", e.time, e.what);
        return text;
    }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }

    std::vector<Entry> entries;

private:
    std::vector<std::function<void()>> _unsubscribe;
};

// --- The fixture -------------------------------------------------------------------------------

class PowerUpFixture : public run_tests::RunFixture {
protected:
    // A power-up manager with a one-level table of the given duration for each power-up.
    PowerUpManager& MakeManager(float magnet, float shield, float scooter, float coinDouble = 10) {
        auto& manager = engine::SceneObject::Create("PowerUpManager").AddComponent<PowerUpManager>();
        const std::pair<EPowerUpType, float> durations[] = {{EPowerUpType::Magnet, magnet},
                                                            {EPowerUpType::CoinDouble, coinDouble},
                                                            {EPowerUpType::Shield, shield},
                                                            {EPowerUpType::Scooter, scooter}};
        for (const auto& [type, duration] : durations) manager._powerUpDetails.push_back({type, {{duration, 0}}});
        return manager;
    }

    // The tuned runner on a floor with its coin pick-up and the scene's scooter values, running
    // at the starting speed after a second of game time.
    MainCharacterController& RunningRunner(Vec3 feet = {}) {
        Floor();
        auto& runner = MakeRunner(
            [this](MainCharacterController& c) {
                engine::SceneObject& pickUp = engine::SceneObject::Create("CoinCollector", &c.Owner());
                pickUp.SetLayer(scenes::kCollectableLayer);
                pickUp.Node().SetLocalPosition({0, scenes::kCollectorHeight, 0});
                auto& sphere = pickUp.AddComponent<engine::SphereCollider>(game::CoinCollector::kDefaultRadius);
                sphere.SetTrigger(true);
                sphere.SetKinematicBody(true);
                _collector = &pickUp.AddComponent<game::CoinCollector>();
                _collector->_character = &c;
                _collector->_collider = &sphere;
                c._coinCollector = _collector;
                c._scooterDetails.SkyHeight = scenes::RunnerTuning::kScooterSkyHeight;
                c._scooterDetails.MoveSpeedY = scenes::RunnerTuning::kScooterClimbSpeed;
            },
            feet);
        StepSeconds(1.0);
        runner.StartMoving();
        StepPhysics(2);
        return runner;
    }

    game::CoinCollector& Collector() { return *_collector; }
    static Vec3 Feet(const MainCharacterController& runner) { return runner.Node().Position(); }

    // A full-height block across the middle lane from z = `from` to `to`.
    static engine::SceneObject& Block(float from, float to, std::string name = "Block") {
        return Box(std::move(name), {0, 1.6f, (from + to) * 0.5f}, {1.6f, 3.2f, to - from});
    }

private:
    game::CoinCollector* _collector = nullptr;
};

}  // namespace powerup_tests
