/*
 * Compares material pointers once per late update, so a follower given another material elsewhere
 * keeps it until the leader's own next changes.
 */
#include "scenes/BodyMaterialFollow.h"

namespace scenes {

void BodyMaterialFollow::OnLateUpdate() {
    const engine::MeshRenderer* leader = Leader.Get();
    if (!leader || leader->SharedMaterial().get() == _shown) return;
    _shown = leader->SharedMaterial().get();
    for (const engine::Ref<engine::MeshRenderer>& follower : Followers) {
        if (engine::MeshRenderer* renderer = follower.Get()) renderer->SetSharedMaterial(leader->SharedMaterial());
    }
}

}  // namespace scenes
