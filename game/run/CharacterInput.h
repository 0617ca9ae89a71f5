#pragma once
// The swipe input of a normal run: turns finger swipes on the game view into the runner's four
// actions and drives the runner each physics step.
//
// Per frame it reads the first touch. A movement fast enough within one frame (more than
// _minSwipeDetectionAmount screen widths since the previous frame, in either axis, measured in
// screen widths) queues one action, along the larger component; equal components queue
// nothing. After a swipe the input is off for _consecutiveInputDelay seconds (twice that after
// a swipe down). At most one action waits; lifting the finger before a physics step applied it
// loses it. On the desktop the keyboard's emulated swipes (arrow keys, WASD, one swipe per
// press, from HardwareInputManager::OnSwipe) queue actions by the same rules.
//
// Per physics step, in this order: the runner's vertical motion (the scooter's during a flight),
// the queued action unless the run is over, the lateral motion, then the move and its probes.
// After the run is over touches and queued actions are ignored, but the runner keeps being
// driven, so a dead runner still falls and finishes its lane switch.
//
// The run manager enables this component only once the tutorial was completed; the input itself
// comes on when the camera's start animation ends (GameStarted).

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/util/Math.h"
#include "game/foundation/SwipeAction.h"
#include "game/run/HardwareInputManager.h"

namespace game {

class MainCharacterController;

class CharacterInput : public engine::Component {
public:
    using EInput = SwipeAction;

    // --- Editor values --------------------------------------------------------------------
    engine::Ref<MainCharacterController> _character;
    float _minSwipeDetectionAmount = 0.02f;  // screen widths within one frame
    float _consecutiveInputDelay = 0.1f;     // seconds; doubled after a swipe down

    bool IsInputEnabled() const { return _isInputEnabled; }
    bool IsPointerDown() const { return _isPointerDown; }
    EInput QueuedInput() const { return _eInputType; }

    // The run may begin: input on and the runner starts moving.
    void GameStarted();
    void EnableInput() { _isInputEnabled = true; }
    void OnPointerDown(engine::Vec2 position);
    void OnPointerUp();
    // Swipe detection against the pointer position of the previous frame.
    void OnPointerDrag(engine::Vec2 position);
    // Input off for `duration` seconds of game time; then on again, measuring from where the
    // pointer is then.
    void BlockInput(float duration);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    void Queue(EInput input);
    void KeyboardSwipe(HardwareInputManager::SwipeDirection direction);
    engine::Routine BlockInputProcess(float duration);

    bool _isInputEnabled = false;
    bool _isPointerDown = false;
    engine::Vec2 _pointerPosition{};
    EInput _eInputType = EInput::None;
    engine::RoutineHandle _blockInputProcess;
};

}  // namespace game
