#pragma once
// The runner's look and feel during a run: it turns the runner's announcements into animation
// triggers and booleans, particle effects, body material swaps, sounds and short vibrations.
// It changes nothing of the game state.
//
// Lane switches animate the scooter's model during a flight (the runner's model is hidden
// then) and the runner's model otherwise. A frontal stumble plays "StumbleFront", a side one
// "Stumble". Animation names are interned once, so a handler does no string work beyond naming
// its sounds.

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/progression/EPowerUpType.h"

#include <memory>
#include <vector>

namespace game {

class Clouds;

class CharacterVisualController : public engine::Component {
public:
    // The looping effect shown while a power-up is active.
    struct PowerUpActiveParticles {
        EPowerUpType PowerUpType = EPowerUpType::None;
        engine::Ref<engine::ParticleEffect> ParticleSystem;
    };

    static constexpr int kStumbleVibrateMilliseconds = 20;
    static constexpr int kDeathVibrateMilliseconds = 100;
    static constexpr int kLandVibrateMilliseconds = 20;
    // The glass breaks a moment after the hit by a moving obstacle.
    static constexpr float kGlassBreakDelay = 0.167f;

    // --- Editor values ---------------------------------------------------------------------
    engine::Ref<engine::AnimationController> _animator;         // the runner's model
    engine::Ref<engine::AnimationController> _scooterAnimator;  // on the scooter's model, shown in a flight
    // The runner's model (what a scooter flight hides); the scooter's model is the object of
    // _scooterAnimator.
    engine::Ref<engine::SceneObject> _characterModel;
    engine::Ref<Clouds> _clouds;  // the cloud layer shown during a scooter flight
    engine::Ref<engine::MeshRenderer> _meshRenderer;  // the runner's body
    std::shared_ptr<engine::Material> _characterMaterial;
    std::shared_ptr<engine::Material> _shieldMaterial;  // while shielded or in a head start
    engine::Ref<engine::ParticleEffect> _playerSlideParticles;
    engine::Ref<engine::ParticleEffect> _playerLandParticles;
    engine::Ref<engine::ParticleEffect> _stumbleImpactParticles;
    engine::Ref<engine::ParticleEffect> _deathParticles;
    engine::Ref<engine::ParticleEffect> _scooterPoofParticles;
    engine::Ref<engine::SceneObject> _stumbleParticle;  // shown for the length of a stumble
    std::vector<PowerUpActiveParticles> _powerUpActiveParticleList;

    bool IsScooterActive() const { return _isScooterActive; }

    // Channel handlers.
    void ShowIdle();
    void ShowRun();
    void ShowJump();
    void ShowLand();
    void ShowSlide(bool isStart);
    void ShowStumble(bool isStart, int direction);
    void ShowLaneSwitch(int direction);
    void ShowDeath(int direction);
    void ShowScooterSkyReached();
    void ActivatePowerUp(bool isActivate, EPowerUpType type);
    void ActivateHeadStart(bool isActivate);
    void Revive();
    void ShowFreeFallLand();
    void Freeze(bool isFreeze);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetMoveTriggers(engine::AnimationController& animator);
    void SetBodyMaterial(bool shielded);
    engine::ParticleEffect* PowerUpParticles(EPowerUpType type) const;

    bool _isScooterActive = false;
};

}  // namespace game
