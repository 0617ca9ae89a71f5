#pragma once
// The game scene's way into a run while the game has no main menu yet: it shows "Tap to play"
// low on the screen, pulsing softly, and the first tap, click, Space, Enter, gamepad A or
// swipe key starts the run with the call the menu's start button makes,
// GameManager::CheckStartGame(). Then it fades out and does nothing more. The main menu
// replaces it: when that screen exists, the game scene builds the menu instead of this.
//
// When the player owns consumables, CheckStartGame leaves the start to the consumable offer
// (ConsumablePopUpUI); should nobody answer the offer, the starter starts the run itself without
// a consumable (GameManager::StartGame), as the offer does when its time runs out. A run started
// by anything else (a test, a tool) hides it as well. It never starts a second run: a new run is
// a new load of the game scene, with a new starter. A replay (GameManager::IsReloadGame, set by
// the pause screen's restart) starts at once and clears the flag. A press that lands on the
// interface (the store button, an advert, a pop-up box) is the interface's, and no input starts
// a run while the store, a full-screen advert or the pop-up box is up.
//
// It draws through the renderer's overlay (none headless); its text is laid out once and only
// faded and moved per frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Batch2D;
}

namespace game {
class PowerUpUIPanel;
struct LevelData;
}

namespace scenes {

class AdOverlay;

class RunStarter : public engine::Component {
public:
    static constexpr int kOverlayOrder = 900;
    static constexpr float kPulseSeconds = 1.4f;
    static constexpr float kFadeOutSeconds = 0.25f;

    // The prompt is on screen (fading out counts as gone).
    bool IsShown() const { return !started_ && !RunIsUnderWay(); }
    // This starter has started a run.
    bool HasStarted() const { return started_; }
    // The prompt's opacity this frame, pulse and fade included.
    float Opacity() const;

    // Starts the run, once; later calls do nothing.
    void StartRun();
    // Whether this frame's input asks to start: a touch or click going down, Space, Enter,
    // gamepad A, or an arrow or WASD key.
    static bool IsStartInput();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static bool RunIsUnderWay();
    // A screen is up over the prompt (the store, a full-screen advert, the pop-up box, each
    // counted from the start of its show): input, keys as much as presses, is that screen's.
    bool IsCoveredByAScreen();
    void LevelLoaded(bool tutorial, const game::LevelData& levelData);
    void Draw(engine::Batch2D& batch);

    bool started_ = false;
    float time_ = 0;     // real seconds shown, for the pulse
    float fade_ = 1;     // 1 while shown, down to 0 once the run has started
    int overlay_ = -1;
    engine::Ref<game::PowerUpUIPanel> store_;
    engine::Ref<AdOverlay> adverts_;
    bool replayPending_ = false;  // the scene was loaded for a replay: start at the next frame
    engine::TextLayout title_;
    engine::TextLayout hint_;
};

}  // namespace scenes
