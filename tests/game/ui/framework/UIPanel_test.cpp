/*
 * Drives single panels through showing and hiding and checks what happens around the fades:
 * interrupted hides, destruction, event order, the back key, slide distances and presses outside.
 * The panels are configured through the callback given to MakePanel, and unless told otherwise
 * they are shown from the start. Fades take time, so a test settles before it looks at a final
 * state and steps only 0.1 s when it wants to act in the middle of one.
 */
#include "game/ui/framework/UIPanel.h"

#include "engine/input/InputState.h"
#include "engine/ui/OpacityGroup.h"
#include "game/run/HardwareInputManager.h"
#include "game/ui/framework/UIShowHideAnimations.h"
#include "game/ui/framework/UIViewController.h"
#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::PlainPanel;

class UIPanelTest : public testing_support::FrameworkFixture {};

TEST_F(UIPanelTest, AShowDuringTheFadeOutKillsItWithoutDisablingOrDestroying) {
    PlainPanel& panel = MakePanel<PlainPanel>("Panel", nullptr, [](PlainPanel& p) {
        p.DisableOnBack = true;
        p.DestroyOnBack = true;
    });
    Settle();
    // Counts completed hides: the callback belongs to the end of the fade-out, so a hide that is
    // cut short must leave it at 0.
    int hides = 0;
    panel.CallBackOnDeactivate.Subscribe([&hides] { ++hides; });
    panel.DeactivatePanel(true);
    // Short enough to leave the fade-out running, so the show below has to cancel it, along with
    // the disabling and destroying that would have followed.
    StepSeconds(0.1);
    panel.ActivatePanel(true);
    Settle();
    EXPECT_FALSE(panel.IsDestroyed());
    EXPECT_TRUE(panel.Owner().ActiveSelf());
    EXPECT_TRUE(panel.IsPanelActive);
    EXPECT_FLOAT_EQ(panel.CanvasGroup().Alpha(), 1.0f);
    EXPECT_EQ(hides, 0);
}

TEST_F(UIPanelTest, DestroyOnBackDestroysAfterTheFadeOutWithVisibilityClearedFirst) {
    PlainPanel& panel = MakePanel<PlainPanel>("Panel", nullptr, [](PlainPanel& p) { p.DestroyOnBack = true; });
    Settle();
    // The reference turns false once the object is destroyed, so it can be tested at the end, when
    // the panel itself may no longer be touched.
    engine::Ref<engine::SceneObject> object(&panel.Owner());
    bool visibleAtCallback = true;
    // Visibility is read inside the callback because the panel is gone by the time the test has
    // settled. The flag starts as true, so the final check also fails if the callback never runs.
    panel.CallBackOnDeactivate.Subscribe([&] { visibleAtCallback = panel.IsVisible; });
    panel.DeactivatePanel(true);
    StepSeconds(0.1);
    EXPECT_TRUE(object) << "destroyed before its fade-out ended";
    Settle();
    EXPECT_FALSE(visibleAtCallback);
    EXPECT_FALSE(object);
}

// The panel starts hidden, so its initial hide and the first show after it both count as initial
// and raise nothing. From the second hide on, each change raises its "ready" event first and its
// completed event after the animation.
TEST_F(UIPanelTest, WithoutInitialEventsTheFirstHideAndShowStayQuiet) {
    std::vector<std::string> events;
    PlainPanel& panel = MakePanel<PlainPanel>("Panel", nullptr, [&events](PlainPanel& p) {
        p.IsActiveOnStart = false;
        p.InvokeEventsOnInitialCall = false;
        p.CallBackOnReadyToDeactivate.Subscribe([&events] { events.emplace_back("ready to hide"); });
        p.CallBackOnDeactivate.Subscribe([&events] { events.emplace_back("hidden"); });
        p.CallBackOnReadyToActivate.Subscribe([&events] { events.emplace_back("ready to show"); });
        p.CallBackOnActivate.Subscribe([&events] { events.emplace_back("shown"); });
    });
    Settle();
    panel.ActivatePanel(true);
    Settle();
    EXPECT_TRUE(events.empty());
    panel.DeactivatePanel(true);
    Settle();
    panel.ActivatePanel(true);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"ready to hide", "hidden", "ready to show", "shown"}));
}

// A panel shown twice without a hide in between listens to the back key once: one press hides
// it once.
TEST_F(UIPanelTest, TheBackKeyActsOnceOnAPanelShownTwice) {
    PlainPanel& panel = MakePanel<PlainPanel>("Panel", nullptr, [](PlainPanel& p) { p.UseHardwareBack = true; });
    // The panel is already shown by its start, so this is the second show in a row and must not
    // add a second back key listener.
    panel.ActivatePanel(true);
    Settle();
    const int hides = panel.DeactivateCount;
    game::HardwareInputManager::OnBack.Raise();
    EXPECT_EQ(panel.DeactivateCount, hides + 1);
    Settle();
    game::HardwareInputManager::OnBack.Raise();
    EXPECT_EQ(panel.DeactivateCount, hides + 1) << "a hidden panel no longer hears the back key";
}

// The panel was never activated through the view controller, so the back press has no stack entry
// to work on and has to hide the panel directly.
TEST_F(UIPanelTest, PressBackOnAPanelTheControllerDoesNotHoldHidesItAlone) {
    PlainPanel& panel = MakePanel<PlainPanel>("Panel");
    Settle();
    panel.PressBack();
    Settle();
    EXPECT_FALSE(panel.IsPanelActive);
    EXPECT_TRUE(panel.ViewController().mPanelStack.empty());
}

TEST_F(UIPanelTest, SlidesOutByOneAndAHalfScreensOfTheReferenceCanvas) {
    struct Case {
        game::FadeOutDirection direction;
        engine::Vec3 destination;
    };
    // The distances are 1.5 times the 1080 by 1920 canvas: 1.5 * 1080 = 1620 sideways and 1.5 *
    // 1920 = 2880 up or down.
    const Case cases[] = {
        {game::FadeOutDirection::X_Axis, {1620, 0, 0}},
        {game::FadeOutDirection::X_Axis_Negative, {-1620, 0, 0}},
        {game::FadeOutDirection::Y_Axis, {0, 2880, 0}},
        {game::FadeOutDirection::Y_Axis_Negative, {0, -2880, 0}},
    };
    engine::SceneObject& canvas = engine::CreateUiObject("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    for (const Case& c : cases) {
        PlainPanel& panel = MakePanel<PlainPanel>("Sliding", &canvas);
        auto& slide = panel.Owner().AddComponent<game::UIShowHideAnimations>();
        slide._fadeOutDirection = c.direction;
        StepFrames(2);
        const engine::Vec3 d = slide.HideDestination();
        EXPECT_EQ(d.x, c.destination.x);
        EXPECT_EQ(d.y, c.destination.y);
        panel.DeactivatePanel(true);
        StepSeconds(1.0);
        EXPECT_EQ(engine::LayoutRect::Of(panel.Owner()).AnchoredPosition().y, c.destination.y);
    }
}

TEST_F(UIPanelTest, APressOutsideClosesTheShownPanelOnly) {
    engine::SceneObject& canvas = engine::CreateUiObject("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    PlainPanel& panel = MakePanel<PlainPanel>("Panel", &canvas, [](PlainPanel& p) { p.CloseOnOutClick = true; });
    // Centred and 400 units square, the panel covers about x 340 to 740 and y 760 to 1160 of the
    // 1080 by 1920 canvas, so (540, 960) falls inside it and (20, 20) outside.
    engine::LayoutRect::Of(panel.Owner()).Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    Settle();
    panel.OnClick_General({540, 960}, nullptr);
    EXPECT_TRUE(panel.IsPanelActive) << "a press inside";
    panel.OnClick_General({20, 20}, nullptr);
    Settle();
    EXPECT_FALSE(panel.IsPanelActive);
    // The count is compared rather than IsPanelActive, which is already false and could not reveal
    // a needless second hide.
    const int hides = panel.DeactivateCount;
    panel.OnClick_General({20, 20}, nullptr);
    EXPECT_EQ(panel.DeactivateCount, hides) << "a hidden panel ignores presses";
}

}  // namespace
