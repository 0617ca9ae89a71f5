/*
 * Builds the missions screen together with what it opens or shows: the skip offer, the completed
 * banner and the mission row template, plus the free-coins offer that the main menu uses. Each
 * builder lays out its objects first and then adds the game component and fills in its pointers,
 * so the layout holds no game rules. The two offers share OfferDialog, and each adds its own
 * no-ads message. The missions screen builds the banner and skip offer itself, while rows are
 * known to it only by template name.
 */
#include "scenes/ui/MissionsScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/EarnGoldUIPanel.h"
#include "game/ui/screens/MissionCompletedPopUp.h"
#include "game/ui/screens/MissionUIBlock.h"
#include "game/ui/screens/MissionUIPanel.h"
#include "game/ui/screens/SkipMissionUIPanel.h"
#include "game/ui/screens/UINoAdsPanel.h"
#include "scenes/ui/NoAdsMessage.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

// The row's size is used three times: for its own rectangle, for its layout element and for the
// height of the list. Change it here and all three stay in step.
constexpr Vec2 kRow{900, 230};
constexpr Vec2 kRowButton{230, 100};

// Builds one row with empty texts and every possible button; the MissionUIBlock gets pointers to
// all of them to fill in and switch.
SceneObject& BuildMissionRow(SceneObject* parent) {
    SceneObject& row = CreateUiObject("MissionRow", parent);
    LayoutRect::Of(row).SetSizeDelta(kRow);
    // The list's layout group places rows by their layout element, so the size is stated here as
    // well as on the rectangle.
    row.AddComponent<LayoutElement>().SetPreferredSize(kRow.x, kRow.y);
    SceneObject& face = RoundedPanel(row, UiPalette::PanelRaised);
    SceneObject& text = Ui("MissionInfoText", face);
    // The 300 on the right clears the button slot (30 + 230 = 260), and the 90 at the bottom
    // clears the coin, whose top is at 30 + 54 = 84.
    LayoutRect::Of(text).FillParent({40, 300, 20, 90});
    TextLabel& info = FillLabel(text, "", kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& coin = Ui("Coin", face);
    LayoutRect::Of(coin).Place({0, 0}, {40, 30}, {54, 54});
    Icon(coin, UiIcon::Coin, UiPalette::Gold);
    SceneObject& gold = Ui("RewardGoldText", face);
    LayoutRect::Of(gold).Place({0, 0}, {106, 27}, {300, 60});
    TextLabel& reward = FillLabel(gold, "", kBodySize, UiPalette::Gold, BoxAlignment::MiddleLeft, FontStyle::Bold);

    // Claim, skip and claimed are all placed in this same slot on the right, so only one should be
    // visible at a time or they cover each other.
    auto button = [&](const char* name, const char* caption, ButtonStyle style) -> Button& {
        Button& b = MakeButton(face, name, caption, style, kRowButton, kSmallSize);
        LayoutRect::Of(b.Owner()).Place({1, 0.5f}, {-30, 0}, kRowButton);
        return b;
    };
    Button& claim = button("ClaimButton", "Claim", ButtonStyle::Secondary);
    Button& skip = button("SkipButton", "Skip", ButtonStyle::Primary);
    Button& claimed = button("ClaimedButton", "Claimed", ButtonStyle::Neutral);
    // This one is a state label in the shape of a button, so it takes no clicks.
    claimed.SetInteractable(false);
    SceneObject& mark = Ui("MissionCompleted", face);
    // The mark lies within the button slot too, so it would overlap a button shown there.
    LayoutRect::Of(mark).Place({1, 0.5f}, {-40, 0}, {70, 70});
    Icon(mark, UiIcon::Coin, UiPalette::BarOn);

    auto& block = row.AddComponent<game::MissionUIBlock>();
    block.MissionInfoText = &info;
    block.RewardGoldText = &reward;
    block.ClaimButton = &claim;
    block.SkipButton = &skip;
    block.ClaimedButton = &claimed;
    block.MissionBG = face.GetComponent<UiImage>();
    block.MissionCompleted = &mark;
    // The row is handed back inactive, so it has to be switched on before it shows.
    row.SetActive(false);
    return row;
}

// A dialog panel with a title, a line of text, an advert button and a close button; returns the
// face to put the rest on.
SceneObject& OfferDialog(SceneObject& root, const char* title, const char* body, Button*& watch, Button*& close) {
    // Offers sit at 210, over the missions screen at 200 and under the banner at 400.
    ScreenCanvas(root, kOfferSortingOrder);
    root.AddComponent<OpacityGroup>();
    Scrim(root);
    SceneObject& box = Ui("Box", root);
    LayoutRect::Of(box).Place({0.5f, 0.5f}, {0, 0}, {860, 760});
    SceneObject& face = RoundedPanel(box, UiPalette::Panel);
    SceneObject& heading = Ui("Title", face);
    LayoutRect::Of(heading).Place({0.5f, 1}, {0, -60}, {780, 110});
    FillLabel(heading, title, kTitleSize * 0.8f, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& text = Ui("Text", face);
    LayoutRect::Of(text).Place({0.5f, 0.5f}, {0, 40}, {760, 220});
    FillLabel(text, body, kHeadingSize, UiPalette::TextDim, BoxAlignment::MiddleCenter);
    // Wide enough for the advert's mark and its caption side by side.
    const Vec2 size{390, 140};
    Button& w = MakeButton(face, "WatchAdButton", "Watch ad", ButtonStyle::Primary, size, kBodySize, UiIcon::Play);
    // Each button's centre is 195 + 20 = 215 from the middle, which leaves 40 between them. The
    // pair spans 820 of the box's 860, so there is little room to widen them.
    LayoutRect::Of(w.Owner()).Place({0.5f, 0}, {size.x * 0.5f + 20, 70}, size);
    Button& c = MakeButton(face, "CloseButton", "Close", ButtonStyle::Neutral, size, kBodySize);
    LayoutRect::Of(c.Owner()).Place({0.5f, 0}, {-size.x * 0.5f - 20, 70}, size);
    // Both buttons go out by pointer, because the calling builder owns the component that reacts
    // to them.
    watch = &w;
    close = &c;
    return face;
}

game::SkipMissionUIPanel& BuildSkipOffer() {
    SceneObject& root = CreateUiObject("SkipMissionPanel", nullptr);
    Button* watch = nullptr;
    Button* close = nullptr;
    OfferDialog(root, "Skip this mission?", "Watch an advert and the mission counts as done.", watch, close);
    auto& panel = root.AddComponent<game::SkipMissionUIPanel>();
    panel.IsActiveOnStart = false;
    panel.UseHardwareBack = true;
    // The close button is registered as a way back, next to the hardware back key enabled above,
    // so both leave the dialog by the panel's own route.
    panel.BackButtons.push_back(close);
    panel._watchAdButton = watch;
    // Built after the dialog and under the same root, so the message is drawn over the offer. The
    // call type tells the message which offer it belongs to.
    panel._noAdsPanel = &BuildNoAdsMessage(root, game::ECallType::SkipMission);
    return panel;
}

// The banner has a canvas of its own, so it can appear whether or not the missions screen is open.
game::MissionCompletedPopUp& BuildBanner() {
    SceneObject& root = CreateUiObject("MissionCompletedPopUp", nullptr);
    ScreenCanvas(root, kBannerSortingOrder);
    SceneObject& strip = Ui("Banner", root);
    LayoutRect::Of(strip).Place({0, 1}, {40, -230}, {1000, 170});
    SceneObject& face = RoundedPanel(strip, UiPalette::Panel.WithAlpha(0.95f), 170.0f / 128.0f);
    // The strip lies over whatever is on the screen, so its face must not catch taps meant for
    // what is under it.
    face.GetComponent<UiImage>()->SetPointerTarget(false);
    TextLabel& text = FillLabel(face, "", kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold, {40, 30, 10, 10});
    auto& banner = root.AddComponent<game::MissionCompletedPopUp>();
    // The component gets the strip's rectangle and not the root's, as the root is the whole
    // canvas.
    banner._rectTransform = &LayoutRect::Of(strip);
    banner._infoText = &text;
    return banner;
}

}  // namespace

// The missions panel keeps only the template's name, so this has to run before the first row is
// asked for.
void RegisterMissionRowTemplate() { Templates::Register(kMissionRowTemplate, BuildMissionRow); }

// Also creates the banner and the skip offer as roots of their own, so one call sets up the whole
// group and a second call would create them again.
game::MissionUIPanel& BuildMissionsScreen() {
    SceneObject& root = CreateUiObject("MissionsScreen", nullptr);
    ScreenCanvas(root, kMissionsSortingOrder);
    root.AddComponent<OpacityGroup>();
    Scrim(root);
    SceneObject& holder = Ui("Content", root);
    LayoutRect::Of(holder).Place({0.5f, 0.5f}, {0, 0}, {1000, 1640});
    SceneObject& face = RoundedPanel(holder, UiPalette::Panel);

    SceneObject& title = Ui("Title", face);
    LayoutRect::Of(title).Place({0.5f, 1}, {0, -50}, {900, 110});
    FillLabel(title, "Missions", kTitleSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    Button& back = IconButton(face, "BackButton", UiIcon::Home, ButtonStyle::Neutral, 110);
    LayoutRect::Of(back.Owner()).Place({0, 1}, {40, -50}, {110, 110});
    SceneObject& coins = Ui("Coins", face);
    LayoutRect::Of(coins).Place({1, 1}, {-40, -60}, {250, 90});
    SceneObject& coinIcon = Ui("CoinIcon", coins);
    LayoutRect::Of(coinIcon).Place({0, 0.5f}, {0, 0}, {70, 70});
    Icon(coinIcon, UiIcon::Coin, UiPalette::Gold);
    SceneObject& coinText = Ui("CoinText", coins);
    LayoutRect::Of(coinText).FillParent({85, 0, 0, 0});
    TextLabel& coinLabel = FillLabel(coinText, "0", kHeadingSize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);

    SceneObject& count = Ui("CompletedCount", face);
    LayoutRect::Of(count).Place({0.5f, 1}, {0, -180}, {900, 80});
    TextLabel& countLabel = FillLabel(count, "0/0", kHeadingSize, UiPalette::Gold, BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& timer = Ui("Timer", face);
    LayoutRect::Of(timer).Place({0.5f, 1}, {0, -260}, {900, 70});
    TextLabel& timerLabel = FillLabel(timer, "", kBodySize, UiPalette::TextDim, BoxAlignment::MiddleCenter);

    SceneObject& list = Ui("MissionList", face);
    // Room for three rows and the two gaps between them: 3 * 230 + 2 * 30 = 750. The 30 must match
    // the spacing set on the layout group below.
    LayoutRect::Of(list).Place({0.5f, 1}, {0, -350}, {kRow.x, 3 * kRow.y + 2 * 30});
    list.AddComponent<VerticalLayoutGroup>().SetSpacing(30);

    // The final reward: its consumable, the count and the claim.
    SceneObject& mega = Ui("FinalReward", face);
    // In the 1640 high holder the list ends at 350 + 750 = 1100 from the top and this box starts
    // at 1640 - 60 - 400 = 1180, which leaves 80 between them.
    LayoutRect::Of(mega).Place({0.5f, 0}, {0, 60}, {900, 400});
    RoundedPanel(mega, UiPalette::PanelRaised);
    SceneObject& info = Ui("InfoText", mega);
    LayoutRect::Of(info).Place({0.5f, 1}, {0, -30}, {840, 80});
    TextLabel& infoLabel = FillLabel(info, "Complete every mission for a final reward", kBodySize, UiPalette::Text,
                                     BoxAlignment::MiddleCenter);
    // A local value, gathered piece by piece and assigned to the panel near the end; whatever is
    // added after that assignment would not reach the panel.
    game::MegaClaimButton megaButton;
    const std::pair<game::EConsumables, UiIcon> kinds[] = {{game::EConsumables::ExtraLife, UiIcon::ExtraLife},
                                                           {game::EConsumables::HeadStart, UiIcon::HeadStart},
                                                           {game::EConsumables::ScoreDouble, UiIcon::ScoreDouble}};
    // Runs parallel to `kinds`: index 1 is the head start's icon and the head start's colour. Add
    // a kind to both arrays and raise the loop's count of 3.
    const Color colours[] = {UiPalette::ExtraLife, UiPalette::HeadStart, UiPalette::ScoreDouble};
    for (size_t i = 0; i < 3; ++i) {
        SceneObject& image = Ui("Consumable", mega);
        // All three images share one place and start hidden; the list pairs each with its kind, so
        // the right one can be picked and shown.
        LayoutRect::Of(image).Place({0.5f, 0.5f}, {-220, -10}, {150, 150});
        Icon(image, kinds[i].second, colours[i]);
        image.SetActive(false);
        megaButton.ConsumableImageList.push_back({kinds[i].first, &image});
    }
    SceneObject& rewardCount = Ui("RewardCountText", mega);
    // From the box's centre the image spans -295 to -145, this text -140 to 20 and the claim
    // button 80 to 380, so a wider count would soon reach the button.
    LayoutRect::Of(rewardCount).Place({0.5f, 0.5f}, {-60, -10}, {160, 100});
    TextLabel& rewardLabel = FillLabel(rewardCount, "+0", kTitleSize, UiPalette::Gold, BoxAlignment::MiddleLeft, FontStyle::Bold);
    Button& claim = MakeButton(mega, "MegaClaimButton", "CLAIM", ButtonStyle::Secondary, {300, 130}, kHeadingSize);
    LayoutRect::Of(claim.Owner()).Place({0.5f, 0.5f}, {230, -10}, {300, 130});
    megaButton.Button = &claim;
    megaButton.RewardCountText = &rewardLabel;
    megaButton.InfoText = &infoLabel;

    auto& panel = root.AddComponent<game::MissionUIPanel>();
    panel.IsActiveOnStart = false;
    panel.UseHardwareBack = true;
    panel.BackButtons.push_back(&back);
    panel._megaClaimButton = megaButton;
    panel._missionPanelTemplate = kMissionRowTemplate;
    panel._missionPanelContainer = &list;
    panel._missionCompletedCountText = &countLabel;
    panel._timerText = &timerLabel;
    panel._coinsText = &coinLabel;
    panel._missionCompletedPopUp = &BuildBanner();
    panel._skipMissionAdPanel = &BuildSkipOffer();
    return panel;
}

// Keeps the face that OfferDialog returns, as this offer adds a coin picture to it; the skip offer
// needs nothing more and ignores it.
game::EarnGoldUIPanel& BuildFreeCoinsOffer() {
    SceneObject& root = CreateUiObject("EarnGoldPanel", nullptr);
    Button* watch = nullptr;
    Button* close = nullptr;
    // The 50 is wording only and sets no reward, so it has to be kept equal to what is really paid
    // out.
    SceneObject& face = OfferDialog(root, "Free coins", "Watch an advert for 50 coins.", watch, close);
    SceneObject& coin = Ui("Coin", face);
    LayoutRect::Of(coin).Place({0.5f, 1}, {0, -190}, {120, 120});
    Icon(coin, UiIcon::Coin, UiPalette::Gold);
    auto& panel = root.AddComponent<game::EarnGoldUIPanel>();
    panel.IsActiveOnStart = false;
    panel.UseHardwareBack = true;
    panel.BackButtons.push_back(close);
    panel._watchAdButton = watch;
    panel._noAdsPanel = &BuildNoAdsMessage(root, game::ECallType::EarnGold);
    return panel;
}

}  // namespace scenes
