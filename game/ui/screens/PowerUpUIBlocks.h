#pragma once
// One power-up's row in the store: its price, its level as a row of bars (one per level, in
// order), and the upgrade button with its label.

#include "engine/core/Object.h"
#include "game/progression/EPowerUpType.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

struct PowerUpUIBlocks {
    game::EPowerUpType EPowerUpType = game::EPowerUpType::None;
    engine::Ref<engine::TextLabel> PowerUpCostText;
    std::vector<engine::Ref<engine::SceneObject>> PowerUpLevelBars;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::TextLabel> UpgradeText;
};

}  // namespace game
