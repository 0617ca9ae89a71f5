#include "engine/ui/OpacityGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

OpacityGroup::Combined OpacityGroup::CombinedFor(const SceneObject& object) {
    Combined combined;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const LayoutRect* rect = LayoutRect::Find(*o);
        const OpacityGroup* group = rect && rect->GetOpacityGroup() ? rect->GetOpacityGroup() : o->GetComponent<OpacityGroup>();
        if (!group || !group->Enabled()) continue;
        combined.alpha *= group->alpha_;
        combined.interactable = combined.interactable && group->interactable_;
        combined.blocksPointer = combined.blocksPointer && group->blocksPointer_;
        if (group->ignoreParentGroups_) break;
    }
    return combined;
}

OpacityGroup::~OpacityGroup() {
    if (ignoreParentGroups_) --ignoringParentGroups_;
}

void OpacityGroup::SetIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    ignoringParentGroups_ += on ? 1 : -1;
}

void OpacityGroup::OnCreate() { LayoutRect::Of(Owner()).group_ = this; }

void OpacityGroup::OnDestroy() {
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->group_ == this) rect->group_ = nullptr;
}

}  // namespace engine
