#pragma once
// The banner that slides in from the left during a run when a mission is completed: "Mission
// Completed : " and the mission's text, shown 3.2 s of real time (its 0.2 s slide and 3 s), then
// slid out. Banners that arrive during a show wait in a queue and follow in order. It runs in
// real time, so it finishes while the game is paused.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/util/Math.h"

#include <deque>
#include <string>
#include <string_view>

namespace engine {
class LayoutRect;
class TextLabel;
}  // namespace engine

namespace game {

class MissionCompletedPopUp : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float _showDuration = 3.0f;
    static constexpr float kSettleSeconds = 0.21f;
    // Room for the banner's text: a first banner in the middle of a run allocates nothing.
    static constexpr size_t kTextRoom = 192;

    // Editor values.
    engine::Ref<engine::LayoutRect> _rectTransform;
    engine::Ref<engine::TextLabel> _infoText;

    bool IsShowing() const { return _isShowing; }
    size_t Queued() const { return _missionCompletedList.size(); }

    void ShowMissionCompleted(std::string_view description);

    void OnCreate() override;

private:
    void SetShownText(std::string_view description);
    engine::Routine ShowHide();

    engine::Vec2 _showPosition{};
    engine::Vec2 _hidePosition{};
    std::string _shownText;
    std::deque<std::string> _missionCompletedList;
    bool _isShowing = false;
};

}  // namespace game
