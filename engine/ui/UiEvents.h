#pragma once
// The interface events and the handler interfaces that receive them.
//
// A component takes an event by implementing the handler interface, for example
//   class Button : public Selectable, public IPointerClickHandler { void OnPointerClick(...) override; };
// The event system delivers an event to every active and enabled component of the target
// object that implements the interface. Pointer down, click, drag, drop, scroll and the
// handler searches for them bubble: the target is the object under the pointer or, when it
// has no handler, its nearest ancestor that has one. Enter and exit go to every object of the
// hovered chain (the object under the pointer and its ancestors) as the pointer crosses them.
// Select, deselect, update-selected, move, submit and cancel go to the selected object.
//
// Event records are only valid during the call; keep what is needed (positions, Ref<>s).

#include "engine/util/Math.h"

#include <cstdint>

namespace engine {

class EventSystem;
class SceneObject;
class Graphic;

// Every kind of interface event, in a fixed order (interface sounds and event triggers are
// keyed by it).
enum class UiEventKind : int32_t {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// What every event carries.
struct UiEvent {
    UiEventKind kind = UiEventKind::PointerEnter;
    EventSystem* eventSystem = nullptr;
    SceneObject* selected = nullptr;  // the selected object when the event was sent
};

enum class PointerButton : uint8_t { Left, Right, Middle };

// A pointer event: the mouse (pointer id kMousePointerId) or one finger (its finger id).
// Positions are screen pixels with the origin at the bottom-left.
struct PointerEvent : UiEvent {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel movement this frame (positive y scrolls up)
    int clickCount = 0;  // 2 for the second click of a double click
    bool dragging = false;
    SceneObject* hit = nullptr;           // what lies under the pointer now
    Graphic* hitGraphic = nullptr;
    SceneObject* pressed = nullptr;       // the object that took the press
    SceneObject* dragged = nullptr;       // the object that takes the drag
    // An initialize-potential-drag handler that wants every movement as drag (a slider) sets
    // this to false; the drag then begins with the first movement.
    mutable bool useDragThreshold = true;
};

enum class MoveDirection : uint8_t { Left, Up, Right, Down, None };

// A navigation step (arrow keys, the d-pad or the stick) for the selected object.
struct MoveEvent : UiEvent {
    MoveDirection direction = MoveDirection::None;
    Vec2 vector;  // the axes that made it, -1..1
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// A press and a release on the same object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// Sent at the press to the object that would take a drag, before it is known whether the
// pointer will move far enough to drag (a scroll list stops its glide here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};
// The release of a drag, sent to what lies under the pointer.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEvent& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const UiEvent& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const UiEvent& e) = 0;
};
// Every frame, to the selected object.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const UiEvent& e) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(const MoveEvent& e) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const UiEvent& e) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(const UiEvent& e) = 0;
};

}  // namespace engine
