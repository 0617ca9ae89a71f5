/*
 * Gathers its figures in two ways: handlers subscribed for the object's lifetime count what the
 * game announces, and Sample polls the sizes of pools. A run opens in RunStarted, is updated by
 * the distance and coin reports, and closes in RunEnded, which files its distance in _finished.
 * Distances compares runs started with runs filed to see whether one is open, and the best and
 * median are worked out from its result. Loading the game scene renews the references that Sample
 * reads.
 */
#include "app/RunStats.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/world/CollectableSpawner.h"
#include "game/world/ObstacleGenerator.h"
#include "game/world/PlatformGenerator.h"
#include "scenes/GameScenes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

using game::GameManager;
using game::MainCharacterController;
using game::PowerUpManager;

// No default case, so a compiler can warn when a new pool has no name; kPoolCount gives an empty
// view.
std::string_view RunStats::PoolName(Pool pool) {
    switch (pool) {
        case Platforms: return "platforms";
        case Obstacles: return "obstacles";
        case Coins: return "coins";
        case Pickups: return "pickups";
        case Objects: return "objects";
        case Routines: return "routines";
        case Tweens: return "tweens";
        case kPoolCount: break;
    }
    return {};
}

RunStats::RunStats(engine::Engine& engine) : _engine(engine) {
    auto& events = MainCharacterController::CharacterEvent;
    _subscriptions.reserve(8);
    // The destructor finds each id by its place in this vector, so the order here and the indices
    // there must change together.
    _subscriptions.push_back(engine::SceneManager::SceneLoaded().Subscribe(this, &RunStats::SceneLoaded));
    _subscriptions.push_back(GameManager::OnGameStart.Subscribe(this, &RunStats::RunStarted));
    _subscriptions.push_back(GameManager::OnUpdateRunDistance.Subscribe(this, &RunStats::DistanceReported));
    _subscriptions.push_back(GameManager::OnCoinCollected.Subscribe(this, &RunStats::CoinsReported));
    _subscriptions.push_back(GameManager::OnGameOver.Subscribe(this, &RunStats::RunEnded));
    _subscriptions.push_back(events.OnDie.Subscribe(this, &RunStats::RunnerDied));
    _subscriptions.push_back(events.OnStumble.Subscribe(this, &RunStats::RunnerStumbled));
    _subscriptions.push_back(PowerUpManager::OnActivatePowerUp.Subscribe(this, &RunStats::PowerUpStarted));
    _finished.reserve(64);
}

// The events are static and outlive this object; an id not given back would leave a handler
// calling into a destroyed RunStats.
RunStats::~RunStats() {
    auto& events = MainCharacterController::CharacterEvent;
    engine::SceneManager::SceneLoaded().Unsubscribe(_subscriptions[0]);
    GameManager::OnGameStart.Unsubscribe(_subscriptions[1]);
    GameManager::OnUpdateRunDistance.Unsubscribe(_subscriptions[2]);
    GameManager::OnCoinCollected.Unsubscribe(_subscriptions[3]);
    GameManager::OnGameOver.Unsubscribe(_subscriptions[4]);
    events.OnDie.Unsubscribe(_subscriptions[5]);
    events.OnStumble.Unsubscribe(_subscriptions[6]);
    PowerUpManager::OnActivatePowerUp.Unsubscribe(_subscriptions[7]);
}

void RunStats::SceneLoaded(engine::Scene& scene, engine::SceneLoadMode /*mode*/) {
    // Loading another scene leaves the references as they were.
    if (scene.BuildIndex() != scenes::kGameSceneIndex) return;
    const engine::World& world = _engine.GetWorld();
    _platforms = world.FindObjectOfType<game::PlatformGenerator>(true);
    _obstacles = world.FindObjectOfType<game::ObstacleGenerator>(true);
    _collectables = world.FindObjectOfType<game::CollectableSpawner>(true);
}

void RunStats::Sample() {
    auto set = [this](Pool pool, size_t size) {
        const int n = static_cast<int>(size);
        _sizes[static_cast<size_t>(pool)] = n;
        // The size is overwritten but the peak can only rise: samples of 5, 9 and 4 leave size 4
        // and peak 9.
        _peaks[static_cast<size_t>(pool)] = std::max(_peaks[static_cast<size_t>(pool)], n);
    };
    // The world's pools keep the sizes of the last game scene while another scene is up.
    if (const game::PlatformGenerator* p = _platforms.Get()) set(Platforms, p->PlatformPool().size());
    if (const game::ObstacleGenerator* o = _obstacles.Get()) set(Obstacles, o->ObstaclePool().size());
    // One spawner supplies two figures; without it both keep their last values.
    if (const game::CollectableSpawner* c = _collectables.Get()) {
        set(Coins, c->CoinPool().size());
        set(Pickups, c->PowerUpList().size());
    }
    set(Objects, static_cast<size_t>(_engine.GetWorld().ObjectCount()));
    set(Routines, static_cast<size_t>(_engine.Routines().RunningCount()));
    set(Tweens, static_cast<size_t>(_engine.Tweens().ActiveCount()));
}

std::vector<int> RunStats::Distances() const {
    std::vector<int> all = _finished;
    // With 3 runs started and 2 filed, the last reported distance is added as the third; a run
    // that has just begun adds 0.
    if (_runs > static_cast<int>(_finished.size())) all.push_back(_currentDistance);
    return all;
}

int RunStats::BestDistance() const {
    const std::vector<int> all = Distances();
    // The empty case is taken first because max_element would return end(), which must not be
    // dereferenced.
    return all.empty() ? 0 : *std::max_element(all.begin(), all.end());
}

double RunStats::MedianDistance() const {
    std::vector<int> sorted = Distances();
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // Distances 100, 300, 400 give the middle one, 300; 100, 200, 400, 500 give (200 + 400) * 0.5
    // = 300.
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}

void RunStats::RunStarted() {
    ++_runs;
    _currentDistance = 0;
    _currentCoins = 0;
}

void RunStats::DistanceReported(int distance) { _currentDistance = distance; }

void RunStats::CoinsReported(int runCoins) {
    // The event carries the run's total so far, so just the increase is added: reports of 5 and
    // then 8 add 5 and 3. RunStarted must set _currentCoins back to 0, or a new run's first report
    // of 2 would take 6 away.
    _totalCoins += runCoins - _currentCoins;
    _currentCoins = runCoins;
}

void RunStats::RunEnded(int distance, int /*coins*/, int /*multiplier*/) {
    // The final distance comes from the event itself, not from the last report.
    _finished.push_back(distance);
    _currentDistance = 0;
    _currentCoins = 0;
}

// A death does not close the run, so a revived runner can add several deaths to one run.
void RunStats::RunnerDied(int /*direction*/) { ++_deaths; }

void RunStats::RunnerStumbled(bool started, int /*direction*/) {
    // The event also comes with started false, which must not count a second time.
    if (started) ++_stumbles;
}

void RunStats::PowerUpStarted(game::EPowerUpType /*type*/, float /*duration*/) { ++_powerUps; }

double RunStats::PeakRssMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            // The number starts after the 6 characters of the label; strtol skips the blanks
            // before it and stops at the unit. The kernel gives kilobytes, so 51200 becomes 50 MB
            // below, and kb stays 0 if the label is not found.
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return static_cast<double>(kb) / 1024.0;
}

}  // namespace app
