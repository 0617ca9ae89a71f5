// The event system: which object gets which event, in which order, for taps, mouse clicks,
// drags, the wheel and the keyboard.

#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/OpacityGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every event it gets as "<object>:<event>".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IDropHandler,
                       public IScrollHandler,
                       public ISelectHandler,
                       public IDeselectHandler,
                       public IMoveHandler,
                       public ISubmitHandler,
                       public ICancelHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    // Any count above 1 is noted as a double-click, so a third quick tap would also be logged as
    // "double-click" and not under a name of its own.
    void OnPointerClick(const PointerEvent& e) override { Note(e.clickCount > 1 ? "double-click" : "click"); }
    void OnBeginDrag(const PointerEvent&) override { Note("begin-drag"); }
    // Each drag overwrites the last delta, so a test that reads it afterwards sees only the final
    // step of the gesture and not the sum.
    void OnDrag(const PointerEvent& e) override {
        Note("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(const PointerEvent&) override { Note("end-drag"); }
    void OnDrop(const PointerEvent&) override { Note("drop"); }
    void OnScroll(const PointerEvent& e) override {
        Note("scroll");
        lastScroll = e.scrollDelta;
    }
    void OnSelect(const UiEvent&) override { Note("select"); }
    void OnDeselect(const UiEvent&) override { Note("deselect"); }
    // Right is the one direction told apart; the others are all noted as plain "move".
    void OnMove(const MoveEvent& e) override { Note(e.direction == MoveDirection::Right ? "move-right" : "move"); }
    void OnSubmit(const UiEvent&) override { Note("submit"); }
    void OnCancel(const UiEvent&) override { Note("cancel"); }

    Vec2 lastDelta;
    Vec2 lastScroll;

private:
    // The log line carries the object's name, so two recorded objects with the same name could not
    // be told apart in the expected lists.
    void Note(const char* what) { _log.push_back(Owner().Name() + ":" + what); }
    // Held by reference: recorders on several objects append to one vector, which is what makes
    // the order between objects testable. The vector has to outlive every recorder that writes to
    // it.
    std::vector<std::string>& _log;
};

// Only takes clicks.
class ClickCounter final : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

using Events = std::vector<std::string>;

}  // namespace

class EventsTest : public UiFixture {
protected:
    // The base set-up comes first because the canvas is made with the fixture's own helper.
    void SetUp() override {
        UiFixture::SetUp();
        _canvas = &MakeCanvas("Canvas");
    }
    Recorder& Record(SceneObject& o) { return o.AddComponent<Recorder>(_log); }
    Canvas* _canvas = nullptr;
    Events _log;
};

// The box sits 200 left of the centre and the tap lands on its middle. The click follows the up,
// and the exit comes last because a lifted finger no longer hovers over anything.
TEST_F(EventsTest, ATapIsDownAndUpAndAClickOnTheSameObject) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {-200, 0});
    Record(a);
    Tap({-200, 0});
    EXPECT_EQ(_log, (Events{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

// A second event system (a scene's, beside one kept across loads) sends nothing: one tap is one
// click; the first takes over again when the second goes.
TEST_F(EventsTest, OnlyTheRunningEventSystemSendsEvents) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {-200, 0});
    ClickCounter& clicks = a.AddComponent<ClickCounter>();
    SceneObject& second = SceneObject::Create("SecondEventSystem");
    // Adding the component is enough to make it the current system; the next check runs before any
    // frame is stepped.
    EventSystem& running = second.AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), &running);
    Tap({-200, 0});
    // Had both systems handled the tap, the counter would read 2.
    EXPECT_EQ(clicks.clicks, 1);
    // Deactivating the owner hands the role back to the fixture's system at once, again without a
    // frame in between. The count then goes from 1 to 2, so the first system works again and still
    // sends a single click.
    second.SetActive(false);
    EXPECT_EQ(EventSystem::Current(), _events);
    Tap({-200, 0});
    EXPECT_EQ(clicks.clicks, 2);
}

TEST_F(EventsTest, PressingOneObjectAndReleasingOnAnotherIsNoClick) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {-200, 0});
    SceneObject& b = MakeBox("B", _canvas->Owner(), {200, 0});
    // Counters are used here and not recorders, because a recorder also handles drags and would
    // turn the move from A to B into one.
    ClickCounter& clicksA = a.AddComponent<ClickCounter>();
    ClickCounter& clicksB = b.AddComponent<ClickCounter>();
    // A mouse press on A, moved to B and released there: neither is clicked (no drag handler,
    // so no drag either).
    MouseButton(true, {-200, 0});
    MouseTo({200, 0});
    MouseButton(false, {200, 0});
    EXPECT_EQ(clicksA.clicks, 0);
    EXPECT_EQ(clicksB.clicks, 0);
    // Press and release on B: one click.
    MouseButton(true, {200, 0});
    MouseButton(false, {200, 0});
    // Exactly one click: the earlier release on B left nothing behind that the new press and
    // release would add to.
    EXPECT_EQ(clicksB.clicks, 1);
}

TEST_F(EventsTest, DragsDoNotClick) {
    // The box reaches 300 to each side of the centre, so the 40-pixel swipe stays inside it and no
    // exit can break into the sequence.
    SceneObject& a = MakeBox("A", _canvas->Owner(), {0, 0}, {600, 600});
    Recorder& rec = Record(a);
    // A finger down, moved 40 pixels in 4 steps (past the 10-pixel threshold), lifted on A.
    Script().Swipe(When::Now(), Screen({0, 0}), Screen({40, 0}), 4);
    // Two frames more than the swipe has steps, which leaves room for the press and the lift. The
    // shorter swipe below follows the same sum: 2 steps, 4 frames.
    StepFrames(6);
    // Four steps give four drags, with one begin-drag ahead of the first. After the lift the order
    // is up, drop, end-drag, and no click. The object dragged is also the one under the finger, so
    // A gets its own drop.
    EXPECT_EQ(_log, (Events{"A:enter", "A:down", "A:begin-drag", "A:drag", "A:drag", "A:drag", "A:drag", "A:up", "A:drop",
                         "A:end-drag", "A:exit"}));
    // 40 pixels over 4 steps is 10 per step, and the delta is that of the last step alone.
    EXPECT_EQ(rec.lastDelta, Vec2(10, 0));

    // Movement below the threshold is still a click.
    _log.clear();
    Script().Swipe(When::Now(), Screen({0, 0}), Screen({6, 0}), 2);
    StepFrames(4);
    // 6 pixels stay under the threshold of 10, so no drag events appear and the up is followed by
    // a click as in a plain tap.
    EXPECT_EQ(_log, (Events{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventsTest, ADragStartedOnAButtonGoesToTheParentThatDrags) {
    SceneObject& list = MakeBox("List", _canvas->Owner(), {0, 0}, {600, 600});
    Record(list);
    // The button is a child of the list, so a press on it looks for handlers on the button first
    // and the list is reached only for events the button doesn't take.
    SceneObject& button = MakeBox("Button", list, {0, 0}, {200, 100});
    Button& b = button.AddComponent<Button>();
    int clicks = 0;
    b.OnClick().Subscribe([&clicks] { ++clicks; });
    // Three steps of 20 pixels each. The swipe ends 60 above the centre, outside the button (half
    // height 50) but well inside the list (half height 300), so the drop lands on the list.
    Script().Swipe(When::Now(), Screen({0, 0}), Screen({0, 60}), 3);
    StepFrames(5);
    EXPECT_EQ(clicks, 0);
    // The button took the press and is let go when the drag begins; the list drags.
    EXPECT_EQ(_log, (Events{"List:enter", "List:begin-drag", "List:drag", "List:drag", "List:drag", "List:drop", "List:end-drag",
                         "List:exit"}));
    // The pressed state has to be gone after the drag, or the button would go on looking held down
    // with no finger on it.
    EXPECT_FALSE(b.IsPointerDown());
}

TEST_F(EventsTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    SceneObject& panel = MakeBox("Panel", _canvas->Owner(), {0, 0}, {600, 600});
    ClickCounter& panelClicks = panel.AddComponent<ClickCounter>();
    SceneObject& icon = MakeBox("Icon", panel, {0, 0}, {100, 100});
    SceneObject& deeper = MakeBox("Deeper", icon, {0, 0}, {50, 50});
    // The tap hits Deeper, the innermost box. Neither it nor Icon has a click handler yet, so the
    // click climbs two levels to Panel.
    Tap({0, 0});
    EXPECT_EQ(panelClicks.clicks, 1);
    // With a handler on Icon, the same tap stops one level up. Panel stays at 1, which shows that
    // an event goes to the nearest handler and does not travel on to those above it.
    ClickCounter& iconClicks = icon.AddComponent<ClickCounter>();
    Tap({0, 0});
    EXPECT_EQ(iconClicks.clicks, 1);
    EXPECT_EQ(panelClicks.clicks, 1);
    (void)deeper;
}

TEST_F(EventsTest, HoveringEntersAndExitsTheHoveredChain) {
    SceneObject& panel = MakeBox("Panel", _canvas->Owner(), {0, 0}, {600, 600});
    SceneObject& a = MakeBox("A", panel, {-150, 0});
    SceneObject& b = MakeBox("B", panel, {150, 0});
    // All three share one log, so the order between parent and children can be checked.
    for (SceneObject* o : {&panel, &a, &b}) Record(*o);
    // Four moves: onto A, across to B, onto bare panel (250 is within its half size of 300), then
    // off the panel altogether.
    MouseTo({-150, 0});
    MouseTo({150, 0});
    MouseTo({0, 250});
    MouseTo({500, 800});
    // Entering runs from the inner object outwards: A, then Panel. Going from A to B leaves Panel
    // alone, since it is an ancestor of both and stays hovered; it exits only with the last move.
    EXPECT_EQ(_log, (Events{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit", "Panel:exit"}));
    EXPECT_EQ(_events->HoveredObject(), nullptr);
}

TEST_F(EventsTest, DoubleClicksCountTheSecondPress) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {0, 0});
    Record(a);
    Tap({0, 0});
    Tap({0, 0});
    // The pause is long enough to end the click series. Without it the third tap would count as
    // part of the series, be logged as another double-click, and the totals would be 1 and 2.
    StepSeconds(0.5);
    Tap({0, 0});
    int doubles = 0, singles = 0;
    for (const std::string& line : _log) {
        // A comparison adds 1 or 0, so the two sums count matching lines and pass over the enter,
        // down, up and exit entries.
        doubles += line == "A:double-click";
        singles += line == "A:click";
    }
    EXPECT_EQ(singles, 2);
    EXPECT_EQ(doubles, 1);
}

TEST_F(EventsTest, TheWheelScrollsWhatLiesUnderTheMouse) {
    SceneObject& list = MakeBox("List", _canvas->Owner(), {0, 0}, {600, 600});
    Recorder& rec = Record(list);
    // The row covers the centre of the list and has no scroll handler, so the wheel event has to
    // climb from the row to the list.
    MakeBox("Row", list, {0, 0});
    MouseTo({0, 0});
    // Drops the enter that the mouse move has just logged.
    _log.clear();
    // The wheel is cleared at the start of each frame, so it is fed from a source.
    struct WheelSource final : InputSource {
        // The flag lets the wheel turn once, however often the source is pumped.
        void Pump(InputState& state) override {
            if (pending) state.FeedWheel({0, -2});
            pending = false;
        }
        bool pending = true;
    } wheel;
    Eng().AddInputSource(&wheel);
    StepFrames(1);
    // The engine was given a pointer to a local object, so the source must be taken out again
    // before the test returns.
    Eng().RemoveInputSource(&wheel);
    EXPECT_EQ(_log, (Events{"List:scroll"}));
    // The wheel amount arrives unchanged, sign included.
    EXPECT_EQ(rec.lastScroll, Vec2(0, -2));
}

TEST_F(EventsTest, SelectionTakesMoveSubmitAndCancel) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {-200, 0});
    SceneObject& b = MakeBox("B", _canvas->Owner(), {200, 0});
    Record(a);
    Record(b);
    _events->SetSelected(&a);
    // The presses are spaced apart so that the keys arrive one after another, and the six frames
    // cover them all.
    Script().Press(When::Now(), Key::Right).Press(When::Now(2), Key::Enter).Press(When::Now(4), Key::Escape);
    StepFrames(6);
    // Changing the selection tells the old object before the new one: A is deselected, then B
    // selected. Passing null deselects B and selects nothing.
    _events->SetSelected(&b);
    _events->SetSelected(nullptr);
    // The move to the right reaches A but does not shift the selection to B: the submit and the
    // cancel that follow still go to A. A recorder only notes the move, unlike the buttons in the
    // next test.
    EXPECT_EQ(_log, (Events{"A:select", "A:move-right", "A:submit", "A:cancel", "A:deselect", "B:select", "B:deselect"}));
}

TEST_F(EventsTest, ButtonsSelectThemselvesAndMoveTheSelectionAcross) {
    SceneObject& left = MakeBox("Left", _canvas->Owner(), {-300, 0});
    SceneObject& right = MakeBox("Right", _canvas->Owner(), {300, 0});
    SceneObject& far = MakeBox("Far", _canvas->Owner(), {300, 600});
    Button& l = left.AddComponent<Button>();
    right.AddComponent<Button>();
    far.AddComponent<Button>();
    int submits = 0;
    // This counts taps and key submits together, since both go through the button's click event.
    l.OnClick().Subscribe([&submits] { ++submits; });
    Tap({-300, 0});
    EXPECT_EQ(_events->Selected(), &left);
    EXPECT_EQ(submits, 1);
    // No pointer is involved here: Enter goes to the button that the tap left selected.
    Script().Press(When::Now(), Key::Enter);
    StepFrames(2);
    EXPECT_EQ(submits, 2);
    // Right lies level with Left and 600 away; Far is as far across but also 600 off in height, so
    // it loses.
    Script().Press(When::Now(), Key::Right);
    StepFrames(2);
    EXPECT_EQ(_events->Selected(), &right) << "the nearest to the right, not the far one";
    // Pressing empty space clears the selection.
    Tap({0, -700});
    EXPECT_EQ(_events->Selected(), nullptr);
}

TEST_F(EventsTest, IsPointerOverElementFollowsTheScreenNow) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {0, 0});
    MouseTo({0, 0});
    EXPECT_TRUE(_events->IsPointerOverElement());
    a.SetActive(false);
    // No frame has run since the object was switched off, so the answer must come from a fresh
    // look at the screen and not from the hover state of the last frame.
    EXPECT_FALSE(_events->IsPointerOverElement());
    a.SetActive(true);
    // A finger down elsewhere is the primary pointer while it is down.
    Script().TouchEvent(When::Now(), 7, TouchPhase::Began, Screen({400, 800}));
    StepFrames(1);
    // Without an id the question is about the primary pointer, now finger 7, which is away from
    // the box. Asked by id, the finger gives the same answer, while the mouse still rests on the
    // box and gives true.
    EXPECT_FALSE(_events->IsPointerOverElement());
    EXPECT_FALSE(_events->IsPointerOverElement(7));
    EXPECT_TRUE(_events->IsPointerOverElement(EventSystem::kMousePointerId));
}

TEST_F(EventsTest, ANonInteractableGroupSwallowsClicksOnlyWhileItBlocks) {
    SceneObject& under = MakeBox("Under", _canvas->Owner(), {0, 0}, {400, 400});
    Button& underButton = under.AddComponent<Button>();
    int underClicks = 0;
    underButton.OnClick().Subscribe([&underClicks] { ++underClicks; });
    // Overlay is made after Under on the same canvas and covers it completely, so it is hit first
    // at the centre.
    SceneObject& overlay = MakeBox("Overlay", _canvas->Owner(), {0, 0}, {800, 800});
    OpacityGroup& group = overlay.AddComponent<OpacityGroup>();
    SceneObject& overButton = MakeBox("OverButton", overlay, {0, 0}, {200, 100});
    Button& over = overButton.AddComponent<Button>();
    int overClicks = 0;
    over.OnClick().Subscribe([&overClicks] { ++overClicks; });

    // Blocking has not been touched yet and is on by default: the tap stops at the group, the
    // button inside does not react, and nothing falls through to Under.
    group.SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(overClicks, 0) << "not interactable";
    EXPECT_EQ(underClicks, 0) << "blocked";

    // Now the group and the button in it are passed over when the pointer looks for a target, and
    // Under is found. The counts add up over the three taps, so Over stays at 0 here.
    group.SetBlocksPointer(false);
    Tap({0, 0});
    EXPECT_EQ(overClicks, 0);
    EXPECT_EQ(underClicks, 1) << "let through";

    group.SetInteractable(true);
    group.SetBlocksPointer(true);
    Tap({0, 0});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(EventsTest, EventTriggersCallTheirEntries) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {0, 0});
    EventTrigger& trigger = a.AddComponent<EventTrigger>();
    std::vector<UiEventKind> got;
    trigger.Add(UiEventKind::PointerDown, [&got](const UiEvent& e) { got.push_back(e.kind); });
    // This callback removes its own entry while it is running and then goes on using what it
    // captured, so the test relies on the running entry lasting until it returns.
    trigger.Add(UiEventKind::PointerClick, [&got, &trigger](const UiEvent& e) {
        got.push_back(e.kind);
        // Replacing the entries from inside an entry: the new one takes the next event.
        trigger.Clear();
        trigger.Add(UiEventKind::PointerUp, [&got](const UiEvent& e2) { got.push_back(e2.kind); });
    });
    Tap({0, 0});
    Tap({0, 0});
    // The first tap gives down and click; its up had passed before the click added an entry for
    // it. The second tap finds only the new entry and adds the up, three in all.
    EXPECT_EQ(got, (std::vector<UiEventKind>{UiEventKind::PointerDown, UiEventKind::PointerClick, UiEventKind::PointerUp}));
    EXPECT_EQ(trigger.EntryCount(), 1);
}

TEST_F(EventsTest, ADestroyedTargetGetsNoMoreEvents) {
    SceneObject& a = MakeBox("A", _canvas->Owner(), {0, 0}, {400, 400});
    // B lies on top of A as a sibling, not a child, so a tap that B takes never bubbles to A.
    SceneObject& b = MakeBox("B", _canvas->Owner(), {0, 0}, {100, 100});
    Record(a);
    Button& button = b.AddComponent<Button>();
    // The button destroys its own object from inside its click event, so the event system is left
    // with a target that disappears in the middle of sending.
    button.OnClick().Subscribe([&b] { DestroyImmediate(&b); });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(_log, (Events{"A:enter", "A:down", "A:up", "A:click", "A:exit"})) << "the second tap reaches A";
}
