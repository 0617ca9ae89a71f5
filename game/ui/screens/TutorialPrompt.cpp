/*
 * Turns the tutorial manager's prompt events into an animated panel. Show sets the arrow, caption
 * and slide direction for the action and starts a looping tween, which calls Slide with t from 0
 * to 1. Hide stops that tween and closes the panel. The event subscriptions last only while the
 * component is enabled.
 */
#include "game/ui/screens/TutorialPrompt.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"

namespace game {

using EActions = TutorialManager::EActions;

std::string_view TutorialPrompt::Caption(EActions action) {
    switch (action) {
        case EActions::SwipeLeft: return "Swipe left to change lane";
        case EActions::SwipeRight: return "Swipe right to change lane";
        case EActions::SwipeUp: return "Swipe up to jump";
        case EActions::SwipeDown: return "Swipe down to slide";
        case EActions::None: break;
    }
    return "";
}

void TutorialPrompt::OnEnable() {
    UIPanel::OnEnable();
    TutorialManager::OnPromptShown.Subscribe(this, &TutorialPrompt::Show);
    TutorialManager::OnPromptHidden.Subscribe(this, &TutorialPrompt::Hide);
}

void TutorialPrompt::OnDisable() {
    TutorialManager::OnPromptShown.Unsubscribe(this, &TutorialPrompt::Show);
    TutorialManager::OnPromptHidden.Unsubscribe(this, &TutorialPrompt::Hide);
    UIPanel::OnDisable();
}

void TutorialPrompt::OnDestroy() {
    // The tween's callback uses this object directly, so it must not outlive it.
    _slide.Kill();
    UIPanel::OnDestroy();
}

void TutorialPrompt::Show(EActions action) {
    _shown = action;
    float angle = 0;  // the arrow is drawn pointing right
    switch (action) {
        case EActions::SwipeLeft: _direction = {-1, 0}; angle = 180; break;
        case EActions::SwipeRight: _direction = {1, 0}; angle = 0; break;
        case EActions::SwipeUp: _direction = {0, 1}; angle = 90; break;
        case EActions::SwipeDown: _direction = {0, -1}; angle = -90; break;
        // With no action there is nothing to point at, so the panel is not opened.
        case EActions::None: return;
    }
    if (engine::SceneObject* arrow = _arrow.Get()) arrow->Node().SetLocalEulerAngles({0, 0, angle});
    if (engine::TextLabel* caption = _caption.Get()) caption->SetText(Caption(action));
    _slide.Kill();
    _phase = 0;
    // Puts the fingertip at its start before the panel opens, rather than where the last prompt
    // left it.
    Slide(0);
    _slide = engine::Tweens::FromTo(0.0f, 1.0f, kSlideSeconds, [this](float t) { Slide(t); })
                 .SetLoops(-1)
                 .SetRealTime()
                 .SetTarget(&Owner());
    ActivatePanel(true);
}

void TutorialPrompt::Hide() {
    _shown = EActions::None;
    _slide.Kill();
    DeactivatePanel(true);
}

void TutorialPrompt::Slide(float t) {
    _phase = t;
    engine::SceneObject* finger = _finger.Get();
    if (!finger) return;
    // Eased out along the arrow, from behind its tail to its tip; faded in and out at the ends.
    const float eased = 1 - (1 - t) * (1 - t);
    // The offset is centred on the anchor: t = 0 gives -120 units, t = 0.5 gives eased 0.75 and
    // +60, and t = 1 gives +120.
    engine::LayoutRect::Of(*finger).SetAnchoredPosition(_direction * (kTravel * (eased - 0.5f)));
    if (auto* graphic = finger->GetComponent<engine::Graphic>()) {
        // Alpha rises over the first 15% of the slide and falls over the last 20%: it is 0.5 at t
        // = 0.075 and again at t = 0.9.
        const float fade = t < 0.15f ? t / 0.15f : (t > 0.8f ? (1 - t) / 0.2f : 1.0f);
        graphic->SetAlpha(fade);
    }
}

}  // namespace game
