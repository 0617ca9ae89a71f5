// The pointer manager's channels, fed by scripted touches, mouse events and keys.

#include "engine/input/ScriptedInput.h"
#include "game/run/HardwareInputManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace run_tests {
namespace {

using engine::Key;
using engine::MouseButton;
using engine::TouchPhase;
using engine::Vec2;
using game::HardwareInputManager;
using Direction = HardwareInputManager::SwipeDirection;
using When = engine::ScriptedInput::When;

// The event log appends these spellings to "Swipe:", and the tests compare the finished strings,
// so a spelling changed here must also change in the expected lists.
const char* Name(Direction d) {
    switch (d) {
        case Direction::NONE: return "NONE";
        case Direction::UP: return "UP";
        case Direction::DOWN: return "DOWN";
        case Direction::LEFT: return "LEFT";
        case Direction::RIGHT: return "RIGHT";
    }
    // Reached when the value matches none of the cases above.
    return "?";
}

// Every raise of the manager's channels, in order, with the frame it happened in.
class EventLog {
public:
    struct Event {
        uint64_t frame;
        std::string what;
    };

    // The handlers capture this, so a log must stay where it was built until its destructor has
    // run. OnSwipe has to be subscribed first, because the destructor takes _ids[0] as its id and
    // pairs the later ids with _channels by position.
    EventLog() {
        _ids.push_back(HardwareInputManager::OnSwipe.Subscribe([this](Direction d) {
            if (d == Direction::NONE) ++noneSwipes;
            Add(std::string("Swipe:") + Name(d));
        }));
        Subscribe(HardwareInputManager::OnDown, "Down");
        Subscribe(HardwareInputManager::OnUp, "Up");
        Subscribe(HardwareInputManager::OnClick, "Click");
        Subscribe(HardwareInputManager::OnDoubleClick, "DoubleClick");
        Subscribe(HardwareInputManager::OnDrag, "Drag");
        _backId = HardwareInputManager::OnBack.Subscribe([this] { Add("Back"); });
        _cancelId = HardwareInputManager::OnCancel.Subscribe([this] { Add("Cancel"); });
    }
    // The channels are reached through the manager's class and outlive the log. A handler left
    // subscribed would write into a destroyed log at the next raise.
    ~EventLog() {
        HardwareInputManager::OnSwipe.Unsubscribe(_ids[0]);
        // OnSwipe has no entry in _channels, which is therefore one shorter than _ids: Down is
        // _ids[1] with _channels[0], and Drag is _ids[5] with _channels[4].
        for (size_t i = 1; i < _ids.size(); ++i) _channels[i - 1]->Unsubscribe(_ids[i]);
        HardwareInputManager::OnBack.Unsubscribe(_backId);
        HardwareInputManager::OnCancel.Unsubscribe(_cancelId);
    }

    // The events other than swipes of NONE, in order.
    std::vector<std::string> Notable() const {
        std::vector<std::string> out;
        for (const Event& e : events) {
            if (e.what != "Swipe:NONE") out.push_back(e.what);
        }
        return out;
    }
    // Unlike Notable, this keeps the swipes of NONE, so a test can check where the per-frame swipe
    // falls among a frame's other events.
    std::vector<std::string> InFrame(uint64_t frame) const {
        std::vector<std::string> out;
        for (const Event& e : events) {
            if (e.frame == frame) out.push_back(e.what);
        }
        return out;
    }
    // The result follows the order in which the events happened, not the order of the kinds. A
    // kind passed twice would enter its events twice.
    std::vector<std::string> Only(std::initializer_list<const char*> kinds) const {
        std::vector<std::string> out;
        for (const Event& e : events) {
            for (const char* k : kinds) {
                if (e.what == k) out.push_back(e.what);
            }
        }
        return out;
    }

    std::vector<Event> events;
    // Swipes, Back and Cancel carry no position, so an index here can differ from the index of the
    // same event in events.
    std::vector<Vec2> positions;  // of Down, Up, Click, DoubleClick and Drag, in order
    int noneSwipes = 0;

private:
    // The frame number is read at the moment of the raise. After StepFrames(1) the current frame
    // count is still that of the frame just run, which is what the InFrame checks rely on.
    void Add(std::string what) { events.push_back({engine::Time::FrameCount(), std::move(what)}); }
    // The handler keeps the bare pointer to the name, so the name must outlive the subscription;
    // the constructor passes string literals.
    void Subscribe(engine::Channel<Vec2>& channel, const char* what) {
        _channels.push_back(&channel);
        _ids.push_back(channel.Subscribe([this, what](Vec2 p) {
            Add(what);
            positions.push_back(p);
        }));
    }

    std::vector<engine::SubscriptionId> _ids;
    std::vector<engine::Channel<Vec2>*> _channels;
    engine::SubscriptionId _backId = 0;
    engine::SubscriptionId _cancelId = 0;
};

class HardwareInputTest : public testing_support::EngineFixture {
protected:
    // The manager is created before a test builds its log, so the first stepped frame already
    // raises events. The second of game time moves the clock past the double-click time, a state
    // that the test of the first release undoes with Restart.
    void SetUp() override {
        EngineFixture::SetUp();
        HardwareInputManager::Instance();
        StepSeconds(1.0);
    }
};

// A tap presses in one frame and releases in the next. The swipe comes after Down in the pressing
// frame but ahead of Up and Click in the releasing one.
TEST_F(HardwareInputTest, ATapIsASwipeOfNoneThenUpThenClick) {
    EventLog log;
    Script().Tap(When::Now(), {300, 400});
    StepFrames(1);
    EXPECT_EQ(log.InFrame(engine::Time::FrameCount()), (std::vector<std::string>{"Down", "Swipe:NONE"}));
    StepFrames(1);
    EXPECT_EQ(log.InFrame(engine::Time::FrameCount()), (std::vector<std::string>{"Swipe:NONE", "Up", "Click"}));
    // Down, Up and Click carry one position each, so index 2 is the click's.
    ASSERT_EQ(log.positions.size(), 3u);
    EXPECT_EQ(log.positions[2], (Vec2{300, 400}));
}

TEST_F(HardwareInputTest, OnSwipeIsRaisedEveryFrame) {
    EventLog log;
    StepFrames(10);
    EXPECT_EQ(log.noneSwipes, 10);
}

// At 60 frames a second, 12 frames are 0.2 s and 24 frames are 0.4 s; the double-click time lies
// between the two.
struct ClickCase {
    const char* name;
    int framesApart;
    std::vector<std::string> clicks;
};

class DoubleClickTest : public HardwareInputTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, ASecondReleaseWithinTheDoubleClickTimeIsADoubleClick) {
    const ClickCase& c = GetParam();
    EventLog log;
    Script().Tap(When::Now(), {300, 400}).Tap(When::Now(static_cast<uint64_t>(c.framesApart)), {300, 400});
    // The second press falls in step framesApart + 1 and its release one step later, so one spare
    // step remains: with 12 frames apart, steps 13, 14 and 15.
    StepFrames(c.framesApart + 3);
    EXPECT_EQ(log.Only({"Click", "DoubleClick"}), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Hardware, DoubleClickTest,
                         ::testing::Values(ClickCase{"TwoTenthsApart", 12, {"Click", "DoubleClick"}},
                                           ClickCase{"FourTenthsApart", 24, {"Click", "Click"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HardwareInputTest, TheFirstReleaseIsAClickEvenRightAfterTheStart) {
    // A fresh engine: game time is still below the double-click time.
    Restart();
    HardwareInputManager::Instance();
    EventLog log;
    Script().Tap(When::Now(), {10, 10});
    StepFrames(3);
    EXPECT_EQ(log.Only({"Click", "DoubleClick"}), (std::vector<std::string>{"Click"}));
}

// A null swipe means that nothing but NONE may be reported. The larger component of the movement
// decides: {520, 900} is 20 across and 400 up from the start, hence UP, while the equal 300 and
// 300 of Diagonal give no direction.
struct ReleaseCase {
    const char* name;
    Vec2 to;
    const char* swipe;
};

class ReleaseSwipeTest : public HardwareInputTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseSwipeTest, AReleaseReportsTheDirectionOfTheWholeMovement) {
    const ReleaseCase& c = GetParam();
    EventLog log;
    Script().Swipe(When::Now(), {500, 500}, c.to, 3);
    StepFrames(6);
    const std::vector<std::string> notable = log.Notable();
    std::vector<std::string> swipes;
    for (const std::string& e : notable) {
        // Searching backwards from position 0 can match only at the start of the string, so this
        // is a prefix test.
        if (e.rfind("Swipe:", 0) == 0) swipes.push_back(e);
    }
    EXPECT_EQ(swipes, c.swipe ? std::vector<std::string>{c.swipe} : std::vector<std::string>{});
    EXPECT_EQ(log.Only({"Up"}).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Hardware, ReleaseSwipeTest,
                         ::testing::Values(ReleaseCase{"Up", {520, 900}, "Swipe:UP"},
                                           ReleaseCase{"Down", {480, 100}, "Swipe:DOWN"},
                                           ReleaseCase{"Right", {900, 560}, "Swipe:RIGHT"},
                                           ReleaseCase{"Left", {100, 450}, "Swipe:LEFT"},
                                           ReleaseCase{"ShortIsStillASwipe", {500, 503}, "Swipe:UP"},
                                           ReleaseCase{"Diagonal", {800, 800}, nullptr},
                                           ReleaseCase{"NoMovement", {500, 500}, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    std::vector<Key> held;  // held together for 20 frames
    std::vector<std::string> swipes;
};

class KeyboardSwipeTest : public HardwareInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardSwipeTest, AnAxisLeavingZeroIsOneSwipe) {
    const KeyCase& c = GetParam();
    EventLog log;
    // No frame is stepped between the calls, so the keys of a case go down in the same frame.
    for (Key key : c.held) Script().Hold(When::Now(), key, 20);
    // Five frames more than the keys are held, so a swipe raised when an axis returns to 0 would
    // show up as well.
    StepFrames(25);
    EXPECT_EQ(log.Notable(), c.swipes);
}

INSTANTIATE_TEST_SUITE_P(Hardware, KeyboardSwipeTest,
                         ::testing::Values(KeyCase{"HeldRight", {Key::Right}, {"Swipe:RIGHT"}},
                                           KeyCase{"HeldA", {Key::A}, {"Swipe:LEFT"}},
                                           KeyCase{"HeldW", {Key::W}, {"Swipe:UP"}},
                                           KeyCase{"HeldDown", {Key::Down}, {"Swipe:DOWN"}},
                                           // Both axes leave 0 at once: the vertical one wins.
                                           KeyCase{"UpAndRight", {Key::Up, Key::Right}, {"Swipe:UP"}},
                                           // Opposite keys cancel out: the axis stays 0.
                                           KeyCase{"LeftAndRight", {Key::Left, Key::Right}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HardwareInputTest, TheBackKeyIsBackAndCancel) {
    EventLog log;
    Script().Press(When::Now(), Key::Escape);
    StepFrames(3);
    // One key press raises both channels, Cancel ahead of Back.
    EXPECT_EQ(log.Notable(), (std::vector<std::string>{"Cancel", "Back"}));
}

TEST_F(HardwareInputTest, AHeldPointerDragsOnlyWhileItHasMoved) {
    EventLog log;
    Script().TouchEvent(When::Now(), 0, TouchPhase::Began, {100, 100});
    Script().TouchEvent(When::Now(1), 0, TouchPhase::Moved, {300, 100});
    Script().TouchEvent(When::Now(3), 0, TouchPhase::Ended, {300, 100});
    // The four events span steps 1 to 4: Down, Drag on the move, Drag again without any new touch
    // event, then the release. Having dragged does not suppress the click.
    StepFrames(6);
    // Moved, then stationary for a frame: both drag (the distance from the press still counts).
    EXPECT_EQ(log.Notable(), (std::vector<std::string>{"Down", "Drag", "Drag", "Swipe:RIGHT", "Up", "Click"}));
    // The swipe has no position, so index 1 is the first Drag, already at the moved point.
    EXPECT_EQ(log.positions[1], (Vec2{300, 100}));
}

TEST_F(HardwareInputTest, TheMouseIsThePointer) {
    EventLog log;
    Script().MouseButtonEvent(When::Now(), MouseButton::Left, true, {200, 200});
    Script().MouseButtonEvent(When::Now(2), MouseButton::Left, false, {200, 200});
    StepFrames(4);
    // The button stays down for a frame between press and release, yet no Drag appears because the
    // pointer has not moved.
    EXPECT_EQ(log.Notable(), (std::vector<std::string>{"Down", "Up", "Click"}));
}

TEST_F(HardwareInputTest, TheKeptManagerClearsThePointerChannelsWhenItGoes) {
    HardwareInputManager::OnSwipe.Subscribe([](Direction) {});
    HardwareInputManager::OnClick.Subscribe([](Vec2) {});
    const engine::SubscriptionId back = HardwareInputManager::OnBack.Subscribe([] {});
    // Destroying the owning scene object takes the manager with it, and that clears the channels
    // checked below.
    engine::DestroyImmediate(&HardwareInputManager::Instance().Owner());
    EXPECT_FALSE(HardwareInputManager::OnSwipe.HasListeners());
    EXPECT_FALSE(HardwareInputManager::OnClick.HasListeners());
    // The back-key channel belongs to the panels, which remove themselves.
    EXPECT_TRUE(HardwareInputManager::OnBack.HasListeners());
    // This listener survived the manager, so the test has to take it off itself.
    HardwareInputManager::OnBack.Unsubscribe(back);
}

}  // namespace
}  // namespace run_tests
