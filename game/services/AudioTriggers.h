#pragma once
// Plays a named sound of the audio manager once when the runner passes through a trigger volume
// during a run (a bus or a taxi driving by, a train). The volume is the collider on the same
// object: it is switched on whenever the object becomes active and off once it has fired, so
// each activation plays at most once; a pooled segment that is reused fires again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Collider;
}

namespace game {

class AudioTriggers : public engine::Component {
public:
    // The runner's object name: only it sets a trigger off.
    static constexpr const char* kRunnerName = "Zarvo";

    // The sound played, set by the scene.
    std::string _audioName;

    void OnEnable() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    engine::Collider* Volume();

    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
