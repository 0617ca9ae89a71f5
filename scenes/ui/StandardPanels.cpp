/*
 * Supplies the interface's shared panels and the persistent objects around them. Each builder
 * assembles one panel's object tree, then adds the component that runs it and gives it pointers to
 * the parts it works with. Registration ties the builders to resource paths, while BuildUiRoot
 * creates the event system, services and containers where they are missing. Canvas orders decide
 * which panel covers which: loader 1000, pop-up box 1001, toast 1002, scene loader 2000.
 */
#include "scenes/ui/StandardPanels.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/framework/PanelContentPrompts.h"
#include "game/ui/framework/AdsConsentPrompt.h"
#include "game/ui/framework/SaveProblemToast.h"
#include "game/ui/framework/UILoader.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UISceneLoader.h"
#include "game/ui/framework/UIToastNotification.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

constexpr Vec2 kDialogButton{320, 128};

// Builds the parts for every kind of question at once: four buttons, a text area with a picture,
// and an area for a picture alone. The builder hides none of them itself; it hands them to
// UIPopupBox.
SceneObject& BuildPopUpBox(SceneObject* parent) {
    SceneObject& root = CreateUiObject(game::UIPopupBox::kClassName, parent);
    ScreenCanvas(root, 1001);
    root.AddComponent<OpacityGroup>();
    Scrim(root);

    SceneObject& frame = Ui("ContainerPanel", root);
    // A starting size of 85 percent of the 1080 x 1920 canvas each way.
    LayoutRect::Of(frame).Place({0.5f, 0.5f}, {0, 0}, {918, 1632});
    SceneObject& face = RoundedPanel(frame, UiPalette::Panel);
    SceneObject& edge = Ui("Edge", face);
    LayoutRect::Of(edge).FillParent();
    UiImage& edgeImage = Picture(edge, UiPalette::PanelEdge);
    edgeImage.SetSprite(UiShapes::RoundedFrame());
    // The outline spans the whole face, so as a pointer target it would compete for presses meant
    // for what lies under it.
    edgeImage.SetPointerTarget(false);

    SceneObject& description = Ui("DescriptionPanel", face);
    // The 240 inset keeps the content off the button row, whose top is at 70 + 128 = 198, leaving
    // 42 between them.
    LayoutRect::Of(description).FillParent({60, 60, 90, 240});
    SceneObject& picture = Ui("ImageAnnouncement", description);
    // The picture takes the upper 55 percent of the description area, from anchor 0.45 to the top.
    LayoutRect::Of(picture).SetAnchors({0, 0.45f}, {1, 1}).SetOffsetMin({0, 0}).SetOffsetMax({0, 0});
    UiImage& announcement = picture.AddComponent<UiImage>();
    announcement.SetPreserveAspect(true);
    TextLabel& text = FillLabel(description, "", kHeadingSize, UiPalette::Text, BoxAlignment::MiddleCenter);
    text.SetLineSpacing(1.15f);

    SceneObject& imageOnly = Ui("ImageOnlyPanel", face);
    // Narrower margins than the text area; the 220 inset still clears the button row's top at 198
    // by 22.
    LayoutRect::Of(imageOnly).FillParent({40, 40, 40, 220});
    UiImage& imageOnlyPicture = Ui("ImageOnlyAnnouncement", imageOnly).AddComponent<UiImage>();
    LayoutRect::Of(imageOnlyPicture.Owner()).FillParent();
    imageOnlyPicture.SetPreserveAspect(true);

    // The buttons share the bottom row: OK or Close alone in the middle, Yes and No side by side.
    SceneObject& row = Ui("Buttons", face);
    LayoutRect::Of(row).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 70}).SetSizeDelta({0, kDialogButton.y});
    Button& ok = MakeButton(row, "OKButton", "OK", ButtonStyle::Primary, kDialogButton);
    LayoutRect::Of(ok.Owner()).Place({0.5f, 0.5f}, {0, 0}, kDialogButton);
    Button& yes = MakeButton(row, "YesButton", "Yes", ButtonStyle::Primary, kDialogButton);
    // Yes and No sit 320 / 2 + 24 = 184 either side of the middle, which leaves a gap of 48 and
    // makes the pair 688 wide. A frame narrower than that would let them stick out.
    LayoutRect::Of(yes.Owner()).Place({0.5f, 0.5f}, {kDialogButton.x * 0.5f + 24, 0}, kDialogButton);
    Button& no = MakeButton(row, "NoButton", "No", ButtonStyle::Neutral, kDialogButton);
    LayoutRect::Of(no.Owner()).Place({0.5f, 0.5f}, {-kDialogButton.x * 0.5f - 24, 0}, kDialogButton);
    Button& close = MakeButton(row, "CloseButton", "Close", ButtonStyle::Neutral, kDialogButton);
    // The same rectangle as OK, which also overlaps the inner parts of Yes and No, so showing OK
    // or Close together with the others would stack buttons.
    LayoutRect::Of(close.Owner()).Place({0.5f, 0.5f}, {0, 0}, kDialogButton);

    auto& box = root.AddComponent<game::UIPopupBox>();
    box.IsActiveOnStart = false;
    box.UseHardwareBack = true;
    box.OKButton = &ok.Owner();
    box.YesButton = &yes.Owner();
    box.NoButton = &no.Owner();
    box.CloseButton = &close.Owner();
    box.ImageAnnouncement = &announcement;
    box.Description = &text;
    box.ImageOnlyAnnouncement = &imageOnlyPicture;
    // The outer frame is the container, not the face inside it: the content and buttons are
    // anchored beneath it and follow when its size changes.
    box.ContainerPanel = &LayoutRect::Of(frame);
    box.DescriptionPanel = &LayoutRect::Of(description);
    box.ImageOnlyPanel = &LayoutRect::Of(imageOnly);
    return root;
}

SceneObject& BuildLoader(SceneObject* parent) {
    SceneObject& root = CreateUiObject(game::UILoader::kClassName, parent);
    ScreenCanvas(root, 1000);
    root.AddComponent<OpacityGroup>();
    // Replaces the scrim's own colour; at alpha 0.35, 65 percent of the view beneath still shows
    // through.
    Scrim(root).SetColor(Color(0.02f, 0.03f, 0.06f, 0.35f));
    SceneObject& badge = Ui("Badge", root);
    LayoutRect::Of(badge).Place({0.5f, 0.5f}, {0, 0}, {260, 260});
    RoundedPanel(badge, UiPalette::Panel, 1.2f);
    SceneObject& spinner = Ui("Spinner", badge);
    LayoutRect::Of(spinner).Place({0.5f, 0.5f}, {0, 0}, {170, 170});
    UiImage& spinnerImage = Icon(spinner, UiIcon::Spinner, UiPalette::Gold);
    SceneObject& caption = Ui("LoaderText", root);
    // Hangs from the root, not the badge. The badge ends 130 below the centre and the caption
    // starts at 160, so 30 stays clear; text aligned to the top grows downwards, away from the
    // badge.
    LayoutRect::Of(caption).Place({0.5f, 0.5f}, {0, -220}, {900, 120});
    TextLabel& text = Label(caption, "", kBodySize, UiPalette::Text, BoxAlignment::UpperCenter, FontStyle::Bold);

    auto& loader = root.AddComponent<game::UILoader>();
    loader.IsActiveOnStart = false;
    loader.Spinner = &spinnerImage;
    loader.LoaderText = &text;
    return root;
}

// The scene loader: the loader's look, with no caption, above everything.
SceneObject& BuildSceneLoader(SceneObject* parent) {
    SceneObject& root = CreateUiObject(game::UISceneLoader::kClassName, parent);
    // Far enough up to cover a pop-up or toast that is still open when the scene changes.
    ScreenCanvas(root, 2000);
    root.AddComponent<OpacityGroup>();
    Scrim(root).SetColor(Color(0.02f, 0.03f, 0.06f, 0.35f));
    SceneObject& badge = Ui("Badge", root);
    LayoutRect::Of(badge).Place({0.5f, 0.5f}, {0, 0}, {260, 260});
    RoundedPanel(badge, UiPalette::Panel, 1.2f);
    SceneObject& spinner = Ui("Loader", badge);
    LayoutRect::Of(spinner).Place({0.5f, 0.5f}, {0, 0}, {170, 170});
    auto& loader = root.AddComponent<game::UISceneLoader>();
    loader.IsActiveOnStart = false;
    loader.Loader = &Icon(spinner, UiIcon::Spinner, UiPalette::Gold);
    return root;
}

SceneObject& BuildToast(SceneObject* parent) {
    SceneObject& root = CreateUiObject(game::UIToastNotification::kClassName, parent);
    ScreenCanvas(root, kToastSortingOrder);
    root.AddComponent<OpacityGroup>();
    SceneObject& strip = Ui("Strip", root);
    LayoutRect::Of(strip).Place({0.5f, 0}, {0, 260}, {960, 150});
    SceneObject& face = RoundedPanel(strip, UiPalette::Panel.WithAlpha(0.94f), 150.0f / 128.0f);
    // There is no scrim here either, so the screens beneath stay usable while the toast shows.
    face.GetComponent<UiImage>()->SetPointerTarget(false);
    TextLabel& text = FillLabel(face, "", kBodySize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold, {40, 40, 10, 10});

    auto& toast = root.AddComponent<game::UIToastNotification>();
    toast.IsActiveOnStart = false;
    // Must stay equal to the order given to the canvas above; both use the one constant so they
    // cannot drift apart.
    toast.CriticalLayerSortingOrder = kToastSortingOrder;
    toast._toastText = &text;
    return root;
}

// The name is the container's identity: an object already found under it is kept as it is, and a
// second one is never made here.
void KeepContainer(World& world, const char* name) {
    if (world.Find(name)) return;
    world.MarkKeepAlive(SceneObject::Create(name));
}

}  // namespace

// Each builder goes under the path declared by its own panel class. This has to happen before a
// panel is first asked for by that path.
void RegisterStandardPanelTemplates() {
    Templates::Register(game::UIPopupBox::kResourcePath, BuildPopUpBox);
    Templates::Register(game::UILoader::kResourcePath, BuildLoader);
    Templates::Register(game::UIToastNotification::kResourcePath, BuildToast);
    Templates::Register(game::UISceneLoader::kResourcePath, BuildSceneLoader);
}

// Without a renderer this does nothing, so callers need no check of their own.
void AttachUiToRenderer(Engine& engine) {
    if (auto* renderer = engine.GetSubsystem<Renderer>()) CanvasSystem::AttachToRenderer(*renderer, kUiOverlayOrder);
}

// May run for each scene built: object creation is guarded by a lookup, while the last step,
// handing content prompts to the panels, runs on every call.
void BuildUiRoot() {
    World& world = World::Current();
    // Asks for the current event system rather than a name, so one created elsewhere under another
    // name also counts.
    if (!EventSystem::Current()) {
        SceneObject& events = SceneObject::Create("EventSystem");
        events.AddComponent<EventSystem>();
        // Unless kept alive, the object would go with its scene and take the interface's input
        // handling with it.
        world.MarkKeepAlive(events);
    }
    // What the interface does for the layers below it: the advert-consent question and the
    // toast when progress cannot be saved.
    if (!world.Find(kUiServicesName)) {
        // Both services share one object and so one check: a service added outside this block
        // would be added again on every call.
        SceneObject& services = SceneObject::Create(kUiServicesName);
        services.AddComponent<game::AdsConsentPrompt>();
        services.AddComponent<game::SaveProblemToast>();
        world.MarkKeepAlive(services);
    }
    // The scene loader gets no container here, unlike the other three panels.
    KeepContainer(world, game::UIPopupBox::kContainerName);
    KeepContainer(world, game::UILoader::kContainerName);
    KeepContainer(world, game::UIToastNotification::kContainerName);
    // What remote content asks to show goes to the panels from here on.
    game::PanelContentPrompts::ServeFromPanels();
}

}  // namespace scenes
