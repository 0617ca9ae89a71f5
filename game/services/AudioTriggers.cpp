#include "game/services/AudioTriggers.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/RunHost.h"
#include "game/services/AudioManager.h"

namespace game {

// Looked up on first use, so a collider added after this component is still found.
engine::Collider* AudioTriggers::Volume() {
    if (!_collider) _collider = Owner().GetComponent<engine::Collider>();
    return _collider.Get();
}

void AudioTriggers::OnEnable() {
    if (engine::Collider* c = Volume()) c->SetEnabled(true);
}

void AudioTriggers::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.other || contact.other->Name() != kRunnerName) return;
    if (!RunHost::HasInstance() || !RunHost::Instance().IsRunStarted()) return;
    if (engine::Collider* c = Volume()) c->SetEnabled(false);
    AudioManager::Instance().PlayAudio(_audioName);
}

}  // namespace game
