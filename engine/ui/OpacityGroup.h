#pragma once
// An opacity group: one opacity (0..1) for a whole subtree of interface objects, and two flags
// for it: interactable (buttons, toggles and sliders below take input) and blocks pointer input
// (the graphics below catch the pointer). Each is combined with the groups above it: opacities
// multiply, the flags must hold all the way up, unless a group ignores its parents' groups.
//
// Panels fade by animating the opacity; a hidden panel keeps its objects active at opacity 0
// with both flags off, so it neither draws nor takes input nor hides what lies beneath it.
// A non-interactable group that still blocks pointer input swallows presses without reacting:
// the graphics catch the pointer and nothing below them gets it.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

namespace engine {

class OpacityGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool on) { _blocksPointer = on; }
    // The groups above this one do not count for this subtree.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);
    // Some group, anywhere, ignores the groups above it: then a subtree faded out by its groups
    // may still hold something that shows.
    static bool AnyIgnoresParentGroups() { return _ignoringParentGroups > 0; }

    // The opacity and flags that hold for an object, combining every group on it and above it
    // (now, not as of the last canvas pass).
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksPointer = true;
    };
    static Combined CombinedFor(const SceneObject& object);

    ~OpacityGroup() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksPointer = true;
    bool _ignoreParentGroups = false;
    static inline int _ignoringParentGroups = 0;  // groups whose _ignoreParentGroups is set
};

}  // namespace engine
