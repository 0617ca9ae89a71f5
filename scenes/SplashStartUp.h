#pragma once
// The first scene's start-up as the player sees it, and its one way on to the game scene. It
// shows the splash panel (UISplashLoader) from the first frame and keeps it in step with the
// start-up's work: the remote content (ConfigDownloadManager on the same object: the content
// version once the configuration is ready, then the media download) and the other shares of
// StartupProgress (the sound bank where sound is heard). The bar and its percentage are the
// weighted progress of all shares; the content's share is its configuration check (the first
// half) and its media download (the second), never moving back.
//
// When the content manager raises OnPostDataDownload, it waits for the other shares and then
// loads the game scene through GeneralSceneManager. Nothing here waits a fixed time: the splash
// lasts exactly as long as the work behind it. On a fixed clock (headless, replays, screenshots)
// the other shares are waited for in that frame, so the game scene opens on the same frame
// whatever the machine's speed and a seed replays exactly.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {
class ConfigDownloadManager;
}

namespace scenes {

class SplashStartUp : public engine::Component {
public:
    int _nextSceneIndex = 1;  // editor

    // The content's part of the start-up, 0 to 1.
    float ContentFraction() const { return _contentFraction; }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnSplashChanged();
    void OnPostDataDownload();
    engine::Routine MoveOn();

    game::ConfigDownloadManager* _content = nullptr;
    float _contentFraction = 0;
    float _progressAtReady = -1;  // the configuration's last figure, still shown when it was ready
    int _shownPercent = -1;
    bool _movingOn = false;
};

}  // namespace scenes
