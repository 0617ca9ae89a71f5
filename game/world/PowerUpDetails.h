#pragma once
// One kind of power-up pickup the coin spawner may lay: the power-up, its relative weight among
// the pickups (tenths count: 0.3 gives it three entries in the draw list, anything below 0.1
// none) and the name of its pickup template. The weights are data (resource "PowerUpSpawn",
// {"PowerUpDetails": [{"PowerUpType": "Magnet", "SpawnProbability": 0.3}, ...]}); the templates
// belong to the scene.

#include "game/progression/EPowerUpType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PowerUpDetails {
    EPowerUpType PowerUpType = EPowerUpType::Magnet;
    float SpawnProbability = 0;
    std::string Template;

    // The entries the power-up gets in the draw list: tenths count, truncated.
    int DrawListEntries() const { return static_cast<int>(SpawnProbability * 10); }
};

// The pickup weights of the resource, in file order (Template left empty).
struct PowerUpSpawnWeights {
    // Magnet 0.3, CoinDouble 0.3, Shield 0.2, Scooter 0.2: what the game uses when the resource
    // is unusable.
    static std::vector<PowerUpDetails> Defaults();
    // The largest weight an entry may have: 100 entries in the draw list, over 300 times the
    // chance of a shipped weight.
    static constexpr float kMaxWeight = 10;
    // The weights of `json`, or nothing with `problem` saying what is wrong: each entry needs a
    // power-up type other than None and a weight from 0 to kMaxWeight.
    static std::optional<std::vector<PowerUpDetails>> Parse(std::string_view json, std::string* problem = nullptr);
    // The resource "PowerUpSpawn"; when it is missing or rejected, a log line says why and the
    // defaults are used.
    static std::vector<PowerUpDetails> Load();
};

}  // namespace game
