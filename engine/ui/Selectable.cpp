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

void Selectable::SetInteractable(bool on) { interactable_ = on; }

bool Selectable::IsInteractable() const {
    return interactable_ && OpacityGroup::CombinedFor(Owner()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    if (targetSet_) return targetGraphic_.Get();
    const LayoutRect* rect = LayoutRect::Find(Owner());
    if (rect && rect->GetGraphic()) return rect->GetGraphic();
    return Owner().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    targetSet_ = true;
    stateShown_ = false;
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    stateShown_ = false;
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
        if (along <= 0) continue;
        // Prefer near and straight ahead: the cosine over the distance.
        const float score = along / to.LengthSquared();
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(const PointerEvent&) { pointerInside_ = true; }

void Selectable::OnPointerExit(const PointerEvent&) { pointerInside_ = false; }

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnSelect(const UiEvent&) { selected_ = true; }

void Selectable::OnDeselect(const UiEvent&) { selected_ = false; }

void Selectable::OnMove(const MoveEvent& e) {
    if (Selectable* next = FindSelectable(e.direction)) next->Select();
}

void Selectable::OnCreate() { LayoutRect::Of(Owner()).selectable_ = this; }

void Selectable::OnEnable() {
    auto& list = AllSelectables();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    stateShown_ = false;
}

void Selectable::OnDisable() {
    auto& list = AllSelectables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    pointerInside_ = false;
    pointerDown_ = false;
    selected_ = false;
    // A hidden control keeps no selection: submit and cancel must not reach it.
    if (EventSystem* system = EventSystem::Current(); system && system->Selected() == &Owner()) system->SetSelected(nullptr);
    state_ = SelectionState::Normal;
    ApplyState(state_, true);
}

void Selectable::OnDestroy() {
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->selectable_ == this) rect->selectable_ = nullptr;
}

SelectionState Selectable::ComputeState(bool groupsAllowInput) const {
    if (!interactable_ || !groupsAllowInput) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool groupsAllowInput) {
    const SelectionState state = ComputeState(groupsAllowInput);
    if (state == state_ && stateShown_) return;
    ApplyState(state, !stateShown_);
    state_ = state;
    stateShown_ = true;
}

void Selectable::ApplyState(SelectionState state, bool instant) {
    if (transition_ != SelectableTransition::ColorTint) return;
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    Color tint = colors_.normal;
    switch (state) {
        case SelectionState::Highlighted: tint = colors_.highlighted; break;
        case SelectionState::Pressed: tint = colors_.pressed; break;
        case SelectionState::Selected: tint = colors_.selected; break;
        case SelectionState::Disabled: tint = colors_.disabled; break;
        case SelectionState::Normal: break;
    }
    graphic->CrossFadeTint(tint * colors_.multiplier, instant ? 0.0f : colors_.fadeSeconds);
}

}  // namespace engine
