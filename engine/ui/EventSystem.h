#pragma once
// The interface event system: once per frame it reads the input state, finds what lies under
// each pointer (the front-most graphic by canvas order and hierarchy order that catches the
// pointer, see CanvasSystem) and sends the interface events (UiEvents.h).
//
// Pointers are the mouse (id kMousePointerId, its left button) and every finger (its finger
// id); the mouse's stand-in touch is the mouse itself, so one physical press is one press.
//
//   enter / exit     as a pointer moves onto and off an object and its ancestors
//   down             at a press, to the object under the pointer (bubbling)
//   up, click        at the release: up to the object that took the press; click as well when
//                    the release is over that same object and no drag happened
//   drag             the object that handles drags gets initialize-potential-drag at the press,
//                    begin-drag once the pointer has moved the drag threshold, drag while it
//                    moves, end-drag at the release; what lies under the pointer then gets drop.
//                    A drag cancels the click.
//   scroll           the wheel, to what lies under the mouse (bubbling)
//   select...        one object at a time is selected (pressing a selectable selects it;
//                    pressing anything else clears the selection); it gets update-selected
//                    every frame, move for arrow keys / d-pad / stick, submit for the "Submit"
//                    button and cancel for the "Cancel" button
//
// The running one is EventSystem::Current() (the last one enabled); any other enabled one waits
// and sends nothing, so a press is delivered once however many there are. Nothing here allocates
// per frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class EventSystem final : public Component {
public:
    static constexpr int kMousePointerId = PointerEvent::kMousePointerId;
    static constexpr int kMaxHoverDepth = 32;

    // The running event system, or null.
    static EventSystem* Current();

    // The selected object, or null.
    SceneObject* Selected() const { return _selected.Get(); }
    // Deselects the old object and selects `object` (null: nothing).
    void SetSelected(SceneObject* object);

    // Whether an interface element lies under the primary pointer now (the first finger while
    // one is down, else the mouse), or under one pointer by id (the mouse or a finger).
    bool IsPointerOverElement() const;
    bool IsPointerOverElement(int pointerId) const;
    // What lies under a screen point, front-most first.
    UiHit Raycast(Vec2 screenPoint) const { return CanvasSystem::Raycast(screenPoint); }
    // What the pointer was last seen over (its last press, move or hover), or null.
    SceneObject* HoveredObject(int pointerId = kMousePointerId) const;

    // Pixels a pointer has to move before a press becomes a drag (10 by default).
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    // Double clicks: a second press on the same object within this many seconds.
    float DoubleClickTime() const { return _doubleClickTime; }
    void SetDoubleClickTime(float seconds) { _doubleClickTime = seconds; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Pointer {
        int id = 0;
        bool inUse = false;
        Vec2 position;
        Vec2 delta;
        Vec2 pressPosition;
        bool pressed = false;  // held down
        bool dragging = false;
        bool useDragThreshold = true;
        bool eligibleForClick = false;
        int clickCount = 0;
        Ref<SceneObject> hit;
        Graphic* hitGraphic = nullptr;
        Ref<SceneObject> enter;        // the deepest hovered object
        Ref<SceneObject> press;        // took the press (down or click handler)
        Ref<SceneObject> drag;         // handles the drag
        Ref<SceneObject> hovered[kMaxHoverDepth];
        int hoveredCount = 0;
    };

    Pointer* FindPointer(int id, bool create);
    PointerEvent MakeEvent(const Pointer& p, UiEventKind kind) const;
    UiEvent MakeBaseEvent(UiEventKind kind) const;

    void ProcessSelection(const InputState& input);
    void ProcessMouse(const InputState& input);
    void ProcessTouches(const InputState& input);
    void ProcessPointer(Pointer& p, Vec2 position, bool pressedNow, bool releasedNow, bool hovers);
    void Hover(Pointer& p, SceneObject* target);
    void Press(Pointer& p);
    void Release(Pointer& p);
    void Drag(Pointer& p);
    void ReleaseAllPointers();

    Ref<SceneObject> _selected;
    bool _selecting = false;
    Pointer _pointers[InputState::kMaxTouches + 1];
    float _dragThreshold = 10;
    float _doubleClickTime = 0.3f;
    Vec2 _lastMousePosition{};
    bool _mouseSeen = false;
    Vec2 _lastMoveAxes{};
    // The last press of any pointer, for double clicks (each new finger has a new id).
    Ref<SceneObject> _lastPress;
    double _lastPressTime = -1e9;
    int _lastClickCount = 0;
};

}  // namespace engine
