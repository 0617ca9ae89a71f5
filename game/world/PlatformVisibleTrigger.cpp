/*
 * Starts a segment's vehicles on the runner's first contact, then switches its own collider off
 * until the segment is enabled again.
 */
#include "game/world/PlatformVisibleTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/world/PlatformSegment.h"

namespace game {

void PlatformVisibleTrigger::OnCreate() { _collider = Owner().GetComponent<engine::Collider>(); }

void PlatformVisibleTrigger::OnEnable() {
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
    _isActionPerformed = false;
}

void PlatformVisibleTrigger::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (_isActionPerformed || !contact.other || contact.other->Name() != kRunnerName) return;
    // Set before the vehicles start, so a further contact during this use returns at the check
    // above.
    _isActionPerformed = true;
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    if (PlatformSegment* segment = _platformSegment.Get()) segment->OnViewEnter();
}

}  // namespace game
