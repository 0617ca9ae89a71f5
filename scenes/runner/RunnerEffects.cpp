/*
 * Sets up the runner's particle effects and gives them to the visual controller. An effect starts
 * from a Burst or Stream recipe, gets its own speeds, sizes and colours, and is attached to the
 * runner or its head by AddEffect. The controller receives addresses of what was created, so these
 * objects must exist for as long as it uses them.
 */
#include "scenes/runner/RunnerEffects.h"

#include "engine/core/SceneObject.h"
#include "game/run/CharacterVisualController.h"
#include "scenes/ParticleRecipes.h"
#include "scenes/runner/RunnerLook.h"

namespace scenes::runner {

using engine::Color;
using engine::SceneObject;

// Meant to run once for a runner: another call would attach a second set of effects and add the
// three auras to the controller's list again.
void AddEffects(SceneObject& runner, SceneObject& head, game::CharacterVisualController& v) {
    engine::ParticleSettings land = Burst(12, 0.35f, 0.6f);
    land.speedMin = 1.2f;
    land.speedMax = 2.6f;
    land.spreadDegrees = 80;
    land.shapeRadius = 0.25f;
    land.gravity = {0, -1.5f, 0};
    land.drag = 2.5f;
    land.startSize = 0.25f;
    land.endSize = 0.6f;
    land.startColor = Look::Dust;
    // Fading to the same dust colour at zero alpha makes the puff vanish without changing its hue.
    land.endColor = Look::Dust.WithAlpha(0);
    v._playerLandParticles = &AddEffect(runner, "LandDust", {0, 0.05f, 0}, land);

    engine::ParticleSettings slide = Stream(40, 0.3f, 0.5f, 32);
    slide.speedMin = 1.0f;
    slide.speedMax = 2.5f;
    // Up and backwards, so the dust trails behind a runner who slides forward. It starts 0.35
    // ahead of the runner's origin, near the outstretched leg.
    slide.direction = {0, 0.6f, -1};
    slide.spreadDegrees = 35;
    slide.shapeRadius = 0.15f;
    slide.startSize = 0.2f;
    slide.endSize = 0.5f;
    slide.startColor = Look::Dust;
    slide.endColor = Look::Dust.WithAlpha(0);
    v._playerSlideParticles = &AddEffect(runner, "SlideDust", {0, 0.05f, 0.35f}, slide);

    engine::ParticleSettings impact = Burst(14, 0.25f, 0.4f);
    impact.speedMin = 3;
    impact.speedMax = 5;
    // Forward and slightly up from chest height, towards whatever was struck.
    impact.direction = {0, 0.3f, 1};
    impact.spreadDegrees = 70;
    impact.startSize = 0.16f;
    impact.endSize = 0;
    impact.startColor = Color::Hex(0xfff3b0);
    impact.endColor = Color::Hex(0xffb13b, 0);
    impact.blend = engine::BlendMode::Additive;
    v._stumbleImpactParticles = &AddEffect(runner, "StumbleImpact", {0, 1.1f, 0.35f}, impact);

    engine::ParticleSettings death = Burst(30, 0.5f, 0.9f);
    death.speedMin = 2;
    death.speedMax = 5;
    // A spread of 180 degrees sends the sparks out in all directions, and the strong gravity then
    // pulls them down.
    death.spreadDegrees = 180;
    death.gravity = {0, -6, 0};
    death.startSize = 0.22f;
    death.endSize = 0;
    death.startColor = Color::Hex(0xffe76a);
    death.endColor = Color::Hex(0xffffff, 0);
    death.blend = engine::BlendMode::Additive;
    v._deathParticles = &AddEffect(runner, "DeathBurst", {0, 1.0f, 0}, death);

    engine::ParticleSettings poof = Burst(24, 0.4f, 0.7f);
    poof.speedMin = 1.5f;
    poof.speedMax = 3.5f;
    poof.spreadDegrees = 180;
    // Drag slows the puffs soon after they burst out, while they grow from 0.4 to 0.9, so they
    // hang as a cloud.
    poof.drag = 3;
    poof.shapeRadius = 0.4f;
    poof.startSize = 0.4f;
    poof.endSize = 0.9f;
    poof.startColor = Color{1, 1, 1, 0.85f};
    poof.endColor = Color{1, 1, 1, 0};
    v._scooterPoofParticles = &AddEffect(runner, "ScooterPoof", {0, 0.9f, 0}, poof);

    // Stars circling above the head while the runner is stumbling.
    engine::ParticleSettings dizzy = Stream(12, 0.5f, 0.7f, 12);
    dizzy.playOnEnable = true;
    // Particles are simulated relative to the head, so the stars stay above it instead of being
    // left behind as the runner moves.
    dizzy.worldSpace = false;
    dizzy.speedMin = 0.2f;
    dizzy.speedMax = 0.5f;
    dizzy.spreadDegrees = 90;
    dizzy.shapeRadius = 0.28f;
    dizzy.startSize = 0.13f;
    dizzy.endSize = 0.04f;
    dizzy.startColor = Color::Hex(0xfff06a);
    dizzy.endColor = Color::Hex(0xffc23a, 0);
    dizzy.blend = engine::BlendMode::Additive;
    engine::ParticleEffect& stars = AddEffect(head, "StumbleStars", {0, 0.48f, 0}, dizzy);
    // The object starts switched off, and the controller is given the object instead of the
    // effect. With playOnEnable set, switching it on is enough to start the stars.
    stars.Owner().SetActive(false);
    v._stumbleParticle = &stars.Owner();

    // The power-ups' auras, moving with the runner.
    auto aura = [&](game::EPowerUpType type, const char* name, Color from, Color to, float size, float rate) {
        // The auras share this shape and motion; only colours, size and rate differ. Local space
        // again keeps the particles around a moving runner.
        engine::ParticleSettings s = Stream(rate, 0.5f, 0.9f, 40);
        s.worldSpace = false;
        s.speedMin = 0.2f;
        s.speedMax = 0.6f;
        s.spreadDegrees = 60;
        s.shapeRadius = 0.55f;
        s.startSize = size;
        // Shrinks in proportion to the starting size, so the shield's 0.45 ends at 0.135 and the
        // magnet's 0.14 at 0.042.
        s.endSize = size * 0.3f;
        s.startColor = from;
        s.endColor = to;
        s.blend = engine::BlendMode::Additive;
        // Stored with its power-up type, so the controller can tell which aura belongs to which
        // power-up.
        v._powerUpActiveParticleList.push_back({type, &AddEffect(runner, name, {0, 0.95f, 0}, s)});
    };
    aura(game::EPowerUpType::Magnet, "MagnetAura", Color::Hex(0xffd84a, 0.9f), Color::Hex(0xff8a2a, 0), 0.14f, 24);
    // Larger but fainter than the other two, with alpha 0.5 against 0.9, so it reads as a soft
    // shell and not as sparks.
    aura(game::EPowerUpType::Shield, "ShieldAura", Color::Hex(0x7fe8ff, 0.5f), Color::Hex(0x3a7bff, 0), 0.45f, 28);
    aura(game::EPowerUpType::CoinDouble, "DoubleCoinAura", Color::Hex(0xffef8a, 0.9f), Color::Hex(0xffb020, 0), 0.1f, 18);
}

}  // namespace scenes::runner
