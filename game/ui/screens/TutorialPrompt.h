#pragma once
// The tutorial's prompt: a panel over the frozen run that shows the swipe asked for, as an arrow
// pointing its way and a fingertip that slides along it again and again, with the step's words
// under it ("Swipe left to change lane", ...). It opens when the tutorial raises a prompt and
// fades out when the step is done; it keeps no tutorial state of its own.
//
// Its layout (the arrow, the fingertip, the caption) is set by the scene builder. The fingertip's
// slide runs in real time as one endless tween, started at each prompt and killed when the panel
// closes; the caption texts are fixed, so a prompt allocates nothing.

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/framework/UIPanel.h"

#include <string_view>

namespace engine {
class TextLabel;
}

namespace game {

class TutorialPrompt : public UIPanel {
public:
    // Reference units the fingertip travels along the arrow, and seconds per slide.
    static constexpr float kTravel = 240.0f;
    static constexpr float kSlideSeconds = 0.9f;

    // The words under the arrow for a step.
    static std::string_view Caption(TutorialManager::EActions action);

    // --- Editor values --------------------------------------------------------------------
    engine::Ref<engine::SceneObject> _arrow;   // drawn pointing right, turned for the step
    engine::Ref<engine::SceneObject> _finger;  // slides from behind the arrow's tail to its tip
    engine::Ref<engine::TextLabel> _caption;

    TutorialManager::EActions ShownAction() const { return _shown; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(TutorialManager::EActions action);
    void Hide();
    void Slide(float t);

    TutorialManager::EActions _shown = TutorialManager::EActions::None;
    engine::Vec2 _direction{1, 0};
    float _phase = 0;
    engine::TweenHandle _slide;
};

}  // namespace game
