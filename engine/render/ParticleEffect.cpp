/*
 * Runs a fixed pool of particles whose first `_alive` entries are the live ones. Simulate ages and
 * moves them, then spawns what the emission rate and looping bursts call for; Play and Emit can
 * also spawn directly. Each change only marks the drawable instances stale, and Instances rebuilds
 * them when next asked. Enabling registers the effect for drawing, and disabling unregisters it
 * and clears the pool.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/PositionNode.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Effects are seeded in creation order, so each run makes the same effects with the same seeds.
uint64_t NextEffectSeed() {
    static uint64_t counter = 0;
    return 0x9e3779b97f4a7c15ull * ++counter;
}
}  // namespace

ParticleEffect::ParticleEffect(ParticleSettings settings) : _settings(std::move(settings)), _rng(NextEffectSeed()) {
    // At least one slot, even for a zero or negative setting. Changing maxParticles later has no
    // effect, as the spawning loops check the size of the pool itself.
    const size_t capacity = static_cast<size_t>(std::max(1, _settings.maxParticles));
    _particles.resize(capacity);
    _instances.reserve(capacity);
}

ParticleEffect::~ParticleEffect() { RenderRegistry::Remove(this); }

float ParticleEffect::RandomRange(float a, float b) {
    // SplitMix64: small, fast and good enough for sprites.
    _rng += 0x9e3779b97f4a7c15ull;
    uint64_t z = _rng;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits divided by 2^24 fit a float exactly, so t can be 0 but never reaches 1.
    const float t = static_cast<float>(z >> 40) / 16777216.0f;
    return a + (b - a) * t;
}

Vec3 ParticleEffect::RandomInCone() {
    const Vec3 axis = _settings.direction.LengthSquared() > 0 ? _settings.direction.Normalized() : Vec3::Up();
    const float spread = std::clamp(_settings.spreadDegrees, 0.0f, 180.0f) * kDegToRad;
    // Uniform over the spherical cap around +z, then turned onto the axis.
    const float cosMax = std::cos(spread);
    // Equal steps in z cover equal areas of a sphere, so a uniform z spreads directions evenly,
    // where a uniform angle would crowd them around the axis. A spread of 180 degrees gives cosMax
    // = -1, the whole sphere.
    const float z = RandomRange(cosMax, 1.0f);
    const float phi = RandomRange(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
    // Up crossed with a nearly vertical axis is close to zero and cannot be normalized reliably,
    // so Right takes over there, as it does for the default upward direction.
    const Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    const Vec3 tx = Cross(helper, axis).Normalized();
    const Vec3 ty = Cross(axis, tx);
    return tx * local.x + ty * local.y + axis * local.z;
}

void ParticleEffect::Play() {
    _emitting = true;
    _cycleTime = 0;
    _emitDebt = 0;
    if (_settings.burstCount > 0) Emit(_settings.burstCount);
}

void ParticleEffect::Stop(bool clear) {
    _emitting = false;
    if (clear) {
        _alive = 0;
        _instances.clear();
        // The instance list is already empty and matches the pool, so there is nothing to rebuild.
        _instancesStale = false;
    }
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count && _alive < static_cast<int>(_particles.size()); ++i) Spawn();
    ParticlesChanged();
}

void ParticleEffect::Spawn() {
    // Takes the next slot without a bounds check; callers must make sure that the pool has room.
    Particle& p = _particles[static_cast<size_t>(_alive++)];
    Vec3 offset{};
    if (_settings.shapeRadius > 0) {
        // Volume grows with the cube of the radius, so the cube root keeps particles from crowding
        // the centre: a draw of 0.125 lands at half the radius.
        offset = RandomInCone() * (_settings.shapeRadius * std::cbrt(RandomRange(0.0f, 1.0f)));
    }
    const Vec3 dir = RandomInCone();
    const float speed = RandomRange(_settings.speedMin, _settings.speedMax);
    if (_settings.worldSpace) {
        const PositionNode& node = Node();
        // Converted once at birth, so a world-space particle stays behind when its object moves
        // on.
        p.position = node.TransformPoint(offset);
        p.velocity = node.TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    p.age = 0;
    // The floor keeps the division by lifetime in RebuildInstances away from zero.
    p.lifetime = std::max(0.01f, RandomRange(_settings.lifetimeMin, _settings.lifetimeMax));
    p.size = 1.0f + RandomRange(-_settings.sizeJitter, _settings.sizeJitter);
    p.rotation = RandomRange(0.0f, 2.0f * kPi);
    p.spin = RandomRange(_settings.rotationSpeedMin, _settings.rotationSpeedMax) * kDegToRad;
}

void ParticleEffect::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move; dead particles swap with the last live one.
    const float dragFactor = std::max(0.0f, 1.0f - _settings.drag * dt);
    for (int i = 0; i < _alive;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // `i` stays put, because the particle moved into this slot has not been stepped yet.
            p = _particles[static_cast<size_t>(--_alive)];
            continue;
        }
        p.velocity = (p.velocity + _settings.gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    // Emission comes after the movement loop, so new particles are first aged and moved in the
    // next step.
    if (_emitting) {
        _cycleTime += dt;
        _emitDebt += _settings.emissionRate * dt;
        // Spawns whole particles and carries the fraction over: 20 per second at 60 steps per
        // second owes a third each step, so about one appears every third step. Those due while
        // the pool is full are dropped, not owed.
        const int due = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(due);
        for (int i = 0; i < due && _alive < static_cast<int>(_particles.size()); ++i) Spawn();
        if (_cycleTime >= _settings.duration) {
            if (_settings.looping) {
                // Subtracting keeps the overshoot, so cycles do not drift: 1.02 s into a 1 s
                // cycle, the next starts at 0.02.
                _cycleTime -= _settings.duration;
                if (_settings.burstCount > 0) {
                    for (int i = 0; i < _settings.burstCount && _alive < static_cast<int>(_particles.size()); ++i) Spawn();
                }
            } else {
                _emitting = false;
            }
        }
    }
    ParticlesChanged();
}

void ParticleEffect::ParticlesChanged() {
    _instancesStale = true;
    // Saved now because the object may move before Instances is called. World-space particles need
    // no placement.
    if (!_settings.worldSpace) _placement = Node().LocalToWorld();
}

const std::vector<ParticleInstance>& ParticleEffect::Instances() const {
    if (_instancesStale) RebuildInstances();
    return _instances;
}

void ParticleEffect::RebuildInstances() const {
    // Const, as it only refreshes the mutable cache. The list never outgrows the capacity reserved
    // in the constructor, since `_alive` is bounded by the pool.
    _instancesStale = false;
    _instances.clear();
    const Mat4* local = _settings.worldSpace ? nullptr : &_placement;
    for (int i = 0; i < _alive; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        const float t = Clamp01(p.age / p.lifetime);
        ParticleInstance inst;
        inst.position = local ? local->TransformPoint(p.position) : p.position;
        inst.size = Lerp(_settings.startSize, _settings.endSize, t) * p.size;
        inst.color = PackColor(Lerp(_settings.startColor, _settings.endColor, t));
        inst.rotation = p.rotation;
        _instances.push_back(inst);
    }
}

void ParticleEffect::OnEnable() {
    RenderRegistry::Add(this);
    if (_settings.playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    RenderRegistry::Remove(this);
    Stop(true);
}

void ParticleEffect::OnUpdate() { Simulate(Time::DeltaTime()); }

}  // namespace engine
