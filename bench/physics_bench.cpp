// The collision world on a 2 km track: 2,000 box colliders (ground segments and obstacles in
// three lanes), 300 trigger volumes, a runner capsule and 200 moving kinematic colliders.
// Targets: sphere overlap <= 2 us, ray cast <= 2 us, capsule move <= 10 us (medians), and a
// physics step that moves the 200 colliders and dispatches their trigger contacts <= 0.2 ms.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/util/Random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float kTrackLength = 2000;
constexpr int kGroundLayer = 8;
constexpr int kObstacleLayer = 11;
constexpr int kTriggerLayer = 12;
constexpr int kMoverLayer = 13;
constexpr float kLanes[3] = {-2.2f, 0, 2.2f};

// Counts the contacts the movers report, so the dispatch does real work.
class ContactCounter final : public Component {
public:
    void OnTriggerEnter(const TriggerContact&) override { ++count; }
    void OnTriggerExit(const TriggerContact&) override { ++count; }
    int count = 0;
};

struct Track {
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    CharacterCapsule* runner = nullptr;
    std::vector<SceneObject*> movers;
    std::vector<Vec3> samples;  // query points along the track

    Track() {
        engine = std::make_unique<Engine>();
        world = &engine->AddSubsystem<PhysicsWorld>();
        const auto box = [](Vec3 at, Vec3 size, int layer) -> BoxCollider& {
            SceneObject& o = SceneObject::Create("Box");
            o.SetLayer(layer);
            o.Node().SetPosition(at);
            return o.AddComponent<BoxCollider>(size);
        };
        // 100 ground segments of 20 m, then 1,900 obstacles one metre wide in the lanes, which
        // leaves a gap between lanes wide enough for the capsule.
        for (int i = 0; i < 100; ++i) box({0, -0.5f, 10.0f + 20.0f * static_cast<float>(i)}, {10, 1, 20}, kGroundLayer);
        for (int i = 0; i < 1900; ++i) {
            const float z = 2.0f + static_cast<float>(i) * (kTrackLength - 4) / 1900;
            box({kLanes[i % 3], 1, z}, {1, 2, 1}, kObstacleLayer);
        }
        for (int i = 0; i < 300; ++i) {
            const float z = 3.0f + static_cast<float>(i) * (kTrackLength - 6) / 300;
            box({kLanes[(i + 1) % 3], 1, z}, {1.5f, 2, 1.5f}, kTriggerLayer).SetTrigger(true);
        }
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = SceneObject::Create("Mover");
            o.SetLayer(kMoverLayer);
            o.Node().SetPosition({kLanes[i % 3], 1, static_cast<float>(i) * kTrackLength / 200});
            o.AddComponent<SphereCollider>(0.5f).SetKinematicBody(true);
            o.AddComponent<ContactCounter>();
            movers.push_back(&o);
        }
        SceneObject& runnerObject = SceneObject::Create("Zarvo");
        runnerObject.Node().SetPosition({1.1f, 1.02f, 1});
        runner = &runnerObject.AddComponent<CharacterCapsule>(0.5f, 2.0f);
        for (int i = 0; i < 1024; ++i) {
            const float x = Random::Range(-3.0f, 3.0f);
            const float y = Random::Range(0.5f, 1.5f);
            samples.push_back({x, y, Random::Range(0.0f, kTrackLength)});
        }
        world->OnPhysicsWorldStep(0.02f);  // the first step settles the tree after the bulk load
    }
};

Track& TheTrack() {
    static Track track;
    return track;
}

void BM_OverlapSphere(benchmark::State& state) {
    Track& t = TheTrack();
    std::vector<Collider*> hits;
    hits.reserve(16);
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        found += Physics::OverlapSphere(t.samples[i++ & 1023], 0.5f, hits, LayerMask::Of(kObstacleLayer, kTriggerLayer),
                                        TriggerMode::Collide);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphere)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CheckSphere(benchmark::State& state) {
    Track& t = TheTrack();
    size_t i = 0;
    int found = 0;
    for (auto _ : state) found += Physics::CheckSphere(t.samples[i++ & 1023], 0.5f, LayerMask::Of(kObstacleLayer));
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_CheckSphere)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RaycastDown(benchmark::State& state) {
    Track& t = TheTrack();
    RaycastHit hit;
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        const Vec3 p = t.samples[i++ & 1023];
        found += Physics::Raycast({p.x, 10, p.z}, {0, -1, 0}, 30, hit, LayerMask::Of(kGroundLayer));
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_RaycastDown)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RaycastAlongTrack(benchmark::State& state) {
    Track& t = TheTrack();
    RaycastHit hit;
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        const Vec3 p = t.samples[i++ & 1023];
        found += Physics::Raycast(p, Vec3::Forward(), 20, hit, LayerMask::Of(kObstacleLayer));
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_RaycastAlongTrack)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SphereCastAhead(benchmark::State& state) {
    Track& t = TheTrack();
    RaycastHit hit;
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        const Vec3 p = t.samples[i++ & 1023];
        found += Physics::SphereCast(p, 0.3f, Vec3::Forward(), 5, hit, LayerMask::Of(kObstacleLayer));
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_SphereCastAhead)->Repetitions(9)->ReportAggregatesOnly(true);

// The runner between two lanes: a step of gravity, a step of running and a sway that brushes
// the obstacles' sides now and then.
void BM_CapsuleMove(benchmark::State& state) {
    Track& t = TheTrack();
    PositionNode& node = t.runner->Node();
    int step = 0;
    for (auto _ : state) {
        const float sway = 0.08f * std::sin(static_cast<float>(step++) * 0.3f);
        t.runner->Move({sway, -0.008f, 0.3f});
        if (node.Position().z > kTrackLength - 10) node.SetPosition({1.1f, 1.02f, 1});
    }
    benchmark::DoNotOptimize(t.runner->Flags());
}
BENCHMARK(BM_CapsuleMove)->Repetitions(9)->ReportAggregatesOnly(true);

// 200 kinematic colliders move 0.4 m each step through the trigger volumes; the step reads them
// back, finds the trigger contacts and delivers the enters and exits.
void BM_PhysicsStepWithMovers(benchmark::State& state) {
    Track& t = TheTrack();
    const auto contacts = [&t] {
        int total = 0;
        for (SceneObject* mover : t.movers) total += mover->GetComponent<ContactCounter>()->count;
        return total;
    };
    const int before = contacts();
    for (auto _ : state) {
        for (SceneObject* mover : t.movers) {
            Vec3 p = mover->Node().Position();
            p.z = p.z + 0.4f > kTrackLength ? p.z + 0.4f - kTrackLength : p.z + 0.4f;
            mover->Node().SetPosition(p);
        }
        t.world->OnPhysicsWorldStep(0.02f);
    }
    state.counters["contacts/step"] = benchmark::Counter(contacts() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepWithMovers)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
