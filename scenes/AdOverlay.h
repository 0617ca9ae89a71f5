#pragma once
// What the local ad network plays, on the screen: an interstitial or rewarded advert is a
// full-screen card with a countdown and a close button (a rewarded one says when the reward is
// earned: once it has played to its end); a visible banner is a strip at the top or the bottom.
// Tapping the card or the banner is the advert's click.
//
// Game time stands still while a full-screen advert is up (the advert's own clock is real time),
// as the game stops behind a real network's advert; the time scale is given back when it closes.
//
// It builds its widgets once and afterwards only switches them and rewrites the countdown when
// its whole second changes, so showing and closing adverts allocates nothing after the first.
// Without a local ad network it stays hidden.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Button;
class LocalAdNetwork;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace scenes {

class AdOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 900;

    bool IsAdvertShown() const;
    bool IsBannerShown() const;
    const std::string& CountdownText() const { return _countdownText; }
    // The close button and the card, as the player presses them.
    engine::Button* CloseButton() const { return _closeButton; }
    engine::Button* AdvertButton() const { return _advertButton; }

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    engine::LocalAdNetwork* Network() const;
    void Close();
    void ClickAdvert();
    void ClickBanner();
    void ShowAdvert(bool shown);

    engine::SceneObject* _fullScreen = nullptr;
    engine::SceneObject* _banner = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Button* _advertButton = nullptr;
    engine::TextLabel* _kindLabel = nullptr;
    engine::TextLabel* _countdownLabel = nullptr;
    std::string _countdownText;
    int _shownSecond = -1;
    int _shownKind = -1;
    bool _shownRewarded = false;
    bool _pausing = false;
    float _savedTimeScale = 1.0f;
};

}  // namespace scenes
