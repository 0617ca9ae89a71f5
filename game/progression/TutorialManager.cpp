/*
 * Teaches four swipes by stopping the runner in front of an obstacle until the wanted swipe is
 * made. Touches are read per frame and leave a matching swipe in _eInputType, which the physics
 * step then carries out and clears. _isInputEnabled marks a step in progress: CheckInput sets it
 * through Prompt, ActionComplete clears it, and there is no look ahead in between. _nextAction
 * holds the wanted swipe and moves on only in ActionComplete.
 */
#include "game/progression/TutorialManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/util/Log.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/RunHost.h"
#include "game/progression/TutorialRunner.h"

namespace game {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

std::string_view TutorialManager::ActionName(EActions action) {
    switch (action) {
        case EActions::SwipeLeft: return "SwipeLeft";
        case EActions::SwipeRight: return "SwipeRight";
        case EActions::SwipeUp: return "SwipeUp";
        case EActions::SwipeDown: return "SwipeDown";
        case EActions::None: break;
    }
    return "None";
}

void TutorialManager::OnEnable() {
    if (engine::SceneObject* info = _infoTextObject.Get()) info->SetActive(true);
    RunHost::OnStartAnimationComplete.Subscribe(this, &TutorialManager::GameStarted);
}

void TutorialManager::OnDisable() {
    if (engine::SceneObject* info = _infoTextObject.Get()) info->SetActive(false);
    RunHost::OnStartAnimationComplete.Unsubscribe(this, &TutorialManager::GameStarted);
    // A prompt left up by a run that ended early goes with the tutorial.
    if (_isInputEnabled) SafeInvoke(OnPromptHidden);
}

void TutorialManager::GameStarted() {
    if (_character) _character->StartMoving();
}

// The order matters: a prompt freezes the runner before ApplyMotion, so it is held in the same
// step, and an accepted swipe is carried out before CalculateXMotion and ApplyMotion, so they come
// after the lane change.
void TutorialManager::OnPhysicsStep() {
    if (!_character) return;
    _character->CalculateYMotion();
    CheckInput();
    if (_isInputEnabled) ApplyInput();
    _character->CalculateXMotion();
    _character->ApplyMotion();
}

void TutorialManager::OnUpdate() { TouchInput(); }

void TutorialManager::CheckInput() {
    if (_isInputEnabled || !_character) return;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(_character->ProbeOrigin(), kProbeRadius, engine::Vec3{0, 0, 1}, _forwardCheck, hit,
                                     _obstacleLayer, engine::TriggerMode::Collide)) {
        return;
    }
    if (!hit.collider) return;
    engine::SceneObject& obstacle = hit.collider->Owner();
    if (engine::Ref<engine::SceneObject>(&obstacle) == _prevCollider) return;
    Prompt(obstacle);
}

void TutorialManager::Prompt(const engine::SceneObject& obstacle) {
    // Relies on CheckInput having found _character set.
    _character->Freeze(true);
    _isInputEnabled = true;
    _prevCollider = const_cast<engine::SceneObject*>(&obstacle);
    SafeInvoke(OnPromptShown, _nextAction);
}

void TutorialManager::TouchInput() {
    if (Input::TouchCount() == 0) return;
    const engine::Touch& touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            OnPointerDown(touch.position);
            break;
        case TouchPhase::Moved:
            // The swipe is measured before _pointerPosition takes the new place, so only the
            // movement since the last read counts: at 0.02 on a screen 1000 pixels wide, about 20
            // pixels. A slow drag does not add up, and a swipe already pending is not replaced.
            if (_isInputEnabled && _eInputType == EActions::None) OnPointerDrag(touch.position);
            _pointerPosition = touch.position;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            OnPointerUp();
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void TutorialManager::MouseInput() {
    using engine::MouseButton;
    if (Input::GetMouseButtonDown(MouseButton::Left)) {
        OnPointerDown(Input::MousePosition());
    } else if (Input::GetMouseButtonUp(MouseButton::Left)) {
        OnPointerUp();
    } else if (_isPointerDown) {
        // Movement counts only after a press. ActionComplete clears _isPointerDown, so a button
        // still held then needs a new press.
        if (_isInputEnabled && _eInputType == EActions::None) OnPointerDrag(Input::MousePosition());
        _pointerPosition = Input::MousePosition();
    }
}

void TutorialManager::OnPointerDown(Vec2 position) {
    _pointerPosition = position;
    _isPointerDown = true;
}

void TutorialManager::OnPointerUp() {
    _isPointerDown = false;
    _eInputType = EActions::None;
}

void TutorialManager::OnPointerDrag(Vec2 position) {
    const EActions direction =
        FrameSwipe(_pointerPosition, position, static_cast<float>(Input::ScreenWidth()), _minSwipeDetectionAmount);
    // A swipe in another direction leaves nothing pending, so the player can go on to the right
    // one without lifting the finger.
    if (direction != EActions::None && direction == _nextAction) _eInputType = direction;
}

void TutorialManager::ApplyInput() {
    if (_eInputType == EActions::None || _eInputType != _nextAction) return;
    switch (_eInputType) {
        case EActions::SwipeLeft:
            // Completing the step first unfreezes the runner before it is told to change lane.
            ActionComplete(true);
            _character->SwitchLane(-1);
            break;
        case EActions::SwipeRight:
            ActionComplete(true);
            _character->SwitchLane(1);
            break;
        case EActions::SwipeUp:
            _character->Freeze(false);
            _character->Jump();
            ActionCompleteDelayed();
            break;
        case EActions::SwipeDown:
            _character->Freeze(false);
            _character->Slide();
            ActionCompleteDelayed();
            break;
        case EActions::None:
            break;
    }
    _eInputType = EActions::None;
}

void TutorialManager::ActionCompleteDelayed() {
    // A second swipe accepted during the wait restarts it. Two waits running side by side would
    // complete two steps for one prompt.
    StopRoutine(_actionCompleteProcess);
    _actionCompleteProcess = StartRoutine(ActionCompleteProcess());
}

engine::Routine TutorialManager::ActionCompleteProcess() {
    co_await engine::WaitForSeconds(kActionCompleteDelay);
    ActionComplete(true);
}

void TutorialManager::ActionComplete(bool /*resetAnim*/) {
    if (_character) _character->Freeze(false);
    SafeInvoke(OnPromptHidden);
    // Cleared before the last step's branch: OnDisable, which runs when the tutorial is switched
    // off, would otherwise announce OnPromptHidden a second time.
    _isInputEnabled = false;
    _isPointerDown = false;
    if (_nextAction == EActions::SwipeDown) {
        // The last step: the run goes on with the swipe input. The run manager switches this
        // component off; the object goes too, so nothing of the tutorial runs again this run.
        RunHost::Instance().TutorialCompleted();
        Owner().SetActive(false);
        return;
    }
    // Needs the SwipeAction values to be consecutive in the taught order. SwipeDown has returned
    // above, so the sum does not go past the last swipe.
    _nextAction = static_cast<EActions>(static_cast<int32_t>(_nextAction) + 1);
    engine::Log::Info("{}", ActionName(_nextAction));
}

}  // namespace game
