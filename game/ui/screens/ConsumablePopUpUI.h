#pragma once
// The consumable offer: a strip that slides in from the left at the start of a run when the
// player owns consumables, and lets the player spend one within 3 seconds. Exactly one start of
// the run comes from it: the choice (through the power-up manager) or the end of the wait
// (without a consumable), whichever is first; a choice made while the strip is still sliding in
// cancels the wait before it begins.
//
// It listens to the power-up manager itself (the offer and the counts) from the holder object it
// sits on, which stays active while the strip comes and goes, so a run with consumables in stock
// always starts, whatever screen is open. A consumable spent here is saved with the player record
// at once: reloading the scene (a restart from the pause screen) cannot give it back.
//
// The wait counts game time and is stepped once per frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/util/Math.h"
#include "game/ui/screens/Consumable.h"

#include <vector>

namespace engine {
class LayoutRect;
class UiImage;
}  // namespace engine

namespace game {

class ConsumablePopUpUI : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr float kHideAfterChoice = 0.5f;

    engine::Ref<engine::LayoutRect> _rectTransform;          // layout: the strip
    std::vector<Consumable> _consumableComponentList;        // layout
    engine::Ref<engine::UiImage> _timerFill;                 // layout, optional: drains over the wait

    engine::Vec3 ShowPosition() const { return _showPosition; }
    engine::Vec3 HidePosition() const { return _hidePosition; }
    // The 3-second wait is running.
    bool IsWaiting() const { return _wait.IsRunning(); }

    void Show(const std::vector<EConsumables>& usableConsumableList);
    void Hide(float delay);
    void SetConsumableCount(EConsumables type, int count);
    void OnClickUseConsumable(EConsumables type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitForChoice();
    void SetInteractable(bool on);
    void SlideTo(float x, float delay, bool thenDeactivate);

    engine::Vec3 _showPosition{};
    engine::Vec3 _hidePosition{};
    engine::RoutineHandle _wait;
    engine::TweenHandle _slide;
    bool _decided = true;  // the current offer has started its run
};

}  // namespace game
