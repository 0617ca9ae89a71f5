#pragma once
// The cloud layer of a scooter flight: banks of white cloud spread across the view a few units
// below the flight's height, from a little behind the runner to far ahead, so that the sky under
// the scooter is cloud rather than the fogged track far below. The layer travels with the runner
// (Clouds) and is hidden until a flight shows it; the runner's presentation is given it.

namespace engine {
class SceneObject;
}

namespace scenes {

// Builds the layer under `parent` (or as a root) beside `runner`, and hands it to the runner's
// presentation when the runner has one.
engine::SceneObject& BuildCloudLayer(engine::SceneObject* parent, engine::SceneObject& runner);

}  // namespace scenes
