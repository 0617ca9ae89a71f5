/*
 * Shows banners one at a time through a single routine. ShowMissionCompleted starts ShowHide or,
 * during a show, appends to the queue that the routine drains before it hides the object.
 * _isShowing stays set for the whole drain, so two routines don't slide the same rect.
 */
#include "game/ui/screens/MissionCompletedPopUp.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"

namespace game {

namespace {

// Reads y back at each step so that the tween drives x alone. The rect is captured by reference
// and must outlive the tween.
void SlideX(engine::LayoutRect& rect, float x) {
    engine::Tweens::To([&rect] { return rect.AnchoredPosition().x; },
                       [&rect](float v) { rect.SetAnchoredPosition({v, rect.AnchoredPosition().y}); }, x,
                       MissionCompletedPopUp::kSlideSeconds)
        .SetTarget(&rect)
        .SetRealTime();
}

}  // namespace

constexpr std::string_view kCaption = "Mission Completed : ";

void MissionCompletedPopUp::OnCreate() {
    _shownText.reserve(kTextRoom);
    if (engine::TextLabel* text = _infoText.Get()) text->ReserveText(kTextRoom);
    engine::LayoutRect* rect = _rectTransform.Get();
    if (!rect) return;
    _showPosition = rect->AnchoredPosition();
    // Hidden means shifted left by the rect's own SizeDelta x: shown at x 20 with 400, it hides at
    // x -380.
    _hidePosition = _showPosition - engine::Vec2{rect->SizeDelta().x, 0};
    rect->SetAnchoredPosition(_hidePosition);
    rect->Owner().SetActive(false);
}

void MissionCompletedPopUp::ShowMissionCompleted(std::string_view description) {
    if (_isShowing) {
        // The queue keeps its own copy, because the caller may reuse the buffer behind the view
        // before this banner's turn.
        _missionCompletedList.emplace_back(description);
        return;
    }
    _isShowing = true;
    if (engine::LayoutRect* rect = _rectTransform.Get()) rect->Owner().SetActive(true);
    SetShownText(description);
    StartRoutine(ShowHide());
}

void MissionCompletedPopUp::SetShownText(std::string_view description) {
    _shownText.assign(kCaption);
    _shownText.append(description);
}

engine::Routine MissionCompletedPopUp::ShowHide() {
    for (;;) {
        engine::LayoutRect* rect = _rectTransform.Get();
        if (!rect) break;
        if (engine::TextLabel* text = _infoText.Get()) text->SetText(_shownText);
        SlideX(*rect, _showPosition.x);
        co_await engine::WaitForRealSeconds(kSlideSeconds + _showDuration);
        SlideX(*rect, _hidePosition.x);
        // Slightly longer than the 0.2 s slide, so the banner is out before the next text replaces
        // the old one.
        co_await engine::WaitForRealSeconds(kSettleSeconds);
        if (_missionCompletedList.empty()) break;
        SetShownText(_missionCompletedList.front());
        _missionCompletedList.pop_front();
    }
    if (engine::LayoutRect* rect = _rectTransform.Get()) rect->Owner().SetActive(false);
    _isShowing = false;
}

}  // namespace game
