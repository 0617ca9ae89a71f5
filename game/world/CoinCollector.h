#pragma once
// The runner's coin pick-up: a trigger sphere that travels with the runner (on a child object of
// the runner, so only its own contacts reach it). A coin that enters it flies to the runner and
// counts once: 2 for a double coin, else 1. Power-ups widen the sphere: 5 with the magnet, 1 with
// the scooter, 0.65 otherwise.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEffect;
class SphereCollider;
}  // namespace engine

namespace game {

class RunnerBody;

class CoinCollector : public engine::Component {
public:
    static constexpr float kDefaultRadius = 0.65f;
    static constexpr float kMagnetRadius = 5.0f;
    static constexpr float kScooterRadius = 1.0f;

    // --- Scene values --------------------------------------------------------------------------
    engine::Ref<RunnerBody> _character;
    engine::Ref<engine::SphereCollider> _collider;
    engine::Ref<engine::ParticleEffect> _coinCollectParticle;

    void ActivateMagnetPowerUp(bool isActivate);
    void ActivateScooterPowerUp(bool isActivate);
    float Radius() const;

    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    void SetRadius(float radius);
};

}  // namespace game
