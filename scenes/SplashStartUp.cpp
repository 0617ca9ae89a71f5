/*
 * Turns the content manager's events into one fraction, offers it to StartupProgress as a share,
 * and shows the total of all shares on the splash panel. OnSplashChanged and OnPostDataDownload
 * move the fraction, OnUpdate reads the weighted total back and sends it to the panel, and MoveOn
 * ends the start-up.
 */
#include "scenes/SplashStartUp.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/content/ConfigDownloadManager.h"
#include "game/foundation/LocalDataManager.h"
#include "game/ui/framework/GeneralSceneManager.h"
#include "game/ui/framework/UISplashLoader.h"
#include "scenes/StartupProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace scenes {

void SplashStartUp::OnCreate() {
    _content = Owner().GetComponent<game::ConfigDownloadManager>();
    // The function holds this component's pointer, so the share must be gone before the component
    // is; MoveOn clears the list before it loads the next scene.
    StartupProgress::Add({"Remote content", 1.0f, [this] { return _contentFraction; }, {}});
}

// In the first frame, not at creation: the panel made inside the scene's construction batch
// comes to life (hidden) only after the whole scene is built.
void SplashStartUp::OnStart() {
    if (game::UISplashLoader* splash = game::UISplashLoader::Instance()) {
        splash->Owner().SetActive(true);
        splash->StartLoader();
        splash->SetText("Loading");
    }
}

void SplashStartUp::OnEnable() {
    if (!_content) return;
    _content->OnSplashChanged.Subscribe(this, &SplashStartUp::OnSplashChanged);
    _content->OnPostDataDownload.Subscribe(this, &SplashStartUp::OnPostDataDownload);
}

void SplashStartUp::OnDisable() {
    if (!_content) return;
    _content->OnSplashChanged.Unsubscribe(this, &SplashStartUp::OnSplashChanged);
    _content->OnPostDataDownload.Unsubscribe(this, &SplashStartUp::OnPostDataDownload);
}

void SplashStartUp::OnSplashChanged() {
    const game::ConfigDownloadManager::SplashState& state = _content->Splash();
    float fraction = 0;
    if (state.Done) {
        fraction = 1;
    } else if (state.VersionText.empty()) {
        // The configuration check fills the first half: a Progress of 60 gives 0.3.
        fraction = 0.5f * state.Progress / 100.0f;
    } else {
        if (_progressAtReady < 0) {
            _progressAtReady = state.Progress;
            if (game::UISplashLoader* splash = game::UISplashLoader::Instance()) {
                splash->SetVersion(fmt::format("{}", game::LocalDataManager::Instance().SaveData.ConfigVersion));
            }
        }
        // Progress may still hold the check's last figure when the version arrives, so the second
        // half counts only once it differs: after a check that ended at 100, a download at 20
        // gives 0.5 + 0.1 = 0.6.
        fraction = state.Progress != _progressAtReady ? 0.5f + 0.5f * state.Progress / 100.0f : 0.5f;
    }
    // The larger value wins, so a figure that starts again from a low number cannot pull the bar
    // back.
    _contentFraction = std::clamp(std::max(_contentFraction, fraction), 0.0f, 1.0f);
}

void SplashStartUp::OnUpdate() {
    const int percent = static_cast<int>(std::lround(StartupProgress::Fraction() * 100.0f));
    if (percent == _shownPercent || percent == 0) return;
    _shownPercent = percent;
    if (game::UISplashLoader* splash = game::UISplashLoader::Instance()) splash->SetLoadingProgress(static_cast<float>(percent));
}

void SplashStartUp::OnPostDataDownload() {
    if (_movingOn) return;
    _movingOn = true;
    // MoveOn may wait for all shares, this one included, so it has to read as done first or that
    // wait would not end.
    _contentFraction = 1;
    StartRoutine(MoveOn());
}

engine::Routine SplashStartUp::MoveOn() {
    if (engine::Engine::Current().HasFixedClock()) {
        StartupProgress::WaitUntilComplete();
    } else if (!StartupProgress::IsComplete()) {
        // Only when there is something to wait for: a wait always lasts into the next frame.
        co_await engine::WaitUntil([] { return StartupProgress::IsComplete(); });
    }
    if (game::UISplashLoader* splash = game::UISplashLoader::Instance()) splash->StopLoader(true);
    StartupProgress::Clear();
    game::GeneralSceneManager::Instance().LoadScene(_nextSceneIndex);
}

}  // namespace scenes
