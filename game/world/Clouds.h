#pragma once
// The cloud layer of a scooter flight: it travels with the runner along the track, keeping the
// distance ahead (or behind) it had when it started, centred over the track and at its own
// height, whatever the runner's speed. The clouds themselves are the object's first child,
// shown and hidden by Activate (the runner's presentation does that as the scooter starts and
// ends); the layer keeps following while hidden, so it is in place when shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/util/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

class Clouds : public engine::Component {
public:
    // The runner, set by the scene.
    engine::Ref<engine::SceneObject> _character;

    // Shows (true) or hides the cloud layer.
    void Activate(bool isActivate);

    const engine::Vec3& Offset() const { return _offset; }

    void OnStart() override;
    void OnUpdate() override;

private:
    // Runner position - own position, when the object started.
    engine::Vec3 _offset{};
};

}  // namespace game
