/*
 * Builds the catalogue screen as a tree of UI objects and wires the game's components to the
 * labels, images, buttons and lists in it. The root panel and the search panel are built once by
 * BuildCatalogue, while thumbnails and sub-levels are registered as templates, and the catalogue
 * is given just their names. RegisterCatalogueTemplates therefore has to run before anything is
 * made from those names. Objects are switched off before their game components are added and their
 * fields filled, so that no component comes to life with its pointers still unset.
 */
#include "scenes/ui/CatalogueLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/catalogue/CategoryListPanel.h"
#include "game/catalogue/CategoryRoot.h"
#include "game/catalogue/CategorySearchPanel.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/CategorySystemRetainer.h"
#include "game/catalogue/ClickOnAppLinks.h"
#include "game/catalogue/DownloadMediaOnClick.h"
#include "game/catalogue/OpenFavoritesOnClick.h"
#include "game/catalogue/OtherAppsPopulateOverride.h"
#include "game/catalogue/ThumbnailHelper.h"
#include "game/catalogue/ThumbnailHybrid.h"
#include "game/catalogue/UIRemoteImage.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/ui/framework/UIButtonFeedback.h"
#include "game/ui/framework/UIViewController.h"
#include "scenes/ui/CatalogueLayoutIcons.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

#include <algorithm>

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

constexpr int kSortingOrder = 970;
// Two thumbnails across the list; a thumbnail is its picture with its title below.
constexpr Vec2 kCell{440, 545};
// Two cells and the gap take 2 * 440 + 40 = 920. With the list's side padding of 10 + 10, the
// content's inset of 30 + 30 and the root's margin of 40 + 40 that makes 1080, so widening a cell
// means taking the space from one of these.
constexpr Vec2 kCellSpacing{40, 36};
// The cell's width less a margin of 16 on either side: 440 - 32 = 408. The same margin is written
// out wherever something is laid over the picture.
constexpr float kPicture = 408;
// The toggles, the search field and the lists are placed downwards from this height, so changing
// it moves them all along.
constexpr float kHeaderHeight = 170;
constexpr Color kFavoriteOn = Color::Hex(0xff5d73);

// The pictogram is not a pointer target, so a press on it goes to the button or toggle beneath.
// The image is returned for callers that hand it on, such as the toggle's check graphic.
UiImage& Pictogram(SceneObject& o, const Sprite& sprite, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetColor(color);
    image.SetPointerTarget(false);
    return image;
}

// A round badge with a pictogram in it, placed from the parent's anchor point.
SceneObject& Badge(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, float diameter, Color color,
                   const Sprite& sprite, Color pictogram) {
    SceneObject& badge = Ui(std::move(name), parent);
    LayoutRect::Of(badge).Place(anchor, position, {diameter, diameter});
    UiImage& disc = Picture(badge, color);
    disc.SetSprite(UiShapes::Disc());
    disc.SetPointerTarget(false);
    SceneObject& icon = Ui("Icon", badge);
    // An inset of 0.24 on all four sides leaves 52% of the diameter for the pictogram: about 50
    // units in a badge of 96.
    LayoutRect::Of(icon).FillParent({diameter * 0.24f, diameter * 0.24f, diameter * 0.24f, diameter * 0.24f});
    Pictogram(icon, sprite, pictogram);
    return badge;
}

// Derives a button's states from one colour. Brightening is capped at 1, so a channel of 0.9 gives
// 1.0 rather than 1.035, and the alpha becomes 1 whatever the input had. The selected colour
// equals the normal one, so a card does not stay tinted after it was pressed.
ColorBlock CardColors(Color c) {
    const auto scaled = [c](float k) { return Color(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1); };
    ColorBlock colors;
    colors.normal = c;
    colors.highlighted = scaled(1.15f);
    colors.selected = c;
    colors.pressed = scaled(0.8f);
    colors.disabled = UiPalette::Disabled;
    return colors;
}

// The face shared by both kinds of thumbnail: a raised card with the remote picture and the title.
game::ThumbnailHelper& Card(SceneObject& parent, std::string name, Color cardColor) {
    SceneObject& card = Ui(std::move(name), parent);
    LayoutRect::Of(card).FillParent();
    // The face is painted white because its colour comes from the button's colour block set below,
    // which is how the two kinds of card differ.
    SceneObject& face = RoundedPanel(card, Color::White(), 0.6f);
    Button& button = card.AddComponent<Button>();
    button.SetTargetGraphic(face.GetComponent<UiImage>());
    button.SetColors(CardColors(cardColor));
    card.AddComponent<game::UIButtonFeedback>();

    SceneObject& picture = Ui("Picture", card);
    PlaceTopLeft(picture, {16, 16}, {kPicture, kPicture});
    UiImage& image = picture.AddComponent<UiImage>();
    image.SetColor(Color::White());
    image.SetPreserveAspect(true);
    image.SetPointerTarget(false);
    picture.AddComponent<game::UIRemoteImage>()._loadOnReceive = true;

    SceneObject& title = Ui("Title", card);
    // The title is anchored to the card's lower edge and ends 112 above it. The picture ends 16 +
    // 408 = 424 below the top of a card 545 high, which leaves 545 - 112 - 424 = 9 units between
    // them.
    LayoutRect::Of(title).SetAnchors({0, 0}, {1, 0}).SetOffsetMin({24, 14}).SetOffsetMax({-24, 112});
    TextLabel& titleText = Label(title, "", kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);

    // The helper gets pointers to parts of its own card. The text starts empty here, and the two
    // colours let one helper type serve both gold category names and plain item names.
    auto& helper = card.AddComponent<game::ThumbnailHelper>();
    helper.TitleText = &titleText;
    helper.ThumbnailImage = &image;
    helper.ColorChangeText = true;
    helper.CategoryTextColor = UiPalette::Gold;
    helper.ItemTextColor = UiPalette::Text;
    return helper;
}

// A category: its picture and its name in gold, with a chevron saying it opens.
void CategoryFace(SceneObject& parent, game::ThumbnailHybrid& hybrid) {
    game::ThumbnailHelper& helper = Card(parent, "Category", UiPalette::AccentDark);
    SceneObject& open = Ui("Opens", helper.Owner());
    // Turned about its own centre: the back chevron mirrored points the way in.
    LayoutRect::Of(open).Place({1, 0}, {-62, 62}, {56, 56}).SetPivot({0.5f, 0.5f});
    Pictogram(open, CatalogueLayoutIcons::Back(), UiPalette::Gold).Owner().Node().SetLocalScale({-1, 1, 1});
    hybrid.CategoryThumbnail = &helper.Owner();
}

// An item: its picture, its name, a heart to keep it, a lock while it is not free, and the state
// of its media (the radial progress of a download, a download arrow, a play mark once cached).
void ItemFace(SceneObject& parent, game::ThumbnailHybrid& hybrid) {
    game::ThumbnailHelper& helper = Card(parent, "Item", UiPalette::PanelRaised);
    SceneObject& card = helper.Owner();

    SceneObject& heart = Ui("Favorite", card);
    LayoutRect::Of(heart).Place({1, 1}, {-26, -26}, {104, 104});
    // Unlike the decorations, this disc stays a pointer target: it takes the press for the heart's
    // toggle, so that marking a favourite does not also press the card under it.
    UiImage& disc = Picture(heart, UiPalette::Panel.WithAlpha(0.85f));
    disc.SetSprite(UiShapes::Disc());
    SceneObject& off = Ui("Off", heart);
    // The insets leave a square of 52 in the disc of 104, set 2 units below the middle. The "On"
    // heart uses the same numbers, so it covers this one exactly; change both together.
    LayoutRect::Of(off).FillParent({26, 26, 28, 24});
    Pictogram(off, CatalogueLayoutIcons::Heart(), UiPalette::NeutralLight);
    SceneObject& on = Ui("On", heart);
    LayoutRect::Of(on).FillParent({26, 26, 28, 24});
    UiImage& onHeart = Pictogram(on, CatalogueLayoutIcons::Heart(), kFavoriteOn);
    Toggle& toggle = heart.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&disc);
    // Only the coloured heart is handed over as the check graphic. The pale one stays in place and
    // shows through when the toggle is off.
    toggle.SetCheckGraphic(&onHeart);
    helper.FavToggle = &toggle;

    SceneObject& media = Ui("Media", card);
    PlaceTopLeft(media, {16, 16}, {kPicture, kPicture});
    auto& mediaGroup = media.AddComponent<OpacityGroup>();
    // The media layer covers the whole picture, so it must let presses through to the card's
    // button.
    mediaGroup.SetBlocksPointer(false);
    SceneObject& progress = Ui("Progress", media);
    LayoutRect::Of(progress).Place({0.5f, 0.5f}, {0, 0}, {170, 170});
    UiImage& ring = Picture(progress, UiPalette::Accent);
    ring.SetSprite(UiShapes::Disc());
    // The shape is a full disc, so the radial fill grows as a pie slice clockwise from the top. No
    // fill amount is set here; the helper receives the image to drive it, and the group to fade
    // the layer.
    ring.SetType(ImageType::Filled);
    ring.SetFillMethod(FillMethod::Radial);
    ring.SetFillOrigin(FillOrigin::Top);
    ring.SetFillClockwise(true);
    ring.SetPointerTarget(false);
    helper.LoaderImage = &ring;
    helper.LoaderGroup = &mediaGroup;
    // The download and play badges share one corner and one size and would cover each other if
    // both were shown. The helper is given both objects so it can switch between them.
    helper.DownloadIcon = &Badge(media, "Download", {0, 0}, {20, 20}, 96, UiPalette::Accent, CatalogueLayoutIcons::Download(),
                                 UiPalette::Text);
    helper.PlayIcon = &Badge(media, "Play", {0, 0}, {20, 20}, 96, UiPalette::BarOn, UiIcons::Get(UiIcon::Play), UiPalette::Text);

    SceneObject& locked = Ui("Premium", card);
    PlaceTopLeft(locked, {16, 16}, {kPicture, kPicture});
    // The scrim dims the picture without taking presses, so a locked item can still be pressed.
    Picture(locked, UiPalette::Scrim).SetPointerTarget(false);
    // The lock spans -50 to 90 around the picture's middle and the caption -130 to -70, which
    // keeps 20 units between them.
    Badge(locked, "Lock", {0.5f, 0.5f}, {0, 20}, 140, UiPalette::Gold, CatalogueLayoutIcons::Lock(), UiPalette::Panel);
    SceneObject& premium = Ui("Caption", locked);
    LayoutRect::Of(premium).Place({0.5f, 0.5f}, {0, -100}, {400, 60});
    Label(premium, "Premium", kSmallSize, UiPalette::Gold, BoxAlignment::MiddleCenter, FontStyle::Bold);
    helper.PremiumPanel = &locked;

    SceneObject& kind = Ui("Kind", card);
    LayoutRect::Of(kind).Place({0, 1}, {30, -30}, {72, 72});
    helper.ContentTypeIcon = &Pictogram(kind, UiIcons::Get(UiIcon::Store), UiPalette::Text);
    hybrid.ItemThumbnail = &card;
}

// Makes one cell that carries both a category face and an item face, so a list needs a single
// template for either kind of entry. The hybrid component is added first because both face
// builders store their card in it.
SceneObject& BuildHybrid(SceneObject* parent) {
    SceneObject& cell = CreateUiObject("Thumbnail", parent);
    LayoutRect::Of(cell).Place({0, 1}, {0, 0}, kCell);
    cell.SetActive(false);  // the faces are set before the hybrid hides them
    auto& hybrid = cell.AddComponent<game::ThumbnailHybrid>();
    CategoryFace(cell, hybrid);
    ItemFace(cell, hybrid);
    cell.SetActive(true);
    return cell;
}

// Swaps the picture of a finished icon button. It relies on the button having a child named "Icon"
// with an image on it, and does nothing when either is missing.
void SetIcon(Button& button, const Sprite& sprite) {
    if (PositionNode* icon = button.Owner().Node().FindChild("Icon")) {
        if (auto* image = icon->Owner().GetComponent<UiImage>()) image->SetSprite(sprite);
    }
}

// A header across the top of a face: a back (or close) button and the title.
TextLabel& Header(SceneObject& face, Button*& back, bool close) {
    // Builds the strip and returns the title label, while the button comes back through the `back`
    // parameter, which is overwritten whatever it held. The root face passes close = true and gets
    // its button on the right; the other faces get theirs on the left.
    SceneObject& header = Ui("Header", face);
    LayoutRect::Of(header).SetAnchors({0, 1}, {1, 1}).SetOffsetMin({0, -kHeaderHeight}).SetOffsetMax({0, 0});
    back = &IconButton(header, close ? "Close" : "Back", UiIcon::Home, ButtonStyle::Neutral, 110);
    LayoutRect::Of(back->Owner()).Place({close ? 1.0f : 0.0f, 0.5f}, {close ? -30.0f : 30.0f, 0}, {110, 110});
    // A sub-level goes back one step: its button shows the chevron, not the house.
    if (!close) SetIcon(*back, CatalogueLayoutIcons::Back());
    SceneObject& title = Ui("Title", header);
    // On the button's side the title keeps clear by 30 + 110 + 30 = 170, which is the button's
    // margin, its width and a gap; on the other side 40 is enough.
    LayoutRect::Of(title).FillParent({close ? 40.0f : 170.0f, close ? 170.0f : 40.0f, 0, 0});
    return Label(title, "", kTitleSize * 0.7f, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
}

ScrollList& List(SceneObject& parent, const RectPadding& inset) {
    SceneObject& listObject = Ui("List", parent);
    LayoutRect::Of(listObject).FillParent(inset);
    Picture(listObject, UiPalette::Panel);
    auto& list = listObject.AddComponent<ScrollList>();
    list.SetCellsAcross(2);
    list.SetCellSize(kCell);
    list.SetSpacing(kCellSpacing);
    list.SetPadding({10, 10, 14, 40});
    return list;
}

// A sub-level: a full face over the root with its own header and list, closed by its back
// button or the back key.
SceneObject& BuildSubLevel(SceneObject* parent) {
    // The holder is returned switched off and fully transparent, unlike the thumbnail cell, which
    // is switched on again before it is returned.
    SceneObject& holder = CreateUiObject("SubLevel", parent);
    holder.SetActive(false);
    LayoutRect::Of(holder).FillParent();
    holder.AddComponent<OpacityGroup>().SetAlpha(0);
    SceneObject& face = RoundedPanel(holder, UiPalette::Panel);
    Button* back = nullptr;
    TextLabel& title = Header(face, back, false);
    ScrollList& list = List(face, {30, 30, kHeaderHeight, 30});
    auto& panel = holder.AddComponent<game::CategoryListPanel>();
    panel.IsActiveOnStart = false;
    panel.UseHardwareBack = true;
    panel.PanelTitle = &title;
    panel.ContentHolder = &list;
    panel.BackButtons.push_back(back);
    return holder;
}

// Builds the search panel, which has the parts of a sub-level plus a text field and a hint. There
// is one of it, made together with the root, so it is wired to the catalogue directly instead of
// going through a template.
game::CategorySearchPanel& BuildSearch(SceneObject& root, game::CategorySystemInfo& catalogue) {
    SceneObject& holder = Ui("Search", root);
    holder.SetActive(false);
    LayoutRect::Of(holder).FillParent();
    holder.AddComponent<OpacityGroup>().SetAlpha(0);
    SceneObject& face = RoundedPanel(holder, UiPalette::Panel);
    Button* back = nullptr;
    TextLabel& title = Header(face, back, false);
    title.SetText("Search");

    SceneObject& box = Ui("Field", face);
    // Measured from the top of the face, the field runs from 170 to 300, the hint from 310 to 380,
    // and the list starts at 170 + 220 = 390. Making one taller means shifting those below it.
    LayoutRect::Of(box).SetAnchors({0, 1}, {1, 1}).SetOffsetMin({30, -kHeaderHeight - 130}).SetOffsetMax({-30, -kHeaderHeight});
    UiImage& boxFace = Picture(box, UiPalette::BarOff, 0.6f);
    SceneObject& glass = Ui("Magnifier", box);
    LayoutRect::Of(glass).Place({0, 0.5f}, {30, 0}, {64, 64});
    Pictogram(glass, CatalogueLayoutIcons::Magnifier(), UiPalette::TextDim);
    SceneObject& text = Ui("Text", box);
    // The text starts at 120, which clears the magnifier ending at 30 + 64 = 94.
    LayoutRect::Of(text).FillParent({120, 30, 0, 0});
    TextLabel& textLabel = Label(text, "", kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft);
    auto& field = box.AddComponent<TextField>();
    field.SetTargetGraphic(&boxFace);
    field.SetColors(ButtonColors(ButtonStyle::Neutral));
    field.SetMaxLength(32);
    field.SetPlaceholder("Search by tag: arcade, puzzle, racing...");
    field.SetLabel(&textLabel, UiPalette::Text, UiPalette::TextDim);

    SceneObject& hint = Ui("Hint", face);
    LayoutRect::Of(hint).SetAnchors({0, 1}, {1, 1}).SetOffsetMin({40, -kHeaderHeight - 210}).SetOffsetMax({-40, -kHeaderHeight - 140});
    TextLabel& hintText = Label(hint, "", kSmallSize, UiPalette::TextDim, BoxAlignment::MiddleLeft);

    ScrollList& list = List(face, {30, 30, kHeaderHeight + 220, 30});
    auto& panel = holder.AddComponent<game::CategorySearchPanel>();
    panel.IsActiveOnStart = false;
    panel.UseHardwareBack = true;
    panel.PanelTitle = &title;
    panel.ContentHolder = &list;
    panel.BackButtons.push_back(back);
    panel.Catalogue = &catalogue;
    panel.SearchField = &field;
    panel.HintText = &hintText;
    // The holder is switched on while the catalogue's root above it is still off. What keeps the
    // panel out of sight at first is its alpha of 0, together with IsActiveOnStart being false.
    holder.SetActive(true);
    return panel;
}

// Makes one navigation toggle from two stacked faces of the same size: the dark one takes the
// press, and the accent one above it is the check graphic. The upper face and the group matter
// together: the group keeps at most one toggle on, so at most one is highlighted.
Toggle& NavToggle(SceneObject& parent, std::string name, std::string_view caption, float x, ToggleGroup& group) {
    SceneObject& o = Ui(std::move(name), parent);
    LayoutRect::Of(o).Place({0, 1}, {x, -kHeaderHeight - 10}, {250, 100});
    UiImage& face = Picture(o, UiPalette::NeutralDark, 0.6f);
    SceneObject& on = Ui("On", o);
    LayoutRect::Of(on).FillParent();
    UiImage& onFace = Picture(on, UiPalette::Accent, 0.6f);
    onFace.SetPointerTarget(false);
    SceneObject& text = Ui("Caption", o);
    LayoutRect::Of(text).FillParent();
    Label(text, caption, kSmallSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetCheckGraphic(&onFace);
    toggle.SetGroup(&group);
    o.AddComponent<game::UIButtonFeedback>();
    return toggle;
}

// One tag serves both as the trigger's name and as the key of the clip in the sound bank, so
// adding a sound means using the same word in both places. The list is filled first because the
// component takes it whole in its constructor.
game::AudioController& InterfaceSounds(SceneObject& root) {
    SceneObject& o = Ui("Sounds", root);
    std::vector<game::AudioComponent> sounds;
    for (const char* tag : {"OnClick", "OnArrow"}) {
        game::AudioComponent entry;
        entry.PlayOnAwake = false;
        entry.DoLoop = false;
        entry.CustomTriggerTag = tag;
        entry.ClipToPlay = game::SoundBank::Clip(tag);
        sounds.push_back(std::move(entry));
    }
    return o.AddComponent<game::AudioController>(std::move(sounds));
}

}  // namespace

// The builders are private to this source file, so these two names are how other code gets at
// them.
void RegisterCatalogueTemplates() {
    Templates::Register(kCatalogueThumbnailTemplate, BuildHybrid);
    Templates::Register(kCatalogueSubLevelTemplate, BuildSubLevel);
}

game::CategorySystemInfo& BuildCatalogue() {
    SceneObject& root = CreateUiObject("Catalogue", nullptr);
    root.SetActive(false);  // comes to life once its fields are set
    Canvas& canvas = ScreenCanvas(root, kSortingOrder);
    root.AddComponent<game::UIViewController>();
    auto& catalogue = root.AddComponent<game::CategorySystemInfo>();
    root.AddComponent<game::OtherAppsPopulateOverride>();

    // The root: the catalogue's title, its navigation and the root list.
    SceneObject& rootPanel = Ui("Root", root);
    LayoutRect::Of(rootPanel).FillParent({40, 40, 120, 80});
    // The root panel starts transparent, and so does its content below; each has its own opacity
    // group and can be faded separately.
    rootPanel.AddComponent<OpacityGroup>().SetAlpha(0);
    SceneObject& face = RoundedPanel(rootPanel, UiPalette::Panel);
    Button* close = nullptr;
    TextLabel& title = Header(face, close, true);
    title.SetText("More Games");
    auto& nav = face.AddComponent<ToggleGroup>();
    // The toggles may all be off, so leaving a filter does not require choosing another one.
    nav.SetAllowSwitchOff(true);
    Toggle& newButton = NavToggle(face, "New", "New", 30, nav);
    // The toggles are 250 wide and start 270 apart (30, 300, 570), which leaves gaps of 20 and
    // ends the row at 820.
    Toggle& freeButton = NavToggle(face, "Free", "Free", 300, nav);
    Toggle& favButton = NavToggle(face, "Favourites", "Favourites", 570, nav);
    Button& search = IconButton(face, "SearchButton", UiIcon::Store, ButtonStyle::Primary, 110);
    // The button spans 175 to 285 below the top and the toggles 180 to 280, so both are centred on
    // 230. The content starts at 170 + 120 = 290, just beneath them.
    LayoutRect::Of(search.Owner()).Place({1, 1}, {-30, -kHeaderHeight - 5}, {110, 110});
    SetIcon(search, CatalogueLayoutIcons::Magnifier());

    SceneObject& contentObject = Ui("Content", face);
    LayoutRect::Of(contentObject).FillParent({30, 30, kHeaderHeight + 120, 30});
    contentObject.AddComponent<OpacityGroup>().SetAlpha(0);
    ScrollList& list = List(contentObject, {});
    // This panel gets neither a title nor a back button: the header above belongs to the root,
    // whose title goes to CategoryRoot below.
    auto& content = contentObject.AddComponent<game::CategoryListPanel>();
    content.IsActiveOnStart = false;
    content.ContentHolder = &list;

    auto& rootUi = rootPanel.AddComponent<game::CategoryRoot>();
    rootUi.IsActiveOnStart = false;
    rootUi.Catalogue = &catalogue;
    rootUi.NavGroup = &nav;
    rootUi.NewButton = &newButton;
    rootUi.FreeButton = &freeButton;
    rootUi.FavButton = &favButton;
    rootUi.SearchButton = &search;
    rootUi.SearchPanel = &BuildSearch(rootPanel, catalogue);
    rootUi.PanelTitle = &title;

    catalogue.Audio = &InterfaceSounds(root);
    catalogue.Root = &rootUi;
    catalogue.CategoryContent = &content;
    catalogue.HybridThumbnailTemplate = kCatalogueThumbnailTemplate;
    catalogue.SubLevelPanelTemplate = kCatalogueSubLevelTemplate;
    catalogue.ConfigDataName = "OtherAppsData";
    // Shown on request (--show Catalogue), not when the scene starts.
    catalogue.AutoInit = false;
    catalogue.HasFavoriteCategory = true;
    // The path is appended without a slash of its own, so ContentOrigin has to end with one.
    catalogue.FavIconLink = game::ZarvoSettings::Instance().ContentOrigin + "media/catalogue/favorites.png";
    // Ties a content type's name to its icon and to the action a click performs, so supporting
    // another type starts with an entry here. Favourites get an empty sprite, as that entry has no
    // type icon.
    catalogue.SupportedContentTypes = {
        {"App", UiIcons::Get(UiIcon::Store), false, game::ClickActionTemplate::Of<game::ClickOnAppLinks>()},
        {"Media", CatalogueLayoutIcons::Picture(), false, game::ClickActionTemplate::Of<game::DownloadMediaOnClick>()},
        {game::CategorySystemInfo::kFavoritesCategory, {}, false, game::ClickActionTemplate::Of<game::OpenFavoritesOnClick>()},
    };

    // Closing the catalogue closes whatever it has open.
    game::CategorySystemInfo* info = &catalogue;
    // The handler runs long after this function has returned, so it captures a pointer by value.
    // The pointer stays good as long as the catalogue does, and the button lives under the same
    // root.
    close->OnClick().Subscribe([info] { info->ViewController().Flush(); });

    auto& retainer = root.AddComponent<game::CategorySystemRetainer>();
    retainer.Canvas = &canvas;
    retainer.Catalogue = &catalogue;
    // This comes last: until here the components under the root were still being given their
    // fields. The returned reference is to a component of the root object, so it is good only
    // while that object exists.
    root.SetActive(true);
    return catalogue;
}

}  // namespace scenes
