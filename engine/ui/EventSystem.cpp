/*
 * Turns the input state into interface events and delivers them through EventDispatch. On each
 * update the current system lays the canvases out, then handles selection keys, touches and the
 * mouse, in that order. Each mouse or finger keeps its state in a slot of a fixed array;
 * ProcessPointer refreshes what lies under it and drives Hover, Press, Drag and Release, which
 * compare that hit with the objects the slot remembers. Handlers run in the middle of these steps
 * and may change the selection or the scene, so objects are held through Ref and fetched again
 * with Get.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventDispatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Enabled event systems in enable order; the last one is current.
std::vector<EventSystem*>& EnabledSystems() {
    // Built on the first call, so it exists for whichever system enables first, whatever the order
    // of static initialisation.
    static std::vector<EventSystem*> list;
    return list;
}

// The larger axis decides, and a tie goes to the vertical one: (-0.7, 0.2) is Left, (0.5, 0.5) is
// Up. Only an exact zero on both axes gives None, so there is no dead zone here.
MoveDirection DirectionOf(Vec2 v) {
    if (v.x == 0 && v.y == 0) return MoveDirection::None;
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

EventSystem* EventSystem::Current() {
    const auto& list = EnabledSystems();
    return list.empty() ? nullptr : list.back();
}

void EventSystem::OnEnable() {
    auto& list = EnabledSystems();
    // Removing before adding keeps one entry per system and moves a re-enabled one to the back,
    // where Current() finds it.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
}

void EventSystem::OnDisable() {
    // Runs while this system is still listed: held pointers get their up, end-drag and exit
    // events, then the selected object its deselect, before the system drops out.
    ReleaseAllPointers();
    SetSelected(nullptr);
    auto& list = EnabledSystems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::SetSelected(SceneObject* object) {
    // A select or deselect handler that selects again would recurse; the first change wins.
    if (_selecting || object == _selected.Get()) return;
    _selecting = true;
    // Deselect goes out while _selected still holds the old object, and Select after the change,
    // so each event's `selected` names the object that receives it.
    SceneObject* old = _selected.Get();
    if (old) EventDispatch::Send(old, MakeBaseEvent(UiEventKind::Deselect), &IDeselectHandler::OnDeselect);
    _selected = object;
    if (object) EventDispatch::Send(object, MakeBaseEvent(UiEventKind::Select), &ISelectHandler::OnSelect);
    _selecting = false;
}

bool EventSystem::IsPointerOverElement() const {
    const InputState& input = InputState::Current();
    // The first real finger in the list decides, even when it lies over nothing; the mouse counts
    // only without one. The test is made afresh rather than read from the pointer slots.
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.fingerId != InputState::kMouseFingerId) return static_cast<bool>(CanvasSystem::Raycast(t.position));
    }
    return static_cast<bool>(CanvasSystem::Raycast(input.MousePosition()));
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
    const InputState& input = InputState::Current();
    if (pointerId == kMousePointerId) return static_cast<bool>(CanvasSystem::Raycast(input.MousePosition()));
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.fingerId == pointerId) return static_cast<bool>(CanvasSystem::Raycast(t.position));
    }
    return false;
}

SceneObject* EventSystem::HoveredObject(int pointerId) const {
    for (const Pointer& p : _pointers) {
        // The id counts only together with inUse, because a freed slot keeps its old id.
        if (p.inUse && p.id == pointerId) return p.hit.Get();
    }
    return nullptr;
}

void EventSystem::OnUpdate() {
    // Only the running one sends events: a second event system (one kept across scene loads
    // beside one a scene made) would deliver every press and click twice.
    if (Current() != this) return;
    const InputState& input = InputState::Current();
    // Earlier hooks of this frame may have moved, shown or hidden things.
    CanvasSystem::Layout();
    // Keys come before pointers, so they reach the object that was selected before this frame's
    // presses could change the selection.
    ProcessSelection(input);
    ProcessTouches(input);
    ProcessMouse(input);
}

EventSystem::Pointer* EventSystem::FindPointer(int id, bool create) {
    // A slot in use for this id is returned as it stands, even with `create`; only a newly taken
    // one is reset.
    for (Pointer& p : _pointers) {
        if (p.inUse && p.id == id) return &p;
    }
    if (!create) return nullptr;
    for (Pointer& p : _pointers) {
        if (!p.inUse) {
            // Clears what the slot's previous pointer left behind, such as its press, hover chain
            // and click state.
            p = Pointer{};
            p.id = id;
            p.inUse = true;
            return &p;
        }
    }
    return nullptr;
}

UiEvent EventSystem::MakeBaseEvent(UiEventKind kind) const {
    UiEvent e;
    e.kind = kind;
    e.eventSystem = const_cast<EventSystem*>(this);
    e.selected = _selected.Get();
    return e;
}

PointerEvent EventSystem::MakeEvent(const Pointer& p, UiEventKind kind) const {
    PointerEvent e;
    e.kind = kind;
    e.eventSystem = const_cast<EventSystem*>(this);
    e.selected = _selected.Get();
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.delta;
    e.pressPosition = p.pressPosition;
    e.clickCount = p.clickCount;
    e.dragging = p.dragging;
    e.hit = p.hit.Get();
    // hitGraphic is a plain pointer that cannot tell when its graphic is gone, so it is handed out
    // only while the Ref to the hit object still yields one.
    e.hitGraphic = e.hit ? p.hitGraphic : nullptr;
    e.pressed = p.press.Get();
    e.dragged = p.drag.Get();
    return e;
}

void EventSystem::ProcessSelection(const InputState& input) {
    // The selection is fetched again before each of the sends below, since the handler before may
    // have changed it: a submit goes to whatever is selected after the move.
    if (SceneObject* selected = _selected.Get()) {
        EventDispatch::Send(selected, MakeBaseEvent(UiEventKind::UpdateSelected), &IUpdateSelectedHandler::OnUpdateSelected);
    }
    // A move for each axis that leaves its rest position: a held key moves once.
    const Vec2 axes{input.GetAxisRaw(InputAxis::Horizontal), input.GetAxisRaw(InputAxis::Vertical)};
    // From rest, axes (1, 0) give fresh (1, 0) and a move Right; held, the next frame gives (0, 0)
    // and no move. Adding up makes the axes (1, 1) and fresh (0, 1), so the move is Up, while its
    // `vector` carries the full (1, 1).
    const Vec2 fresh{_lastMoveAxes.x == 0 ? axes.x : 0.0f, _lastMoveAxes.y == 0 ? axes.y : 0.0f};
    // Stored even when nothing is selected, so a key already held does not move an object selected
    // later.
    _lastMoveAxes = axes;
    if (SceneObject* selected = _selected.Get(); selected && DirectionOf(fresh) != MoveDirection::None) {
        MoveEvent e;
        static_cast<UiEvent&>(e) = MakeBaseEvent(UiEventKind::Move);
        e.direction = DirectionOf(fresh);
        e.vector = axes;
        EventDispatch::Send(selected, e, &IMoveHandler::OnMove);
    }
    if (SceneObject* selected = _selected.Get(); selected && input.GetButtonDown(InputButton::Submit)) {
        EventDispatch::Send(selected, MakeBaseEvent(UiEventKind::Submit), &ISubmitHandler::OnSubmit);
    }
    if (SceneObject* selected = _selected.Get(); selected && input.GetButtonDown(InputButton::Cancel)) {
        EventDispatch::Send(selected, MakeBaseEvent(UiEventKind::Cancel), &ICancelHandler::OnCancel);
    }
}

void EventSystem::ProcessTouches(const InputState& input) {
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        // The mouse's stand-in touch is handled as the mouse.
        if (t.fingerId == InputState::kMouseFingerId) continue;
        // Only the Began phase may take a slot; a finger first met in the middle of its touch is
        // ignored until it lands anew.
        Pointer* p = FindPointer(t.fingerId, t.phase == TouchPhase::Began);
        if (!p) continue;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger taken away by the system is not a tap.
        if (t.phase == TouchPhase::Canceled) p->eligibleForClick = false;
        ProcessPointer(*p, t.position, t.phase == TouchPhase::Began, ended, false);
        if (ended) p->inUse = false;
    }
    // Fingers that vanished without an end (the input state was reset) are let go.
    for (Pointer& p : _pointers) {
        if (!p.inUse || p.id == kMousePointerId) continue;
        bool present = false;
        for (int i = 0; i < input.TouchCount() && !present; ++i) present = input.GetTouch(i).fingerId == p.id;
        if (!present) {
            // Release comes before Hover, as at a normal end, so the up event precedes the exits.
            // The slot is given up last.
            p.eligibleForClick = false;
            if (p.pressed) Release(p);
            Hover(p, nullptr);
            p.inUse = false;
        }
    }
}

void EventSystem::ProcessMouse(const InputState& input) {
    const Vec2 position = input.MousePosition();
    const bool down = input.GetMouseButtonDown(MouseButton::Left);
    const bool up = input.GetMouseButtonUp(MouseButton::Left);
    const Vec2 wheel = input.MouseWheel();
    // A screen that is only touched never moves the mouse: no hovering at the origin then.
    if (!_mouseSeen) {
        // Once true this stays true. The last position starts at (0, 0), so a mouse first reported
        // anywhere else counts as seen at once.
        _mouseSeen = position != _lastMousePosition || down || up || input.GetMouseButton(MouseButton::Left) ||
                     wheel.x != 0 || wheel.y != 0;
        _lastMousePosition = position;
        if (!_mouseSeen) return;
    }
    // The mouse keeps its slot from frame to frame, so its hover chain lasts between presses; only
    // ReleaseAllPointers frees it.
    Pointer* p = FindPointer(kMousePointerId, true);
    if (!p) return;
    ProcessPointer(*p, position, down, up, true);
    if (wheel.x != 0 || wheel.y != 0) {
        // Built after ProcessPointer, so the wheel goes to what lies under the mouse in this
        // frame.
        PointerEvent e = MakeEvent(*p, UiEventKind::Scroll);
        e.scrollDelta = wheel;
        EventDispatch::SendUp(p->hit.Get(), e, &IScrollHandler::OnScroll);
    }
    _lastMousePosition = position;
}

void EventSystem::ProcessPointer(Pointer& p, Vec2 position, bool pressedNow, bool releasedNow, bool hovers) {
    // A finger's new slot still has position (0, 0); landing at (300, 200) would otherwise read as
    // a movement of that size.
    p.delta = pressedNow ? Vec2{} : position - p.position;
    p.position = position;
    const UiHit hit = CanvasSystem::Raycast(position);
    p.hit = hit.object;
    p.hitGraphic = hit.graphic;
    if (pressedNow) {
        // Entering comes before pressing, so an object gets its enter event before its down event.
        Hover(p, hit.object);
        Press(p);
    } else if (hovers || p.pressed) {
        Hover(p, hit.object);
    }
    // Drag runs before Release, so movement in the last frame still counts: a swipe that only then
    // crosses the threshold begins its drag and loses its click. A press and release in the same
    // frame skips Drag and can still click.
    if (p.pressed && !pressedNow) Drag(p);
    if (releasedNow && p.pressed) Release(p);
    // A lifted finger is over nothing any more, while the mouse goes on hovering after its button
    // is released.
    if (releasedNow && !hovers) Hover(p, nullptr);
}

void EventSystem::Hover(Pointer& p, SceneObject* target) {
    // A null target matches a null `enter`, but while the chain still has entries they must be
    // worked through and cleared.
    if (target == p.enter.Get() && (target || p.hoveredCount == 0)) return;
    // The deepest object of the old chain that is also in the new one stays hovered, with
    // everything above it; the old objects below it are left, the new ones below it entered.
    SceneObject* common = nullptr;
    for (SceneObject* o = target; o && !common; o = o->Parent()) {
        for (int i = 0; i < p.hoveredCount; ++i) {
            if (p.hovered[i].Get() == o) {
                common = o;
                break;
            }
        }
    }
    // The chain is stored deepest first. With [Label, Button, Panel] hovered and a target Icon
    // directly under Panel, Label and Button are left, keepFrom becomes 2, Icon is entered and the
    // new chain is [Icon, Panel]. Without a common object keepFrom stays at the end and nothing is
    // kept.
    int keepFrom = p.hoveredCount;
    for (int i = 0; i < p.hoveredCount; ++i) {
        SceneObject* h = p.hovered[i].Get();
        if (common && h == common) {
            keepFrom = i;
            break;
        }
        if (h) EventDispatch::Send(h, MakeEvent(p, UiEventKind::PointerExit), &IPointerExitHandler::OnPointerExit);
    }
    // Built aside, because the kept tail of p.hovered is still to be read when the new front is
    // filled in.
    Ref<SceneObject> chain[kMaxHoverDepth];
    int count = 0;
    p.enter = target;
    for (SceneObject* o = target; o && o != common && count < kMaxHoverDepth; o = o->Parent()) {
        EventDispatch::Send(o, MakeEvent(p, UiEventKind::PointerEnter), &IPointerEnterHandler::OnPointerEnter);
        chain[count++] = o;
    }
    for (int i = keepFrom; i < p.hoveredCount && count < kMaxHoverDepth; ++i) chain[count++] = p.hovered[i];
    for (int i = 0; i < count; ++i) p.hovered[i] = chain[i];
    for (int i = count; i < p.hoveredCount; ++i) p.hovered[i].Reset();
    p.hoveredCount = count;
}

void EventSystem::Press(Pointer& p) {
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.pressPosition = p.position;
    SceneObject* target = p.hit.Get();
    // Pressing anything that would not take the selection clears it.
    if (EventDispatch::FindHandler<ISelectHandler>(target) != _selected.Get()) SetSelected(nullptr);
    SceneObject* pressed = EventDispatch::SendUp(target, MakeEvent(p, UiEventKind::PointerDown), &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not downs can still take the press; without this, Release
    // would have nothing to click.
    if (!pressed) pressed = EventDispatch::FindHandler<IPointerClickHandler>(target);
    const double now = Time::RealTime();
    // With a limit of 0.3 s, presses on one object at 10.0, 10.2 and 10.4 count 1, 2, 3; one at
    // 10.8 starts again at 1. The time runs from the previous press, not from the first. A press
    // nobody takes counts 1.
    _lastClickCount = pressed && pressed == _lastPress.Get() && now - _lastPressTime < _doubleClickTime ? _lastClickCount + 1 : 1;
    p.clickCount = _lastClickCount;
    _lastPressTime = now;
    _lastPress = pressed;
    p.press = pressed;
    // Looked up separately from the press, so a button can take the press while a list above it
    // takes the drag.
    p.drag = EventDispatch::FindHandler<IDragHandler>(target);
    p.useDragThreshold = true;
    if (SceneObject* drag = p.drag.Get()) {
        const PointerEvent e = MakeEvent(p, UiEventKind::InitializePotentialDrag);
        EventDispatch::Send(drag, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        // Read back once the handlers have had the event; false lets the first movement start the
        // drag.
        p.useDragThreshold = e.useDragThreshold;
    }
}

void EventSystem::Release(Pointer& p) {
    SceneObject* press = p.press.Get();
    if (press) EventDispatch::Send(press, MakeEvent(p, UiEventKind::PointerUp), &IPointerUpHandler::OnPointerUp);
    // The click handler is looked up from the current hit, so pressing a button's label and
    // releasing on its icon still clicks the button. An object that took the press through a down
    // handler alone gets no click.
    SceneObject* clickHandler = EventDispatch::FindHandler<IPointerClickHandler>(p.hit.Get());
    if (press && press == clickHandler && p.eligibleForClick) {
        EventDispatch::Send(press, MakeEvent(p, UiEventKind::PointerClick), &IPointerClickHandler::OnPointerClick);
    }
    SceneObject* drag = p.drag.Get();
    // Drop precedes EndDrag, and both go out before `dragging` and `drag` are cleared, so their
    // events still name the dragged object.
    if (drag && p.dragging) EventDispatch::SendUp(p.hit.Get(), MakeEvent(p, UiEventKind::Drop), &IDropHandler::OnDrop);
    p.eligibleForClick = false;
    p.pressed = false;
    p.press.Reset();
    if (drag && p.dragging) EventDispatch::Send(drag, MakeEvent(p, UiEventKind::EndDrag), &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.drag.Reset();
}

void EventSystem::Drag(Pointer& p) {
    SceneObject* drag = p.drag.Get();
    if (!drag) return;
    const bool moving = p.delta.x != 0 || p.delta.y != 0;
    const float threshold = p.useDragThreshold ? _dragThreshold : 0.0f;
    // Compares squares, which needs no root: at a threshold of 10, an offset of (6, 8) gives 100
    // and begins the drag, (6, 7) gives 85 and does not. A pointer at rest never begins one, even
    // at threshold 0.
    if (!p.dragging && moving && (p.position - p.pressPosition).LengthSquared() >= threshold * threshold) {
        EventDispatch::Send(drag, MakeEvent(p, UiEventKind::BeginDrag), &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
        p.eligibleForClick = false;
        _lastPress.Reset();  // a drag is no first half of a double click
        // The press belonged to something else (a button in a scroll list): it is let go.
        if (SceneObject* press = p.press.Get(); press && press != drag) {
            EventDispatch::Send(press, MakeEvent(p, UiEventKind::PointerUp), &IPointerUpHandler::OnPointerUp);
            // With the press forgotten, Release sends this object neither a second up nor a click.
            p.press.Reset();
        }
    }
    // Also reached in the frame that began the drag, so BeginDrag is followed at once by the first
    // Drag.
    if (p.dragging && moving) EventDispatch::Send(drag, MakeEvent(p, UiEventKind::Drag), &IDragHandler::OnDrag);
}

void EventSystem::ReleaseAllPointers() {
    for (Pointer& p : _pointers) {
        if (!p.inUse) continue;
        // Cleared first, so that Release sends up, drop and end-drag as they apply, but no click.
        p.eligibleForClick = false;
        if (p.pressed) Release(p);
        Hover(p, nullptr);
        p.inUse = false;
    }
}

}  // namespace engine
