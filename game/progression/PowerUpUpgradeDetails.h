#pragma once
// A power-up's upgrade table: what each level of a power-up lasts and what it costs to reach.
// Index = level, from 0, the level every player starts at (its cost is never charged). All the
// game's tables have the same number of levels; the top level is that number - 1. The tables are
// data (PowerUpUpgradeTables.h reads them), written by field name.

#include "game/progression/EPowerUpType.h"

#include <vector>

namespace game {

// One upgrade level: the power-up's duration at this level, in seconds, and the coins charged to
// reach it from the level below.
struct PowerUpUpgradeData {
    float Value = 0;
    int Cost = 0;

    bool operator==(const PowerUpUpgradeData&) const = default;
};

struct PowerUpUpgradeDetails {
    game::EPowerUpType EPowerUpType = game::EPowerUpType::None;
    std::vector<PowerUpUpgradeData> PowerupUprades;

    bool operator==(const PowerUpUpgradeDetails&) const = default;
};

}  // namespace game
