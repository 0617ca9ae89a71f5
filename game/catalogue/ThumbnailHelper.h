#pragma once
// One thumbnail of the catalogue: a category or an item with its title, its picture from the
// download cache, and, for items, the state of its media (a download icon, a play icon, a radial
// progress while downloading), a lock (the premium panel) and a favourite toggle.
//
// The catalogue fills it through SetContentType and SetDetails each time its list element shows
// an entry; elements are reused as the list scrolls, so every setter sets all it touches and
// nothing here allocates once the thumbnail has shown its longest title.
//
// Clicks: a click runs the click action (or, while the premium panel is shown, the store
// action) and then ignores further clicks for ClickResetTime seconds of real time; while a
// download shows its progress, clicks stay ignored until the thumbnail's state is set again.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/util/InplaceFunction.h"
#include "engine/util/Math.h"
#include "game/catalogue/ThumbnailTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class OpacityGroup;
class SceneObject;
class TextLabel;
class Toggle;
class UiImage;
}  // namespace engine

namespace game {

class CategorySystemInfo;
class Item;
class UIRemoteImage;

class ThumbnailHelper : public engine::Component {
public:
    using Action = engine::InplaceFunction<void()>;
    using ToggleAction = engine::InplaceFunction<void(bool)>;

    // --- Editor values --------------------------------------------------------------------
    engine::Ref<engine::TextLabel> TitleText;
    engine::Ref<engine::UiImage> ThumbnailImage;  // carries the remote picture
    float ClickResetTime = 1.0f;
    engine::Color CategoryTextColor = engine::Color::Hex(0xffd400);
    engine::Color ItemTextColor = engine::Color::White();
    bool ColorChangeText = false;
    engine::Ref<engine::TextLabel> OptionalText;
    engine::Ref<engine::OpacityGroup> LoaderGroup;
    engine::Ref<engine::UiImage> LoaderImage;  // a radial fill
    engine::Ref<engine::SceneObject> PlayIcon;
    engine::Ref<engine::SceneObject> DownloadIcon;
    engine::Ref<engine::SceneObject> PremiumPanel;
    engine::Ref<engine::Toggle> FavToggle;
    engine::Ref<engine::UiImage> ContentTypeIcon;
    engine::Channel<> OnDownloadStarts;
    engine::Channel<float> Downloading;
    engine::Channel<bool> IfDownloading;
    engine::Channel<> OnDownloadCompleted;
    engine::Ref<engine::UiImage> FrameR;
    engine::Ref<engine::UiImage> FrameL;
    std::vector<ThumbnailFrameDetail> Frames;
    engine::Ref<engine::UiImage> HighlightImage;
    ThumbnailState Sprites;

    // --- State ----------------------------------------------------------------------------
    // The catalogue that fills it (its sounds, content types and toggle group).
    engine::Ref<CategorySystemInfo> Catalogue;
    const Item* Data = nullptr;
    bool IsDownloading = false;

    ThumbnailTypes Type() const { return _thumbnailType; }
    const std::string& ContentTypeName() const { return _contentTypeName; }
    bool IsDownloaded() const { return _isDownloaded; }
    bool AlreadyClicked() const { return _alreadyClicked; }

    void SetContentType(ThumbnailTypes type, std::string_view contentTypeName);
    // `extraText`, when given, is shown in OptionalText (the entry's number in its list).
    virtual void SetDetails(std::string_view thumbnailName, std::string_view thumbnailUrl, const Action& onInitAction,
                            Action onClick, Action onClickLock, std::optional<int> extraText);
    void SetThumbnailState(bool isDownloaded, bool resetFavoriteButton, bool isFavorite, ToggleAction onFavoriteToggle);
    void SetFreeContent(bool isFree);
    void ShowProgress(float percent);
    void SetHighlighted(bool value);
    void SetTitleColor(engine::Color color);
    void SetRelatedData(const Item* item) { Data = item; }
    virtual void OpenStore(const Action& onClickStore);

    // The click as a press of its button or toggle gives it.
    void Click();

    void OnCreate() override;

private:
    engine::Routine ResetClick();
    static void Show(engine::SceneObject* object, bool on);
    static void Show(const engine::Ref<engine::SceneObject>& object, bool on);
    bool AllowsDownloads() const;

    ThumbnailTypes _thumbnailType = ThumbnailTypes::Category;
    std::string _contentTypeName;
    bool _isDownloaded = false;
    bool _alreadyClicked = false;
    Action _onClick;
    Action _onClickLock;
    ToggleAction _onFavoriteToggle;
    engine::RoutineHandle _clickReset;
    engine::TweenHandle _loaderFade;
    char _extra[12] = {};
};

}  // namespace game
