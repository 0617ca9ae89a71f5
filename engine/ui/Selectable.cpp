/*
 * Keeps a control's pointer and selection flags, turns them into one of five states and tints a
 * graphic to match. Event handlers just set flags; the look follows when RefreshState computes the
 * state and passes a changed one to ApplyState. Clearing _stateShown makes the next refresh apply
 * the state again without a fade, which is how a new graphic, new colours or enabling take effect.
 * Enabled instances sit in a shared list that FindSelectable searches; it holds raw pointers, so
 * OnDisable has to take out what OnEnable put in.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Enabled selectables, for moving the selection between them.
std::vector<Selectable*>& AllSelectables() {
    static std::vector<Selectable*> list;
    return list;
}

}  // namespace

void Selectable::SetInteractable(bool on) { _interactable = on; }

bool Selectable::IsInteractable() const {
    return _interactable && OpacityGroup::CombinedFor(Owner()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    // Once a target has been set, even to null, the lookup below is bypassed; a null target then
    // means no tint at all.
    if (_targetSet) return _targetGraphic.Get();
    const LayoutRect* rect = LayoutRect::Find(Owner());
    if (rect && rect->GetGraphic()) return rect->GetGraphic();
    return Owner().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    _targetSet = true;
    _stateShown = false;
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    _stateShown = false;
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) system->SetSelected(&Owner());
}

Vec2 Selectable::ScreenCentre() const {
    const LayoutRect* rect = LayoutRect::Find(Owner());
    if (!rect) {
        const Vec3 p = Node().Position();
        return {p.x, p.y};
    }
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // The midpoint of a diagonal stays the centre when the rectangle is turned.
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    Vec2 dir;
    switch (direction) {
        case MoveDirection::Left: dir = {-1, 0}; break;
        case MoveDirection::Right: dir = {1, 0}; break;
        case MoveDirection::Up: dir = {0, 1}; break;
        case MoveDirection::Down: dir = {0, -1}; break;
        case MoveDirection::None: return nullptr;
    }
    const Vec2 from = ScreenCentre();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : AllSelectables()) {
        if (other == this || !other->IsActiveAndEnabled() || !other->IsInteractable()) continue;
        const Vec2 to = other->ScreenCentre() - from;
        const float along = to.x * dir.x + to.y * dir.y;
        // Drops whatever lies behind or exactly sideways, and also a control at the same centre,
        // which keeps the division below away from zero.
        if (along <= 0) continue;
        // Prefer near and straight ahead: the cosine over the distance.
        const float score = along / to.LengthSquared();
        // For a move right, a control at (100, 0) scores 100/10000 = 0.01 and one at (60, 80),
        // equally far, 0.006, so the first wins. On a tie the one enabled earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(const PointerEvent&) { _pointerInside = true; }

void Selectable::OnPointerExit(const PointerEvent&) { _pointerInside = false; }

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when input is off; ComputeState tests for Disabled first, so the press does
    // not show until the control is interactable.
    _pointerDown = true;
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = false;
}

void Selectable::OnSelect(const UiEvent&) { _selected = true; }

void Selectable::OnDeselect(const UiEvent&) { _selected = false; }

void Selectable::OnMove(const MoveEvent& e) {
    if (Selectable* next = FindSelectable(e.direction)) next->Select();
}

void Selectable::OnCreate() { LayoutRect::Of(Owner())._selectable = this; }

void Selectable::OnEnable() {
    auto& list = AllSelectables();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // The tint may be out of date after a disabled spell, so the first refresh snaps to the right
    // colour.
    _stateShown = false;
}

void Selectable::OnDisable() {
    auto& list = AllSelectables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _pointerInside = false;
    _pointerDown = false;
    _selected = false;
    // A hidden control keeps no selection: submit and cancel must not reach it.
    if (EventSystem* system = EventSystem::Current(); system && system->Selected() == &Owner()) system->SetSelected(nullptr);
    // The normal look is put back at once, because the flags behind the old state have just been
    // cleared.
    _state = SelectionState::Normal;
    ApplyState(_state, true);
}

void Selectable::OnDestroy() {
    // Another selectable may have taken over the back pointer since OnCreate, so it is cleared
    // only if it still points here.
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->_selectable == this) rect->_selectable = nullptr;
}

SelectionState Selectable::ComputeState(bool groupsAllowInput) const {
    // The order is the priority: a held control shows Pressed while the pointer is on it, and
    // falls back to Selected or Normal when the pointer slides off.
    if (!_interactable || !groupsAllowInput) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    if (_selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool groupsAllowInput) {
    const SelectionState state = ComputeState(groupsAllowInput);
    if (state == _state && _stateShown) return;
    // Runs before _state is updated, so an override of ApplyState can still read the previous
    // state through State().
    ApplyState(state, !_stateShown);
    _state = state;
    _stateShown = true;
}

void Selectable::ApplyState(SelectionState state, bool instant) {
    if (_transition != SelectableTransition::ColorTint) return;
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    Color tint = _colors.normal;
    switch (state) {
        case SelectionState::Highlighted: tint = _colors.highlighted; break;
        case SelectionState::Pressed: tint = _colors.pressed; break;
        case SelectionState::Selected: tint = _colors.selected; break;
        case SelectionState::Disabled: tint = _colors.disabled; break;
        case SelectionState::Normal: break;
    }
    graphic->CrossFadeTint(tint * _colors.multiplier, instant ? 0.0f : _colors.fadeSeconds);
}

}  // namespace engine
