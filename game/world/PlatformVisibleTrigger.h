#pragma once
// The trigger volume inside a segment that starts the segment's vehicles when the runner enters
// it: once per use of the segment. Reactivating the segment (its next use from the pool) re-arms
// the volume.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace game {

class PlatformSegment;

class PlatformVisibleTrigger : public engine::Component {
public:
    // The runner's scene object is named this; nothing else starts the vehicles.
    static constexpr const char* kRunnerName = "Zarvo";

    // --- Template values ---------------------------------------------------------------------
    engine::Ref<PlatformSegment> _platformSegment;

    bool IsActionPerformed() const { return _isActionPerformed; }

    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    bool _isActionPerformed = false;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
