#pragma once
// The coin, the four pickups and the coin arc.
//
// The coin is a trigger sphere tagged "Coin" with a single look and a double look (two halves).
// Each pickup is a trigger sphere tagged "PowerUp" with its type's look. The arc is a node whose
// children are the arc's points, authored for the spawner's rule (point j at the arc start's z +
// its own z + j x padding, after the spawner adds tile z x j x 0.1): nine points one coin step
// apart that rise from a point clear of the obstacle ahead to the runner's jump height and come
// down beyond a two-row obstacle, the path the runner's waist follows over a jump.

#include "game/progression/EPowerUpType.h"

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace scenes {

inline constexpr std::string_view kCoinTemplate = "World/Coin";
std::string PickupTemplateName(game::EPowerUpType type);

engine::SceneObject& BuildCoin(engine::SceneObject* parent);
engine::SceneObject& BuildPickup(game::EPowerUpType type, engine::SceneObject* parent);
engine::SceneObject& BuildCoinArc(engine::SceneObject* parent);

}  // namespace scenes
