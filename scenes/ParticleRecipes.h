#pragma once
// The pieces the scenes' particle effects are made of: an effect object placed under a parent,
// and how an effect emits, as a one-off burst that waits to be played or a stream that does not
// start by itself. What the particles look like (speeds, sizes, colours) stays with each effect.

#include "engine/render/ParticleEffect.h"
#include "engine/util/Math.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace scenes {

// An object `name` at `position` under `parent` with a particle effect of settings `s`.
engine::ParticleEffect& AddEffect(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                                  const engine::ParticleSettings& s);
// Settings of a one-off burst of `count`, and of a stream of `rate` per second in a pool of
// `capacity`; both wait to be played (an effect that plays whenever its object is on says so).
engine::ParticleSettings Burst(int count, float lifeMin, float lifeMax);
engine::ParticleSettings Stream(float rate, float lifeMin, float lifeMax, int capacity);

}  // namespace scenes
