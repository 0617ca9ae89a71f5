/*
 * Fills a one-action slot from two sources, the first touch and the emulated key swipes, and
 * empties it in the physics step. Both sources go through Queue, which stores the action and shuts
 * input for a short time, so neither can overwrite an action still waiting. OnUpdate keeps the
 * last pointer position as the start of the next frame's measurement, and OnPhysicsStep hands the
 * action to the character between its vertical and its lateral motion.
 */
#include "game/run/CharacterInput.h"

#include "engine/input/Input.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"

namespace game {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

void CharacterInput::OnEnable() {
    GameManager::OnStartAnimationComplete.Subscribe(this, &CharacterInput::GameStarted);
    HardwareInputManager::OnSwipe.Subscribe(this, &CharacterInput::KeyboardSwipe);
}

void CharacterInput::OnDisable() {
    GameManager::OnStartAnimationComplete.Unsubscribe(this, &CharacterInput::GameStarted);
    HardwareInputManager::OnSwipe.Unsubscribe(this, &CharacterInput::KeyboardSwipe);
}

void CharacterInput::GameStarted() {
    _isInputEnabled = true;
    if (MainCharacterController* character = _character.Get()) character->StartMoving();
}

void CharacterInput::OnPointerDown(Vec2 position) {
    _pointerPosition = position;
    _isPointerDown = true;
}

// Empties the slot whichever source filled it, but does not end a running block: input stays off
// until BlockInputProcess resumes.
void CharacterInput::OnPointerUp() {
    _isPointerDown = false;
    _eInputType = EInput::None;
}

void CharacterInput::OnUpdate() {
    if (GameManager::Instance().IsGameOver || Input::TouchCount() == 0) return;
    const engine::Touch& touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            OnPointerDown(touch.position);
            break;
        case TouchPhase::Moved:
            // The drag is measured before the stored position moves on. The position is also
            // updated while input is off, so movement made during a block does not add up to a
            // swipe later.
            if (_isInputEnabled && _eInputType == EInput::None) OnPointerDrag(touch.position);
            _pointerPosition = touch.position;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // An action no physics step has applied yet is lost with the finger.
            OnPointerUp();
            break;
        case TouchPhase::Stationary:
            break;
    }
}

// With the default 0.02 on a screen 1000 pixels wide, the pointer has to move more than 20 pixels
// since the last stored position.
void CharacterInput::OnPointerDrag(Vec2 position) {
    const EInput swipe =
        FrameSwipe(_pointerPosition, position, static_cast<float>(Input::ScreenWidth()), _minSwipeDetectionAmount);
    if (swipe != EInput::None) Queue(swipe);
}

// Overwrites the slot unchecked, so callers test first that it is empty and input is on. The
// default delay blocks for 0.1 seconds, or 0.2 after a swipe down.
void CharacterInput::Queue(EInput input) {
    _eInputType = input;
    BlockInput(input == EInput::SwipeDown ? 2 * _consecutiveInputDelay : _consecutiveInputDelay);
}

void CharacterInput::KeyboardSwipe(HardwareInputManager::SwipeDirection direction) {
    using Direction = HardwareInputManager::SwipeDirection;
    // Pointer swipes are read from the touches above; only the keys' emulated swipes count here.
    if (direction == Direction::NONE || !HardwareInputManager::IsKeyboardSwipe()) return;
    if (!_isInputEnabled || _eInputType != EInput::None || GameManager::Instance().IsGameOver) return;
    switch (direction) {
        case Direction::UP: Queue(EInput::SwipeUp); break;
        case Direction::DOWN: Queue(EInput::SwipeDown); break;
        case Direction::LEFT: Queue(EInput::SwipeLeft); break;
        case Direction::RIGHT: Queue(EInput::SwipeRight); break;
        case Direction::NONE: break;
    }
}

void CharacterInput::BlockInput(float duration) {
    _isInputEnabled = false;
    // An older block left running would switch input on in the middle of the new one.
    StopRoutine(_blockInputProcess);
    _blockInputProcess = StartRoutine(BlockInputProcess(duration));
}

engine::Routine CharacterInput::BlockInputProcess(float duration) {
    co_await engine::WaitForSeconds(duration);
    _isInputEnabled = true;
    _pointerPosition = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
}

void CharacterInput::OnPhysicsStep() {
    MainCharacterController* character = _character.Get();
    if (!character) return;
    if (character->IsScooterActive()) {
        character->CalculateScooterYMotion();
    } else {
        character->CalculateYMotion();
    }
    if (!GameManager::Instance().IsGameOver && _eInputType != EInput::None) {
        // A refused action is dropped like an applied one.
        switch (_eInputType) {
            case EInput::SwipeLeft: character->SwitchLane(-1); break;
            case EInput::SwipeRight: character->SwitchLane(1); break;
            case EInput::SwipeUp: character->Jump(); break;
            case EInput::SwipeDown: character->Slide(); break;
            case EInput::None: break;
        }
        // Emptied after one use, so further physics steps in the same frame do not repeat the
        // action.
        _eInputType = EInput::None;
    }
    character->CalculateXMotion();
    character->ApplyMotion();
}

}  // namespace game
