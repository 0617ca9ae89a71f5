#pragma once
// A particle effect: small camera-facing sprites emitted from its object, moving, falling and
// fading over their lifetime. Bursts (a landing puff, a coin sparkle) and continuous streams
// (a slide's dust, a power-up's aura) are the same component with different settings.
//
// Particles live in a pool of `maxParticles` made when the effect is created; emitting into a
// full pool drops the new ones, so a playing effect never allocates. Simulation runs in
// OnUpdate on game time (a paused game freezes it). Its randomness comes from the effect's own
// seeded stream, not the game's generator, so effects never change the sequence a seeded run
// replays, and the same effect plays the same way in headless and windowed runs.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

struct ParticleSettings {
    float duration = 1.0f;        // seconds of emission per cycle
    bool looping = true;          // start a new cycle when one ends
    bool playOnEnable = true;
    float emissionRate = 20.0f;   // particles per second while emitting
    int burstCount = 0;           // particles emitted at once at the start of each cycle
    int maxParticles = 64;        // pool size, fixed when the effect is created

    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 2.0f;
    Vec3 direction{0, 1, 0};      // in the object's space
    float spreadDegrees = 25.0f;  // half angle of the emission cone (180: all around)
    float shapeRadius = 0.0f;     // emit from within a sphere of this radius
    Vec3 gravity{0, 0, 0};        // world acceleration, m/s^2
    float drag = 0.0f;            // fraction of speed lost per second

    float startSize = 0.3f, endSize = 0.0f;  // size over life, linear
    float sizeJitter = 0.2f;                 // +- fraction on the start size
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float rotationSpeedMin = 0, rotationSpeedMax = 0;  // degrees per second

    bool worldSpace = true;       // false: particles move with the object
    BlendMode blend = BlendMode::Alpha;
    std::shared_ptr<Texture> texture;  // null: a soft round dot
};

class ParticleEffect final : public Component {
public:
    explicit ParticleEffect(ParticleSettings settings = {});
    ~ParticleEffect() override;

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }

    // Starts (or restarts) emitting from the beginning of a cycle.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool IsEmitting() const { return _emitting; }
    // Emitting or with particles still alive.
    bool IsPlaying() const { return _emitting || _alive > 0; }
    int AliveCount() const { return _alive; }
    int Capacity() const { return static_cast<int>(_particles.size()); }

    // Advances the simulation by `dt` seconds (OnUpdate does this with the frame's game time).
    void Simulate(float dt);
    // The live particles as drawn, in world space, where the object stood when they last moved.
    // Built when asked for, not on every step: headless, nothing ever asks.
    const std::vector<ParticleInstance>& Instances() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
    };

    void Spawn();
    float RandomRange(float a, float b);
    Vec3 RandomInCone();
    // The particles moved: keeps where the object stands for the instances built next.
    void ParticlesChanged();
    void RebuildInstances() const;

    ParticleSettings _settings;
    std::vector<Particle> _particles;  // the first _alive are live
    mutable std::vector<ParticleInstance> _instances;
    mutable bool _instancesStale = false;
    Mat4 _placement;  // the object's local-to-world at the last change (local-space effects)
    int _alive = 0;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
    uint64_t _rng = 0;
};

}  // namespace engine
