#include "scenes/ui/TutorialPromptLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/screens/TutorialPrompt.h"
#include "scenes/ui/RunScreenSwitch.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

constexpr int kSortingOrder = 950;  // over the run's corner read-outs, under the standard panels
constexpr Vec2 kBand{900, 520};

SceneObject& BuildPrompt(SceneObject& root) {
    SceneObject& prompt = Ui("TutorialPrompt", root);
    LayoutRect::Of(prompt).FillParent();
    prompt.AddComponent<OpacityGroup>().SetBlocksPointer(false);

    SceneObject& band = Ui("Band", prompt);
    LayoutRect::Of(band).Place({0.5f, 0}, {0, 150}, kBand);
    SceneObject& face = RoundedPanel(band, UiPalette::Panel.WithAlpha(0.92f));
    face.GetComponent<UiImage>()->SetPointerTarget(false);

    // The arrow and the fingertip share a centre in the upper part of the band.
    SceneObject& gesture = Ui("Gesture", face);
    LayoutRect::Of(gesture).Place({0.5f, 1}, {0, -50}, {200, 200});
    SceneObject& arrow = Ui("Arrow", gesture);
    LayoutRect::Of(arrow).FillParent();
    Icon(arrow, UiIcon::Play, UiPalette::WarmLight).SetPointerTarget(false);

    SceneObject& finger = Ui("Fingertip", gesture);
    LayoutRect::Of(finger).Place({0.5f, 0.5f}, {0, 0}, {96, 96});
    UiImage& tip = Picture(finger, UiPalette::Text);
    tip.SetSprite(UiShapes::Disc());
    tip.SetPointerTarget(false);

    SceneObject& caption = Ui("Caption", face);
    LayoutRect::Of(caption).SetAnchors({0, 0}, {1, 0}).SetOffsetMin({40, 40}).SetOffsetMax({-40, 170});
    TextLabel& text = FillLabel(caption, "", kHeadingSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);

    auto& panel = prompt.AddComponent<game::TutorialPrompt>();
    panel.IsActiveOnStart = false;
    panel._arrow = &arrow;
    panel._finger = &finger;
    panel._caption = &text;
    return prompt;
}

SceneObject& BuildInfoText(SceneObject& root) {
    SceneObject& info = Ui("TutorialInfo", root);
    LayoutRect::Of(info).Place({0.5f, 1}, {0, -400}, {900, 130});
    SceneObject& face = RoundedPanel(info, UiPalette::Panel.WithAlpha(0.7f), 130.0f / 128.0f);
    face.GetComponent<UiImage>()->SetPointerTarget(false);
    FillLabel(face, "Learn the moves: swipe when asked", kBodySize, UiPalette::Text, BoxAlignment::MiddleCenter,
              FontStyle::Normal, {30, 30, 10, 10});
    info.SetActive(false);
    return info;
}

}  // namespace

TutorialScreen BuildTutorialScreen() {
    SceneObject& root = CreateUiObject("TutorialScreen", nullptr);
    ScreenCanvas(root, kSortingOrder);
    // The tutorial's screen comes in with the run's HUD: the tutorial is switched on with the
    // scene, under the main menu and its welcome panel, where its info text would stand over
    // them.
    root.AddComponent<RunScreenSwitch>()._hud = &root.AddComponent<OpacityGroup>();
    TutorialScreen screen;
    screen.prompt = &BuildPrompt(root);
    screen.infoText = &BuildInfoText(root);
    return screen;
}

}  // namespace scenes
