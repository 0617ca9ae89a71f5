#pragma once
// A power-up pickup on the track: the component on a pickup's root, saying which power-up it
// grants. Its trigger collider carries the tag "PowerUp" (the template's). While on the track the
// pickup turns slowly about its up axis so that it reads as something to collect. The coin spawner
// keeps one instance per type; an inactive instance is available.

#include "engine/core/Component.h"
#include "game/progression/EPowerUpType.h"

namespace game {

class PowerUpType : public engine::Component {
public:
    static constexpr float kTurnDegreesPerSecond = 180.0f;

    EPowerUpType Type = EPowerUpType::Magnet;

    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace game
