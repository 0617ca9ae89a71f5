// The widgets: toggles and toggle groups, slider arithmetic, image fills, button states and the
// text cache of labels.

#include "engine/render/Batch2D.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Area covered by the triangles of a batch, in pixels.
float CoveredArea(const Batch2D& batch) {
    float area = 0;
    const auto& v = batch.Vertices();
    const auto& idx = batch.Indices();
    // The bound i + 2 < size skips an empty index list without the unsigned underflow that size -
    // 2 would have.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and triangles that overlap are counted twice, so drawing a spot twice shows up as too
        // much area.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

}  // namespace

// Fixture with one canvas and one batch. The batch is a member so that the reference returned by
// Draw() stays valid, but the next Draw() replaces what it holds.
class WidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        _canvas = &MakeCanvas("Canvas");
    }
    Batch2D& Draw() {
        // Begin() starts the batch afresh, so each Draw() can be measured on its own.
        _batch.Begin({1080, 1920});
        CanvasSystem::Draw(_batch);
        return _batch;
    }
    // Builds a toggle with its check mark as a child box. A null group makes a toggle that stands
    // alone.
    Toggle& MakeToggle(const char* name, Vec2 at, ToggleGroup* group) {
        SceneObject& o = MakeBox(name, _canvas->Owner(), at, {100, 100});
        SceneObject& check = MakeBox("Check", o, {0, 0}, {60, 60});
        Toggle& t = o.AddComponent<Toggle>();
        t.SetCheckGraphic(check.GetComponent<UiImage>());
        t.SetGroup(group);
        return t;
    }
    Canvas* _canvas = nullptr;
    Batch2D _batch;
};

TEST_F(WidgetsTest, TogglesInAGroupBehaveAsRadioButtons) {
    SceneObject& holder = CreateUiObject("Group", &_canvas->Owner());
    ToggleGroup& group = holder.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", {-200, 0}, &group);
    Toggle& b = MakeToggle("B", {0, 0}, &group);
    Toggle& c = MakeToggle("C", {200, 0}, &group);
    std::vector<std::pair<char, bool>> changes;
    for (auto [t, name] : {std::pair{&a, 'a'}, {&b, 'b'}, {&c, 'c'}}) {
        // The name is copied into the handler because the loop's binding ends with the iteration,
        // while the handler is called much later.
        t->OnValueChanged().Subscribe([&changes, name = name](bool on) { changes.push_back({name, on}); });
    }
    StepFrames(1);  // the group starts: with none on, the first one is turned on
    EXPECT_TRUE(a.IsOn());
    EXPECT_FALSE(b.IsOn());

    Tap({0, 0});
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(c.IsOn());
    Tap({0, 0});
    EXPECT_TRUE(b.IsOn()) << "the one that is on stays on";
    // Setting a toggle from code goes through the group as a tap does: B, which was on, is
    // switched off.
    c.SetIsOn(true);
    EXPECT_FALSE(b.IsOn());
    EXPECT_EQ(group.ActiveToggle(), &c);
    // The toggle that comes on reports before the one it replaces goes off. The second tap on B
    // adds nothing, while the automatic choice of A at the start is reported like any other
    // change.
    EXPECT_EQ(changes, (std::vector<std::pair<char, bool>>{{'a', true}, {'b', true}, {'a', false}, {'c', true}, {'b', false}}));

    // With all-off allowed, clicking the one that is on turns it off.
    group.SetAllowSwitchOff(true);
    Tap({200, 0});
    EXPECT_FALSE(group.AnyTogglesOn());
    // All off by request, even where it is not allowed; notifying is optional.
    b.SetIsOn(true);
    group.SetAllowSwitchOff(false);
    changes.clear();
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_TRUE(changes.empty());
}

TEST_F(WidgetsTest, AToggleShowsItsCheckOnlyWhileOn) {
    Toggle& t = MakeToggle("T", {0, 0}, nullptr);
    Graphic* check = t.CheckGraphic();
    // Checked before any frame has run: the mark of a toggle that is off must be hidden from the
    // start and not fade out first.
    EXPECT_FLOAT_EQ(check->CurrentFadeAlpha(), 0);
    Tap({0, 0});
    EXPECT_TRUE(t.IsOn());
    StepFrames(10);  // the fade takes 0.1 s of real time
    EXPECT_FLOAT_EQ(check->CurrentFadeAlpha(), 1);
    // Skipping the notification must not skip the picture: the check still fades out.
    t.SetIsOnWithoutNotify(false);
    StepFrames(10);
    EXPECT_FLOAT_EQ(check->CurrentFadeAlpha(), 0);
    t.SetInteractable(false);
    Tap({0, 0});
    EXPECT_FALSE(t.IsOn());
}

TEST_F(WidgetsTest, SliderValuesAreClampedRoundedAndNormalised) {
    SceneObject& o = MakeBox("Slider", _canvas->Owner(), {0, 0}, {500, 40});
    Slider& s = o.AddComponent<Slider>();
    struct Case {
        float min, max;
        bool whole;
        float set;
        float value, normalized;
    };
    // The odd ranges are the ones to keep working. With 5..5 the span is zero and the normalised
    // value is 0 rather than a division by zero. With 1..0 the range runs backwards: (0.25 - 1) /
    // (0 - 1) = 0.75. Whole numbers round to the nearest, so 3.6 gives 4, which is 0.4 of 0..10.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},  {10, 20, false, 25, 20, 1},      {10, 20, false, 5, 10, 0},
        {0, 10, true, 3.6f, 4, 0.4f},        {0, 10, true, 3.4f, 3, 0.3f},     {5, 5, false, 7, 5, 0},
        {1, 0, false, 0.25f, 0.25f, 0.75f},  {-1, 1, false, 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        // The slider is shared by the cases, so rounding left on by the one before is switched off
        // until the new range is in place.
        s.SetWholeNumbers(false);
        s.SetRange(c.min, c.max);
        s.SetWholeNumbers(c.whole);
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.Value(), c.value) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_FLOAT_EQ(s.NormalizedValue(), c.normalized) << c.min << ".." << c.max << " set " << c.set;
    }

    s.SetRange(0, 100);
    s.SetWholeNumbers(false);
    std::vector<float> raised;
    // Subscribed only after the table, so none of its changes are recorded.
    s.OnValueChanged().Subscribe([&raised](float v) { raised.push_back(v); });
    s.SetValue(30);
    s.SetValue(30);  // unchanged: nothing raised
    s.SetValueWithoutNotify(40);
    s.SetNormalizedValue(0.5f);
    s.SetRange(0, 20);  // the value is clamped into the new range, and that is a change
    // 30 is raised once, the silent 40 is missing, half of 0..100 gives 50, and shrinking the
    // range cuts that to 20.
    EXPECT_EQ(raised, (std::vector<float>{30, 50, 20}));
}

TEST_F(WidgetsTest, SliderFillAndHandleFollowTheValueAndThePointer) {
    SceneObject& o = MakeBox("Slider", _canvas->Owner(), {0, 0}, {500, 40});
    Slider& s = o.AddComponent<Slider>();
    SceneObject& area = CreateUiObject("Area", &o);
    LayoutRect::Of(area).FillParent();
    SceneObject& fill = MakeBox("Fill", area, {0, 0});
    // With no size of its own the fill covers exactly the span between its anchors, which are what
    // the slider moves.
    LayoutRect::Of(fill).SetSizeDelta({0, 0});
    SceneObject& handle = MakeBox("Handle", area, {0, 0}, {40, 40});
    LayoutRect::Of(handle).SetSizeDelta({40, 0});
    s.SetFillRect(&LayoutRect::Of(fill));
    s.SetHandleRect(&LayoutRect::Of(handle));

    struct Case {
        SliderDirection direction;
        Vec2 fillMin, fillMax, handleAnchor;
    };
    // At a value of 0.25 the fill covers a quarter from the side where the direction starts. For
    // the two reversed directions its moving edge is therefore at 1 - 0.25 = 0.75, and the
    // handle's anchor sits on that edge.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
        {SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
        {SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}},
        {SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}},
    };
    s.SetValue(0.25f);
    for (const Case& c : cases) {
        // No frame runs before the checks, so SetDirection() has to place both rectangles itself.
        s.SetDirection(c.direction);
        EXPECT_EQ(LayoutRect::Of(fill).AnchorMin(), c.fillMin);
        EXPECT_EQ(LayoutRect::Of(fill).AnchorMax(), c.fillMax);
        EXPECT_EQ(LayoutRect::Of(handle).AnchorMin(), c.handleAnchor);
    }

    // The slider spans x -250..250 from the centre.
    s.SetDirection(SliderDirection::LeftToRight);
    s.SetValue(0);
    // (-100 + 250) / 500 = 0.3.
    Tap({-100, 0});  // 30 %
    EXPECT_NEAR(s.Value(), 0.3f, 1e-4f);
    Script().Swipe(When::Now(), Screen({-100, 0}), Screen({150, 0}), 5);  // grabs the handle at 30 %
    StepFrames(7);
    // The press is on the handle's centre, so the value follows the finger: (150 + 250) / 500 =
    // 0.8.
    EXPECT_NEAR(s.Value(), 0.8f, 1e-4f);
    // Grabbing the handle off its centre keeps the grip: no jump at the press.
    Script().TouchEvent(When::Now(), 50, TouchPhase::Began, Screen({160, 0}));
    StepFrames(1);
    EXPECT_NEAR(s.Value(), 0.8f, 1e-4f);
    Script().TouchEvent(When::Now(), 50, TouchPhase::Moved, Screen({185, 0}));
    StepFrames(1);
    // The finger moved 25 units, a twentieth of the 500. Had the grip been lost, the value would
    // be (185 + 250) / 500 = 0.87.
    EXPECT_NEAR(s.Value(), 0.85f, 1e-4f);
    Script().TouchEvent(When::Now(), 50, TouchPhase::Ended, Screen({185, 0}));
    StepFrames(1);

    // Arrow keys step a tenth of the range once selected.
    Script().Press(When::Now(), Key::Left);
    StepFrames(2);
    EXPECT_NEAR(s.Value(), 0.75f, 1e-4f);
}

TEST_F(WidgetsTest, FilledImagesCoverTheirShareOfTheRectangle) {
    SceneObject& o = MakeBox("Fill", _canvas->Owner(), {0, 0}, {200, 200});
    UiImage& image = *o.GetComponent<UiImage>();
    image.SetSprite(Sprite::FromTexture(Texture::Filled("White", 4, 4, Color::White())));
    image.SetType(ImageType::Filled);
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        float area;  // share of the rectangle
    };
    // Radial amounts that are multiples of an eighth end on a diagonal or an axis, where the area
    // share equals the amount. In the last case the pie takes the eighth up to the corner plus a
    // triangle with a base of 0.5 + 0.289 on the right edge and a height of 0.5, about 0.322 in
    // all instead of 0.333.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, 0.3f},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.6f, 0.6f},
        {FillMethod::Radial, FillOrigin::Bottom, true, 0.125f, 0.125f},
        {FillMethod::Radial, FillOrigin::Top, true, 0.25f, 0.25f},
        {FillMethod::Radial, FillOrigin::Left, false, 0.5f, 0.5f},
        {FillMethod::Radial, FillOrigin::Right, true, 0.875f, 0.875f},
        {FillMethod::Radial, FillOrigin::Top, true, 1.0f, 1.0f},
        {FillMethod::Radial, FillOrigin::Top, true, 0.0f, 0.0f},
        // On a square the pie is not proportional to its angle away from the diagonals:
        // a third of a turn from the top reaches the right edge at 21 % of its height.
        {FillMethod::Radial, FillOrigin::Top, true, 1.0f / 3.0f, 0.125f + 0.25f * (0.5f + 0.25f / std::sqrt(0.75f))},
    };
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        EXPECT_NEAR(CoveredArea(Draw()) / (200 * 200), c.area, 1e-3f) << static_cast<int>(c.method) << " " << c.amount;
    }

    // Linear fills keep the texture where it is: a left fill of 30 % shows the left 30 %.
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(FillOrigin::Right);
    image.SetFillAmount(0.3f);
    const Batch2D& batch = Draw();
    // One quad means that only the image is in the batch, so the minima below belong to it.
    ASSERT_EQ(batch.QuadCount(), 1);
    float minX = 1e9f, minU = 1e9f;
    for (const Vertex2D& v : batch.Vertices()) {
        minX = std::min(minX, v.position.x);
        minU = std::min(minU, v.uv.x);
    }
    // 30 % of 200 is 60, measured back from the right edge at 540 + 100.
    EXPECT_NEAR(minX, 540 + 100 - 60, 1e-3f);
    // The texture starts at 0.7 instead of being squeezed whole into the narrower quad.
    EXPECT_NEAR(minU, 0.7f, 1e-4f);

    // Clockwise from the top, a quarter covers the upper right (batch y grows downwards).
    image.SetFillMethod(FillMethod::Radial);
    image.SetFillOrigin(FillOrigin::Top);
    image.SetFillAmount(0.25f);
    for (const Vertex2D& v : Draw().Vertices()) {
        // The small allowances are for rounding at the centre lines, which the pie's straight
        // edges lie on.
        EXPECT_GE(v.position.x, 540 - 1e-3f);
        EXPECT_LE(v.position.y, 960 + 1e-3f);
    }
}

TEST_F(WidgetsTest, SlicedAndAspectKeepingImages) {
    SceneObject& o = MakeBox("Frame", _canvas->Owner(), {0, 0}, {400, 100});
    UiImage& image = *o.GetComponent<UiImage>();
    Sprite sprite = Sprite::FromTexture(Texture::Filled("Pic", 40, 20, Color::White()));
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // A 2:1 picture in a 4:1 rectangle: 200 x 100, centred.
    const UiRect drawn = image.DrawnArea(LayoutRect::Of(o).Rect());
    EXPECT_FLOAT_EQ(drawn.size.x, 200);
    EXPECT_FLOAT_EQ(drawn.size.y, 100);
    EXPECT_FLOAT_EQ(drawn.Center().x, 0);

    sprite.border = {10, 10, 5, 5};
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    // Three columns by three rows of patches.
    EXPECT_EQ(Draw().QuadCount(), 9);
    // Keeping the aspect is still switched on, yet the whole 400 x 100 is covered: a sliced image
    // fills its rectangle regardless.
    EXPECT_NEAR(CoveredArea(_batch), 400 * 100, 0.5f);
    image.SetFillCenter(false);
    EXPECT_EQ(Draw().QuadCount(), 8);
    // Too small for its borders: the borders shrink instead of overlapping.
    LayoutRect::Of(o).SetSizeDelta({10, 4});
    image.SetFillCenter(true);
    Draw();
    // CoveredArea() counts overlaps twice, so borders that still crossed each other would give
    // more than 40.
    EXPECT_NEAR(CoveredArea(_batch), 10 * 4, 0.01f);
}

TEST_F(WidgetsTest, ButtonsTintTheirGraphicByState) {
    SceneObject& o = MakeBox("Button", _canvas->Owner(), {0, 0}, {300, 100});
    Button& button = o.AddComponent<Button>();
    // Every state gets a colour of its own, so the tint alone tells which state the button shows.
    ColorBlock colors;
    colors.normal = Color(1, 1, 1);
    colors.highlighted = Color(0.9f, 0.9f, 0.9f);
    colors.pressed = Color(0.5f, 0.5f, 0.5f);
    colors.selected = Color(0.8f, 0.8f, 1);
    colors.disabled = Color(0.3f, 0.3f, 0.3f, 0.5f);
    button.SetColors(colors);
    UiImage& image = *o.GetComponent<UiImage>();
    // Ten frames outlast the tint's fade. The colours are then compared exactly, so the fade has
    // to end on its target and not just near it.
    auto settle = [this] { StepFrames(10); };
    settle();
    EXPECT_EQ(image.CurrentTint(), colors.normal);
    MouseTo({0, 0});
    settle();
    EXPECT_EQ(image.CurrentTint(), colors.highlighted);
    MouseButton(true, {0, 0});
    settle();
    EXPECT_EQ(button.State(), SelectionState::Pressed);
    EXPECT_EQ(image.CurrentTint(), colors.pressed);
    MouseButton(false, {0, 0});
    // The release leaves the button selected. The mouse moves away first so that hovering has no
    // part in the state checked below.
    MouseTo({400, 400});
    settle();
    EXPECT_EQ(button.State(), SelectionState::Selected);
    EXPECT_EQ(image.CurrentTint(), colors.selected);
    // A group above switching input off greys the button without telling it.
    OpacityGroup& group = _canvas->Owner().AddComponent<OpacityGroup>();
    group.SetInteractable(false);
    settle();
    EXPECT_EQ(button.State(), SelectionState::Disabled);
    EXPECT_EQ(image.CurrentTint(), colors.disabled);
    EXPECT_FALSE(button.IsInteractable());
    // The tint leaves the colour the game set alone.
    image.SetColor(Color(1, 0, 0));
    // The image's own red is multiplied by the disabled tint channel by channel: 1 * 0.3, 0, 0 and
    // an alpha of 1 * 0.5.
    EXPECT_EQ(image.DrawColor(), Color(0.3f, 0, 0, 0.5f));
}

TEST_F(WidgetsTest, LabelsKeepTheirTextLaidOutUntilItChanges) {
    SceneObject& o = CreateUiObject("Label", &_canvas->Owner());
    LayoutRect::Of(o).Place({0.5f, 0.5f}, {0, 0}, {400, 100});
    TextLabel& label = o.AddComponent<TextLabel>();
    label.SetText("Distance 250 m");
    label.SetAlignment(BoxAlignment::MiddleCenter);
    Draw();
    const int builds = label.Layout().BuildCount();
    // Text and alignment were both set before the first draw, and they cost one layout together,
    // not one each.
    EXPECT_EQ(builds, 1);
    for (int i = 0; i < 5; ++i) Draw();
    // Setting an equal text must not throw the layout away, so code may set its label in every
    // frame.
    label.SetText("Distance 250 m");  // the same text
    Draw();
    EXPECT_EQ(label.Layout().BuildCount(), builds);

    label.SetText("Distance 251 m");
    Draw();
    EXPECT_EQ(label.Layout().BuildCount(), builds + 1);
    label.SetStyle(FontStyle::Bold);
    Draw();
    EXPECT_EQ(label.Layout().BuildCount(), builds + 2);
    LayoutRect::Of(o).SetSizeDelta({200, 100});  // a new box wraps differently
    Draw();
    EXPECT_EQ(label.Layout().BuildCount(), builds + 3);
    Eng().Input().SetScreenSize(540, 960);  // a new scale lays out at a new pixel size
    // Begun by hand because Draw() always uses the 1080 x 1920 size. At half the reference size
    // the canvas scale is one half.
    _batch.Begin({540, 960});
    CanvasSystem::Draw(_batch);
    EXPECT_EQ(label.Layout().BuildCount(), builds + 4);
    // The rebuilt label must still put its text into the batch.
    EXPECT_GT(_batch.QuadCount(), 5);
}

TEST_F(WidgetsTest, LabelStylesUseTheirFaces) {
    const Font* normal = TextLabel::FontFor(FontStyle::Normal);
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(TextLabel::FontFor(FontStyle::Bold), normal);
    EXPECT_NE(TextLabel::FontFor(FontStyle::Italic), nullptr);
    EXPECT_NE(TextLabel::FontFor(FontStyle::BoldItalic), nullptr);
    // The italic face is compared with the normal one only where the system has it. Elsewhere a
    // font that is not null is all that is asked for.
    if (!Font::FindSystemFont("DejaVu Sans:italic").empty()) {
        EXPECT_NE(TextLabel::FontFor(FontStyle::Italic), normal);
    }
}

TEST_F(WidgetsTest, GroupOpacityMultipliesDownTheTree) {
    SceneObject& panel = MakeBox("Panel", _canvas->Owner(), {0, 0}, {400, 400});
    panel.AddComponent<OpacityGroup>().SetAlpha(0.5f);
    SceneObject& inner = MakeBox("Inner", panel, {0, 0}, {100, 100});
    inner.AddComponent<OpacityGroup>().SetAlpha(0.5f);
    inner.GetComponent<UiImage>()->SetColor(Color(1, 1, 1, 0.8f));
    const Batch2D& batch = Draw();
    // An assertion that stops the test, since the vertex index below relies on both quads being
    // there.
    ASSERT_EQ(batch.QuadCount(), 2);
    // The panel is drawn before its child and takes vertices 0..3, so 4 is the first vertex of the
    // inner box.
    const uint32_t innerColor = batch.Vertices()[4].color;
    // 0.5 x 0.5 x 0.8 = 0.2 of full opacity.
    EXPECT_NEAR(static_cast<float>(innerColor >> 24) / 255.0f, 0.2f, 0.01f);
    // Only the groups count here, 0.5 x 0.5; the image's own 0.8 is applied when its colour is
    // drawn.
    EXPECT_FLOAT_EQ(OpacityGroup::CombinedFor(inner).alpha, 0.25f);
    EXPECT_FLOAT_EQ(LayoutRect::Of(inner).InheritedAlpha(), 0.25f);
}
