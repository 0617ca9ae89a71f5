#pragma once
// The runner's particle effects: the landing and slide dust, the stumble's impact and its stars
// over the head, the death burst, the scooter's poof and the power-ups' auras, each under the
// runner (or its head) and handed to the presentation; and the pieces they are made of (an
// effect object, a burst, a stream), which the scooter's jets use too.

#include "engine/render/ParticleEffect.h"
#include "engine/util/Math.h"

#include <string>

namespace engine {
class SceneObject;
}
namespace game {
class CharacterVisualController;
}

namespace scenes::runner {

// An object `name` at `position` under `parent` with a particle effect of settings `s`.
engine::ParticleEffect& AddEffect(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                                  const engine::ParticleSettings& s);
// Settings of a one-off burst of `count`, and of a stream of `rate` per second.
engine::ParticleSettings Burst(int count, float lifeMin, float lifeMax);
engine::ParticleSettings Stream(float rate, float lifeMin, float lifeMax, int capacity);
// Every effect of the presentation, given to `v`.
void AddEffects(engine::SceneObject& runner, engine::SceneObject& head, game::CharacterVisualController& v);

}  // namespace scenes::runner
