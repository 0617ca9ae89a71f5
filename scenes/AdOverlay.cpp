/*
 * Shows what the local ad network is playing, as a full-screen card or a banner. OnCreate builds
 * both hidden, and OnLateUpdate then polls the network every frame and brings visibility, texts
 * and banner position into line with it. The buttons only pass clicks on to the network, so a
 * change they cause appears with a later poll. While the full-screen advert is up the game's time
 * scale is 0, and the earlier scale returns when it goes.
 */
#include "scenes/AdOverlay.h"

#include "engine/platform/AdNetwork.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/time/Time.h"
#include "scenes/ServiceOverlayWidgets.h"
#include "scenes/ui/UiKit.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

namespace scenes {

using namespace engine;
namespace ov = overlay;

namespace {

constexpr float kBannerHeight = 170.0f;

}  // namespace

void AdOverlay::OnCreate() {
    SceneObject& canvas = ov::ScreenCanvas("AdCanvas", &Owner(), kSortingOrder);

    SceneObject& full = UiKit::Ui("FullScreenAdvert", canvas);
    LayoutRect::Of(full).FillParent();
    ov::Fill(full, ov::kBackdrop);
    _fullScreen = &full;

    SceneObject& card = UiKit::Ui("AdvertCard", full);
    LayoutRect::Of(card).Place({0.5f, 0.5f}, {0, -40}, {880, 1180});
    UiKit::Picture(card, Color::White());
    _advertButton = &card.AddComponent<Button>();
    ColorBlock colors;
    colors.normal = Color::Hex(0x2350b8);
    colors.highlighted = Color::Hex(0x2c5fd0);
    colors.pressed = Color::Hex(0x1b3f93);
    // Selected looks like normal, so the card does not keep a different colour after a click.
    colors.selected = colors.normal;
    _advertButton->SetColors(colors);
    _advertButton->OnClick().Subscribe(this, &AdOverlay::ClickAdvert);

    SceneObject& kind = UiKit::Ui("Kind", card);
    LayoutRect::Of(kind).Place({0.5f, 1}, {0, -60}, {800, 60});
    _kindLabel = &UiKit::FillLabel(kind, "ADVERTISEMENT", 38, ov::kDim, BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& title = UiKit::Ui("Title", card);
    LayoutRect::Of(title).Place({0.5f, 0.5f}, {0, 160}, {800, 200});
    UiKit::FillLabel(title, "ZARVO RUN", 130, Color::White(), BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& tagline = UiKit::Ui("Tagline", card);
    LayoutRect::Of(tagline).Place({0.5f, 0.5f}, {0, 10}, {800, 120});
    UiKit::FillLabel(tagline, "New tracks every week.\nHow far can you run?", 50, ov::kText, BoxAlignment::MiddleCenter);

    SceneObject& countdown = UiKit::Ui("Countdown", card);
    LayoutRect::Of(countdown).Place({0.5f, 0}, {0, 80}, {800, 90});
    _countdownLabel = &UiKit::FillLabel(countdown, "", 56, ov::kWarm, BoxAlignment::MiddleCenter, FontStyle::Bold);

    _closeButton = &ov::CaptionButton(full, "Close", "Close", Color::Hex(0x3a4462));
    LayoutRect::Of(_closeButton->Owner()).Place({1, 1}, {-50, -60}, {230, 110});
    _closeButton->OnClick().Subscribe(this, &AdOverlay::Close);

    SceneObject& banner = UiKit::Ui("Banner", canvas);
    // The anchors span the full width, so a width delta of 0 means as wide as the canvas; the
    // pivot on the bottom edge keeps the banner's height inside the screen.
    LayoutRect::Of(banner).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta({0, kBannerHeight});
    ov::Fill(banner, Color::Hex(0xffb340));
    Button& bannerButton = banner.AddComponent<Button>();
    ColorBlock bannerColors;
    bannerColors.normal = Color::Hex(0xffb340);
    bannerColors.highlighted = Color::Hex(0xffc466);
    bannerColors.pressed = Color::Hex(0xe59a12);
    bannerColors.selected = bannerColors.normal;
    bannerButton.SetColors(bannerColors);
    bannerButton.OnClick().Subscribe(this, &AdOverlay::ClickBanner);
    UiKit::FillLabel(banner, "AD  ·  Zarvo Run: new city tracks are open", 44, Color::Hex(0x1c2640),
              BoxAlignment::MiddleCenter, FontStyle::Bold);
    _banner = &banner;

    // Room for the longest countdown text, so the updates reuse one buffer.
    _countdownText.reserve(32);
    full.SetActive(false);
    banner.SetActive(false);
}

// Null when there is no network or when it is of another kind; callers have to check.
LocalAdNetwork* AdOverlay::Network() const { return dynamic_cast<LocalAdNetwork*>(AdNetwork::Current()); }

bool AdOverlay::IsAdvertShown() const { return _fullScreen && _fullScreen->ActiveSelf(); }
bool AdOverlay::IsBannerShown() const { return _banner && _banner->ActiveSelf(); }

void AdOverlay::OnLateUpdate() {
    LocalAdNetwork* network = Network();
    const AdPlayback playback = network ? network->Playback() : AdPlayback{};
    // Comes before the texts because hiding resets _shownSecond, which makes the next advert write
    // its labels afresh.
    ShowAdvert(playback.IsShowing());
    if (playback.IsShowing()) {
        const bool rewardedKind = playback.kind == AdPlayback::Kind::RewardedVideo;
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is over.
        const int second = static_cast<int>(std::ceil(playback.Remaining()));
        // The labels are rewritten only when something they show has changed, not every frame.
        if (second != _shownSecond || static_cast<int>(playback.kind) != _shownKind || playback.rewarded != _shownRewarded) {
            _shownSecond = second;
            _shownKind = static_cast<int>(playback.kind);
            _shownRewarded = playback.rewarded;
            _countdownText.clear();
            // An earned reward takes precedence over any seconds still left.
            if (rewardedKind && playback.rewarded) {
                _countdownText += "Reward earned!";
            } else if (second > 0) {
                _countdownText += rewardedKind ? "Reward in " : "Ends in ";
                fmt::format_to(std::back_inserter(_countdownText), "{}", second);
            } else {
                _countdownText += "Thanks for watching";
            }
            _countdownLabel->SetText(_countdownText);
            _kindLabel->SetText(rewardedKind ? "REWARDED ADVERT" : "ADVERTISEMENT");
        }
    }
    // The banner gives way while a full-screen advert is up. A true value also implies a network,
    // which the position query below relies on.
    const bool banner = network && network->IsBannerVisible() && !playback.IsShowing();
    if (banner) {
        const bool top = network->GetBannerPosition() == BannerPosition::Top;
        LayoutRect& rect = LayoutRect::Of(*_banner);
        const Vec2 anchor = {0, top ? 1.0f : 0.0f};
        // Comparing the lower anchor is enough, as only its y differs between the two places. At
        // the top, anchor and pivot are both 1, so the banner hangs down from the edge; at the
        // bottom both are 0.
        if (rect.AnchorMin() != anchor) {
            rect.SetAnchors(anchor, {1, anchor.y}).SetPivot({0.5f, anchor.y});
        }
    }
    if (_banner->ActiveSelf() != banner) _banner->SetActive(banner);
}

void AdOverlay::ShowAdvert(bool shown) {
    if (_fullScreen->ActiveSelf() != shown) _fullScreen->SetActive(shown);
    // This runs every frame, so _pausing limits the saving to the first one; a second save would
    // store the 0 set here and the game would stay frozen afterwards.
    if (shown && !_pausing) {
        _pausing = true;
        _savedTimeScale = Time::TimeScale();
        Time::SetTimeScale(0);
    } else if (!shown && _pausing) {
        _pausing = false;
        // No countdown reaches -1, so the first frame of the next advert always differs and fills
        // the labels.
        _shownSecond = -1;
        Time::SetTimeScale(_savedTimeScale);
    }
}

void AdOverlay::OnDisable() {
    // A disabled overlay gets no more late updates to end the pause, so time is released here. If
    // an advert is still playing when the overlay is enabled again, ShowAdvert pauses anew.
    if (_pausing) {
        _pausing = false;
        Time::SetTimeScale(_savedTimeScale);
    }
}

void AdOverlay::Close() {
    // Only asks the network to close; the card and the pause stay until the playback no longer
    // reports an advert.
    if (LocalAdNetwork* network = Network()) network->Close();
}

void AdOverlay::ClickAdvert() {
    if (LocalAdNetwork* network = Network()) network->ClickAdvert();
}

void AdOverlay::ClickBanner() {
    if (LocalAdNetwork* network = Network()) network->ClickBanner();
}

}  // namespace scenes
