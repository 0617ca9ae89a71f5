#pragma once
// The pause screen: it freezes the game (time scale 0) and offers resume, restart, home and a
// sound switch. Its fades run in real time; the game stays frozen until the fade-out after
// resume has ended (its OnDeactivate list calls OnPanelDeactivated, which sets the time scale
// back to 1).
//
// Restart and home leave the scene for scene 0 at once, once: a second press while the load is
// under way does nothing. Restart does not save the player record (the run is dropped); home does.

#include "engine/core/Object.h"
#include "game/ui/framework/UIPanel.h"

namespace engine {
class Toggle;
}

namespace game {

class PauseUIPanel : public UIPanel {
public:
    static constexpr int kReloadSceneIndex = 0;
    static constexpr const char* kInGameAudioLayer = "InGame";

    engine::Ref<engine::Toggle> _soundToggle;  // layout

    // The game is paused by this screen (shown or fading).
    bool IsPaused() const { return _paused; }

    void OnClickPauseGame();
    void OnClickResumeGame();
    void OnPanelDeactivated();
    void ReloadGame();
    void OnHomeButtonClicked();
    void OnToggleMusic(bool isOn);

    void ActivatePanel(bool ignoreUnityTimeScale) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LeaveForSceneZero();

    bool _paused = false;
    bool _leaving = false;
    bool _listensToToggle = false;
};

}  // namespace game
