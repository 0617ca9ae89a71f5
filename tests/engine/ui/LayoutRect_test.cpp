// Layout rectangles and canvases: where rectangles land on the screen, and that they keep their
// place relative to their anchors when the screen changes size.

#include "engine/render/Camera.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ScreenBox {
    float left, bottom, right, top;
};

// Two opposite corners describe the box fully only while it is not turned; the test with a
// rotation reads the corners itself.
ScreenBox BoxOf(const LayoutRect& r) {
    Vec3 c[4];
    r.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(const LayoutRect& r, ScreenBox expected, const char* what) {
    const ScreenBox b = BoxOf(r);
    EXPECT_NEAR(b.left, expected.left, 0.01f) << what;
    EXPECT_NEAR(b.bottom, expected.bottom, 0.01f) << what;
    EXPECT_NEAR(b.right, expected.right, 0.01f) << what;
    EXPECT_NEAR(b.top, expected.top, 0.01f) << what;
}

}  // namespace

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsKeepTheirRectanglesWhenTheScreenResizes) {
    // Each case gives one rectangle and the edges expected on two screens. Both screens are 1080
    // wide and the canvas is matched by width, so the scale stays 1 and only the height changes.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        ScreenBox tall;    // on 1080 x 1920
        ScreenBox square;  // on 1080 x 1080
    };
    // Take the stretched case: 1080 - 50 = 1030 wide, with its centre at 540 + 5 = 545, runs from
    // 30 to 1060. In height, 1920 - 70 = 1850 around 955 runs from 30 to 1880. On the square
    // screen only the height changes: 1010 around 535, so 30 to 1040.
    const Case cases[] = {
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 220, 1890}, {20, 950, 220, 1050}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 50}, {770, 10, 1070, 60}, {770, 10, 1070, 60}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 200}, {340, 960, 740, 1160}, {340, 540, 740, 740}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {-50, -70}, {30, 30, 1060, 1880}, {30, 30, 1060, 1040}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 1920}, {0, 930, 1080, 1080}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 540, 1920}, {0, 0, 540, 1080}},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    std::vector<LayoutRect*> rects;
    for (const Case& c : cases) {
        SceneObject& o = CreateUiObject(c.name, &canvas.Owner());
        LayoutRect& r = LayoutRect::Of(o);
        r.SetAnchors(c.anchorMin, c.anchorMax).SetPivot(c.pivot).SetAnchoredPosition(c.position).SetSizeDelta(c.sizeDelta);
        // Kept in the same order as the cases, since the loops below pair the two by index.
        rects.push_back(&r);
    }
    CanvasSystem::Layout();
    for (size_t i = 0; i < rects.size(); ++i) ExpectBox(*rects[i], cases[i].tall, cases[i].name);

    Eng().Input().SetScreenSize(1080, 1080);
    CanvasSystem::Layout();
    // Nothing was set on the rectangles since the first pass, so the new places come from the
    // anchors alone.
    for (size_t i = 0; i < rects.size(); ++i) ExpectBox(*rects[i], cases[i].square, cases[i].name);
}

TEST_F(LayoutTest, CanvasScaleMatchesWidthHeightOrABlend) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},     {{1080, 2400}, 0, 1.0f},    {{1080, 2400}, 1, 1.25f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)}, {{720, 1920}, 1, 1.0f}, {{720, 1920}, 0, 2.0f / 3.0f},
    };
    // The blend is a geometric one: 2160 x 1920 has ratios 2 and 1, and halfway between them is
    // the square root of 2, not 1.5.
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }

    Canvas& canvas = MakeCanvas("Canvas");
    // A match of 1 looks at height only, so the width ratio of 540 / 1080 = 0.5 plays no part
    // below.
    canvas.SetMatchWidthOrHeight(1);
    SceneObject& box = MakeBox("Box", canvas.Owner(), {0, 0}, {200, 100});
    Eng().Input().SetScreenSize(540, 1200);  // height 1200 / 1920 = 0.625
    CanvasSystem::Layout();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.625f);
    EXPECT_NEAR(canvas.GetLayoutRect().Size().x, 540 / 0.625f, 0.01f);
    EXPECT_NEAR(canvas.GetLayoutRect().Size().y, 1920, 0.01f);
    // The screen centre is (270, 600), and the box's half size of 100 x 50 shrinks by 0.625 to
    // 62.5 x 31.25.
    ExpectBox(LayoutRect::Of(box), {270 - 62.5f, 600 - 31.25f, 270 + 62.5f, 600 + 31.25f}, "scaled box");
}

TEST_F(LayoutTest, SettersKeepTheRestOfTheRectangle) {
    Canvas& canvas = MakeCanvas("Canvas");
    LayoutRect& panel = LayoutRect::Of(CreateUiObject("Panel", &canvas.Owner()));
    // The panel covers 100 to 500 across and 100 to 400 up; the sums below start from these edges.
    panel.Place({0, 0}, {100, 100}, {400, 300});
    CanvasSystem::Layout();

    // Size with the current anchors: a stretched rectangle gets the size, anchors stay.
    LayoutRect& strip = LayoutRect::Of(CreateUiObject("Strip", &panel.Owner()));
    strip.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta({0, 40});
    strip.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 250);
    EXPECT_EQ(strip.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(strip.AnchorMax(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(strip.Size().x, 250);
    // With anchors on both sides the delta is counted against the parent's width: 250 - 400 =
    // -150.
    EXPECT_FLOAT_EQ(strip.SizeDelta().x, -150);

    // Offsets move one corner only.
    strip.SetOffsetMin({10, 5});
    strip.SetOffsetMax({-20, 60});
    CanvasSystem::Layout();
    // Both anchors lie on the panel's bottom edge, so the two y offsets count from there: 100 + 5
    // and 100 + 60. The x offsets count from the left and the right edge: 100 + 10 and 500 - 20.
    ExpectBox(strip, {110, 105, 480, 160}, "offsets");
    EXPECT_EQ(strip.OffsetMin(), Vec2(10, 5));
    EXPECT_EQ(strip.OffsetMax(), Vec2(-20, 60));

    // Filling the parent with insets works for any pivot.
    for (Vec2 pivot : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{1, 0.25f}}) {
        // The insets are left, right, top, bottom, which gives 110, 480, 370 and 140 whatever the
        // pivot.
        strip.SetPivot(pivot).FillParent({10, 20, 30, 40});
        CanvasSystem::Layout();
        ExpectBox(strip, {110, 140, 480, 370}, "fill parent");
    }

    // Setters apply at once, before any canvas pass: the node has moved already.
    panel.SetAnchoredPosition({300, 500});
    // A node sits at its rectangle's pivot. The loop left the pivot at x = 1 and the width at 370,
    // so the node is expected at 300 + 10 + 370 = 680.
    EXPECT_NEAR(strip.Node().Position().x, 300 + 10 + 370 * strip.Pivot().x, 0.01f);
}

TEST_F(LayoutTest, TurnedRectanglesHaveTurnedCorners) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& box = MakeBox("Box", canvas.Owner(), {0, 0}, {200, 100});
    box.Node().SetLocalRotation(Quat::Euler(0, 0, 90));
    CanvasSystem::Layout();
    Vec3 c[4];
    LayoutRect::Of(box).GetWorldCorners(c);
    // A quarter turn makes the 200-wide box 200 tall.
    EXPECT_NEAR(std::fabs(c[2].y - c[0].y), 200, 0.01f);
    // The absolute value is needed because the turn carries corner 2 to the left of corner 0.
    EXPECT_NEAR(std::fabs(c[2].x - c[0].x), 100, 0.01f);
    EXPECT_FALSE(LayoutRect::Of(box).IsAxisAligned());
    // Points inside the turned box hit it; points inside the unturned one but outside it miss.
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 90})).object, &box);
    // The turned box reaches only 50 to each side, so 90 misses; unturned it would reach 100 and
    // be hit.
    EXPECT_FALSE(CanvasSystem::Raycast(Screen({90, 0})));
}

TEST_F(LayoutTest, ACanvasFollowingACameraCoversItsViewport) {
    SceneObject& camObject = SceneObject::Create("Camera");
    Camera& camera = camObject.AddComponent<Camera>();
    camera.SetViewport({0, 0.5f, 1, 0.5f});  // the lower half of the screen (given from the top)
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetCamera(&camera);
    LayoutRect& fill = LayoutRect::Of(CreateUiObject("Fill", &canvas.Owner()));
    // No insets, so the rectangle shows exactly the area that the canvas covers.
    fill.FillParent();
    CanvasSystem::Layout();
    // 1080 x 960 against 1080 x 1920 matched by width: scale 1.
    ExpectBox(fill, {0, 0, 1080, 960}, "camera viewport");

    // Without its camera the canvas covers the screen again.
    camObject.SetActive(false);
    // The switch takes effect with the next layout pass; the canvas still refers to the camera,
    // which is merely inactive.
    CanvasSystem::Layout();
    ExpectBox(fill, {0, 0, 1080, 1920}, "whole screen");
}

TEST_F(LayoutTest, APlainNodeBetweenRectanglesCountsAsAPoint) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& holder = SceneObject::Create("Holder", &canvas.Owner());
    holder.Node().SetLocalPosition({100, 50, 0});
    LayoutRect& child = LayoutRect::Of(CreateUiObject("Child", &holder));
    // Stretched anchors on a parent without a size add nothing, so the child is exactly its delta,
    // 80 x 40.
    child.SetAnchors({0, 0}, {1, 1}).SetSizeDelta({80, 40});
    CanvasSystem::Layout();
    // The holder is placed from the canvas centre (540, 960), which puts the child's middle at
    // (640, 1010) and its edges 40 and 20 away from it.
    ExpectBox(child, {540 + 100 - 40, 960 + 50 - 20, 540 + 100 + 40, 960 + 50 + 20}, "under a plain node");
}
