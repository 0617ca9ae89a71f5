/*
 * Registers a builder that puts the splash panel together from plain UI objects: backdrop, name
 * and tagline, progress bar, spinner and version line. The component that drives the panel is
 * added last, once the parts it points to exist, and gets them as pointers into the same tree. The
 * percentage and version labels start empty, so nothing shows there until they are given text.
 */
#include "scenes/ui/SplashLoaderPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/framework/UISplashLoader.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

constexpr Color kBackground = Color::Hex(0x0d1733);
constexpr Color kTagline = Color::Hex(0xb9c7ea);
constexpr Color kBarTrack = Color::Hex(0x27345c);
// Reference pixels (the canvas is 1080 x 1920).
constexpr Vec2 kBarSize{620, 22};

SceneObject& BuildSplashLoader(SceneObject* parent) {
    SceneObject& root = CreateUiObject(game::UISplashLoader::kClassName, parent);
    // Level with the loader panel and under the pop-up box (1001), the toast (1002) and the scene
    // loader (2000), so a question or message can still stand over the splash.
    ScreenCanvas(root, 1000);
    root.AddComponent<OpacityGroup>();
    SceneObject& background = Ui("Background", root);
    LayoutRect::Of(background).FillParent();
    Picture(background, kBackground).SetPointerTarget(false);

    SceneObject& title = Ui("Title", root);
    LayoutRect::Of(title).Place({0.5f, 0.56f}, {0, 0}, {1000, 200});
    Label(title, "Zarvo Run", 150, Color::White(), BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& tagline = Ui("Tagline", root);
    LayoutRect::Of(tagline).Place({0.5f, 0.49f}, {0, 0}, {1000, 80});
    Label(tagline, "Getting the track ready", 46, kTagline, BoxAlignment::MiddleCenter);

    SceneObject& bar = Ui("LoaderSlider", root);
    LayoutRect::Of(bar).Place({0.5f, 0.42f}, {0, 0}, kBarSize);
    Picture(bar, kBarTrack).SetPointerTarget(false);
    SceneObject& fillArea = Ui("Fill Area", bar);
    LayoutRect::Of(fillArea).FillParent();
    SceneObject& fill = Ui("Fill", fillArea);
    // A zero size delta adds nothing to the span its anchors give, so no stray gold shows beyond
    // it.
    LayoutRect::Of(fill).SetSizeDelta({0, 0});
    Picture(fill, UiPalette::Gold).SetPointerTarget(false);
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(&LayoutRect::Of(fill));
    // The value counts in percent: 25 fills a quarter of the 620-wide track, 155 pixels.
    slider.SetRange(0, 100);
    // The slider only displays progress; the player must not be able to drag it.
    slider.SetInteractable(false);

    SceneObject& percent = Ui("LoaderText", root);
    // Shares the bar's anchor height, so the two stay together on canvases of other heights.
    LayoutRect::Of(percent).Place({0.5f, 0.42f}, {0, -60}, {600, 70});
    TextLabel& loaderText = Label(percent, "", kBodySize, kTagline, BoxAlignment::MiddleCenter, FontStyle::Bold);

    SceneObject& spinner = Ui("Loader", root);
    LayoutRect::Of(spinner).Place({0.5f, 0.3f}, {0, 0}, {110, 110});
    UiImage& spinnerImage = Icon(spinner, UiIcon::Spinner, UiPalette::Gold);

    SceneObject& version = Ui("VersionText", root);
    // Stretched along the bottom edge with its pivot at the foot: the line covers heights 60 to
    // 120.
    LayoutRect::Of(version).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 60}).SetSizeDelta({0, 60});
    TextLabel& versionText = Label(version, "", 34, kTagline, BoxAlignment::MiddleCenter);

    auto& loader = root.AddComponent<game::UISplashLoader>();
    loader.IsActiveOnStart = false;
    loader.FadeInTime = 0;  // the splash is the first thing drawn: there is nothing to fade from
    loader.Loader = &spinnerImage;
    loader.LoaderText = &loaderText;
    loader.VersionText = &versionText;
    loader.LoaderSlider = &slider;
    return root;
}

}  // namespace

void RegisterSplashLoaderTemplate() { Templates::Register(game::UISplashLoader::kResourcePath, BuildSplashLoader); }

}  // namespace scenes
