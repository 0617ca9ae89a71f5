#pragma once
// The runner's pickup collector: a trigger on the runner (on a child object of its own) that
// activates the power-up of a pickup entering it, hides the pickup, plays the type's effect and
// its collect sound ("MagnetCollect", ...) and gives a short vibration.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/EPowerUpType.h"

#include <cstdint>
#include <vector>

namespace engine {
class ParticleEffect;
}

namespace game {

struct PowerUpCollectParticle {
    EPowerUpType PowerUpType = EPowerUpType::Magnet;
    engine::Ref<engine::ParticleEffect> Particle;
};

class PowerUpCollector : public engine::Component {
public:
    static constexpr int64_t kVibrateMilliseconds = 10;

    // --- Scene values --------------------------------------------------------------------------
    std::vector<PowerUpCollectParticle> _powerUpCollectParticleList;

    void OnTriggerEnter(const engine::TriggerContact& contact) override;
};

}  // namespace game
