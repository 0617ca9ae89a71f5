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

ParticleEffect::ParticleEffect(ParticleSettings settings) : settings_(std::move(settings)), rng_(NextEffectSeed()) {
    const size_t capacity = static_cast<size_t>(std::max(1, settings_.maxParticles));
    particles_.resize(capacity);
    instances_.reserve(capacity);
}

ParticleEffect::~ParticleEffect() { RenderRegistry::Remove(this); }

float ParticleEffect::RandomRange(float a, float b) {
    // SplitMix64: small, fast and good enough for sprites.
    rng_ += 0x9e3779b97f4a7c15ull;
    uint64_t z = rng_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    const float t = static_cast<float>(z >> 40) / 16777216.0f;
    return a + (b - a) * t;
}

Vec3 ParticleEffect::RandomInCone() {
    const Vec3 axis = settings_.direction.LengthSquared() > 0 ? settings_.direction.Normalized() : Vec3::Up();
    const float spread = std::clamp(settings_.spreadDegrees, 0.0f, 180.0f) * kDegToRad;
    // Uniform over the spherical cap around +z, then turned onto the axis.
    const float cosMax = std::cos(spread);
    const float z = RandomRange(cosMax, 1.0f);
    const float phi = RandomRange(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
    const Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    const Vec3 tx = Cross(helper, axis).Normalized();
    const Vec3 ty = Cross(axis, tx);
    return tx * local.x + ty * local.y + axis * local.z;
}

void ParticleEffect::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (settings_.burstCount > 0) Emit(settings_.burstCount);
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        alive_ = 0;
        instances_.clear();
        instancesStale_ = false;
    }
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count && alive_ < static_cast<int>(particles_.size()); ++i) Spawn();
    ParticlesChanged();
}

void ParticleEffect::Spawn() {
    Particle& p = particles_[static_cast<size_t>(alive_++)];
    Vec3 offset{};
    if (settings_.shapeRadius > 0) {
        offset = RandomInCone() * (settings_.shapeRadius * std::cbrt(RandomRange(0.0f, 1.0f)));
    }
    const Vec3 dir = RandomInCone();
    const float speed = RandomRange(settings_.speedMin, settings_.speedMax);
    if (settings_.worldSpace) {
        const PositionNode& node = Node();
        p.position = node.TransformPoint(offset);
        p.velocity = node.TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    p.age = 0;
    p.lifetime = std::max(0.01f, RandomRange(settings_.lifetimeMin, settings_.lifetimeMax));
    p.size = 1.0f + RandomRange(-settings_.sizeJitter, settings_.sizeJitter);
    p.rotation = RandomRange(0.0f, 2.0f * kPi);
    p.spin = RandomRange(settings_.rotationSpeedMin, settings_.rotationSpeedMax) * kDegToRad;
}

void ParticleEffect::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move; dead particles swap with the last live one.
    const float dragFactor = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_[static_cast<size_t>(--alive_)];
            continue;
        }
        p.velocity = (p.velocity + settings_.gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (emitting_) {
        cycleTime_ += dt;
        emitDebt_ += settings_.emissionRate * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        for (int i = 0; i < due && alive_ < static_cast<int>(particles_.size()); ++i) Spawn();
        if (cycleTime_ >= settings_.duration) {
            if (settings_.looping) {
                cycleTime_ -= settings_.duration;
                if (settings_.burstCount > 0) {
                    for (int i = 0; i < settings_.burstCount && alive_ < static_cast<int>(particles_.size()); ++i) Spawn();
                }
            } else {
                emitting_ = false;
            }
        }
    }
    ParticlesChanged();
}

void ParticleEffect::ParticlesChanged() {
    instancesStale_ = true;
    if (!settings_.worldSpace) placement_ = Node().LocalToWorld();
}

const std::vector<ParticleInstance>& ParticleEffect::Instances() const {
    if (instancesStale_) RebuildInstances();
    return instances_;
}

void ParticleEffect::RebuildInstances() const {
    instancesStale_ = false;
    instances_.clear();
    const Mat4* local = settings_.worldSpace ? nullptr : &placement_;
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        const float t = Clamp01(p.age / p.lifetime);
        ParticleInstance inst;
        inst.position = local ? local->TransformPoint(p.position) : p.position;
        inst.size = Lerp(settings_.startSize, settings_.endSize, t) * p.size;
        inst.color = PackColor(Lerp(settings_.startColor, settings_.endColor, t));
        inst.rotation = p.rotation;
        instances_.push_back(inst);
    }
}

void ParticleEffect::OnEnable() {
    RenderRegistry::Add(this);
    if (settings_.playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    RenderRegistry::Remove(this);
    Stop(true);
}

void ParticleEffect::OnUpdate() { Simulate(Time::DeltaTime()); }

}  // namespace engine
