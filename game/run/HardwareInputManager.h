#pragma once
// The general pointer manager: reports presses, releases, clicks and double clicks, drags,
// swipes on release, emulated swipes from the keyboard's named axes, and the device back key,
// on static channels. The panel framework uses its back-key channel and the view controller
// its press channel; the runner takes only its keyboard swipes (see CharacterInput), since
// touch swipes reach the runner frame by frame through the touches themselves.
//
// The pointer is the primary mouse button or the first touch. OnSwipe is raised every frame:
// at a release with the direction of the whole press-to-release movement (within
// m_SwipeWidth across the direction, no minimum length), else with a keyboard swipe (an axis
// that left 0 this frame: one swipe per key press), else NONE. OnUp follows each release, then
// OnDoubleClick when the previous release was less than m_DoubleClickTime ago, else OnClick;
// a first release is always a click. Positions are screen pixels, origin bottom-left.
//
// A persistent manager: one for the whole run of the app.

#include "engine/core/Channel.h"
#include "engine/util/Math.h"
#include "game/foundation/GenericManager.h"

namespace engine {
class EventSystem;
}

namespace game {

class HardwareInputManager : public GenericManager<HardwareInputManager> {
public:
    enum class SwipeDirection { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

    static inline engine::Channel<SwipeDirection> OnSwipe;
    static inline engine::Channel<engine::Vec2> OnClick;
    static inline engine::Channel<engine::Vec2> OnDown;
    static inline engine::Channel<engine::Vec2> OnUp;
    static inline engine::Channel<engine::Vec2> OnDoubleClick;
    static inline engine::Channel<engine::Vec2> OnDrag;
    static inline engine::Channel<> OnCancel;
    static inline engine::Channel<> OnBack;

    // --- Editor values --------------------------------------------------------------------
    float m_DoubleClickTime = 0.3f;  // seconds between two releases
    float m_SwipeWidth = 0.3f;       // tolerance across the direction, on the unit vector
    float m_DragThreshold = 0.3f;    // pixels

    float DoubleClickTime() const { return m_DoubleClickTime; }
    // The pointer is over an interface element (as the interface event system sees it now).
    // Asked when wanted, not every frame: the hit test lays the interface out first.
    bool IsPointerOverUIElements() const;
    // The interface element that was selected when the pointer went down, or null.
    engine::SceneObject* SelectableUnderPointer() const { return _selectableUnderPointer.Get(); }
    // While OnSwipe is being raised: the swipe is an emulated one from the keyboard.
    static bool IsKeyboardSwipe() { return _isKeyboardSwipe; }

    void OnUpdate() override;
    void RefreshStaticOnDestroy() override;

private:
    SwipeDirection DetectSwipe() const;
    SwipeDirection DetectKeyboardEmulatedSwipe();

    engine::Vec2 m_MouseDownPosition{};
    engine::Vec2 m_MouseUpPosition{};
    engine::Vec2 m_MouseDragPoition{};
    double m_LastMouseUpTime = 0;
    bool _hasReleased = false;  // there was a release before, to pair a double click with
    float m_LastHorizontalValue = 0;
    float m_LastVerticalValue = 0;
    bool _isPointerDown = false;
    bool _isDraggable = false;
    engine::Ref<engine::SceneObject> _selectableUnderPointer;
    engine::Ref<engine::EventSystem> _eventSystem;
    static inline bool _isKeyboardSwipe = false;
};

}  // namespace game
