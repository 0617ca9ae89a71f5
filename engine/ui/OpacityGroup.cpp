/*
 * Works out the opacity and input flags in force for an object by walking up its parents on each
 * call. Groups register on their owner's LayoutRect to be found there, and a shared counter tracks
 * how many ignore their parents.
 */
#include "engine/ui/OpacityGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

OpacityGroup::Combined OpacityGroup::CombinedFor(const SceneObject& object) {
    Combined combined;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const LayoutRect* rect = LayoutRect::Find(*o);
        // The group registered on the rectangle is preferred; the component lookup covers objects
        // without one.
        const OpacityGroup* group = rect && rect->GetOpacityGroup() ? rect->GetOpacityGroup() : o->GetComponent<OpacityGroup>();
        // A disabled group is skipped entirely, so its _ignoreParentGroups does not end the walk
        // either.
        if (!group || !group->Enabled()) continue;
        combined.alpha *= group->_alpha;
        combined.interactable = combined.interactable && group->_interactable;
        combined.blocksPointer = combined.blocksPointer && group->_blocksPointer;
        // Tested after combining, so the group's own values still count.
        if (group->_ignoreParentGroups) break;
    }
    return combined;
}

OpacityGroup::~OpacityGroup() {
    if (_ignoreParentGroups) --_ignoringParentGroups;
}

void OpacityGroup::SetIgnoreParentGroups(bool on) {
    // Setting the same value again must not move the shared counter.
    if (on == _ignoreParentGroups) return;
    _ignoreParentGroups = on;
    _ignoringParentGroups += on ? 1 : -1;
}

void OpacityGroup::OnCreate() { LayoutRect::Of(Owner())._group = this; }

void OpacityGroup::OnDestroy() {
    // Clears the slot only if it still points here, as another group may have registered since.
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->_group == this) rect->_group = nullptr;
}

}  // namespace engine
