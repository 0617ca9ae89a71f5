/*
 * Polls the mouse, the first touch, the keyboard axes and the back key once a frame and raises
 * channel events from them. What a press records, its position and the selected element, serves
 * the swipe, click and drag of later frames. Within a frame the order is fixed: press, swipe,
 * release, click or double click, cancel and back, and last the drag.
 */
#include "game/run/HardwareInputManager.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/DelegatesExtensions.h"

#include <cmath>

namespace game {

using engine::Input;
using engine::MouseButton;
using engine::TouchPhase;
using engine::Vec2;

void HardwareInputManager::OnUpdate() {
    if (!_eventSystem) _eventSystem = engine::EventSystem::Current();
    engine::EventSystem* eventSystem = _eventSystem.Get();

    const bool hasTouch = Input::TouchCount() > 0;
    const engine::Touch* touch = hasTouch ? &Input::GetTouch(0) : nullptr;
    const Vec2 pointer = touch ? touch->position : Input::MousePosition();
    const bool pressed = Input::GetMouseButtonDown(MouseButton::Left) || (touch && touch->phase == TouchPhase::Began);
    const bool released = Input::GetMouseButtonUp(MouseButton::Left) ||
                          (touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled));

    if (pressed) {
        m_MouseDownPosition = pointer;
        _isPointerDown = true;
        // Taken before OnDown is raised, so a listener to the press can already ask for it; it is
        // reset only after the click events for the same reason.
        _selectableUnderPointer = eventSystem ? eventSystem->Selected() : nullptr;
        SafeInvoke(OnDown, m_MouseDownPosition);
    }

    SwipeDirection direction = SwipeDirection::NONE;
    if (released) {
        m_MouseUpPosition = pointer;
        direction = DetectSwipe();
        _isPointerDown = false;
        _isDraggable = false;
    }
    _isKeyboardSwipe = false;
    // The axes are sampled only when the pointer gave no swipe. A key pressed in a swipe frame is
    // not lost: the stored axis value is still 0, so the next frame sees it leave 0.
    if (direction == SwipeDirection::NONE) {
        direction = DetectKeyboardEmulatedSwipe();
        _isKeyboardSwipe = direction != SwipeDirection::NONE;
    }
    SafeInvoke(OnSwipe, direction);
    _isKeyboardSwipe = false;

    if (released) {
        SafeInvoke(OnUp, m_MouseUpPosition);
        const double now = engine::Time::GameTime();
        // Each release restarts the interval: releases at 10.0, 10.2 and 10.4 s give a click and
        // then two double clicks with the 0.3 s limit.
        if (_hasReleased && now - m_LastMouseUpTime < m_DoubleClickTime) {
            SafeInvoke(OnDoubleClick, m_MouseDownPosition);
        } else {
            SafeInvoke(OnClick, m_MouseDownPosition);
        }
        m_LastMouseUpTime = now;
        _hasReleased = true;
        _selectableUnderPointer.Reset();
    }

    if (Input::GetButtonDown("Cancel")) SafeInvoke(OnCancel);
    if (Input::IsBackKeyDown()) SafeInvoke(OnBack);

    // A held pointer drags once its distance from the screen origin has changed by more than
    // the threshold since the press.
    if (_isPointerDown) {
        _isDraggable = std::fabs(m_MouseDownPosition.Length() - pointer.Length()) > m_DragThreshold;
        if (!_isDraggable) return;
    } else if (!_isDraggable) {
        return;
    }
    m_MouseDragPoition = pointer;
    SafeInvoke(OnDrag, m_MouseDragPoition);
}

bool HardwareInputManager::IsPointerOverUIElements() const {
    const engine::EventSystem* eventSystem = _eventSystem.Get();
    return eventSystem && eventSystem->IsPointerOverElement();
}

HardwareInputManager::SwipeDirection HardwareInputManager::DetectSwipe() const {
    // On the unit vector the limit is an angle, not a length: a move of (30, 100) becomes about
    // (0.29, 0.96) and is UP, while (50, 100) becomes about (0.45, 0.89) and is NONE.
    const Vec2 v = (m_MouseUpPosition - m_MouseDownPosition).Normalized();
    if (v.y > 0 && std::fabs(v.x) < m_SwipeWidth) return SwipeDirection::UP;
    if (v.y < 0 && std::fabs(v.x) < m_SwipeWidth) return SwipeDirection::DOWN;
    if (v.x > 0 && std::fabs(v.y) < m_SwipeWidth) return SwipeDirection::RIGHT;
    if (v.x < 0 && std::fabs(v.y) < m_SwipeWidth) return SwipeDirection::LEFT;
    return SwipeDirection::NONE;
}

HardwareInputManager::SwipeDirection HardwareInputManager::DetectKeyboardEmulatedSwipe() {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    const float previousH = m_LastHorizontalValue;
    const float previousV = m_LastVerticalValue;
    // Both values are stored before any return, so a held axis reports once. When both axes leave
    // 0 in the same frame, the vertical one wins and the horizontal one is dropped.
    m_LastHorizontalValue = h;
    m_LastVerticalValue = v;
    if (v > 0 && previousV == 0) return SwipeDirection::UP;
    if (v < 0 && previousV == 0) return SwipeDirection::DOWN;
    if (h > 0 && previousH == 0) return SwipeDirection::RIGHT;
    if (h < 0 && previousH == 0) return SwipeDirection::LEFT;
    return SwipeDirection::NONE;
}

void HardwareInputManager::RefreshStaticOnDestroy() {
    OnSwipe.Clear();
    OnClick.Clear();
    OnDoubleClick.Clear();
    OnDown.Clear();
    OnUp.Clear();
}

}  // namespace game
