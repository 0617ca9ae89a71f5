#pragma once
// The train: a two-car commuter train that runs beside the lanes, its root at its front (the
// end facing the runner) and its end point kTrainLength behind along +z. Its sound trigger is a
// volume reaching from the train over the lanes, so the runner passes through it as the train
// goes by.

namespace engine {
class SceneObject;
}

namespace scenes {

inline constexpr const char* kTrainSound = "Train";

engine::SceneObject& BuildTrain(engine::SceneObject* parent);

}  // namespace scenes
