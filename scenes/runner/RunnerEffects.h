#pragma once
// The runner's particle effects: the landing and slide dust, the stumble's impact and its stars
// over the head, the death burst, the scooter's poof and the power-ups' auras, each under the
// runner (or its head) and handed to the presentation.

namespace engine {
class SceneObject;
}
namespace game {
class CharacterVisualController;
}

namespace scenes::runner {

// Every effect of the presentation, given to `v`.
void AddEffects(engine::SceneObject& runner, engine::SceneObject& head, game::CharacterVisualController& v);

}  // namespace scenes::runner
