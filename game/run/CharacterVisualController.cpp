/*
 * Subscribes one handler to each announcement of the run and the character, and lets each handler
 * drive animators, particles, sounds and vibration directly. Most handlers are one-shot; slides,
 * stumbles, power-ups, head starts and freezes arrive with a flag, once for the start and once for
 * the end, and the end call undoes what the start call left running. The one state kept here is
 * whether a scooter flight is on, set by ActivatePowerUp and read by ShowLaneSwitch to choose the
 * model to animate. ShowDeath clears up after effects that may still be running when the character
 * dies.
 */
#include "game/run/CharacterVisualController.h"

#include "engine/anim/AnimationName.h"
#include "engine/render/MaterialProperty.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticsManager.h"
#include "game/world/Clouds.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

namespace {

using engine::AnimationName;

const int kIdle = AnimationName::Id("Idle");
const int kRun = AnimationName::Id("Run");
const int kStumble = AnimationName::Id("Stumble");
const int kStumbleFront = AnimationName::Id("StumbleFront");
const int kMoveLeft = AnimationName::Id("MoveLeft");
const int kMoveRight = AnimationName::Id("MoveRight");
const int kHit = AnimationName::Id("Hit");
const int kHitRight = AnimationName::Id("HitRight");
const int kHitLeft = AnimationName::Id("HitLeft");
const int kHitMoving = AnimationName::Id("HitMoving");
const int kReverse = AnimationName::Id("Reverse");
const int kFreeFall = AnimationName::Id("FreeFall");
const int kLand = AnimationName::Id("Land");
// IsJump and IsSlide are booleans that hold until a handler clears them; the other names here are
// used as triggers.
const int kIsJump = AnimationName::Id("IsJump");
const int kIsSlide = AnimationName::Id("IsSlide");
const int kMove = AnimationName::Id("Move");

// Has to stay equal to CameraFollow::kMovingObstacleDeath, since both classes test the direction
// sent with the same OnDie event.
constexpr int kMovingObstacleDeath = 3;

// A power-up's looping sound: its value name followed by "Loop" ("MagnetLoop"); empty for None.
const std::string& LoopSound(EPowerUpType type) {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The extra last slot is never filled and serves as the empty name, which
    // requires the listed types to have values from 0 up to one less than their count.
    static const std::array<std::string, kAllPowerUpTypes.size() + 1> names = [] {
        std::array<std::string, kAllPowerUpTypes.size() + 1> n;
        for (EPowerUpType t : kAllPowerUpTypes) n[static_cast<size_t>(t)] = std::string(ToString(t)) + "Loop";
        return n;
    }();
    // A negative value turns into a huge index in this cast, so the range test below sends it to
    // the empty slot as well.
    const auto index = static_cast<size_t>(type);
    return names[index < kAllPowerUpTypes.size() ? index : kAllPowerUpTypes.size()];
}

// Accepts null, so handlers can pass on an effect that is not assigned in the editor without
// testing it first.
void Play(engine::ParticleEffect* effect) {
    if (effect) effect->Play();
}

void Stop(engine::ParticleEffect* effect) {
    if (effect) effect->Stop();
}

void PlaySound(std::string_view name) { AudioManager::Instance().PlayAudio(name); }
void StopSound(std::string_view name) { AudioManager::Instance().StopAudio(name); }

}  // namespace

// Each subscription made here needs its counterpart in OnDisable, otherwise a disabled component
// would go on reacting to the run.
void CharacterVisualController::OnEnable() {
    GameManager::OnGameStart.Subscribe(this, &CharacterVisualController::ShowIdle);
    auto& events = MainCharacterController::CharacterEvent;
    events.OnRun.Subscribe(this, &CharacterVisualController::ShowRun);
    events.OnJump.Subscribe(this, &CharacterVisualController::ShowJump);
    events.OnLand.Subscribe(this, &CharacterVisualController::ShowLand);
    events.OnSlide.Subscribe(this, &CharacterVisualController::ShowSlide);
    events.OnStumble.Subscribe(this, &CharacterVisualController::ShowStumble);
    events.OnLaneSwitch.Subscribe(this, &CharacterVisualController::ShowLaneSwitch);
    events.OnDie.Subscribe(this, &CharacterVisualController::ShowDeath);
    events.OnActivatePowerUp.Subscribe(this, &CharacterVisualController::ActivatePowerUp);
    events.OnReachedSkyLimit.Subscribe(this, &CharacterVisualController::ShowScooterSkyReached);
    events.OnRevive.Subscribe(this, &CharacterVisualController::Revive);
    events.OnActivateHeadStart.Subscribe(this, &CharacterVisualController::ActivateHeadStart);
    events.OnFreeFallLand.Subscribe(this, &CharacterVisualController::ShowFreeFallLand);
    events.OnFreeze.Subscribe(this, &CharacterVisualController::Freeze);

    // Written to the material object itself, so the setting still holds when SetBodyMaterial puts
    // this material back after a shield.
    if (_characterMaterial) _characterMaterial->SetFloat(engine::MaterialProperty::kAutoBlink, 0.0f);
}

void CharacterVisualController::OnDisable() {
    GameManager::OnGameStart.Unsubscribe(this, &CharacterVisualController::ShowIdle);
    auto& events = MainCharacterController::CharacterEvent;
    events.OnRun.Unsubscribe(this, &CharacterVisualController::ShowRun);
    events.OnJump.Unsubscribe(this, &CharacterVisualController::ShowJump);
    events.OnLand.Unsubscribe(this, &CharacterVisualController::ShowLand);
    events.OnSlide.Unsubscribe(this, &CharacterVisualController::ShowSlide);
    events.OnStumble.Unsubscribe(this, &CharacterVisualController::ShowStumble);
    events.OnLaneSwitch.Unsubscribe(this, &CharacterVisualController::ShowLaneSwitch);
    events.OnDie.Unsubscribe(this, &CharacterVisualController::ShowDeath);
    events.OnActivatePowerUp.Unsubscribe(this, &CharacterVisualController::ActivatePowerUp);
    events.OnReachedSkyLimit.Unsubscribe(this, &CharacterVisualController::ShowScooterSkyReached);
    events.OnRevive.Unsubscribe(this, &CharacterVisualController::Revive);
    events.OnActivateHeadStart.Unsubscribe(this, &CharacterVisualController::ActivateHeadStart);
    events.OnFreeFallLand.Unsubscribe(this, &CharacterVisualController::ShowFreeFallLand);
    events.OnFreeze.Unsubscribe(this, &CharacterVisualController::Freeze);
}

// Drops a lane-switch trigger that has not been used yet, so that it cannot play late, on top of
// the jump, landing, slide, stumble or death that called this.
void CharacterVisualController::ResetMoveTriggers(engine::AnimationController& animator) {
    animator.ResetTrigger(kMoveLeft);
    animator.ResetTrigger(kMoveRight);
}

// Used for both the shield and the head start. Without a renderer or the wanted material the body
// keeps the material it has.
void CharacterVisualController::SetBodyMaterial(bool shielded) {
    engine::MeshRenderer* body = _meshRenderer.Get();
    const std::shared_ptr<engine::Material>& material = shielded ? _shieldMaterial : _characterMaterial;
    if (body && material) body->SetSharedMaterial(material);
}

// The first entry of the type wins. The result is null when no entry matches or the entry's effect
// is unset, which Play and Stop both accept.
engine::ParticleEffect* CharacterVisualController::PowerUpParticles(EPowerUpType type) const {
    for (const PowerUpActiveParticles& entry : _powerUpActiveParticleList) {
        if (entry.PowerUpType == type) return entry.ParticleSystem.Get();
    }
    return nullptr;
}

void CharacterVisualController::ShowIdle() {
    if (auto* a = _animator.Get()) a->SetTrigger(kIdle);
}

void CharacterVisualController::ShowRun() {
    if (auto* a = _animator.Get()) a->SetTrigger(kRun);
}

void CharacterVisualController::ShowJump() {
    if (auto* a = _animator.Get()) {
        // Off first: a jump straight after a landing must read as a new jump.
        a->SetBool(kIsJump, false);
        ResetMoveTriggers(*a);
        a->SetBool(kIsJump, true);
    }
    PlaySound("Jump");
}

void CharacterVisualController::ShowLand() {
    if (auto* a = _animator.Get()) {
        ResetMoveTriggers(*a);
        a->SetBool(kIsJump, false);
    }
    Play(_playerLandParticles.Get());
    PlaySound("Land");
}

// Called at both ends of a slide. Particles and sound work without an animator, so only the
// animation steps are guarded.
void CharacterVisualController::ShowSlide(bool isStart) {
    auto* a = _animator.Get();
    if (a) ResetMoveTriggers(*a);
    if (isStart) {
        Play(_playerSlideParticles.Get());
        PlaySound("Slide");
    } else {
        Stop(_playerSlideParticles.Get());
        StopSound("Slide");
    }
    if (a) a->SetBool(kIsSlide, isStart);
}

void CharacterVisualController::ShowStumble(bool isStart, int direction) {
    // Follows the flag, so the object is visible from the start call to the end call; everything
    // after the return below happens once, at the start.
    if (engine::SceneObject* effect = _stumbleParticle.Get()) effect->SetActive(isStart);
    if (!isStart) return;
    if (auto* a = _animator.Get()) {
        ResetMoveTriggers(*a);
        a->SetTrigger(direction == 0 ? kStumbleFront : kStumble);
    }
    Play(_stumbleImpactParticles.Get());
    PlaySound("Stumble");
    HapticsManager::Instance().Vibrate(kStumbleVibrateMilliseconds);
}

void CharacterVisualController::ShowLaneSwitch(int direction) {
    // The runner's model is hidden during a flight, so a trigger sent to its animator would not be
    // seen.
    auto* a = (_isScooterActive ? _scooterAnimator : _animator).Get();
    if (a) {
        // Lane steps are -1 and 1; anything below 1, including 0, counts as left.
        const bool left = direction < 1;
        a->SetTrigger(left ? kMoveLeft : kMoveRight);
        // Clears the opposite trigger, so a quick left then right leaves just MoveRight pending
        // instead of both.
        a->ResetTrigger(left ? kMoveRight : kMoveLeft);
    }
    PlaySound("SwitchLane");
}

// Direction 3 plays HitMoving, 1 HitRight, -1 HitLeft and any other value Hit. The rest ends what
// a stumble, jump, slide or power-up may have left on.
void CharacterVisualController::ShowDeath(int direction) {
    PlaySound("DeathThump");
    StopSound("MagnetLoop");
    StopSound("ShieldLoop");
    Play(_deathParticles.Get());
    auto* a = _animator.Get();
    if (direction == kMovingObstacleDeath) {
        if (a) a->SetTrigger(kHitMoving);
        // The lambda captures nothing, so the delayed call reads no state of this component when
        // it runs.
        InvokeAfter(*this, [] { PlaySound("GlassBreak"); }, kGlassBreakDelay);
    } else if (a) {
        a->SetTrigger(direction == 1 ? kHitRight : direction == -1 ? kHitLeft : kHit);
    }
    if (engine::SceneObject* effect = _stumbleParticle.Get()) effect->SetActive(false);
    // Stops every listed effect without asking which power-ups are active, as no record of that is
    // kept here.
    for (const PowerUpActiveParticles& entry : _powerUpActiveParticleList) Stop(entry.ParticleSystem.Get());
    if (a) {
        ResetMoveTriggers(*a);
        // ShowJump and ShowSlide leave these set until a landing or slide end clears them. Left on
        // through a death, they would still be set when Revive triggers the next animation.
        a->SetBool(kIsJump, false);
        a->SetBool(kIsSlide, false);
    }
    HapticsManager::Instance().Vibrate(kDeathVibrateMilliseconds);
}

void CharacterVisualController::ShowScooterSkyReached() {
    if (auto* s = _scooterAnimator.Get()) s->SetTrigger(kMove);
}

// Called at both ends of a power-up. The loop sound and particles are handled alike for each type,
// for example "MagnetLoop" for the magnet; the scooter and the shield then add their own steps.
void CharacterVisualController::ActivatePowerUp(bool isActivate, EPowerUpType type) {
    const std::string& loop = LoopSound(type);
    if (isActivate) {
        Play(PowerUpParticles(type));
        // A type outside the known list has an empty name, and no sound is requested for it.
        if (!loop.empty()) PlaySound(loop);
    } else {
        Stop(PowerUpParticles(type));
        if (!loop.empty()) StopSound(loop);
    }

    if (type == EPowerUpType::Scooter) {
        if (Clouds* clouds = _clouds.Get()) clouds->Activate(isActivate);
        // The two models trade places: the runner's goes off as the scooter's comes on, and back
        // again at the end. The poof plays at both ends, at the moment of the swap.
        if (engine::SceneObject* model = _characterModel.Get()) model->SetActive(!isActivate);
        Play(_scooterPoofParticles.Get());
        if (auto* s = _scooterAnimator.Get()) s->Owner().SetActive(isActivate);
        _isScooterActive = isActivate;
        if (isActivate) {
            PlaySound("ScooterStart");
            PlaySound("WindLoop");
            StopSound("InGame");
            PlaySound("ScooterMusic");
        } else {
            // Sent after the runner's model is active again, so the fall is shown on the visible
            // model. ShowFreeFallLand later answers it with the Land trigger.
            if (auto* a = _animator.Get()) a->SetTrigger(kFreeFall);
            StopSound("WindLoop");
            PlaySound("ScooterEnd");
            PlaySound("ScooterFall");
            // The run's music and the scooter's replace each other; the start branch does the same
            // the other way round.
            PlaySound("InGame");
            StopSound("ScooterMusic");
        }
    } else if (type == EPowerUpType::Shield) {
        SetBodyMaterial(isActivate);
    }
}

void CharacterVisualController::ActivateHeadStart(bool isActivate) { SetBodyMaterial(isActivate); }

void CharacterVisualController::Revive() {
    if (auto* a = _animator.Get()) a->SetTrigger(kReverse);
    PlaySound("Revive");
}

// Ends the fall that follows a flight. It uses a trigger where ShowLand clears IsJump, because the
// fall was begun by a trigger and not by the jump boolean.
void CharacterVisualController::ShowFreeFallLand() {
    if (auto* a = _animator.Get()) a->SetTrigger(kLand);
    Play(_playerLandParticles.Get());
    PlaySound("ScooterFallLand");
    HapticsManager::Instance().Vibrate(kLandVibrateMilliseconds);
}

// Speed 0 holds the current pose and 1 resumes from it; the scooter's animator is left running.
void CharacterVisualController::Freeze(bool isFreeze) {
    if (auto* a = _animator.Get()) a->SetSpeed(isFreeze ? 0.0f : 1.0f);
}

}  // namespace game
