/*
 * Builds a small tree of interface objects under its owner in OnCreate and from then on changes
 * just one value in it, the fill amount of the bar. OnUpdate copies StartupProgress::Fraction into
 * that amount, and ShownFraction reads it back from the widget. OnEnable hooks the canvases up to
 * the renderer and keeps the overlay's number so that OnDisable can take it off again.
 */
#include "scenes/StartupSplash.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "scenes/StartupProgress.h"

namespace scenes {

namespace {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec2;

// The night-blue of the menu's shade, so the splash gives way to the menu without a flash.
constexpr Color kBackground = Color::Hex(0x0d1733);
constexpr Color kTitle = Color::Hex(0xffffff);
constexpr Color kTagline = Color::Hex(0xb9c7ea);
constexpr Color kBarTrack = Color::Hex(0x27345c);
constexpr Color kBarFill = Color::Hex(0xffc93c);  // the coin's gold
// Reference pixels (the canvas is 1080 x 1920).
constexpr Vec2 kBarSize{620, 22};
constexpr float kTitleSize = 150;
constexpr float kTaglineSize = 46;

// Nothing on the splash reacts to input, so pictures and labels alike are taken out of pointer
// targeting.
engine::UiImage& Plain(SceneObject& o, Color color) {
    engine::UiImage& image = o.AddComponent<engine::UiImage>();
    image.SetColor(color);
    image.SetPointerTarget(false);
    return image;
}

engine::TextLabel& Label(SceneObject& o, const char* text, float size, Color color, engine::FontStyle style) {
    engine::TextLabel& label = o.AddComponent<engine::TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::BoxAlignment::MiddleCenter);
    label.SetStyle(style);
    label.SetPointerTarget(false);
    return label;
}

}  // namespace

void StartupSplash::OnCreate() {
    SceneObject& root = engine::CreateUiObject("SplashCanvas", &Owner());
    root.AddComponent<engine::Canvas>();
    SceneObject& background = engine::CreateUiObject("Background", &root);
    LayoutRect::Of(background).FillParent();
    Plain(background, kBackground);

    SceneObject& title = engine::CreateUiObject("Title", &root);
    // Title, tagline and bar stand 0.07 of the height apart (0.56, 0.49, 0.42), which is about 134
    // of the 1920 reference pixels.
    LayoutRect::Of(title).SetAnchor({0.5f, 0.56f}).SetSize({1000, 200});
    Label(title, "Zarvo Run", kTitleSize, kTitle, engine::FontStyle::Bold);
    SceneObject& tagline = engine::CreateUiObject("Tagline", &root);
    LayoutRect::Of(tagline).SetAnchor({0.5f, 0.49f}).SetSize({1000, 80});
    Label(tagline, "Getting the track ready", kTaglineSize, kTagline, engine::FontStyle::Normal);

    SceneObject& track = engine::CreateUiObject("ProgressBar", &root);
    LayoutRect::Of(track).SetAnchor({0.5f, 0.42f}).SetSize(kBarSize);
    Plain(track, kBarTrack);
    SceneObject& fill = engine::CreateUiObject("Fill", &track);
    LayoutRect::Of(fill).FillParent();
    engine::UiImage& bar = Plain(fill, kBarFill);
    // The fill is as large as the track and shows only its left part: an amount of 0.25 shows 155
    // of the 620 pixels.
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    bar.SetFillOrigin(engine::FillOrigin::Left);
    // Set here as well, so the bar is right before the first OnUpdate; with no shares added yet it
    // reads full.
    bar.SetFillAmount(StartupProgress::Fraction());
    _barFill = &bar;
}

void StartupSplash::OnEnable() {
    if (engine::Renderer* renderer = engine::Renderer::Current()) _overlay = engine::CanvasSystem::AttachToRenderer(*renderer);
}

void StartupSplash::OnDisable() {
    // The renderer is looked up again, as it may be gone by now, and -1 means that nothing was
    // attached.
    if (engine::Renderer* renderer = engine::Renderer::Current(); renderer && _overlay >= 0) renderer->RemoveOverlay(_overlay);
    _overlay = -1;
}

void StartupSplash::OnUpdate() {
    if (engine::UiImage* bar = _barFill.Get()) bar->SetFillAmount(StartupProgress::Fraction());
}

float StartupSplash::ShownFraction() const {
    // This is the amount last given to the bar, which can lag behind StartupProgress until the
    // next OnUpdate.
    const engine::UiImage* bar = _barFill.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

}  // namespace scenes
