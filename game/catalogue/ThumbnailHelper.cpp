/*
 * Drives one catalogue thumbnail: its title and picture, its click, its download and favourite
 * state, and its premium lock. List code sets Catalogue, then SetContentType and SetDetails; the
 * download state and the lock arrive through SetThumbnailState, ShowProgress and SetFreeContent.
 * These share the _alreadyClicked latch, which swallows repeated clicks, and the loader image,
 * whose active state marks a download in progress. Thumbnails can be refilled, so each setter has
 * to replace what an earlier fill left behind, including subscriptions and running fades.
 */
#include "game/catalogue/ThumbnailHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/UIRemoteImage.h"
#include "game/foundation/LocalDataManager.h"

#include <charconv>

namespace game {

namespace {

constexpr float kLoaderFadeDelay = 0.3f;
constexpr float kLoaderFadeTime = 0.5f;

}  // namespace

void ThumbnailHelper::Show(engine::SceneObject* object, bool on) {
    // SetActive is called only on a real change, so setting the same state again does not touch
    // the object.
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

void ThumbnailHelper::Show(const engine::Ref<engine::SceneObject>& object, bool on) { Show(object.Get(), on); }

bool ThumbnailHelper::AllowsDownloads() const {
    // Without a data manager there is no save record to consult, and downloads count as allowed.
    return !LocalDataManager::HasInstance() || LocalDataManager::Instance().SaveData.AllowContentDownload;
}

void ThumbnailHelper::OnCreate() {
    if (engine::Toggle* fav = FavToggle.Get()) Show(&fav->Owner(), false);
    if (engine::OpacityGroup* group = LoaderGroup.Get()) {
        // The icons stay transparent until SetThumbnailState knows which one applies and fades the
        // group in.
        group->SetAlpha(0);
        Show(PlayIcon, false);
        Show(DownloadIcon, false);
        if (engine::UiImage* loader = LoaderImage.Get()) Show(&loader->Owner(), false);
    }
    if (engine::UiImage* icon = ContentTypeIcon.Get()) Show(&icon->Owner(), false);
}

void ThumbnailHelper::SetContentType(ThumbnailTypes type, std::string_view contentTypeName) {
    _thumbnailType = type;
    _contentTypeName.assign(contentTypeName);
    if (ColorChangeText) SetTitleColor(type == ThumbnailTypes::Category ? CategoryTextColor : ItemTextColor);
    if (engine::UiImage* icon = ContentTypeIcon.Get()) {
        if (const CategorySystemInfo* catalogue = Catalogue.Get()) {
            for (const ContentType& content : catalogue->SupportedContentTypes) {
                if (content.Name != contentTypeName) continue;
                icon->SetSprite(content.Icon);
                Show(&icon->Owner(), true);
                break;
            }
        }
    }
    engine::UiImage* right = FrameR.Get();
    engine::UiImage* left = FrameL.Get();
    if (right && left) {
        // The loop does not stop at a match, so the last frame listed for a type wins.
        for (const ThumbnailFrameDetail& frame : Frames) {
            if (frame.ThumbnailType != type) continue;
            right->SetSprite(frame.FrameSprite);
            left->SetSprite(frame.FrameSprite);
        }
    }
}

void ThumbnailHelper::SetDetails(std::string_view thumbnailName, std::string_view thumbnailUrl, const Action& onInitAction,
                                 Action onClick, Action onClickLock, std::optional<int> extraText) {
    if (onInitAction) onInitAction();
    if (engine::TextLabel* title = TitleText.Get()) title->SetText(thumbnailName);
    if (engine::UiImage* image = ThumbnailImage.Get()) {
        if (auto* remote = image->Owner().GetComponent<UIRemoteImage>()) {
            // A refill with the same address leaves the picture alone instead of requesting it
            // again.
            if (remote->Url() != thumbnailUrl) remote->SetUrl(thumbnailUrl);
        }
    }
    if (extraText) {
        if (engine::TextLabel* optional = OptionalText.Get()) {
            // to_chars writes no terminator, so the text's length comes from the end pointer it
            // returns.
            const auto end = std::to_chars(_extra, _extra + sizeof _extra, *extraText).ptr;
            optional->SetText(std::string_view(_extra, static_cast<size_t>(end - _extra)));
        }
    }
    _onClick = std::move(onClick);
    _onClickLock = std::move(onClickLock);
    if (auto* button = Owner().GetComponent<engine::Button>()) {
        // Without clearing, each refill would add a subscriber and one click would run Click
        // several times. Subscribers added from elsewhere are dropped as well.
        button->OnClick().Clear();
        button->OnClick().Subscribe([this] { Click(); });
    } else if (auto* toggle = Owner().GetComponent<engine::Toggle>()) {
        toggle->OnValueChanged().Clear();
        if (CategorySystemInfo* catalogue = Catalogue.Get()) {
            if (auto* group = catalogue->Owner().GetComponent<engine::ToggleGroup>()) toggle->SetGroup(group);
        }
        // Only switching on counts as a click; a toggle being switched off, for instance because
        // another in its group was chosen, does nothing.
        toggle->OnValueChanged().Subscribe([this](bool on) {
            if (on) Click();
        });
    }
}

void ThumbnailHelper::Click() {
    if (_alreadyClicked) return;
    const engine::SceneObject* premium = PremiumPanel.Get();
    // The visible premium panel is itself the lock state: while it is up, the lock action replaces
    // the normal one. SetFreeContent switches it.
    if (premium && premium->ActiveSelf()) {
        OpenStore(_onClickLock);
    } else {
        if (const CategorySystemInfo* catalogue = Catalogue.Get()) catalogue->TriggerAudio("OnClick");
        // The action may refill this very thumbnail (a list shown again), which replaces the
        // action while it runs: it runs from a local and goes back unless replaced.
        Action onClick = std::move(_onClick);
        if (onClick) onClick();
        if (!_onClick) _onClick = std::move(onClick);
    }
    // Set after the action on purpose of order: an action that calls SetThumbnailState clears the
    // latch, and this line sets it again until ResetClick runs.
    _alreadyClicked = true;
    // SetThumbnailState can release the latch early and let a new click in while the old reset
    // still waits. Left running, that reset would unlock the new click too soon.
    StopRoutine(_clickReset);
    _clickReset = StartRoutine(ResetClick());
}

engine::Routine ThumbnailHelper::ResetClick() {
    // Real time is used, so a changed game time scale does not alter how long clicks are ignored.
    co_await engine::WaitForRealSeconds(ClickResetTime);
    // A download showing its progress keeps the thumbnail locked until its state is set.
    const engine::UiImage* loader = LoaderImage.Get();
    if (!loader || !loader->Owner().ActiveSelf()) _alreadyClicked = false;
}

void ThumbnailHelper::OpenStore(const Action& onClickStore) {
    if (onClickStore) onClickStore();
}

void ThumbnailHelper::SetThumbnailState(bool isDownloaded, bool resetFavoriteButton, bool isFavorite,
                                        ToggleAction onFavoriteToggle) {
    // Stored before the group check because SetFreeContent and IsDownloaded rely on it even for a
    // thumbnail without a loader group.
    _isDownloaded = isDownloaded;
    engine::OpacityGroup* group = LoaderGroup.Get();
    if (!group) return;
    _loaderFade.Kill();
    // The fade starts from the current alpha, so a group that is already visible stays visible
    // when the state is set again.
    _loaderFade = engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                                     kLoaderFadeTime)
                      .SetDelay(kLoaderFadeDelay)
                      .SetTarget(&Owner());
    if (engine::UiImage* loader = LoaderImage.Get()) {
        loader->SetFillAmount(0);
        // Hiding the loader marks the download as over: ResetClick may release the latch again,
        // and the next ShowProgress counts as a new start.
        Show(&loader->Owner(), false);
    }
    // With downloads switched off the play icon is shown whether or not the media is cached.
    if (!AllowsDownloads()) {
        Show(PlayIcon, true);
    } else if (isDownloaded) {
        Show(PlayIcon, true);
        Show(DownloadIcon, false);
        // Raised each time the state is set to downloaded, not once per finished download, so
        // listeners must cope with repeats.
        OnDownloadCompleted.Raise();
        IfDownloading.Raise(false);
    } else {
        Show(PlayIcon, false);
        Show(DownloadIcon, true);
    }
    if (engine::Toggle* fav = FavToggle.Get(); fav && resetFavoriteButton) {
        _onFavoriteToggle = std::move(onFavoriteToggle);
        fav->OnValueChanged().Clear();
        // Set without notification and before subscribing, so loading the stored favourite state
        // is not taken for the player's own change.
        fav->SetIsOnWithoutNotify(isFavorite);
        fav->OnValueChanged().Subscribe([this](bool on) {
            // As in Click, the handler runs from a local because it may lead to a new
            // SetThumbnailState, which replaces the member. It is put back only if no new one
            // arrived.
            ToggleAction onToggle = std::move(_onFavoriteToggle);
            if (onToggle) onToggle(on);
            if (!_onFavoriteToggle) _onFavoriteToggle = std::move(onToggle);
            if (const CategorySystemInfo* catalogue = Catalogue.Get()) catalogue->TriggerAudio("OnArrow");
        });
        Show(&fav->Owner(), true);
    }
    // Once the state is known the thumbnail accepts clicks again, without waiting for ResetClick.
    _alreadyClicked = false;
}

void ThumbnailHelper::SetFreeContent(bool isFree) {
    if (!PremiumPanel) return;
    // The loader is hidden in both branches below, so changing the lock also ends the progress
    // display.
    engine::SceneObject* loader = LoaderImage ? &LoaderImage.Get()->Owner() : nullptr;
    if (isFree) {
        Show(PremiumPanel, false);
        Show(loader, false);
        // This reads the flag stored by SetThumbnailState, so that call has to come first for the
        // right icon to appear.
        if (!AllowsDownloads() || _isDownloaded) {
            Show(PlayIcon, true);
        } else {
            Show(PlayIcon, false);
            Show(DownloadIcon, true);
        }
    } else {
        Show(PlayIcon, false);
        Show(loader, false);
        Show(DownloadIcon, false);
        // From here on Click runs the lock action instead of the item's own.
        Show(PremiumPanel, true);
    }
}

void ThumbnailHelper::ShowProgress(float percent) {
    // Progress that arrives when no download is marked as running only tells listeners so; it
    // neither shows the loader nor locks the thumbnail.
    if (!IsDownloading) {
        IfDownloading.Raise(false);
        return;
    }
    if (engine::UiImage* loader = LoaderImage.Get()) {
        // A hidden loader means this is the first progress of a download, so the start events are
        // raised once and not on every update.
        if (!loader->Owner().ActiveSelf()) {
            Show(&loader->Owner(), true);
            Show(DownloadIcon, false);
            OnDownloadStarts.Raise();
            IfDownloading.Raise(true);
        }
        // Progress comes in as a percentage while the fill and the event take a fraction: 45
        // becomes 0.45.
        loader->SetFillAmount(percent / 100.0f);
        Downloading.Raise(percent / 100.0f);
    }
    // Locks clicks during the download. ResetClick leaves the latch set while the loader is
    // active, so SetThumbnailState is what releases it.
    _alreadyClicked = true;
}

void ThumbnailHelper::SetHighlighted(bool value) {
    if (engine::UiImage* highlight = HighlightImage.Get()) highlight->SetSprite(value ? Sprites.ActiveSprite : Sprites.DeactiveSprite);
}

void ThumbnailHelper::SetTitleColor(engine::Color color) {
    if (engine::TextLabel* title = TitleText.Get()) title->SetColor(color);
}

}  // namespace game
