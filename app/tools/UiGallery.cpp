/*
 * Builds a demonstration screen of interface widgets in code and runs it in a window, headless, or
 * just long enough to save a picture of it. Build makes the canvas, background and titles, then
 * two columns; nine functions add one card apiece to a column through Card and fill the body it
 * returns. The Gallery struct carries out the canvas and the two buttons that RunUiGallery holds
 * under scripted pointers. Those buttons have no usable position until a frame has laid out the
 * screen, so RunUiGallery steps the engine once before it aims the pointers. BuildUiGallery makes
 * the same screen for a caller that runs its own engine.
 */
#include "app/tools/UiGallery.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "engine/util/Log.h"
#include "scenes/ui/UiKit.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace app {

using namespace engine;

namespace {

// The gallery's palette: a dark blue night with one blue accent and warm highlights.
namespace palette {
constexpr Color kBackgroundTop = Color::Hex(0x1a2644);
constexpr Color kBackgroundBottom = Color::Hex(0x0a0f1d);
constexpr Color kCard = Color::Hex(0x1c2640);
constexpr Color kShadow = Color(0, 0, 0, 0.45f);
constexpr Color kControl = Color::Hex(0x2c3858);
constexpr Color kControlDark = Color::Hex(0x141b2f);
constexpr Color kHeading = Color::Hex(0xa9b8ff);
constexpr Color kText = Color::Hex(0xe9edf7);
constexpr Color kDim = Color::Hex(0x8894b6);
constexpr Color kAccent = Color::Hex(0x3d7cff);
constexpr Color kAccentLight = Color::Hex(0x76a2ff);
constexpr Color kAccentDark = Color::Hex(0x2350b8);
constexpr Color kGreen = Color::Hex(0x5ee3a1);
constexpr Color kWarm = Color::Hex(0xffb340);
constexpr Color kPink = Color::Hex(0xff6b8b);
constexpr Color kDisabled = Color::Hex(0x3a4462);
}  // namespace palette

// The cards are laid out by hand against these sizes. The inner width is 495 - 2 * 24 = 447, and
// many fixed positions below add up to it, so a change here means going through the cards again.
constexpr float kColumnWidth = 495;
constexpr float kCardPadding = 24;
constexpr float kHeadingHeight = 64;

// Plain pointers into the scene that Build makes; the struct owns nothing. They are of use only
// while the engine that holds the scene is alive.
struct Gallery {
    SceneObject* canvas = nullptr;
    SceneObject* hoveredButton = nullptr;
    SceneObject* pressedButton = nullptr;
};

// The interface kit's pieces where the gallery needs no look of its own.
using scenes::UiKit::FillLabel;
using scenes::UiKit::Label;
using scenes::UiKit::PlaceTopLeft;
using scenes::UiKit::Ui;

// Adds an image to an object that already has its rectangle. The default type suits the rounded
// panels, whose slice scale sets how large the corners come out; the calls for simple and filled
// images leave the scale at 1.
UiImage& Picture(SceneObject& o, const Sprite& sprite, Color color, float sliceScale = 1, ImageType type = ImageType::Sliced) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetSprite(sprite);
    image.SetType(type);
    image.SetSliceScale(sliceScale);
    image.SetColor(color);
    return image;
}

// An image without a sprite. With a clear colour it also gives a widget made of separate parts one
// graphic over its whole rectangle, so that the gaps between the parts react to the pointer as
// well.
UiImage& Plain(SceneObject& o, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetColor(color);
    return image;
}

// A card in a column: a rounded panel with a shadow and a heading. Returns the area below the
// heading, inside the padding.
SceneObject& Card(SceneObject& column, const std::string& title, float height) {
    SceneObject& holder = Ui(title, column);
    // The column's layout group reads the size from the holder. Shadow and card are its children,
    // so the shadow can reach past the card without taking up room in the column.
    holder.AddComponent<LayoutElement>().SetPreferredSize(kColumnWidth, height);
    SceneObject& shadow = Ui("Shadow", holder);
    // Negative insets push the shadow out beyond the card: 14 at the left and right, 10 above and
    // 22 below, so that it seems to fall downwards.
    LayoutRect::Of(shadow).FillParent({-14, -14, -10, -22});
    // The shadow is larger than the card, so as a pointer target it would catch the pointer
    // outside the card's edges.
    Picture(shadow, UiShapes::Shadow(), palette::kShadow, 0.6f).SetPointerTarget(false);
    SceneObject& card = Ui("Card", holder);
    LayoutRect::Of(card).FillParent();
    Picture(card, UiShapes::RoundedRect(), palette::kCard, 0.75f);
    SceneObject& heading = Ui("Heading", card);
    PlaceTopLeft(heading, {kCardPadding, 14}, {kColumnWidth - 2 * kCardPadding, 48});
    Label(heading, title, 34, palette::kHeading, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& body = Ui("Body", card);
    // Insets run left, right, top, bottom. The body starts 74 below the card's top and ends 24
    // above its bottom, so a card of height 330 leaves 232 for its content.
    LayoutRect::Of(body).FillParent({kCardPadding, kCardPadding, kHeadingHeight + 10, kCardPadding});
    return body;
}

ColorBlock ButtonColors() {
    ColorBlock colors;
    colors.normal = palette::kAccent;
    colors.highlighted = palette::kAccentLight;
    colors.pressed = palette::kAccentDark;
    // Selected looks the same as normal, so a button that stays selected after a click does not
    // keep a different colour.
    colors.selected = palette::kAccent;
    colors.disabled = palette::kDisabled;
    return colors;
}

Button& MakeButton(SceneObject& parent, const std::string& text) {
    SceneObject& o = Ui(text, parent);
    LayoutRect::Of(o).SetSizeDelta({200, 84});
    // The picture is white because the colour on screen is left to the state colours set on the
    // button below.
    Picture(o, UiShapes::RoundedRect(), Color::White(), 0.5f);
    Button& button = o.AddComponent<Button>();
    button.SetColors(ButtonColors());
    FillLabel(o, text, 30, Color::White(), BoxAlignment::MiddleCenter, FontStyle::Bold);
    return button;
}

void BuildButtons(SceneObject& column, Gallery& gallery) {
    SceneObject& body = Card(column, "Buttons", 330);
    GridLayoutGroup& grid = body.AddComponent<GridLayoutGroup>();
    // Two cells of 211 and a gap of 25 fill the inner width of 447 exactly. Two rows of 84, the
    // gap of 26 and the padding of 20 take 214 of the body's 232.
    grid.SetCellSize({211, 84});
    grid.SetSpacing({25, 26});
    grid.SetConstraint(GridConstraint::FixedColumnCount, 2);
    grid.SetPadding({0, 0, 20, 0});
    MakeButton(body, "Normal");
    // The button is built like the normal one. It shows its state only once RunUiGallery puts a
    // scripted pointer on it, and the same holds for the pressed button.
    gallery.hoveredButton = &MakeButton(body, "Hovered").Owner();
    gallery.pressedButton = &MakeButton(body, "Pressed").Owner();
    MakeButton(body, "Disabled").SetInteractable(false);
}

// Builds a box with a check mark and a label, all under one object that carries the toggle. The
// box's 60, a gap of 18 and the label's 122 make up the object's width of 200.
Toggle& MakeCheckbox(SceneObject& parent, const std::string& text, Vec2 at, bool on) {
    SceneObject& o = Ui(text, parent);
    PlaceTopLeft(o, at, {200, 60});
    Plain(o, Color::Clear());  // catches the pointer over the label too
    SceneObject& box = Ui("Box", o);
    PlaceTopLeft(box, {0, 0}, {60, 60});
    UiImage& boxImage = Picture(box, UiShapes::RoundedRect(), Color::White(), 0.4f);
    SceneObject& check = Ui("Check", box);
    LayoutRect::Of(check).FillParent({8, 8, 8, 8});
    UiImage& checkImage = Picture(check, UiShapes::Checkmark(), palette::kGreen, 1, ImageType::Simple);
    checkImage.SetPreserveAspect(true);
    SceneObject& label = Ui("Label", o);
    PlaceTopLeft(label, {78, 0}, {122, 60});
    Label(label, text, 30, palette::kText, BoxAlignment::MiddleLeft);
    Toggle& toggle = o.AddComponent<Toggle>();
    // The state colours go to the box, not to the clear image on the toggle's own object, which
    // has to stay invisible.
    toggle.SetTargetGraphic(&boxImage);
    ColorBlock colors;
    colors.normal = palette::kControl;
    colors.highlighted = Color::Hex(0x3b4a74);
    colors.pressed = palette::kControlDark;
    colors.selected = palette::kControl;
    colors.disabled = palette::kDisabled;
    toggle.SetColors(colors);
    toggle.SetCheckGraphic(&checkImage);
    // Sets the starting state without raising the change event, once the graphic that shows it is
    // in place.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

void BuildToggles(SceneObject& column) {
    SceneObject& body = Card(column, "Toggles", 320);
    MakeCheckbox(body, "Off", {0, 10}, false);
    MakeCheckbox(body, "On", {226, 10}, true);

    // A segmented control: three toggles in a group, one on at a time.
    SceneObject& track = Ui("Segments", body);
    PlaceTopLeft(track, {0, 108}, {kColumnWidth - 2 * kCardPadding, 76});
    Picture(track, UiShapes::RoundedRect(), palette::kControlDark, 0.5f);
    HorizontalLayoutGroup& row = track.AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({6, 6, 6, 6});
    row.SetSpacing(6);
    // The three segments spread over the whole track. Of its 447, padding takes 12 and the two
    // gaps take 12, which leaves 423, or 141 for each segment in an even split.
    row.SetChildForceExpand(true, true);
    ToggleGroup& group = track.AddComponent<ToggleGroup>();
    for (const char* name : {"Easy", "Normal", "Hard"}) {
        SceneObject& o = Ui(name, track);
        Plain(o, Color::Clear());
        // Made before the label, so that the blue plate lies behind the text.
        SceneObject& on = Ui("On", o);
        LayoutRect::Of(on).FillParent();
        UiImage& onImage = Picture(on, UiShapes::RoundedRect(), palette::kAccent, 0.4f);
        FillLabel(o, name, 28, palette::kText, BoxAlignment::MiddleCenter, FontStyle::Bold);
        Toggle& toggle = o.AddComponent<Toggle>();
        // No tint for hovering or pressing: a segment shows its state only through the blue plate,
        // which serves as its check graphic.
        toggle.SetTransition(SelectableTransition::None);
        toggle.SetCheckGraphic(&onImage);
        // The name becomes a std::string because == on two character pointers would compare
        // addresses, not text. Only "Normal" starts on, so the group gets its members with a
        // single one chosen.
        toggle.SetIsOnWithoutNotify(std::string(name) == "Normal");
        toggle.SetGroup(&group);
    }
    SceneObject& caption = Ui("Caption", body);
    PlaceTopLeft(caption, {0, 196}, {kColumnWidth - 2 * kCardPadding, 36});
    Label(caption, "A toggle group: one on at a time", 24, palette::kDim, BoxAlignment::MiddleLeft, FontStyle::Italic);
}

// Lays out one line of 447: the label takes 0 to 110, the slider 116 to 351 and the readout 357 to
// 447. The value must suit the range picked by whole, 0 to 10 for whole numbers and 0 to 1
// otherwise.
Slider& MakeSlider(SceneObject& parent, const std::string& name, float y, float value, bool whole, bool interactable) {
    const float width = kColumnWidth - 2 * kCardPadding;
    SceneObject& label = Ui(name, parent);
    PlaceTopLeft(label, {0, y}, {110, 56});
    Label(label, name, 28, palette::kText, BoxAlignment::MiddleLeft);

    SceneObject& o = Ui(name + " Slider", parent);
    PlaceTopLeft(o, {116, y}, {width - 116 - 96, 56});
    // Makes the full height of 56 react to the pointer, where the visible track is only 14 high.
    Plain(o, Color::Clear());
    SceneObject& trackObject = Ui("Track", o);
    // The anchors span the parent's width at half its height, so a size delta of 0 by 14 means
    // full width and a fixed height of 14.
    LayoutRect::Of(trackObject).SetAnchors({0, 0.5f}, {1, 0.5f}).SetSizeDelta({0, 14});
    Picture(trackObject, UiShapes::RoundedRect(), palette::kControlDark, 7.0f / 32.0f);
    SceneObject& fillArea = Ui("Fill Area", o);
    LayoutRect::Of(fillArea).SetAnchors({0, 0.5f}, {1, 0.5f}).SetSizeDelta({0, 14});
    SceneObject& fill = Ui("Fill", fillArea);
    LayoutRect::Of(fill).SetSizeDelta({0, 0});
    Picture(fill, UiShapes::RoundedRect(), interactable ? palette::kAccent : palette::kDisabled, 7.0f / 32.0f);
    SceneObject& handleArea = Ui("Handle Area", o);
    // The inset of 22 is half the handle's width of 44, so the knob stays inside the slider at
    // both ends. On a slider 235 wide its centre travels 191.
    LayoutRect::Of(handleArea).FillParent({22, 22, 0, 0});
    SceneObject& handle = Ui("Handle", handleArea);
    LayoutRect::Of(handle).SetSizeDelta({44, 0});
    // The slider is given the handle's rectangle to move. The knob is a child with its own size,
    // so it stays a circle of 44 by 44.
    SceneObject& knob = Ui("Knob", handle);
    LayoutRect::Of(knob).SetSizeDelta({44, 44});
    UiImage& knobImage = Picture(knob, UiShapes::Disc(), Color::White(), 1, ImageType::Simple);

    Slider& slider = o.AddComponent<Slider>();
    slider.SetTargetGraphic(&knobImage);
    ColorBlock colors;
    colors.highlighted = Color::Hex(0xdfe7ff);
    colors.pressed = Color::Hex(0xb9c8ff);
    colors.disabled = Color::Hex(0x59627f);
    slider.SetColors(colors);
    slider.SetFillRect(&LayoutRect::Of(fill));
    slider.SetHandleRect(&LayoutRect::Of(handle));
    // Range and whole-number mode come before the value, so that a value such as 7 is set against
    // 0 to 10 and not against whatever range the slider started with.
    slider.SetRange(0, whole ? 10 : 1);
    slider.SetWholeNumbers(whole);
    slider.SetValue(value);
    slider.SetInteractable(interactable);

    SceneObject& readout = Ui(name + " Value", parent);
    PlaceTopLeft(readout, {width - 90, y}, {90, 56});
    TextLabel& text = Label(readout, "", 28, palette::kDim, BoxAlignment::MiddleRight);
    // Here text refers to the label component itself, so the capture still holds after this
    // function returns, for as long as the label exists. The value 0.25 shows as "25 %", and 7 on
    // a whole-number slider as "7".
    auto show = [&text, whole](float v) {
        text.SetText(whole ? fmt::format("{:.0f}", v) : fmt::format("{:.0f} %", v * 100));
    };
    // The value was set before the subscription, so the first text has to be written by hand.
    show(slider.Value());
    slider.OnValueChanged().Subscribe(show);
    return slider;
}

void BuildSliders(SceneObject& column) {
    SceneObject& body = Card(column, "Sliders", 320);
    // Rows are 56 high and start 78 apart. The last one ends at 166 + 56 = 222, which is just the
    // height of the body in a card of 320.
    MakeSlider(body, "Volume", 10, 0.25f, false, true);
    MakeSlider(body, "Level", 88, 7, true, true);
    MakeSlider(body, "Locked", 166, 0.6f, false, false);
}

void BuildText(SceneObject& column) {
    SceneObject& body = Card(column, "Text", 620);
    const float width = kColumnWidth - 2 * kCardPadding;

    SceneObject& frame = Ui("Alignments", body);
    PlaceTopLeft(frame, {0, 0}, {width, 240});
    Picture(frame, UiShapes::RoundedRect(), palette::kControlDark, 0.4f);
    const char* names[9] = {"Upper left", "Upper centre", "Upper right", "Middle left", "Middle",
                            "Middle right", "Lower left", "Lower centre", "Lower right"};
    // The index is cast straight to BoxAlignment, so the names must follow the enum's order:
    // upper, middle, lower, and left, centre, right within each. All nine labels fill the same
    // frame and only their alignment keeps them apart; number 4, the middle one, stands out in
    // colour and weight.
    for (int i = 0; i < 9; ++i) {
        const Color color = i == 4 ? palette::kWarm : palette::kText;
        FillLabel(frame, names[i], 22, color, static_cast<BoxAlignment>(i), i == 4 ? FontStyle::Bold : FontStyle::Normal,
                  {14, 14, 12, 12});
    }

    SceneObject& styles = Ui("Styles", body);
    PlaceTopLeft(styles, {0, 262}, {width, 50});
    HorizontalLayoutGroup& row = styles.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(22);
    row.SetChildAlignment(BoxAlignment::MiddleLeft);
    const std::pair<const char*, FontStyle> kinds[] = {
        {"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic}, {"Bold italic", FontStyle::BoldItalic}};
    // The labels get no position or size here; the layout group sets them side by side with a gap
    // of 22.
    for (const auto& [name, style] : kinds) Label(Ui(name, styles), name, 30, palette::kText, BoxAlignment::MiddleLeft, style);

    SceneObject& paragraph = Ui("Wrapped", body);
    PlaceTopLeft(paragraph, {0, 334}, {width, 184});
    Picture(paragraph, UiShapes::RoundedFrame(), palette::kControl, 0.4f);
    FillLabel(paragraph,
              "Labels wrap at the width of their rectangle: this sentence breaks into lines and sits in the middle.",
              26, palette::kText, BoxAlignment::MiddleCenter, FontStyle::Normal, {20, 20, 14, 14})
        .SetLineSpacing(1.1f);
}

// Draws a pie over a full dark disc, so the part that is not filled stays visible. The caption is
// 120 wide and starts 12 to the left of the 96 wide disc, which puts both centres at x + 48.
void Radial(SceneObject& parent, float x, float amount, FillOrigin origin, bool clockwise, const std::string& caption) {
    SceneObject& track = Ui("Radial", parent);
    PlaceTopLeft(track, {x, 0}, {96, 96});
    Picture(track, UiShapes::Disc(), palette::kControlDark, 1, ImageType::Simple);
    SceneObject& pie = Ui("Pie", track);
    LayoutRect::Of(pie).FillParent();
    UiImage& fill = Picture(pie, UiShapes::Disc(), palette::kWarm, 1, ImageType::Filled);
    fill.SetFillMethod(FillMethod::Radial);
    fill.SetFillOrigin(origin);
    fill.SetFillClockwise(clockwise);
    fill.SetFillAmount(amount);
    SceneObject& label = Ui("Caption", parent);
    PlaceTopLeft(label, {x - 12, 102}, {120, 32});
    Label(label, caption, 22, palette::kDim, BoxAlignment::UpperCenter);
}

// The fill covers the whole track and the fill amount decides how much of it is drawn, so its
// rectangle never changes. The origin has to fit the method: left or right for horizontal, top or
// bottom for vertical.
void Bar(SceneObject& parent, Vec2 at, Vec2 size, float amount, FillMethod method, FillOrigin origin, Color color) {
    SceneObject& track = Ui("Bar", parent);
    PlaceTopLeft(track, at, size);
    Plain(track, palette::kControlDark);
    SceneObject& bar = Ui("Fill", track);
    LayoutRect::Of(bar).FillParent();
    UiImage& fill = bar.AddComponent<UiImage>();
    fill.SetColor(color);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(method);
    fill.SetFillOrigin(origin);
    fill.SetFillAmount(amount);
}

void BuildFills(SceneObject& column) {
    SceneObject& body = Card(column, "Fills", 420);
    // An eighth of the disc, 45 degrees; the caption drops the half from 12.5 %.
    Radial(body, 8, 0.125f, FillOrigin::Top, true, "12 %");
    Radial(body, 124, 0.4f, FillOrigin::Top, true, "40 %");
    Radial(body, 240, 0.75f, FillOrigin::Bottom, false, "75 % ccw");
    Radial(body, 356, 1.0f, FillOrigin::Top, true, "100 %");

    struct Row {
        float amount;
        FillOrigin origin;
        const char* caption;
    };
    const Row rows[] = {{0.25f, FillOrigin::Left, "25 %"}, {0.6f, FillOrigin::Left, "60 %"}, {0.85f, FillOrigin::Right, "85 % right"}};
    for (int i = 0; i < 3; ++i) {
        const float y = 160 + i * 58.0f;
        Bar(body, {0, y}, {200, 26}, rows[i].amount, FillMethod::Horizontal, rows[i].origin, i == 2 ? palette::kPink : palette::kGreen);
        SceneObject& caption = Ui("Caption", body);
        // The caption is 38 high against the bar's 26, so starting it 6 higher puts both on the
        // same centre line.
        PlaceTopLeft(caption, {212, y - 6}, {100, 38});
        Label(caption, rows[i].caption, 22, palette::kDim, BoxAlignment::MiddleLeft);
    }
    const float amounts[] = {0.2f, 0.45f, 0.7f, 0.95f};
    for (int i = 0; i < 4; ++i) {
        // Bars 18 wide stand 28 apart, from 330 to 432. With a height of 160 they fill to 32, 72,
        // 112 and 152, the last one from the top down.
        Bar(body, {330 + i * 28.0f, 156}, {18, 160}, amounts[i], FillMethod::Vertical, i == 3 ? FillOrigin::Top : FillOrigin::Bottom,
            palette::kAccentLight);
    }
    SceneObject& caption = Ui("Caption", body);
    PlaceTopLeft(caption, {318, 320}, {130, 28});
    Label(caption, "vertical", 22, palette::kDim, BoxAlignment::UpperCenter);
}

// Makes one blank row for the scroll list, which calls this with the parent to use. The texts stay
// empty because the callback in BuildScrollList writes them, and it finds the labels by the names
// "Title" and "Number", so those names must match in both places.
SceneObject& ListRow(SceneObject* parent) {
    SceneObject& row = CreateUiObject("Row", parent);
    LayoutRect::Of(row).SetSizeDelta({400, 72});
    Picture(row, UiShapes::RoundedRect(), palette::kControl, 0.35f);
    SceneObject& title = Ui("Title", row);
    // The 90 left free on the right keeps a long title away from the number.
    LayoutRect::Of(title).FillParent({22, 90, 0, 0});
    Label(title, "", 28, palette::kText, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& number = Ui("Number", row);
    LayoutRect::Of(number).FillParent({0, 22, 0, 0});
    Label(number, "", 24, palette::kDim, BoxAlignment::MiddleRight);
    return row;
}

void BuildScrollList(SceneObject& column) {
    SceneObject& body = Card(column, "Scroll list", 460);
    SceneObject& o = Ui("List", body);
    LayoutRect::Of(o).FillParent();
    Picture(o, UiShapes::RoundedRect(), palette::kControlDark, 0.4f);
    ScrollList& list = o.AddComponent<ScrollList>();
    // Fifty rows of 72, 49 gaps of 10 and 20 of padding come to 4110, while the body is 362 high,
    // so there is plenty to scroll.
    list.SetPadding({10, 10, 10, 10});
    list.SetSpacing({0, 10});
    std::vector<std::string> entries;
    const char* things[] = {"Magnet", "Shield", "Scooter", "Head start", "Extra life", "Score double", "Coins"};
    // The seven names repeat and the two-digit counter tells them apart: "Magnet 01", then "Magnet
    // 08", up to "Magnet 50". The divisor 7 must equal the number of names.
    for (int i = 0; i < 50; ++i) entries.push_back(fmt::format("{} {:02}", things[i % 7], i + 1));
    // Fills a row for an index. It writes both labels on every call, so a row that showed another
    // entry before keeps nothing of it.
    list.SetContent<std::string>(ListRow, std::move(entries), [](const std::vector<std::string>& e, int index, SceneObject& row) {
        row.Node().FindChild("Title")->Owner().GetComponent<TextLabel>()->SetText(e[static_cast<size_t>(index)]);
        row.Node().FindChild("Number")->Owner().GetComponent<TextLabel>()->SetText(fmt::format("#{}", index + 1));
    });
}

void BuildLayoutGroups(SceneObject& column) {
    SceneObject& body = Card(column, "Layout groups", 270);
    SceneObject& chips = Ui("Chips", body);
    PlaceTopLeft(chips, {0, 0}, {10, 56});
    HorizontalLayoutGroup& row = chips.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    // The width follows the chips, so the 10 given above is only a starting value; the height
    // stays at 56.
    row.SetFitToContent(true, false);
    const std::pair<const char*, Color> names[] = {
        {"Magnet", palette::kPink}, {"Shield", palette::kAccent}, {"Scooter", palette::kGreen}, {"x2", palette::kWarm}};
    for (const auto& [name, color] : names) {
        SceneObject& chip = Ui(name, chips);
        Picture(chip, UiShapes::RoundedRect(), color, 28.0f / 32.0f);
        HorizontalLayoutGroup& inner = chip.AddComponent<HorizontalLayoutGroup>();
        inner.SetPadding({16, 16, 6, 6});
        // A chip takes its size from its label plus 16 at each side and 6 above and below, so a
        // longer name makes a wider chip.
        inner.SetFitToContent(true, true);
        Label(Ui("Label", chip), name, 24, palette::kControlDark, BoxAlignment::MiddleCenter, FontStyle::Bold);
    }
    SceneObject& tiles = Ui("Grid", body);
    PlaceTopLeft(tiles, {0, 74}, {kColumnWidth - 2 * kCardPadding, 110});
    GridLayoutGroup& grid = tiles.AddComponent<GridLayoutGroup>();
    // Six cells with their gaps take 434 of the 447 and a seventh would not fit, so twelve tiles
    // wrap into two rows, 106 high in a space of 110.
    grid.SetCellSize({64, 48});
    grid.SetSpacing({10, 10});
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11, not by 12, lets the last tile reach 1 and thus the full green.
        const float t = static_cast<float>(i) / 11.0f;
        Picture(Ui("Tile", tiles), UiShapes::RoundedRect(), Lerp(palette::kAccent, palette::kGreen, t), 0.3f);
    }
}

void BuildOpacity(SceneObject& column) {
    SceneObject& body = Card(column, "Opacity group at 50 %", 200);
    SceneObject& group = Ui("Group", body);
    LayoutRect::Of(group).FillParent();
    // The fade is set once on the parent; the button and the label below it keep their own
    // colours.
    group.AddComponent<OpacityGroup>().SetAlpha(0.5f);
    Button& button = MakeButton(group, "Faded");
    // Replaces the size MakeButton gave, as no grid places the button here. It ends at 190, and
    // the label starts 20 further on.
    PlaceTopLeft(button.Owner(), {0, 0}, {190, 84});
    SceneObject& label = Ui("Label", group);
    PlaceTopLeft(label, {210, 0}, {kColumnWidth - 2 * kCardPadding - 210, 84});
    Label(label, "Everything under the group fades together", 26, palette::kText, BoxAlignment::MiddleLeft);
}

void BuildImages(SceneObject& column) {
    SceneObject& body = Card(column, "Images", 230);
    const float cell = 100;
    // Four cells of 100 leave 47 of the 447, so the three gaps are about 15.7 each and the last
    // cell ends flush with the body's right edge.
    const float gap = (kColumnWidth - 2 * kCardPadding - 4 * cell) / 3;
    // Makes the place for one picture with a centred caption below it, and returns the still empty
    // object so that the caller can add the kind of image it wants to show.
    auto slot = [&](int i, const char* caption) -> SceneObject& {
        SceneObject& o = Ui(caption, body);
        PlaceTopLeft(o, {i * (cell + gap), 0}, {cell, 100});
        SceneObject& label = Ui("Caption", body);
        PlaceTopLeft(label, {i * (cell + gap) - 10, 106}, {cell + 20, 30});
        Label(label, caption, 22, palette::kDim, BoxAlignment::UpperCenter);
        return o;
    };
    RawImage& raw = slot(0, "Raw").AddComponent<RawImage>();
    raw.SetTexture(TextureFactory::Checker(64, 4, palette::kAccentLight, palette::kControl));
    Picture(slot(1, "Sliced"), UiShapes::RoundedFrame(), palette::kWarm, 0.6f);
    Picture(slot(2, "Keep aspect"), UiShapes::Checkmark(), palette::kGreen, 1, ImageType::Simple).SetPreserveAspect(true);
    SceneObject& stretched = slot(3, "Stretched");
    // Makes the slot 100 by 60 after it was placed as a square. The disc does not keep its aspect,
    // so it turns into an ellipse, in contrast to the check mark beside it.
    LayoutRect::Of(stretched).SetSizeDelta({cell, 60});
    Picture(stretched, UiShapes::Disc(), palette::kPink, 1, ImageType::Simple);
}

SceneObject& MakeColumn(SceneObject& canvas, const char* name, float x) {
    SceneObject& column = Ui(name, canvas);
    // Anchored to the canvas's left edge over its full height, with the pivot at the top left. The
    // column starts 150 below the top, under the titles, and ends 170 - 150 = 20 above the bottom.
    LayoutRect::Of(column).SetAnchors({0, 0}, {0, 1}).SetPivot({0, 1}).SetSizeDelta({kColumnWidth, -170}).SetAnchoredPosition(
        {x, -150});
    VerticalLayoutGroup& stack = column.AddComponent<VerticalLayoutGroup>();
    stack.SetSpacing(26);
    return column;
}

// Needs a current world to build in and makes no event system; both callers create that first.
Gallery Build() {
    Gallery gallery;
    SceneObject& root = CreateUiObject("UiGallery", nullptr);
    root.AddComponent<Canvas>();
    gallery.canvas = &root;

    SceneObject& background = Ui("Background", root);
    LayoutRect::Of(background).FillParent();
    RawImage& sky = background.AddComponent<RawImage>();
    sky.SetTexture(TextureFactory::Gradient(256, palette::kBackgroundTop, palette::kBackgroundBottom));
    // The background covers the whole canvas, so it is kept from catching the pointer.
    sky.SetPointerTarget(false);

    SceneObject& title = Ui("Title", root);
    LayoutRect::Of(title).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({-60, 80}).SetAnchoredPosition({0, -30});
    Label(title, "Widget gallery", 60, palette::kText, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& subtitle = Ui("Subtitle", root);
    // The same rectangle as the title's. The title is aligned left and this text right, so they
    // share one line.
    LayoutRect::Of(subtitle).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({-60, 80}).SetAnchoredPosition({0, -30});
    Label(subtitle, "every widget, every state", 28, palette::kDim, BoxAlignment::MiddleRight, FontStyle::Italic);

    SceneObject& left = MakeColumn(root, "Left", 30);
    BuildButtons(left, gallery);
    BuildToggles(left);
    BuildSliders(left);
    BuildText(left);
    // The left column ends at 30 + 495 = 525, so 555 leaves a gap of 30, the same as the margin at
    // the left.
    SceneObject& right = MakeColumn(root, "Right", 555);
    BuildFills(right);
    BuildScrollList(right);
    BuildLayoutGroups(right);
    BuildOpacity(right);
    BuildImages(right);
    return gallery;
}

// Averages two opposite corners of the rectangle. The object must have a layout rectangle, and the
// result is a usable pointer position only after a frame has laid out the canvas.
Vec2 CentreOf(const SceneObject& o) {
    Vec3 c[4];
    LayoutRect::Find(o)->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace

// Sends no scripted pointers, so the "Hovered" and "Pressed" buttons look normal here until the
// caller's own input reaches them.
SceneObject& BuildUiGallery() {
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    return *Build().canvas;
}

int RunUiGallery(bool headless, const std::string& screenshotPath) {
    // Declared outside the inner block, so that the engine is shut down and destroyed before the
    // code is returned.
    int exitCode = 0;
    {
        EngineOptions options;
        options.headless = headless;
        Engine engine(options);
        Window* window = nullptr;
        if (!headless) {
            WindowOptions windowOptions;
            windowOptions.title = "Zarvo Run - widget gallery";
            window = &engine.AddSubsystem<Window>(windowOptions);
        }
        // A window that did not open counts as no window: the renderer gets a null pointer and the
        // input a fixed screen size, so the layout still has dimensions to work with.
        Renderer& renderer = engine.AddSubsystem<Renderer>(window && window->IsOpen() ? window : nullptr);
        if (!window || !window->IsOpen()) engine.Input().SetScreenSize(540, 960);
        CanvasSystem::AttachToRenderer(renderer);

        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        const Gallery gallery = Build();
        engine.RunFrame();  // lays the screen out, so the demonstration pointers know where to go

        // Hold the "Hovered" button under the mouse and a finger on the "Pressed" one.
        ScriptedInput demo;
        demo.MouseMove(ScriptedInput::When::Now(), CentreOf(*gallery.hoveredButton));
        // The touch begins and no end is ever sent, so the button stays pressed. A finger apart
        // from the mouse lets both states show at the same time.
        demo.TouchEvent(ScriptedInput::When::Now(), 90, TouchPhase::Began, CentreOf(*gallery.pressedButton));
        engine.AddInputSource(&demo);

        // A screenshot path comes before the headless case, so with both the capture is still
        // tried, and a failure gives exit code 1.
        if (!screenshotPath.empty()) {
            engine.RunFrames(30);  // every fade settles
            if (!renderer.CaptureFrame(screenshotPath)) exitCode = 1;
        } else if (renderer.IsHeadless()) {
            // Without a window nobody can close the gallery, so it runs a fixed number of frames
            // and ends.
            engine.RunFrames(60);
        } else {
            while (!engine.QuitRequested()) engine.RunFrame();
        }
        // The engine was handed the address of demo, a local that is destroyed before the engine
        // is, so it has to be taken out first.
        engine.RemoveInputSource(&demo);
        engine.Shutdown();
    }
    return exitCode;
}

}  // namespace app
