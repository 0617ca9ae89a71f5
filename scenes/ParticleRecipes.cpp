/*
 * Builds effect objects and the emission part of their settings; fields not set here keep their
 * defaults for the caller to adjust before AddEffect.
 */
#include "scenes/ParticleRecipes.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace scenes {

engine::ParticleEffect& AddEffect(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                                  const engine::ParticleSettings& s) {
    engine::SceneObject& object = engine::SceneObject::Create(std::move(name), &parent);
    object.Node().SetLocalPosition(position);
    return object.AddComponent<engine::ParticleEffect>(s);
}

engine::ParticleSettings Burst(int count, float lifeMin, float lifeMax) {
    engine::ParticleSettings s;
    s.looping = false;
    s.playOnEnable = false;
    s.duration = 0.1f;
    s.emissionRate = 0;
    s.burstCount = count;
    // The pool holds exactly the burst, and with a zero rate nothing is emitted beside it.
    s.maxParticles = count;
    s.lifetimeMin = lifeMin;
    s.lifetimeMax = lifeMax;
    return s;
}

engine::ParticleSettings Stream(float rate, float lifeMin, float lifeMax, int capacity) {
    engine::ParticleSettings s;
    s.looping = true;
    s.playOnEnable = false;
    s.emissionRate = rate;
    // To sustain the full rate, the capacity has to cover rate times lifeMax: 20 per second living
    // up to 1.5 seconds needs 30.
    s.maxParticles = capacity;
    s.lifetimeMin = lifeMin;
    s.lifetimeMax = lifeMax;
    return s;
}

}  // namespace scenes
