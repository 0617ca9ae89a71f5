#include "scenes/ui/CatalogueLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/catalogue/CategoryRoot.h"
#include "game/catalogue/UIRemoteImage.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

constexpr int kSortingOrder = 970;
constexpr Vec2 kRow{940, 200};

SceneObject& BuildRow(SceneObject* parent) {
    SceneObject& row = CreateUiObject("Row", parent);
    LayoutRect::Of(row).Place({0, 1}, {0, 0}, kRow);
    Picture(row, UiPalette::PanelRaised);
    row.AddComponent<Button>();
    SceneObject& thumbnail = Ui("Thumbnail", row);
    LayoutRect::Of(thumbnail).Place({0, 0.5f}, {24, 0}, {160, 160});
    UiImage& image = thumbnail.AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    image.SetPointerTarget(false);
    thumbnail.AddComponent<game::UIRemoteImage>()._loadOnReceive = true;
    SceneObject& name = Ui("Name", row);
    LayoutRect::Of(name).SetAnchors({0, 0.5f}, {1, 1}).SetOffsetMin({210, 0}).SetOffsetMax({-140, -20});
    Label(name, "", kHeadingSize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& info = Ui("Info", row);
    LayoutRect::Of(info).SetAnchors({0, 0}, {1, 0.5f}).SetOffsetMin({210, 20}).SetOffsetMax({-140, 0});
    Label(info, "", kSmallSize, UiPalette::TextDim, BoxAlignment::MiddleLeft);
    SceneObject& heart = Ui("Favorite", row);
    LayoutRect::Of(heart).Place({1, 0.5f}, {-30, 0}, {90, 90});
    Picture(heart, UiPalette::Neutral).SetSprite(UiShapes::Disc());
    heart.AddComponent<Button>();
    return row;
}

}  // namespace

void RegisterCatalogueTemplates() { Templates::Register(kCatalogueRowTemplate, BuildRow); }

game::CategoryRoot& BuildCatalogue() {
    SceneObject& root = CreateUiObject("Catalogue", nullptr);
    root.SetActive(false);  // comes to life once its fields are set
    ScreenCanvas(root, kSortingOrder);
    root.AddComponent<OpacityGroup>();
    SceneObject& face = Ui("Face", root);
    LayoutRect::Of(face).FillParent({40, 40, 120, 80});
    RoundedPanel(face, UiPalette::Panel);

    SceneObject& title = Ui("Title", face);
    LayoutRect::Of(title).SetAnchors({0, 1}, {1, 1}).SetOffsetMin({40, -150}).SetOffsetMax({-160, -30});
    TextLabel& titleText = Label(title, "", kTitleSize * 0.8f, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
    Button& close = IconButton(face, "Close", UiIcon::Home, ButtonStyle::Neutral, 110);
    LayoutRect::Of(close.Owner()).Place({1, 1}, {-30, -35}, {110, 110});

    auto& catalogue = root.AddComponent<game::CategoryRoot>();
    const char* captions[] = {"All", "New", "Free", "Favourites"};
    for (int i = 0; i < 4; ++i) {
        Button& b = MakeButton(face, captions[i], captions[i], i == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary,
                               {225, 100}, kSmallSize);
        LayoutRect::Of(b.Owner()).Place({0, 1}, {30 + i * 238.0f, -180}, {225, 100});
        b.OnClick().Subscribe([&catalogue, i] {
            switch (i) {
                case 0: catalogue.PressAll(); break;
                case 1: catalogue.PressNew(); break;
                case 2: catalogue.PressFree(); break;
                default: catalogue.PressFav(); break;
            }
        });
    }

    SceneObject& listObject = Ui("List", face);
    LayoutRect::Of(listObject).FillParent({30, 30, 310, 30});
    Picture(listObject, UiPalette::Panel);
    auto& list = listObject.AddComponent<ScrollList>();
    list.SetCellSize(kRow);
    list.SetSpacing({0, 20});

    catalogue.IsActiveOnStart = false;
    catalogue.RowTemplate = kCatalogueRowTemplate;
    catalogue.List = &list;
    catalogue.Title = &titleText;
    catalogue.BackButtons.push_back(&close);
    root.SetActive(true);
    return catalogue;
}

}  // namespace scenes
